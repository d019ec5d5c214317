// A game whose sound runs on the real engine: a scratch data folder for the
// sound configuration and banks, a capture device in place of the output,
// and a game-work object whose sound controller starts the engine from that
// folder. A test writes its files into `sandbox`, then calls start(); the
// engine can run its own update thread, as in the game, or be stepped by
// the test (ManualUpdateEngine). stop() (or the destructor) ends the game
// and puts back what start() replaced.
#pragma once

#include <memory>
#include <optional>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "sound/game/SoundController.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/CursorSoundSupport.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/FileLayerSandbox.h"

namespace soundrig {

class GameSoundRig {
public:
    // manualUpdate: the test steps the engine itself.
    explicit GameSoundRig(bool manualUpdate = true) {
        if (manualUpdate) engine_.emplace();
        createMemoryImage();
        TAVO::Sd::Driver::WASAPI::SetDeviceFactory(factory.Make());
    }
    ~GameSoundRig() { stop(); }
    GameSoundRig(const GameSoundRig&) = delete;
    GameSoundRig& operator=(const GameSoundRig&) = delete;

    // Makes the game work, whose sound controller starts the engine from
    // the files written into the sandbox.
    void start() {
        saved_ = gameWork;
        work_ = std::make_unique<GameWork>();
        gameWork = work_.get();
    }
    // Ends the game (stopping the engine and freeing its files and banks)
    // and restores the output and engine it replaced; once only.
    void stop() {
        if (stopped_) return;
        stopped_ = true;
        if (work_) {
            work_.reset();
            gameWork = saved_;
        }
        TAVO::Sd::Driver::WASAPI::ResetDeviceFactory();
        engine_.reset();
    }

    SoundController& controller() { return work_->soundController; }

    testsupport::FileLayerSandbox sandbox;
    mixtest::CaptureFactory factory;

private:
    std::optional<cursortest::ManualUpdateEngine> engine_;
    std::unique_ptr<GameWork> work_;
    GameWork* saved_ = nullptr;
    bool stopped_ = false;
};

}  // namespace soundrig
