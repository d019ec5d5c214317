/*
 * Runs queued callbacks one at a time on a single thread. Start resets the shared state and
 * launches the loop; the loop copies an entry out under the ring lock, then calls it with no lock
 * held. Stop raises a flag under the waiters' lock, releases the loop if it is asleep and joins
 * it. Where both locks are held, the ring lock is taken first.
 */
#include "sound/engine/DelegateThread.h"

#include "platform/Locks.h"
#include "platform/SyncEvent.h"
#include "platform/Thread.h"

#include <atomic>
#include <memory>

namespace TAVO::Sd {
namespace {

struct Entry {
    int value = 0;
    DelegateCallback* callback = nullptr;
};

struct DelegateState {
    Entry ring[DelegateThread::kRingSize];
    int readIndex = 0;
    int writeIndex = 0;
    Entry current;
    bool stop = false;  // written under the waiters' lock
    platform::thread::CriticalSection ringLock;
    platform::thread::CriticalSection waitersLock;
    platform::thread::Event event{true};
    int waiting = 0;
    int toRelease = 0;
    // Raised by each release, so that a waiter leaves only on a release made after it registered.
    uint32_t generation = 0;
    std::unique_ptr<platform::thread::Thread> thread;
};

DelegateState& delegateState() {
    static DelegateState instance;
    return instance;
}

bool stopRequested(DelegateState& s) {
    platform::thread::ScopedCriticalSection guard(s.waitersLock);
    return s.stop;
}

// Waits until Stop releases the waiters. The stop flag is read under the
// waiters' lock when registering, so a stop can never slip in between.
void waitForWork(DelegateState& s) {
    uint32_t generation;
    {
        platform::thread::ScopedCriticalSection guard(s.waitersLock);
        if (s.stop) {
            return;
        }
        ++s.waiting;
        generation = s.generation;
    }
    s.ringLock.unlock();
    for (;;) {
        s.event.wait(platform::thread::kInfinite);
        platform::thread::ScopedCriticalSection guard(s.waitersLock);
        // With one waiter, Stop sets toRelease to 1 and moves the generation, say from 0 to 1; the
        // waiter sees the change, brings both counts to 0 and, being the last, resets the event.
        if (s.toRelease > 0 && s.generation != generation) {
            --s.waiting;
            if (--s.toRelease == 0) {
                s.event.reset();
            }
            break;
        }
    }
    s.ringLock.lock();
}

void threadProc(void*) {
    DelegateState& s = delegateState();
    // The flag is read before each entry, so entries still queued when a stop is seen are not run.
    while (!stopRequested(s)) {
        s.ringLock.lock();
        if (s.writeIndex - s.readIndex < 1) {
            // Entered and left with the ring lock held, even on the early return for a stop, so
            // the unlock below always has its match.
            waitForWork(s);
            s.ringLock.unlock();
            continue;
        }
        const Entry entry = s.ring[s.readIndex % DelegateThread::kRingSize];
        ++s.readIndex;
        // Both indexes wrap together, which keeps their difference, the number of queued entries:
        // 48 and 50 become 0 and 2.
        if (s.readIndex > DelegateThread::kRingSize - 1 && s.writeIndex > DelegateThread::kRingSize - 1) {
            s.readIndex %= DelegateThread::kRingSize;
            s.writeIndex %= DelegateThread::kRingSize;
        }
        s.current = entry;
        s.ringLock.unlock();
        if (entry.callback != nullptr) {
            entry.callback->Notify(entry.value);
        }
        platform::thread::ScopedCriticalSection guard(s.ringLock);
        s.current = Entry{};
    }
}

}  // namespace

int DelegateThread::Start(int priority, int64_t affinity) {
    DelegateState& s = delegateState();
    if (s.thread) {
        return 0;
    }
    {
        platform::thread::ScopedCriticalSection ring(s.ringLock);
        s.readIndex = s.writeIndex = 0;
        for (Entry& entry : s.ring) {
            entry = Entry{};
        }
        s.current = Entry{};
    }
    {
        platform::thread::ScopedCriticalSection guard(s.waitersLock);
        // Cleared before the thread starts; a restarted loop would otherwise see the last stop and
        // end at once.
        s.stop = false;
        s.waiting = s.toRelease = 0;
    }
    s.event.reset();
    s.thread = std::make_unique<platform::thread::Thread>();
    platform::thread::ThreadParams params;
    params.proc = threadProc;
    params.priority = priority;
    params.affinityMask = affinity;
    params.name = "VonaDelegate";
    if (!s.thread->start(params)) {
        // Dropping the object keeps IsRunning false and lets a later Start try again.
        s.thread.reset();
        return -1;
    }
    return 0;
}

void DelegateThread::Stop() {
    DelegateState& s = delegateState();
    if (!s.thread) {
        return;
    }
    {
        platform::thread::ScopedCriticalSection guard(s.waitersLock);
        s.stop = true;
        if (s.waiting > 0) {
            s.toRelease = s.waiting;
            ++s.generation;
            s.event.set();
        }
    }
    // A callback already in progress is waited for here.
    s.thread->join();
    s.thread.reset();
}

bool DelegateThread::IsRunning() {
    return delegateState().thread != nullptr;
}

int DelegateThread::GetWaiterCount() {
    DelegateState& s = delegateState();
    platform::thread::ScopedCriticalSection guard(s.waitersLock);
    return s.waiting;
}

}  // namespace TAVO::Sd
