// The way into the gallery for a display test: from the start, past the
// logo, to the title, whose menu on a first start holds the gallery one
// row below New Game, and into it. The settings must hold a reached ending
// for the gallery's pages to open (the test gives them one). On from there
// to the demo's ending watched again: its night at the ford.
#pragma once

#include <vector>

#include "core/tables/StaticTables.h"
#include "shell/SceneFlow.h"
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

// The row of endingTable that is the demo's ending, or -1.
inline int demoEndingRow() {
    for (int row = 0; row < kEndingCount; ++row) {
        if (endingTable[row].titleLine == demoending::kEndingTitleLine) return row;
    }
    return -1;
}

// From the start into the gallery, to the endings (the category below and
// right of the films, where the cursor starts), down the list to the demo's
// ending, onto its page and "Watch again" on it, until its field map shows.
// The settings must hold the demo's ending as reached.
inline bool walkStartToEndingReplay(PadWalk& walk, int sceneLimit) {
    const int endingRow = demoEndingRow();
    if (endingRow < 0 || !walkStartToGallery(walk, sceneLimit)) return false;
    std::vector<WalkStep> steps{tap(PadButton::kDown), tap(PadButton::kRight), tap(PadButton::kDecide),
                                idle(kGallerySettleFrames)};
    steps.insert(steps.end(), static_cast<size_t>(endingRow), tap(PadButton::kDown));
    steps.insert(steps.end(), {idle(kGallerySettleFrames), tap(PadButton::kDecide), idle(kGallerySettleFrames),
                               tap(PadButton::kDecide), waitForScene(kSceneField, sceneLimit)});
    return walk.run(steps);
}

}  // namespace apptest
