#pragma once

#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/OptionData.h"
#include "core/state/PlayData.h"
#include "core/state/SharedStateData.h"
#include "core/state/WorldBlocks.h"

namespace testsupport {

// The parts of the game state that the common data works on, wired together
// as the game-work object does, without the sound control. Large: make it
// with std::make_unique.
struct GameStateParts {
    PlayData play;
    OptionData options;
    SharedStateData shared;
    FieldScrollData scroll;
    WorldData world;
    CommonData common;

    GameStateParts() : common(&play, &options, &shared, &scroll, &world) {}
};

}  // namespace testsupport
