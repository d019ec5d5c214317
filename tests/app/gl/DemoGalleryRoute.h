// The way into the gallery for a display test: from the start, past the
// logo, to the title, whose menu on a first start holds the gallery one
// row below New Game, and into it. The settings must hold a reached ending
// for the gallery's pages to open (the test gives them one).
#pragma once

#include "shell/SceneFlow.h"
#include "tests/app/gl/PadWalk.h"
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

}  // namespace apptest
