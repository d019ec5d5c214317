/*
 * Calls node updates in ascending priority, then the timers that are due, once per update(dt).
 * Node updates are found by target through _updateByTarget, timers by a linear search for target
 * and key. While a pass runs, _inPass makes new entries wait in the pending lists and removal only
 * set a deleted flag, so the lists being walked keep their contents. After the pass the pending
 * entries are merged and compact frees the marked ones.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/2d/Node.h"

namespace cocos2d {

Scheduler::Scheduler() {
    _updates.reserve(256);
    _pendingUpdates.reserve(64);
}

Scheduler::~Scheduler() {
    for (UpdateEntry* e : _updates) delete e;
    for (UpdateEntry* e : _pendingUpdates) delete e;
    for (Timer* t : _timers) delete t;
    for (Timer* t : _pendingTimers) delete t;
}

void Scheduler::insertUpdate(UpdateEntry* entry) {
    // upper_bound places an entry after those of equal priority: a 5 added to 0, 5, 10 lands
    // between 5 and 10, so equals run in the order they were inserted.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), entry->priority,
                                [](int p, const UpdateEntry* e) { return p < e->priority; });
    _updates.insert(pos, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (target == nullptr) return;
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) {
        UpdateEntry* existing = it->second;
        if (existing->priority == priority) {
            existing->paused = paused;
            return;
        }
        // A new priority needs a new place in the order, so the old entry is marked and another
        // made. During a pass the node misses its turn if the old entry was still to come; the new
        // one first runs in the next pass.
        existing->deleted = true;
        _needsCompact = true;
        _updateByTarget.erase(it);
    }
    auto* entry = new UpdateEntry{target, priority, paused, false};
    _updateByTarget[target] = entry;
    if (_inPass) _pendingUpdates.push_back(entry);
    else insertUpdate(entry);
    if (!_inPass) compact();
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = _updateByTarget.find(target);
    if (it == _updateByTarget.end()) return;
    it->second->deleted = true;
    _updateByTarget.erase(it);
    _needsCompact = true;
    if (!_inPass) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const { return _updateByTarget.count(target) != 0; }

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || target == nullptr) return;
    for (Timer* t : _timers) {
        if (!t->deleted && t->target == target && t->key == key) {
            // A live timer with this target and key only gets the new interval; its callback,
            // repeat count, delay, pause state and elapsed time stay.
            t->interval = interval;
            return;
        }
    }
    for (Timer* t : _pendingTimers) {
        if (!t->deleted && t->target == target && t->key == key) {
            t->interval = interval;
            return;
        }
    }
    auto* timer = new Timer{callback, target, key, interval, delay, 0.0f, repeat, 0, paused, false};
    if (_inPass) _pendingTimers.push_back(timer);
    else _timers.push_back(timer);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(const Callback& callback, void* target, float delay, const std::string& key) {
    schedule(callback, target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer* t : *list) {
            if (t->target == target && t->key == key) t->deleted = true;
        }
    }
    _needsCompact = true;
    if (!_inPass) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto* list : {&_timers, &_pendingTimers}) {
        for (const Timer* t : *list) {
            if (!t->deleted && t->target == target && t->key == key) return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) {
        it->second->deleted = true;
        _updateByTarget.erase(it);
        _needsCompact = true;
    }
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer* t : *list) {
            if (t->target == target) {
                t->deleted = true;
                _needsCompact = true;
            }
        }
    }
    if (!_inPass) compact();
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry* e : _updates) e->deleted = true;
    for (UpdateEntry* e : _pendingUpdates) e->deleted = true;
    for (Timer* t : _timers) t->deleted = true;
    for (Timer* t : _pendingTimers) t->deleted = true;
    _updateByTarget.clear();
    _needsCompact = true;
    if (!_inPass) compact();
}

void Scheduler::pauseTarget(void* target) {
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) it->second->paused = true;
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer* t : *list) {
            if (t->target == target) t->paused = true;
        }
    }
}

void Scheduler::resumeTarget(void* target) {
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) it->second->paused = false;
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer* t : *list) {
            if (t->target == target) t->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = _updateByTarget.find(target);
    return it != _updateByTarget.end() && it->second->paused;
}

void Scheduler::update(float dt) {
    _inPass = true;
    // A callback may drop the last outside reference; this one keeps the scheduler alive until the
    // release at the end, after which no member may be touched.
    retain();
    for (size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry* e = _updates[i];
        if (!e->deleted && !e->paused) e->target->update(dt);
    }
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i];
        if (t->deleted || t->paused) continue;
        t->elapsed += dt;
        // The first call comes after the delay, or after one interval if there is no delay; later
        // calls come an interval apart. With delay 2 and interval 0.5 the calls are due at 2, 2.5
        // and 3.
        const float due = t->fired == 0 ? t->delay + (t->delay > 0.0f ? 0.0f : t->interval) : t->interval;
        if (t->elapsed < due) continue;
        // The excess carries over, and a timer fires at most once a pass: interval 0.5 and dt 1.2
        // leave 0.7, so the next pass fires it again.
        t->elapsed -= due;
        ++t->fired;
        // repeat counts the calls after the first: 0 gives one call, 2 gives three. Marking before
        // the callback lets it schedule the same key again, as schedule passes over deleted
        // timers.
        if (t->repeat != kRepeatForever && t->fired > t->repeat) {
            t->deleted = true;
            _needsCompact = true;
        }
        // Timers unscheduled during the pass are only marked: t stays valid.
        t->callback(dt);
    }
    _inPass = false;
    for (UpdateEntry* e : _pendingUpdates) {
        // An entry cancelled in the pass that made it never reached _updates, so it is freed here;
        // the clear below keeps compact from meeting it again.
        if (e->deleted) delete e;
        else insertUpdate(e);
    }
    _pendingUpdates.clear();
    for (Timer* t : _pendingTimers) _timers.push_back(t);
    _pendingTimers.clear();
    compact();
    release();
}

void Scheduler::compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    // remove_if tests each pointer once, so freeing inside the test frees a marked entry once;
    // erase then drops the leftover slots.
    auto deadUpdate = [](UpdateEntry* e) {
        if (!e->deleted) return false;
        delete e;
        return true;
    };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), deadUpdate), _updates.end());
    _pendingUpdates.erase(std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), deadUpdate),
                          _pendingUpdates.end());
    auto deadTimer = [](Timer* t) {
        if (!t->deleted) return false;
        delete t;
        return true;
    };
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), deadTimer), _timers.end());
    _pendingTimers.erase(std::remove_if(_pendingTimers.begin(), _pendingTimers.end(), deadTimer),
                         _pendingTimers.end());
}

}  // namespace cocos2d
