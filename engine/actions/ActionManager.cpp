/*
 * Keeps one record per target, in a list that gives the stepping order and in a hash map for
 * lookup, and steps the actions held there. Removal doesn't shift a list at once: removeSlot()
 * nulls the slot, and compact() later erases the nulls, retires empty records and releases their
 * targets. _updating counts the passes in progress, and compaction waits until it is back at zero,
 * so stop() and step() may call back into the manager while a loop holds an index. The manager
 * retains each action it holds, and each target for as long as its record lives.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/actions/Action.h"

namespace cocos2d {

namespace {

// Targets the manager is ready for without growing its lists.
constexpr size_t kReservedTargets = 256;
// Records of finished targets kept for reuse; more are freed.
constexpr size_t kSpareRecords = 64;

}  // namespace

ActionManager::ActionManager() {
    _elements.reserve(kReservedTargets);
    _spareElements.reserve(kSpareRecords);
    _spareEntries.reserve(kSpareRecords);
    _released.reserve(kReservedTargets);
}

// Removing the actions first releases the targets and moves their records to the spare list or
// deletes them; the spares are then left to delete here.
ActionManager::~ActionManager() {
    removeAllActions();
    for (Element* element : _spareElements) delete element;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

// A null action or target is ignored. The paused argument matters only for a new record; a target
// that already has one keeps its current state. A record whose slots are all null but not yet
// compacted is found and used again, so the target is not retained twice.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    Element* element = find(target);
    if (element == nullptr) {
        if (_spareElements.empty()) {
            element = new Element{target, {}, paused, false};
        } else {
            element = _spareElements.back();
            _spareElements.pop_back();
            element->target = target;
            element->paused = paused;
            element->dirty = false;
        }
        target->retain();
        _elements.push_back(element);
        if (_spareEntries.empty()) {
            _byTarget[target] = element;
        } else {
            // Reuses an extracted map node: its key may be rewritten while it is outside the map,
            // and inserting it needs no new node.
            TargetMap::node_type entry = std::move(_spareEntries.back());
            _spareEntries.pop_back();
            entry.key() = target;
            entry.mapped() = element;
            _byTarget.insert(std::move(entry));
        }
    }
    // Adding an action its target already runs changes nothing: no second retain and no restart.
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) return;
    action->retain();
    element->actions.push_back(action);
    // Comes last, once the action is retained and listed, so a callback from the start finds it
    // registered.
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element* element, size_t index) {
    Action* action = element->actions[index];
    if (action == nullptr) return;
    // Cleared before stop() and release(), because either may call back; a nested removal then
    // meets null and cannot release the action again.
    element->actions[index] = nullptr;
    element->dirty = true;
    _needsCompact = true;
    // update() stops a finished action before it comes here, so the test avoids a second stop().
    if (!action->isStopped()) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    // Holds off compaction by calls made from stop(), which would move records and slots under
    // these loops.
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
        // Slots nulled during a running pass stay in the list until compaction, hence the null
        // test.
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
    // Counts only filled slots; the list's size would include actions already removed in this
    // pass.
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

// Both loops read the size again on each turn, so a target or action added during the pass is
// still stepped in it.
void ActionManager::update(float dt) {
    ++_updating;
    for (size_t e = 0; e < _elements.size(); ++e) {
        Element* element = _elements[e];
        for (size_t i = 0; i < element->actions.size(); ++i) {
            // Tested before each action, so one that pauses its own target also holds back the
            // actions after it.
            if (element->paused) break;
            Action* action = element->actions[i];
            if (action == nullptr) continue;
            // Keeps the action alive through isDone() and stop() even if its own step removes it
            // from the manager.
            action->retain();
            action->step(dt);
            // The slot is null if the step removed the action; it is then already stopped and
            // released.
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
    // Cleared before any release, so a removal made by a dying target can ask for another round.
    _needsCompact = false;
    // Returns true for a record to drop. Example: actions {A, null, B} shrink to {A, B} and the
    // record stays; {null} shrinks to {} and the record goes.
    auto dead = [&](Element* element) {
        if (element->dirty) {
            element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                                   element->actions.end());
            element->dirty = false;
        }
        if (!element->actions.empty()) return false;
        // The entry leaves the map before the target is released, so a destructor that asks for
        // its own actions finds no record.
        TargetMap::node_type entry = _byTarget.extract(element->target);
        if (!entry.empty() && _spareEntries.size() < kSpareRecords) _spareEntries.push_back(std::move(entry));
        _released.push_back(element->target);
        if (_spareElements.size() < kSpareRecords) {
            // The emptied actions vector stays with the spare record, and its capacity serves the
            // next target.
            element->target = nullptr;
            _spareElements.push_back(element);
        } else {
            delete element;
        }
        return true;
    };
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(), dead), _elements.end());
    // Releasing a target may destroy it (and call back into this manager,
    // which compacts no further until this ends).
    ++_updating;
    for (Node* target : _released) target->release();
    _released.clear();
    --_updating;
    // Handles removals made during the releases above, whose own compaction was held off by
    // _updating.
    if (_updating == 0 && _needsCompact) compact();
}

}  // namespace cocos2d
