#pragma once

// Per-frame updates and timed callbacks. Updates run by priority, then in the
// order in which they were scheduled; one scheduled during the update pass
// first runs in the next pass. Unscheduling during the pass is safe.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class Node;

class Scheduler : public Ref {
public:
    static constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;

    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Calls callback every interval seconds (0 = every frame), after delay,
    // repeat + 1 times (kRepeatForever: until unscheduled).
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(const Callback& callback, void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Step 6 of the frame: every update, then the timed callbacks.
    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        bool paused;
        bool deleted;
    };
    struct Timer {
        Callback callback;
        void* target;
        std::string key;
        float interval;
        float delay;
        float elapsed;
        unsigned int repeat;
        unsigned int fired;
        bool paused;
        bool deleted;
    };

    void insertUpdate(UpdateEntry* entry);
    void compact();

    std::vector<UpdateEntry*> _updates;
    std::vector<UpdateEntry*> _pendingUpdates;
    std::unordered_map<const void*, UpdateEntry*> _updateByTarget;
    std::vector<Timer*> _timers;
    std::vector<Timer*> _pendingTimers;
    bool _inPass = false;
    bool _needsCompact = false;
};

}  // namespace cocos2d
