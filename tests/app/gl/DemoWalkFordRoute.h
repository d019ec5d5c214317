// The demo game's road for the display tests: from a game saved just past
// the opening (DemoSavedStart.h) onto the world at Lantern Row's gate, along
// the road into Cinder Ford, and there to the bell's keeper, whose question
// is answered, or the ferryman, whom the leader faces to talk to. The field's gate hands the world result itself once the field can walk to it;
// until then enterWorldAtGate hands it as the gate does (the party's
// arrival tile and facing), and with dovJoined puts Dov in the party as the
// field's first fight will.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/input/PadButton.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldPartyAddresses.h"

namespace apptest {

constexpr int kRoadSceneLimit = 900;
// The world's behaviour key of the leader's object.
constexpr uint32_t kRoadPlayerRoutine = 0x3404;
constexpr int kRoadChipPixels = 16;
// A grid step takes 8 frames: short holds, each ending as soon as what is
// walked to is reached.
constexpr int kRoadNudgeFrames = 4;
constexpr int kRoadMaxNudges = 200;
// Frames the world runs after its start: the script's one-second fade-in.
constexpr int kRoadWorldSettleFrames = 70;

// The record offset of the leader's object on the world, or 0.
inline uint32_t roadLeaderObject() {
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        const uint32_t x = worldobj::recordOffset(k);
        if (memoryImage->read16(worldobj::fieldAddress(x, worldobj::kRoutine)) == kRoadPlayerRoutine) return x;
    }
    return 0;
}

// The leader's chip cell on the world (16 x 16 pixels).
inline int roadLeaderColumn() {
    const uint32_t x = roadLeaderObject();
    return x == 0 ? -1 : static_cast<int>(memoryImage->read16(worldobj::fieldAddress(x, worldobj::kPosX))) / kRoadChipPixels;
}
inline int roadLeaderRow() {
    const uint32_t x = roadLeaderObject();
    return x == 0 ? -1 : static_cast<int>(memoryImage->read16(worldobj::fieldAddress(x, worldobj::kPosY))) / kRoadChipPixels;
}

// The place number the world's label names (0: none).
inline uint32_t roadPlaceNumber() { return memoryImage->read8(worldparty::kPlaceNumber); }

// From the saved start in the cottage to the world, walking at the gate's
// arrival.
inline bool enterWorldAtGate(PadWalk& walk, bool dovJoined) {
    if (!walkSavedGameToCottage(walk, kRoadSceneLimit)) return false;
    if (dovJoined) gameWork->playData.partyOrder[1] = demoworld::kFollowerCharacter;
    gameWork->playData.mapId = demoworld::kWorldMap;
    gameWork->playData.entryX = demoworld::kGateArrivalColumn;
    gameWork->playData.entryY = demoworld::kGateArrivalRow;
    gameWork->playData.entryDirection = demoworld::kGateArrivalFacing;
    SceneFlow::advance(1);
    return walk.run({waitForScene(kSceneWorld, kRoadSceneLimit), idle(kRoadWorldSettleFrames)});
}

// Holds `buttons` a few frames at a time until done() (false when it never is).
template <typename Done>
bool nudgeUntil(PadWalk& walk, uint32_t buttons, Done done) {
    for (int n = 0; n < kRoadMaxNudges && !done(); ++n) {
        if (!walk.run({hold(buttons, kRoadNudgeFrames)})) return false;
    }
    return done();
}

// From the gate's arrival up to the Lantern Row Gate place, where the label
// names it.
inline bool walkUpToGatePlace(PadWalk& walk) {
    return nudgeUntil(walk, PadButton::kUp, [] { return roadPlaceNumber() == demoworld::kWestPlaceNumber; });
}

// From the Lantern Row Gate place east along the road to Cinder Ford, where
// the label names it.
inline bool walkRoadToCinderFord(PadWalk& walk) {
    return nudgeUntil(walk, PadButton::kRight, [] {
        return roadPlaceNumber() == demoworld::kEastPlaceNumber && roadLeaderColumn() == demoworld::kEastPlaceColumn;
    });
}

