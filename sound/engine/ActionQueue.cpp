/*
 * Carries commands from any thread to the one that runs ExecuteActions. Pool records travel from
 * freeActions to pending and back; when the pool is empty, a heap record is made, kept in
 * heapActions and freed after it has run. One lock guards this state, and a submission spans two
 * calls: AllocateAction takes the lock and EnqueueAction releases it, so a record is filled in
 * while no other thread can reach the queues. Until InitializeActions has succeeded, no record is
 * given out.
 */
#include "sound/engine/ActionQueue.h"

#include "platform/Locks.h"
#include "sound/engine/ActionTable.h"
#include "sound/engine/Log.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/support/FixedQueue.h"
#include "sound/engine/support/List.h"
#include "sound/engine/support/Memory.h"

#include <new>

namespace TAVO::Sd::Driver {
namespace {

platform::thread::CriticalSection& actionLock() {
    static platform::thread::CriticalSection lock;
    return lock;
}

struct ActionState {
    int count = 0;
    ACTION* pool = nullptr;
    FixedQueue<0, ACTION*> freeActions;
    FixedQueue<0, ACTION*> pending;
    List<0, ACTION*> heapActions;
    int pendingLength = 0;
    int pendingPeak = 0;
    bool ready = false;
};

ActionState& actionQueueState() {
    static ActionState instance;
    return instance;
}

ACTION* allocateHeapAction() {
    void* memory = Memory::AllocateAligned(alignof(ACTION), sizeof(ACTION), 0);
    return memory != nullptr ? ::new (memory) ACTION() : nullptr;
}

void freeHeapAction(ACTION* action) {
    action->~ACTION();
    Memory::FreeAligned(action);
}

void freeHeapActionsLocked(ActionState& s) {
    ACTION* action = nullptr;
    while (s.heapActions.PopFront(action)) {
        freeHeapAction(action);
    }
}

}  // namespace

int InitializeActions(int count) {
    platform::thread::ScopedCriticalSection guard(actionLock());
    ActionState& s = actionQueueState();
    // Clears any earlier setup. It takes the lock already held here, so the lock has to allow a
    // second entry by the same thread.
    FinalizeActions();
    if (count <= 0) {
        return s.freeActions.Initialize(0);  // the queue's code for no capacity
    }
    s.pool = CreateArray<ACTION>(static_cast<size_t>(count), 0);
    if (s.pool == nullptr) {
        return -1;
    }
    // Set before the queues are made, because FinalizeActions passes it to DestroyArray when one
    // of them fails.
    s.count = count;
    int result = s.freeActions.Initialize(count);
    if (result == 0) {
        result = s.pending.Initialize(count);
    }
    if (result != 0) {
        FinalizeActions();
        return result;
    }
    for (int i = 0; i < count; ++i) {
        s.freeActions.Push(&s.pool[i]);
    }
    s.pendingLength = s.pendingPeak = 0;
    s.ready = true;
    return 0;
}

void FinalizeActions() {
    platform::thread::ScopedCriticalSection guard(actionLock());
    ActionState& s = actionQueueState();
    s.ready = false;
    // Name buffers of unexecuted records are freed with the name buffers.
    freeHeapActionsLocked(s);
    s.freeActions.Free();
    s.pending.Free();
    DestroyArray(s.pool, static_cast<size_t>(s.count));
    s.pool = nullptr;
    s.count = 0;
    s.pendingLength = 0;
}

int AllocateAction(ACTION** out) {
    actionLock().lock();
    ActionState& s = actionQueueState();
    if (!s.ready) {
        actionLock().unlock();
        return kResultNoAction;
    }
    ACTION* action = nullptr;
    if (s.freeActions.Pop(action)) {
        action->fromHeap = 0;
        *out = action;
        return 0;
    }
    VONA_LOG_ERROR("Action exhausted!! used heap action");
    action = allocateHeapAction();
    // The heap record joins its list here, still unfilled; the held lock keeps ExecuteActions from
    // popping it before EnqueueAction. With a pool of 2 and nothing run yet, the third request
    // comes this way.
    if (action != nullptr && s.heapActions.Append(action) == 0) {
        action->fromHeap = 1;
        *out = action;
        return 0;
    }
    if (action != nullptr) {
        freeHeapAction(action);
    }
    actionLock().unlock();
    VONA_LOG_ERROR("heap allocate failed. no execute command...");
    return kResultNoAction;
}

int EnqueueAction(ACTION* action) {
    ActionState& s = actionQueueState();
    int result = 0;
    // AllocateAction has already listed a heap record, so only pool records are pushed here.
    if (action->fromHeap == 0 && !s.pending.Push(action)) {
        s.freeActions.Push(action);  // not queued: keep the record in the pool
        result = kResultQueueFull;
    }
    s.pendingLength = s.pending.GetCount() + s.heapActions.GetCount();
    if (s.pendingLength > s.pendingPeak) {
        s.pendingPeak = s.pendingLength;
    }
    actionLock().unlock();
    return result;
}

int ExecuteActions(float elapsed, ActionExecutor executor) {
    if (executor == nullptr) {
        executor = ExecuteAction;
    }
    ActionState& s = actionQueueState();
    for (;;) {
        ACTION* action = nullptr;
        {
            platform::thread::ScopedCriticalSection guard(actionLock());
            // Heap records are popped only once pending is empty, so a pool record queued later
            // still runs ahead of a waiting heap one. Records added while the loop runs are
            // executed in the same call.
            if (!s.pending.Pop(action) && !s.heapActions.PopFront(action)) {
                s.pendingLength = 0;
                return 0;
            }
            s.pendingLength = s.pending.GetCount() + s.heapActions.GetCount();
        }
        // The guard above has ended, so other threads can submit during the command. The record
        // has left both queues and is given back only afterwards, so it can't be reused while it
        // runs.
        executor(*action, elapsed);
        if (action->fromHeap != 0) {
            freeHeapAction(action);
        } else {
            platform::thread::ScopedCriticalSection guard(actionLock());
            s.freeActions.Push(action);
        }
    }
}

int GetPendingActionCount() {
    platform::thread::ScopedCriticalSection guard(actionLock());
    return actionQueueState().pending.GetCount() + actionQueueState().heapActions.GetCount();
}

int GetPendingActionPeak() {
    platform::thread::ScopedCriticalSection guard(actionLock());
    return actionQueueState().pendingPeak;
}

// Counts waiting heap records; one being executed has already left the list.
int GetHeapActionCount() {
    platform::thread::ScopedCriticalSection guard(actionLock());
    return actionQueueState().heapActions.GetCount();
}

}  // namespace TAVO::Sd::Driver
