// Threads of the sound engine: a start gate in place of creating a thread
// suspended, best-effort priority and affinity, and names for debuggers.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <pthread.h>

namespace platform::thread {

using ThreadProc = void (*)(void* arg);

struct ThreadParams {
    ThreadProc proc = nullptr;
    void* arg = nullptr;
    int priority = 0;           // 15 = time critical, 0 = normal
    int64_t affinityMask = -1;  // -1 = leave as is
    size_t stackSize = 0;       // 0 = default
    const char* name = nullptr;
    bool startSuspended = false;  // the thread waits at its gate until resume()
};

class Thread {
public:
    Thread() = default;
    ~Thread();  // joins a thread that is still running
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread; false when no thread could be made. Priority and
    // affinity are applied on a best-effort basis and never make this fail.
    bool start(const ThreadParams& params);
    // Opens the start gate of a thread started suspended (no effect otherwise).
    void resume();
    // Opens the gate if still closed, then waits for the thread to end.
    void join();
    bool joinable() const { return started_; }
    const char* name() const { return name_; }

private:
    static void* entry(void* self);
    void applyPriorityAndAffinity();

    pthread_t handle_{};
    bool started_ = false;
    ThreadProc proc_ = nullptr;
    void* arg_ = nullptr;
    int priority_ = 0;
    int64_t affinityMask_ = -1;
    char name_[16] = {};
    std::mutex gateMutex_;
    std::condition_variable gateCondition_;
    bool gateOpen_ = true;
};

// Sleeps the calling thread; 0 yields the processor.
void sleepMs(int milliseconds);

}  // namespace platform::thread
