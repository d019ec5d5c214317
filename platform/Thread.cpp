/*
 * Runs a procedure on a pthread that first waits at a gate guarded by gateMutex_. start stores the
 * parameters and the gate state, creates the thread, then applies priority and affinity from the
 * calling side. resume opens the gate, and join opens it too before waiting for the end. After
 * join the object can be started again.
 */
#include "platform/Thread.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <sched.h>
#include <thread>

namespace platform::thread {

Thread::~Thread() {
    join();
}

bool Thread::start(const ThreadParams& params) {
    if (started_ || params.proc == nullptr) {
        return false;
    }
    proc_ = params.proc;
    arg_ = params.arg;
    priority_ = params.priority;
    affinityMask_ = params.affinityMask;
    std::memset(name_, 0, sizeof name_);
    if (params.name != nullptr) {
        std::strncpy(name_, params.name, sizeof name_ - 1);  // the kernel keeps 15 characters
    }
    {
        // Set before pthread_create, because the new thread reads the gate, name_, proc_ and arg_
        // as soon as it runs.
        std::lock_guard<std::mutex> lock(gateMutex_);
        gateOpen_ = !params.startSuspended;
    }

    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        return false;
    }
    if (params.stackSize != 0) {
        // pthread_attr_setstacksize rejects sizes below the minimum, so smaller requests are
        // raised to it.
        const size_t minimum = static_cast<size_t>(PTHREAD_STACK_MIN);
        pthread_attr_setstacksize(&attr, params.stackSize < minimum ? minimum : params.stackSize);
    }
    const int result = pthread_create(&handle_, &attr, &Thread::entry, this);
    pthread_attr_destroy(&attr);
    if (result != 0) {
        return false;
    }
    started_ = true;
    // With the gate open, proc_ may already be running when these settings take effect.
    applyPriorityAndAffinity();
    return true;
}

void Thread::applyPriorityAndAffinity() {
    if (priority_ > 0) {
        // Raising the priority needs privileges most users lack; try and go on.
        sched_param sp{};
        // Every positive priority_ maps to the lowest SCHED_FIFO level; its size makes no
        // difference.
        sp.sched_priority = sched_get_priority_min(SCHED_FIFO);
        pthread_setschedparam(handle_, SCHED_FIFO, &sp);
    }
    if (affinityMask_ != -1) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu = 0; cpu < 64 && cpu < CPU_SETSIZE; ++cpu) {
            // Bit n selects CPU n: a mask of 5 selects CPUs 0 and 2. A mask of 0 leaves the set
            // empty, and the affinity is then not changed.
            if ((static_cast<uint64_t>(affinityMask_) >> cpu) & 1U) {
                CPU_SET(cpu, &set);
            }
        }
        if (CPU_COUNT(&set) > 0) {
            pthread_setaffinity_np(handle_, sizeof set, &set);
        }
    }
}

void Thread::resume() {
    {
        std::lock_guard<std::mutex> lock(gateMutex_);
        gateOpen_ = true;
    }
    gateCondition_.notify_all();
}

void Thread::join() {
    if (!started_) {
        return;
    }
    // A thread still held at its gate would never end, and pthread_join would block forever.
    resume();
    pthread_join(handle_, nullptr);
    started_ = false;
}

void* Thread::entry(void* self) {
    auto* thread = static_cast<Thread*>(self);
    if (thread->name_[0] != '\0') {
        pthread_setname_np(pthread_self(), thread->name_);
    }
    {
        std::unique_lock<std::mutex> lock(thread->gateMutex_);
        // The predicate covers a resume that came before this wait, as well as spurious wake-ups.
        thread->gateCondition_.wait(lock, [thread] { return thread->gateOpen_; });
    }
    thread->proc_(thread->arg_);
    return nullptr;
}

void sleepMs(int milliseconds) {
    if (milliseconds <= 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform::thread
