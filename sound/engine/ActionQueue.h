// The pool of command records, the pending queue, the heap fallback and the
// executor loop of the update thread.
#pragma once

#include "sound/engine/Action.h"

namespace TAVO::Sd::Driver {

using ActionExecutor = void (*)(ACTION& action, float elapsed);

// Sets up count pooled records; 0, or a negative code when memory or a
// queue could not be had.
int InitializeActions(int count);
void FinalizeActions();

// Takes a record and leaves the action lock held until EnqueueAction on the
// same thread. 0, or kResultNoAction (pool and heap exhausted, or the queue
// is not set up) with the lock released.
int AllocateAction(ACTION** out);
// Queues the record taken by AllocateAction and releases the action lock.
int EnqueueAction(ACTION* action);

// Runs every queued record in order (pool records first, then heap ones) and
// gives the records back. The default executor is the command table.
int ExecuteActions(float elapsed, ActionExecutor executor = nullptr);

int GetPendingActionCount();
int GetPendingActionPeak();
int GetHeapActionCount();

// Takes a record, lets fill() set its fields, and queues it.
template <class Fill>
int SubmitAction(int type, Fill fill) {
    ACTION* action = nullptr;
    const int result = AllocateAction(&action);
    if (result != 0) {
        return result;
    }
    action->type = type;
    action->target[0] = action->target[1] = 0;
    action->name = nullptr;
    for (uint32_t& word : action->args) {
        word = 0;
    }
    fill(*action);
    return EnqueueAction(action);
}

}  // namespace TAVO::Sd::Driver
