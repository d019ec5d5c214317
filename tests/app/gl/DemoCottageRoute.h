// The demo game's way through Wick Cottage for the display tests, on the
// pad alone: Aunt Hesk's talk (on the first talk her lesson in Spark Ring),
// the chest and its Mint Tonic, the door out to Lantern Row and the door
// into the store room. Each
// starts where the opening leaves the leader (or where the last left it).
#pragma once

#include <cstdint>
#include <string>

#include "core/state/GameWork.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoStoreRoom.h"
#include "ui/input/PadButton.h"
#include "ui/message/MsgWindow.h"

namespace apptest {

// The chest's facing once opened (its open cels).
constexpr int kCottageChestOpenFacing = 0;

// From where the opening leaves the leader, below Aunt Hesk: turns up to
// her and talks until her question's choices show.
inline bool talkToHeskUntilQuestion(PadWalk& walk) {
    return walk.run({tap(PadButton::kUp), idle(4)}) && decideToText(walk, demofield::kKeeperSays) &&
           decideToText(walk, demofield::kKeeperAsks) && awaitChoices(walk);
}

// Answers her question (yes: down once from no choice; no: twice) and
// closes what she says to it.
inline bool answerHesk(PadWalk& walk, bool yes) {
    const bool moved = yes ? walk.run({tap(PadButton::kDown)}) : walk.run({tap(PadButton::kDown), tap(PadButton::kDown)});
    return moved && walk.run({tap(PadButton::kDecide)}) &&
           decideToText(walk, yes ? demofield::kKeeperThanks : demofield::kKeeperSighs) && decideUntilClosed(walk);
}

// Rows below the chest the walk up to it starts from.
constexpr int kCottageChestApproachRows = 3;
constexpr int kCottageMaxNudges = 40;

// Holds a direction a few frames at a time until the leader no longer
// moves (it has walked into what stands that way).
inline bool walkUntilBlocked(PadWalk& walk, uint32_t direction) {
    const bool across = direction == PadButton::kLeft || direction == PadButton::kRight;
    const int word = across ? atelword::kPosX : atelword::kPosY;
    for (int n = 0; n < kCottageMaxNudges; ++n) {
        const AtelObject* leader = fieldLeader();
        if (leader == nullptr) return false;
        const int before = leader->v[word];
        if (!walk.run({hold(direction, kRoadNudgeFrames)})) return false;
        leader = fieldLeader();
        if (leader == nullptr) return false;
        if (leader->v[word] == before) return true;
    }
    return false;
}

inline bool walkUpUntilBlocked(PadWalk& walk) { return walkUntilBlocked(walk, PadButton::kUp); }

// From anywhere on the cottage's floor to below the chest (down or up to
// the row a few below it first, so that a leader beside the chest does not
// walk into it), up until it stands in the way, and decide: it opens.
inline bool openCottageChest(PadWalk& walk) {
    const int approach = demofield::kChestTileY + kCottageChestApproachRows;
    return walkFieldTo(walk, fieldLeaderTile(atelword::kTileX), approach) &&
           walkFieldTo(walk, demofield::kChestTileX, approach) && walkUpUntilBlocked(walk) &&
           walk.run({idle(4), tap(PadButton::kDecide), idle(4)});
}

// The same from beside it: from the floor to the tile west of the chest,
// east until it stands in the way, and decide.
inline bool openCottageChestFromBeside(PadWalk& walk) {
    const int west = demofield::kChestTileX - 1;
    return walkFieldTo(walk, west, demofield::kChestTileY + kCottageChestApproachRows) &&
           walkFieldTo(walk, west, demofield::kChestTileY) && walkUntilBlocked(walk, PadButton::kRight) &&
           walk.run({idle(4), tap(PadButton::kDecide), idle(4)});
}

// The chest's object on the running map (the object wearing its figure),
// or null.
inline const AtelObject* cottageChestObject() {
    for (const AtelObject& o : gameWork->commonData.fieldObjects) {
        if (o.v[atelword::kTileX] == demofield::kChestTileX && o.v[atelword::kTileY] == demofield::kChestTileY) {
            return &o;
        }
    }
    return nullptr;
}

// From the cottage's floor to the row below the door's (on the door's own
// row a leader who has just stepped onto it still meets Aunt Hesk's feet),
// along it to the west wall, up to the door's row and out through the door
// onto Lantern Row.
inline bool leaveCottageForLanternRow(PadWalk& walk) {
    const int below = demofield::kCottageDoorY + 1;
    return walkFieldTo(walk, fieldLeaderTile(atelword::kTileX), below) &&
           walkFieldTo(walk, demofield::kCottageDoorX + 1, below) &&
           walkFieldTo(walk, demofield::kCottageDoorX + 1, demofield::kCottageDoorY) &&
           walkThroughDoor(walk, PadButton::kLeft, demofield::kLanternRowMap);
}

// From the cottage's floor to the row below the east door's (on the door's
// own row the walk would pass Aunt Hesk's feet), along it to the east wall,
// up to the door's row and through the door into the store room.
inline bool walkIntoStoreRoom(PadWalk& walk) {
    const int below = demostore::kCottageEastDoorY + 1;
    return walkFieldTo(walk, fieldLeaderTile(atelword::kTileX), below) &&
           walkFieldTo(walk, demostore::kCottageBackX, below) &&
           walkFieldTo(walk, demostore::kCottageBackX, demostore::kCottageEastDoorY) &&
           walkThroughDoor(walk, PadButton::kRight, demostore::kStoreMap);
}

}  // namespace apptest
