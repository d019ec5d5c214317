// The fight a battle harness runs on: one memory image and game work for
// the process, cleared for each input and made the current game work until
// the fight ends, when the sound control takes its step. Header-only.
#pragma once

#include <memory>

#include "battle/SceneBattle.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"

namespace battlefuzz {

class FuzzFight {
public:
    FuzzFight() : saved_(gameWork) {
        static MemoryImage* const sharedImage = createMemoryImage();
        static const std::unique_ptr<GameWork> sharedWork = std::make_unique<GameWork>();
        image = sharedImage;
        work = sharedWork.get();
        gameWork = work;
        image->clear();
        work->battleData.state.clear();
        work->battleData.work.reset();
        battle = std::make_unique<SceneBattle>(image, work);
    }
    ~FuzzFight() {
        battle.reset();
        // The sound control steps once, as the frame after the fight's
        // would: the tasks of the cues it played, ended (no bank plays
        // here), are let go instead of piling up input after input.
        work->soundController.update();
        gameWork = saved_;
    }
    FuzzFight(const FuzzFight&) = delete;
    FuzzFight& operator=(const FuzzFight&) = delete;

    MemoryImage* image = nullptr;
    GameWork* work = nullptr;
    std::unique_ptr<SceneBattle> battle;

private:
    GameWork* saved_;
};

}  // namespace battlefuzz
