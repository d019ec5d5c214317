// The layout checks of the display walks, for a stop of a walk: every
// label in sight lies inside the window it is written on, and (as the
// screen promises) every text stands on a window and no window is drawn
// across another. LAYOUT_GL_DUMP names a folder for a picture of each stop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/UiHelpers.h"

namespace apptest {

// What a screen promises about its windows.
struct WindowRules {
    // Every text is written on a window (no note on a picture or the
    // backdrop).
    bool textsOnWindows = false;
    // No window reaches into another (a question over its page does).
    bool windowsApart = true;
};

// A status bar in sight is still writing out its help line (30 letters a
// second): a stop waits for it, so that the whole line is measured.
inline bool helpLineComingOut() {
    bool writing = false;
    forEachNodeRecursive(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        auto* bar = dynamic_cast<nsMenu::StatusBar*>(node);
        if (bar != nullptr && bar->revealIndex >= 0 && shownOnScreen(bar)) writing = true;
    });
    return writing;
}

// The checks of WindowRules on the running scene, named stop in the
// failures; its picture is kept under LAYOUT_GL_DUMP.
inline void expectWindowLayout(const std::string& stop, const WindowRules& rules) {
    sceneShot(stop.c_str(), "LAYOUT_GL_DUMP");
    const std::vector<LabelOutside> outside = labelsOutsideTheirWindows();
    EXPECT_TRUE(outside.empty()) << stop << ": labels past their window's edge:\n" << describeLabelsOutside(outside);
    if (rules.textsOnWindows) {
        EXPECT_EQ(labelsOnNoWindow(), std::vector<std::string>{}) << stop << ": texts on no window";
    }
    if (rules.windowsApart) {
        const std::vector<WindowsCrossing> crossing = windowsCrossing();
        EXPECT_TRUE(crossing.empty()) << stop << ": windows drawn across each other:\n"
                                      << describeWindowsCrossing(crossing);
    }
}

}  // namespace apptest
