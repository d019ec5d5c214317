// The demo game's way along Lantern Row for the display tests, one stop a
// function, each starting where the one before left the party: out of the
// cottage's door, to the bramble mite until its battle opens, to Vardy's
// stall until the shop opens, and through the gate at the street's east
// end onto the world map. The walks keep to the street's row below the
// lamps, away from the mite's row, except the walk to the mite itself.
#pragma once

#include <cstdint>

#include "core/state/GameWork.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/PadWalk.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace apptest {

constexpr int kRowDoorWalkFrames = 400;  // seven tiles at a pixel a frame, with time to spare
constexpr int kRowArrivalFrames = 300;   // the field leaves one map and fades the next in
constexpr int kRowHoldStep = 6;
constexpr int kRowBrightnessFull = 15;
constexpr int kRowSceneLimit = 900;
// The street row the walks keep to, three rows below the mite's.
constexpr int kRowWalkRow = demofield::kMiteRow + 3;

// The field context of the running field scene, or null.
inline FieldContext* lanternRowField() {
    auto* scene = runningLayer<FieldScene>();
    return scene != nullptr ? scene->fieldContext.get() : nullptr;
}

// Lets frames pass until the field shows map `map` at full brightness with
// the leader on it (a door or gate it has just gone through leads there).
inline bool awaitFieldArrival(PadWalk& walk, int map) {
    for (int frame = 0; frame < kRowArrivalFrames; ++frame) {
        if (gameWork->playData.mapId == map && gameWork->playData.brightness == kRowBrightnessFull &&
            currentSceneId == kSceneField && fieldLeader() != nullptr) {
            return walk.run({idle(10)});
        }
        if (!walk.run({idle(1)})) return false;
    }
    return false;
}

// Holds `direction` a few frames at a time until the field has left its
// map (so the key is not held into the next one), then lets frames pass
// until it shows map `map` at full brightness with the leader on it.
inline bool walkThroughDoor(PadWalk& walk, uint32_t direction, int map) {
    const int from = gameWork->playData.mapId;
    for (int frame = 0; frame < kRowDoorWalkFrames && gameWork->playData.mapId == from; frame += kRowHoldStep) {
        if (!walk.run({hold(direction, kRowHoldStep)})) return false;
    }
    return awaitFieldArrival(walk, map);
}

// Onto Lantern Row: from the cottage west through its door; already on
// Lantern Row, nothing.
inline bool walkOutToLanternRow(PadWalk& walk) {
    if (gameWork->playData.mapId == demofield::kLanternRowMap) return true;
    return walkThroughDoor(walk, PadButton::kLeft, demofield::kLanternRowMap);
}

// Along the leader's column to `row`, then along the row to `column`.
inline bool walkColumnThenRow(PadWalk& walk, int column, int row) {
    const int y = fieldLeaderTile(atelword::kTileY);
    if (y < 0) return false;
    if (y != row && !nudgeUntil(walk, y > row ? PadButton::kUp : PadButton::kDown,
                                [row] { return fieldLeaderTile(atelword::kTileY) == row; })) {
        return false;
    }
    return walkFieldTo(walk, column, row);
}

// Stop 4: down to the mite's row west of its walk and east along it until
// the mite, beside the leader, opens its battle.
inline bool walkToMiteBattle(PadWalk& walk) {
    if (!walkOutToLanternRow(walk)) return false;
    if (!walkColumnThenRow(walk, demofield::kRowArrivalX, demofield::kMiteRow)) return false;
    FieldContext* field = lanternRowField();
    if (field == nullptr) return false;
    return nudgeUntil(walk, PadButton::kRight, [field] { return field->battle != nullptr; });
}

// Stop 5: along the walking row to Vardy's column, up the street until
// she stands in the leader's way, and the decide button: the shop opens.
inline bool walkToVardy(PadWalk& walk) {
    constexpr int kUpToVardyFrames = 16 * (kRowWalkRow - demofield::kVardyY) + 16;
    return walkOutToLanternRow(walk) && walkColumnThenRow(walk, demofield::kVardyX, kRowWalkRow) &&
           walk.run({hold(PadButton::kUp, kUpToVardyFrames), idle(4), tap(PadButton::kDecide),
                     waitForScene(kSceneShop, kRowSceneLimit)});
}

// Stop 6: east along the street to the gate's row and through the gate:
// the world map opens.
inline bool walkToGate(PadWalk& walk) {
    return walkOutToLanternRow(walk) && walkColumnThenRow(walk, demofield::kGateInsideX, kRowWalkRow) &&
           walkColumnThenRow(walk, demofield::kGateInsideX, demofield::kGateInsideY) &&
           nudgeUntil(walk, PadButton::kRight, [] { return currentSceneId != kSceneField; }) &&
           walk.run({waitForScene(kSceneWorld, kRowSceneLimit)});
}

}  // namespace apptest
