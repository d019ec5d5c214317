#include "battle/BattleFrameHandshake.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "engine/base/LogOnce.h"

namespace {

// Thrown by waitNextFrame when the battle is stopped while a routine waits
// for its next frame; caught only by the logic thread's body, so the
// translated routines' stack unwinds without each of them testing a flag.
struct BattleLogicStopped {};

}  // namespace

BattleFrameHandshake::BattleFrameHandshake(StepFunction step) : step_(std::move(step)) {}

BattleFrameHandshake::~BattleFrameHandshake() { stop(); }

bool BattleFrameHandshake::start() {
    if (logicThread_.joinable()) return true;
    try {
        logicThread_ = std::thread([this] { threadMain(); });
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "battle: the logic thread could not be started (%s)\n", error.what());
        std::lock_guard<std::mutex> lock(battleFrameMutex_);
        finished_ = true;
        return false;
    }
    return true;
}

bool BattleFrameHandshake::grantStep() {
    {
        std::unique_lock<std::mutex> lock(battleFrameMutex_);
        if (finished_ || stopRequested_ || !logicThread_.joinable()) return false;
        done_ = false;
        battleGoCondition_.notify_one();
        bool logged = false;
        while (!battleDoneCondition_.wait_for(lock, std::chrono::milliseconds(kSlowStepMs), [this] { return done_; })) {
            if (!logged) {
                cocos2d::logOnce("battle: a logic step is taking longer than " + std::to_string(kSlowStepMs) + " ms");
                logged = true;
            }
        }
        if (!finished_) return true;
    }
    // The battle is over: the thread has left its body (or is about to).
    if (logicThread_.joinable()) logicThread_.join();
    return false;
}

void BattleFrameHandshake::waitNextFrame() {
    std::unique_lock<std::mutex>& lock = *heldLock_;
    done_ = true;
    ++stepsServed_;
    battleDoneCondition_.notify_one();
    battleGoCondition_.wait(lock, [this] { return !done_ || stopRequested_; });
    if (stopRequested_) throw BattleLogicStopped{};
}

void BattleFrameHandshake::stop() {
    {
        std::lock_guard<std::mutex> lock(battleFrameMutex_);
        stopRequested_ = true;
        done_ = false;
        battleGoCondition_.notify_one();
    }
    if (logicThread_.joinable()) logicThread_.join();
}

bool BattleFrameHandshake::finished() const {
    std::lock_guard<std::mutex> lock(battleFrameMutex_);
    return finished_;
}

bool BattleFrameHandshake::parked() const {
    std::lock_guard<std::mutex> lock(battleFrameMutex_);
    return done_ || finished_;
}

long BattleFrameHandshake::stepsServed() const {
    std::lock_guard<std::mutex> lock(battleFrameMutex_);
    return stepsServed_;
}

void BattleFrameHandshake::threadMain() {
    std::unique_lock<std::mutex> lock(battleFrameMutex_);
    heldLock_ = &lock;
    while (!finished_) {
        battleGoCondition_.wait(lock, [this] { return !done_ || stopRequested_; });
        if (stopRequested_) break;
        bool over = false;
        try {
            over = step_();
        } catch (const BattleLogicStopped&) {
            break;
        }
        if (over) finished_ = true;
        done_ = true;
        ++stepsServed_;
        battleDoneCondition_.notify_one();
    }
    // Whatever ended the thread, the main thread must never wait for it again.
    finished_ = true;
    done_ = true;
    heldLock_ = nullptr;
    battleDoneCondition_.notify_one();
}
