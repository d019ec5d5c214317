// The 'VonaDelegate' thread: runs callbacks taken from a ring of 48 entries,
// waiting on an event while the ring is empty.
#pragma once

#include <cstdint>

namespace TAVO::Sd {

class DelegateCallback {
public:
    virtual ~DelegateCallback() = default;
    virtual void Notify(int value) = 0;
};

class DelegateThread {
public:
    static constexpr int kRingSize = 48;

    static int Start(int priority, int64_t affinity);  // 0 or -1
    static void Stop();
    static bool IsRunning();
    static int GetWaiterCount();
};

}  // namespace TAVO::Sd
