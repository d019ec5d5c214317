/*
 * Runs its children side by side, for as long as the longest one lasts. update() turns the shared
 * progress into a time and then into each child's own progress; _finished marks the children that
 * have ended, so they get no more updates and no second stop().
 */
#include "engine/actions/Spawn.h"

#include "engine/base/Create.h"

namespace cocos2d {

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) { return createWithInit<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return createFromList({one, two});
}

Spawn* Spawn::createFromList(std::initializer_list<FiniteTimeAction*> actions) {
    Vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) break;
        list.pushBack(a);
    }
    return create(list);
}

bool Spawn::init(const Vector<FiniteTimeAction*>& actions) {
    _actions = actions;
    // One flag per child, in the same order; the loops below use its size as the child count.
    _finished.assign(static_cast<size_t>(_actions.size()), 0);
    float longest = 0.0f;
    for (FiniteTimeAction* a : _actions) {
        if (a->getDuration() > longest) longest = a->getDuration();
    }
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    Vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.pushBack(a->clone());
    Spawn* s = create(copies);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A child's start may stop and release this action, while the loop still reads its members.
    retain();
    for (size_t i = 0; i < _finished.size(); ++i) {
        _finished[i] = 0;
        _actions[static_cast<ssize_t>(i)]->startWithTarget(target);
        if (_stopped) break;
    }
    release();
}

void Spawn::stop() {
    for (size_t i = 0; i < _finished.size(); ++i) {
        if (!_finished[i]) _actions[static_cast<ssize_t>(i)]->stop();
        // Marked so that another stop() passes this child over.
        _finished[i] = 1;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (_stopped) return;
    retain();
    const float time = t >= 1.0f ? _duration : t * _duration;
    for (size_t i = 0; i < _finished.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* child = _actions[static_cast<ssize_t>(i)];
        const float d = child->getDuration();
        float ct = 1.0f;
        // With durations 1 and 2, t = 0.25 means time 0.5, so the children get 0.5 and 0.25. A
        // child of zero duration keeps 1 and finishes in the first update.
        if (t < 1.0f && d > 0.0f) ct = time >= d ? 1.0f : time / d;
        child->update(ct);
        // stop() has already ended the children, so the loop must not go on to update the rest.
        if (_stopped) break;
        if (ct >= 1.0f) {
            _finished[i] = 1;
            child->stop();
        }
    }
    release();
}

}  // namespace cocos2d
