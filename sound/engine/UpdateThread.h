// The 'VonaUpdate' thread: one update pass, then a 10 ms sleep, until stopped.
#pragma once

#include <cstdint>

namespace TAVO::Sd {

class AudioHost;

namespace Driver {

class UpdateThread {
public:
    static constexpr int kSleepMs = 10;

    // Remembers the host and takes the first time stamp.
    static void Prepare(AudioHost* host);
    // 0, or -1 when the thread could not be made.
    static int Start(int priority, int64_t affinity);
    // Sets the stop flag and waits for the thread to end.
    static void Stop();
    static bool IsRunning();
    // One pass: host pre-update, elapsed time, commands, managers, post-update.
    static void RunPass();
    static uint64_t GetPassCount();
};

}  // namespace Driver
}  // namespace TAVO::Sd