// The leader's object on the running field map, or null.
inline const AtelObject* fieldLeader() {
    auto* field = runningLayer<FieldScene>();
    return field != nullptr && field->fieldContext != nullptr ? field->fieldContext->leaderObject() : nullptr;
}

// The leader's tile on the field map (-1 when there is no leader).
inline int fieldLeaderTile(int word) {
    const AtelObject* leader = fieldLeader();
    return leader == nullptr ? -1 : leader->v[word];
}

// The leader's position on the field map, in 1/16 pixel ((-1, -1) when
// there is no leader).
inline std::pair<int, int> fieldLeaderAt() {
    const AtelObject* leader = fieldLeader();
    if (leader == nullptr) return {-1, -1};
    return {leader->v[atelword::kPosX], leader->v[atelword::kPosY]};
}

// Walks the leader to the tile: first along its row, then along its column.
inline bool walkFieldTo(PadWalk& walk, int column, int row) {
    const int x = fieldLeaderTile(atelword::kTileX);
    if (x < 0) return false;
    if (x != column &&
        !nudgeUntil(walk, x > column ? PadButton::kLeft : PadButton::kRight,
                    [column] { return fieldLeaderTile(atelword::kTileX) == column; })) {
        return false;
    }
    const int y = fieldLeaderTile(atelword::kTileY);
    if (y != row &&
        !nudgeUntil(walk, y > row ? PadButton::kUp : PadButton::kDown,
                    [row] { return fieldLeaderTile(atelword::kTileY) == row; })) {
        return false;
    }
    return walk.run({idle(20)});
}

// Lamp k's chip (DemoFord.h's lamps along the river, west to east) on the
// running field's layer 0, or -1 off the map.
inline int fordLampChip(size_t k) {
    const uint8_t* chip = gameWork->commonData.mapLayers[0].chipAt(demoford::kLampColumns[k], demoford::kBankRow);
    return chip == nullptr ? -1 : *chip;
}

// Every lamp along the river is lit.
inline bool allFordLampsLit() {
    for (size_t k = 0; k < std::size(demoford::kLampColumns); ++k) {
        if (fordLampChip(k) != demoford::kChipLitLamp) return false;
    }
    return true;
}

// Frames the message window takes at most to close after an answer.
constexpr int kFordCloseFrames = 120;

// The first line the message window shows of a text (up to its first
// backslash).
inline std::string firstWindowLine(const std::string& text) { return text.substr(0, text.find('\\')); }

// From the ford's entry to the tile east of the bell's keeper, turned to
// face her, and the decide button: she asks whether to ring the bell, and
// her question's choices show.
inline bool askBellKeeper(PadWalk& walk) {
    return walkFieldTo(walk, demoford::kKeeperColumn + 1, demoford::kKeeperRow) &&
           walk.run({tap(PadButton::kLeft), idle(4), tap(PadButton::kDecide), idle(4)}) &&
           decideToText(walk, firstWindowLine(demofield::kBellAsks)) && awaitChoices(walk);
}

// Answers the keeper's question (no: up, which reaches the first choice
// wherever the cursor starts; yes: then down to the second) and lets the
// window close.
inline bool answerBellKeeper(PadWalk& walk, bool yes) {
    const bool moved = yes ? walk.run({tap(PadButton::kUp), tap(PadButton::kDown)}) : walk.run({tap(PadButton::kUp)});
    return moved && walk.run({tap(PadButton::kDecide)}) &&
           idleUntil(walk, [] { return gameWork->playData.msgRequestState == 0; }, kFordCloseFrames) &&
           walk.run({idle(4)});
}

// The keeper asked and yes answered: she rings the bell.
inline bool talkToBellKeeper(PadWalk& walk) { return askBellKeeper(walk) && answerBellKeeper(walk, true); }

// From the ford's entry to the tile west of the ferryman, turned to face
// him, and the decide button: he says how the race is steered, and opens
// it once his lines are closed.
inline bool talkToFerryman(PadWalk& walk) {
    return walkFieldTo(walk, demoford::kFerrymanColumn - 1, demoford::kFerrymanRow) &&
           walk.run({tap(PadButton::kRight), idle(4), tap(PadButton::kDecide), idle(4)});
}

}  // namespace apptest
