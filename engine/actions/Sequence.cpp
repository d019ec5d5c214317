/*
 * Maps the sequence's progress to a time and drives the children through update(), not step().
 * _current and _currentStarted remember the position between updates; a child is started only when
 * update() reaches it, and stopped before the next one starts.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Create.h"

namespace cocos2d {

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) { return createWithInit<Sequence>(actions); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return createFromList({one, two});
}

Sequence* Sequence::createFromList(std::initializer_list<FiniteTimeAction*> actions) {
    Vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) break;
        list.pushBack(a);
    }
    return create(list);
}

bool Sequence::init(const Vector<FiniteTimeAction*>& actions) {
    _actions = actions;
    _ends.clear();
    float total = 0.0f;
    for (FiniteTimeAction* a : _actions) {
        total += a->getDuration();
        // Running sums: durations 1, 0 and 2 give ends 1, 1 and 3.
        _ends.push_back(total);
    }
    return initWithDuration(total);
}

Sequence* Sequence::clone() const {
    Vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.pushBack(a->clone());
    Sequence* s = create(copies);
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the child in progress needs stopping: earlier ones are already stopped, later ones not
    // started.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (_stopped) return;
    retain();  // a child may stop and release this sequence
    const float time = t >= 1.0f ? _duration : t * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* child = _actions[_current];
        if (!_currentStarted) {
            _currentStarted = true;
            child->startWithTarget(_target);
            // Starting a child may stop the sequence, which has then stopped that child too.
            if (_stopped) break;
        }
        const float end = _ends[static_cast<size_t>(_current)];
        const float start = end - child->getDuration();
        // At t = 1 each remaining child finishes, whatever rounding left in the end times. With
        // durations 1, 0 and 2, t = 0.5 means time 1.5: the first two finish and the third gets
        // (1.5 - 1) / 2 = 0.25.
        if (t < 1.0f && time < end) {
            float ct = child->getDuration() > 0.0f ? (time - start) / child->getDuration() : 1.0f;
            if (ct < 0.0f) ct = 0.0f;
            if (ct > 1.0f) ct = 1.0f;
            child->update(ct);
            break;
        }
        child->update(1.0f);
        // Leaves before the child is stopped a second time or the position moves on.
        if (_stopped) break;
        child->stop();
        _currentStarted = false;
        ++_current;
    }
    release();
}

}  // namespace cocos2d
