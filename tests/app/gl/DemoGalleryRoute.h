// The way into the gallery for a display test: from the start, past the
// logo, to the title, whose menu on a first start holds the gallery one
// row below New Game (or, for a player with a saved game, wherever it is),
// and into it. The settings must hold a reached ending for the gallery's
// pages to open (the test gives them one). On from there to the demo's
// ending watched again: its night at the ford, then the ending's card.
#pragma once

#include <vector>

#include "app/title/TitleMenuMode.h"
#include "core/tables/StaticTables.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tools/demodata/DemoEnding.h"
#include "ui/input/PadButton.h"

namespace apptest {

// Frames the title's menu and the gallery are given to settle.
inline constexpr int kGallerySettleFrames = 10;

inline bool walkStartToGallery(PadWalk& walk, int sceneLimit) {
    return walk.run({
        waitForScene(kSceneLogo, sceneLimit),
        tapUntilScene(PadButton::kDecide, kSceneTitle, sceneLimit),
        tap(PadButton::kDecide),
        tap(PadButton::kDecide),
        idle(kGallerySettleFrames),
        tap(PadButton::kDown),  // the gallery, below New Game
        tap(PadButton::kDecide),
        waitForScene(kSceneGallery, sceneLimit),
        idle(kGallerySettleFrames),
    });
}

// The same for a player whose title menu holds more than a first start's
// (a saved game adds Load Game above the gallery and opens the menu on it):
// the cursor steps down to the gallery's entry.
inline bool walkSavedStartToGallery(PadWalk& walk, int sceneLimit) {
    return walk.run({waitForScene(kSceneLogo, sceneLimit), tapUntilScene(PadButton::kDecide, kSceneTitle, sceneLimit)}) &&
           decideUntilTitleMenu(walk) && pickTitleEntry(walk, kTitleEntryGallery) &&
           walk.run({waitForScene(kSceneGallery, sceneLimit), idle(kGallerySettleFrames)});
}

// The row of endingTable that is the demo's ending, or -1.
inline int demoEndingRow() {
    for (int row = 0; row < kEndingCount; ++row) {
        if (endingTable[row].titleLine == demoending::kEndingTitleLine) return row;
    }
    return -1;
}

// From the gallery's category page, as it opens, to the endings (the
// category below and right of the films, where the cursor starts), down the
// list to the demo's ending and onto its page. The settings must hold the
// demo's ending as reached.
inline bool walkGalleryToEndingPage(PadWalk& walk) {
    const int endingRow = demoEndingRow();
    if (endingRow < 0) return false;
    std::vector<WalkStep> steps{tap(PadButton::kDown), tap(PadButton::kRight), tap(PadButton::kDecide),
                                idle(kGallerySettleFrames)};
    steps.insert(steps.end(), static_cast<size_t>(endingRow), tap(PadButton::kDown));
    steps.insert(steps.end(), {idle(kGallerySettleFrames), tap(PadButton::kDecide), idle(kGallerySettleFrames)});
    return walk.run(steps);
}

// On the ending's page: "Watch again", until its field map shows.
inline bool watchEndingAgain(PadWalk& walk, int sceneLimit) {
    return walk.run({tap(PadButton::kDecide), waitForScene(kSceneField, sceneLimit)});
}

// From the replay's field on, the ending it plays until the card with the
// ending's name shows: the high-speed ending, or null when the special
// event does not come within sceneLimit frames, is another or shows no
// card within cardLimit.
inline SceneSpecialEventEndingHighSpeed* waitForReplayCard(PadWalk& walk, int sceneLimit, int cardLimit) {
    if (!walk.run({waitForScene(kSceneSpecialEvent, sceneLimit)})) return nullptr;
    auto* host = runningLayer<SpecialEventScene>();
    auto* ending = host != nullptr ? dynamic_cast<SceneSpecialEventEndingHighSpeed*>(host->event.get()) : nullptr;
    if (ending == nullptr) return nullptr;
    return idleUntil(walk, [ending]() { return ending->titleRecord.visible != 0; }, cardLimit) ? ending : nullptr;
}

// From the start into the gallery, onto the demo's ending's page and
// "Watch again" on it, until its field map shows. The settings must hold
// the demo's ending as reached.
inline bool walkStartToEndingReplay(PadWalk& walk, int sceneLimit) {
    return walkStartToGallery(walk, sceneLimit) && walkGalleryToEndingPage(walk) && watchEndingAgain(walk, sceneLimit);
}

}  // namespace apptest
