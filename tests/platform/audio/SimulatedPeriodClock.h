// A period wait for the software device that lets simulated time run as
// fast as the device thread can go: each wait returns at once as one period
// passed, up to the time the test has let the clock run to. There the device
// thread holds inside its wait until the test lets the clock run on or the
// device stops. Hours of periods pass in a moment, and no test waits on
// wall-clock time.
#pragma once

#include "platform/SyncEvent.h"
#include "platform/audio/MockDevice.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace audiotest {

class SimulatedPeriodClock {
public:
    // Only guards against a hung test; nothing here checks how long anything took.
    static constexpr int kWatchdogMs = 10000;

    platform::audio::MockDevice::PeriodWait waiter() {
        return [this](platform::thread::Event& stopEvent, int ms) { return wait(stopEvent, ms); };
    }

    // Lets the clock run to `ms` simulated milliseconds and waits until the
    // device thread holds there (false when it did not get there). Every
    // notice the device gave for the periods up to then has been given. The
    // device must be started.
    bool runTo(int64_t ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        limitMs_ = ms;
        holding_ = false;
        moved_.set();
        return held_.wait_for(lock, std::chrono::milliseconds(kWatchdogMs), [this] { return holding_; });
    }

    // Simulated milliseconds so far. On the device thread (in a listener it
    // calls) or while the clock holds.
    int64_t now() {
        std::lock_guard<std::mutex> lock(mutex_);
        return elapsedMs_;
    }

private:
    int wait(platform::thread::Event& stopEvent, int ms) {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (elapsedMs_ + ms <= limitMs_) {
                    elapsedMs_ += ms;
                    return platform::thread::kWaitTimeout;  // one period passed
                }
                holding_ = true;
            }
            held_.notify_all();
            platform::thread::Event* events[] = {&stopEvent, &moved_};
            if (platform::thread::waitAny(events, 2, platform::thread::kInfinite) == 0) {
                return platform::thread::kWaitSignalled;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable held_;
    platform::thread::Event moved_{false};
    int64_t elapsedMs_ = 0;
    int64_t limitMs_ = 0;
    bool holding_ = false;
};

}  // namespace audiotest
