// Manual- and auto-reset events with timed waits and wait-any. Neither set()
// nor a wait takes a lock, so an audio callback may signal an event, and a
// process may exit while a thread still waits on one: no lock or condition
// variable is left for a static destructor to wait on.
#pragma once

#include <atomic>

namespace platform::thread {

constexpr int kWaitSignalled = 0;
constexpr int kWaitTimeout = 258;
constexpr int kInfinite = -1;

class Event {
public:
    // Manual reset: stays signalled until reset() and releases every waiter.
    // Auto reset: releases one waiter and resets itself at that moment.
    explicit Event(bool manualReset, bool initiallySignalled = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    // Clears the signal. A caller that resets, then looks at what set()
    // announces, sees what a set() before the reset announced, and a set()
    // after it leaves the event signalled: no signal falls between the two.
    void reset();
    // kWaitSignalled, or kWaitTimeout when ms passed first (kInfinite = no limit).
    int wait(int ms);
    bool isManualReset() const { return manualReset_; }

private:
    friend int waitAny(Event* const* events, int count, int ms);
    bool take();  // true when signalled, consuming an auto-reset event

    const bool manualReset_;
    std::atomic<bool> signalled_;
};

// Waits until one of the events is signalled; returns the lowest signalled
// index (resetting that event when it is auto-reset), or kWaitTimeout.
int waitAny(Event* const* events, int count, int ms);

}  // namespace platform::thread
