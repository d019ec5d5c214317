#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/actions/Action.h"

namespace cocos2d {

ActionManager::ActionManager() { _elements.reserve(256); }

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    Element* element = find(target);
    if (element == nullptr) {
        element = new Element{target, {}, paused, false};
        target->retain();
        _elements.push_back(element);
        _byTarget[target] = element;
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) return;
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element* element, size_t index) {
    Action* action = element->actions[index];
    if (action == nullptr) return;
    element->actions[index] = nullptr;
    element->dirty = true;
    _needsCompact = true;
    if (!action->isStopped()) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    ++_updating;
    for (Element* element : _elements) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] == action) {
                removeSlot(element, i);
                --_updating;
                if (_updating == 0) compact();
                return;
            }
        }
    }
    --_updating;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (element == nullptr) return;
    ++_updating;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* a = element->actions[i];
        if (a != nullptr && a->getTag() == tag) {
            removeSlot(element, i);
            break;
        }
    }
    --_updating;
    if (_updating == 0) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (element == nullptr) return;
    ++_updating;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* a = element->actions[i];
        if (a != nullptr && a->getTag() == tag) removeSlot(element, i);
    }
    --_updating;
    if (_updating == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (element == nullptr) return;
    ++_updating;
    for (size_t i = 0; i < element->actions.size(); ++i) removeSlot(element, i);
    --_updating;
    if (_updating == 0) compact();
}

void ActionManager::removeAllActions() {
    ++_updating;
    for (size_t e = 0; e < _elements.size(); ++e) {
        Element* element = _elements[e];
        for (size_t i = 0; i < element->actions.size(); ++i) removeSlot(element, i);
    }
    --_updating;
    if (_updating == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (element == nullptr) return nullptr;
    for (Action* a : element->actions) {
        if (a != nullptr && a->getTag() == tag) return a;
    }
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (element == nullptr) return 0;
    return static_cast<ssize_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; }));
}

ssize_t ActionManager::getNumberOfRunningActions() const {
    ssize_t n = 0;
    for (Element* element : _elements) n += getNumberOfRunningActionsInTarget(element->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    Element* element = find(target);
    if (element != nullptr) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    Element* element = find(target);
    if (element != nullptr) element->paused = false;
}

void ActionManager::update(float dt) {
    ++_updating;
    for (size_t e = 0; e < _elements.size(); ++e) {
        Element* element = _elements[e];
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->paused) break;
            Action* action = element->actions[i];
            if (action == nullptr) continue;
            action->retain();
            action->step(dt);
            if (element->actions[i] == action && action->isDone()) {
                action->stop();
                removeSlot(element, i);
            }
            action->release();
        }
    }
    --_updating;
    if (_updating == 0) compact();
}

void ActionManager::compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    std::vector<Node*> released;
    auto dead = [&](Element* element) {
        if (element->dirty) {
            element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                                   element->actions.end());
            element->dirty = false;
        }
        if (!element->actions.empty()) return false;
        _byTarget.erase(element->target);
        released.push_back(element->target);
        delete element;
        return true;
    };
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(), dead), _elements.end());
    // Releasing a target may destroy it (and call back into this manager).
    ++_updating;
    for (Node* target : released) target->release();
    --_updating;
    if (_updating == 0 && _needsCompact) compact();
}

}  // namespace cocos2d
