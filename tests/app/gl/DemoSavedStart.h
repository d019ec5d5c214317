// A start on a saved game for the display tests whose subject lies past the
// opening: instead of New Game and the opening's five credit pages and name
// entry (which DemoWalkOpeningGLTest and the play-through walk), the test
// writes a save of a game just past the opening, in Wick Cottage, out on
// Lantern Row or in Cinder Ford, and the pad loads it from the title as a
// player would: the title's menu opens on Load, the load page on the slot,
// and the field enters the saved map.
#pragma once

#include <functional>
#include <memory>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace apptest {

// The slot the saved start is written into and loaded from.
constexpr int kSavedStartSlot = 0;
// A save record's menu slot when the game was never saved (a new game's).
constexpr int32_t kSavedStartNoSlot = 255;

// Writes slot kSavedStartSlot with the game a new game has once the
// opening is over: New Game's own set-up, the five credit pages counted,
// the hero named (his default name, Pell), standing on `map` at the tile
// (x, y) facing `facing`, and what `story` changes of the play state (the
// story bytes of later stops). Call it once the program has started (its
// tables are loaded) and before the title's menu opens; false when the slot
// cannot be written.
inline bool writeSaveAfterOpening(int map, int x, int y, int facing,
                                  const std::function<void(PlayData&)>& story = {}) {
    if (gameWork == nullptr) return false;
    CommonData& common = gameWork->commonData;
    common.initNewGame();
    common.initNewGameWorld();
    PlayData& play = gameWork->playData;
    play.mapId = map;
    play.entryX = x;
    play.entryY = y;
    play.entryDirection = facing;
    play.vars[demofield::kCreditsShownStoryByte] = demofield::kCreditPages;
    play.vars[demofield::kHeroNamedStoryByte] |= 1;
    if (story) story(play);
    auto record = std::make_unique<SaveData>();
    common.fillSaveData(*record);
    record->menuSlot() = kSavedStartNoSlot;
    return writeSaveSlot(kSavedStartSlot, *record) == 0;
}

// From the start of the program to the title's Load, the slot and the
// field, each step waiting at most sceneLimit frames; the field then enters
// the saved map and fades in.
inline bool walkSavedGameToField(PadWalk& walk, int sceneLimit) {
    // The title's menu opens on Load: a slot holds a save.
    return walkToTitlesFirstEntry(walk, sceneLimit) &&
           walk.run({waitForScene(kSceneLoadFromTitle, sceneLimit), idle(kMenuStepSettle)}) && acceptSlot(walk) &&
           walk.run({waitForScene(kSceneField, sceneLimit), idle(kFieldReturnFrames)});
}

// The saved start in Wick Cottage: the save written, then loaded from the
// title; the leader stands mid-cottage below Aunt Hesk, where a new game
// puts him (the cottage places him so until the party has been out).
inline bool walkSavedGameToCottage(PadWalk& walk, int sceneLimit) {
    return writeSaveAfterOpening(demofield::kCottageMap, 0, 0, demofield::kFacingDown) &&
           walkSavedGameToField(walk, sceneLimit);
}

// The saved start on Lantern Row: the leader stands where the cottage's
// door puts him, in front of its door on the street, as on the first walk
// out (DemoWalkLanternRowGLTest walks that door).
inline bool walkSavedGameToLanternRow(PadWalk& walk, int sceneLimit) {
    return writeSaveAfterOpening(demofield::kLanternRowMap, demofield::kRowArrivalX, demofield::kRowArrivalY,
                                 demofield::kFacingDown) &&
           walkSavedGameToField(walk, sceneLimit);
}

// The saved start on Lantern Row just after the bramble mite's fight: the
// street's start-up lets Dov join as soon as the saved game is back, and
// his lines saying so are read and closed.
inline bool walkSavedGameToLanternRowAfterTheMite(PadWalk& walk, int sceneLimit) {
    return writeSaveAfterOpening(demofield::kLanternRowMap, demofield::kRowArrivalX, demofield::kRowArrivalY,
                                 demofield::kFacingDown,
                                 [](PlayData& play) { play.vars[demofield::kMiteFoughtStoryByte] |= 1; }) &&
           walkSavedGameToField(walk, sceneLimit) && decideToText(walk, demofield::kDovJoined) &&
           decideUntilClosed(walk);
}

// The saved start in Cinder Ford: the leader stands on the tile the world's
// road enters the ford by, facing as he comes in (DemoWalkWorldGLTest's
// waymark suite and the play-through walk the road there).
inline bool walkSavedGameToCinderFord(PadWalk& walk, int sceneLimit) {
    return writeSaveAfterOpening(demoford::kFordMap, demoford::kEntryColumn, demoford::kEntryRow,
                                 demoford::kEntryFacing) &&
           walkSavedGameToField(walk, sceneLimit);
}

}  // namespace apptest
