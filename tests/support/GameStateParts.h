#pragma once

#include "core/CommonData.h"
#include "core/FieldScrollData.h"
#include "core/OptionData.h"
#include "core/PlayData.h"
#include "core/SharedStateData.h"
#include "core/WorldBlocks.h"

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
