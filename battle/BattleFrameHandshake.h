// The lock step between the main thread and a battle's logic thread. The
// battle logic is one long-running program that waits for the next video
// frame in the middle of its routines, so it runs on a thread of its own; the
// main thread grants it one logic step at a time and waits, without a time
// limit, until the step is done. Whenever the main thread is not inside
// grantStep the logic is parked, so battle state may be read for drawing.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class BattleFrameHandshake {
public:
    // One logic step, run on the logic thread while it holds the frame
    // mutex; true when the battle is over.
    using StepFunction = std::function<bool()>;

    // A grant not served within this is logged, once per run: on a loaded
    // machine the logic thread is often late to take up a step, and a line
    // per step would flood the log. The main thread still waits for it.
    static constexpr int kSlowStepMs = 100;

    explicit BattleFrameHandshake(StepFunction step);
    // Stops and joins the logic thread when it still runs.
    ~BattleFrameHandshake();
    BattleFrameHandshake(const BattleFrameHandshake&) = delete;
    BattleFrameHandshake& operator=(const BattleFrameHandshake&) = delete;

    // Starts the logic thread; it waits for the first granted step. A second
    // start does nothing. False when no thread could be made.
    bool start();

    // Main thread: grants one step and waits until it is done (the step
    // returned or reached waitNextFrame). False once the battle is over; the
    // logic thread has then been joined and no further step runs.
    bool grantStep();

    // Logic thread, inside a step: ends the step here and returns at the
    // next granted step with the routine's call stack intact. When the
    // battle is being stopped it does not return: it unwinds the step's
    // stack back to the thread's body (destructors run) instead.
    void waitNextFrame();

    // Main thread: asks the logic thread to stop, wakes it and joins it. A
    // logic thread parked in waitNextFrame unwinds; one waiting between
    // steps just ends. Safe to call more than once.
    void stop();

    bool finished() const;
    // True while no step runs (also before the start and after the end).
    bool parked() const;
    // Steps the logic thread has completed or parked in.
    long stepsServed() const;

private:
    void threadMain();

    StepFunction step_;
    mutable std::mutex battleFrameMutex_;
    std::condition_variable battleGoCondition_;    // the logic thread waits here for a step
    std::condition_variable battleDoneCondition_;  // the main thread waits here for the step's end
    // Guarded by battleFrameMutex_. done starts true: the logic thread waits
    // for the first granted step instead of running while the layer is
    // still being made.
    bool done_ = true;
    bool finished_ = false;
    bool stopRequested_ = false;
    long stepsServed_ = 0;
    std::unique_lock<std::mutex>* heldLock_ = nullptr;  // the logic thread's lock while a step runs
    std::thread logicThread_;
};
