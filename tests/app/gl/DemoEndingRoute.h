// The demo game's end for the display tests, on the pad alone: from the
// field, where the high-speed ending has been asked for, through the
// ending, the staff roll (skipped once its skip shows) and the
// clear-result save (into the slot the game was saved in or loaded from,
// else into a slot picked on the save page), to the title.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "event/ending/ClearResultRules.h"
#include "event/ending/SaveEndingResultScene.h"
#include "event/ending/StaffRollScene.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventScene.h"
#include "menu/saveload/SaveLoadHost.h"
#include "menu/saveload/SaveLoadPage.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/DemoEnding.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputGlyph.h"
#include "ui/widgets/KeyCap.h"
#include "ui/widgets/UiHelpers.h"

namespace apptest {

constexpr int kEndingSceneLimit = 900;
// Frames the ending streams before the confirm.
constexpr int kEndingStreamFrames = 120;
constexpr int kEndingStreamMode = 20;  // the high-speed ending's scene mode
// The staff roll's skip shows after five seconds and a fade.
constexpr int kEndingSkipFrames = 6 * 60;
// Frames for a dialog's 1/120 s hand-over or the save page's slide.
constexpr int kEndingSettle = 20;
// Frames for a save: its two half-second texts and the confirm sliding out.
constexpr int kEndingSaveFrames = 120;
// The mark a clear result leaves in play variable 507, which a save record
// keeps at entry (507 + 512) mod 1024.
constexpr int kEndingClearRecordEntry = (507 + 512) % 1024;
constexpr int32_t kEndingClearMark = 0x45;

// The first staff-roll picture's sky (picture 24: the landscape in the
// early afternoon) at a fifth of the screen across and half way down.
constexpr uint8_t kEndingFirstPictureColour[3] = {116, 147, 199};
constexpr int kEndingColourTolerance = 16;

// The shot shows colour at (fx, fy), fractions of its size from the top left.
inline bool endingShows(cocos2d::Image* shot, float fx, float fy, const uint8_t (&colour)[3]) {
    const int x = static_cast<int>(fx * static_cast<float>(shot->getWidth()));
    const int y = static_cast<int>(fy * static_cast<float>(shot->getHeight()));
    const unsigned char* p = shot->getData() + (static_cast<size_t>(y) * shot->getWidth() + x) * 4;
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(p[c]) - static_cast<int>(colour[c])) > kEndingColourTolerance) return false;
    }
    return true;
}

// The staff roll's skip shows the cap of the key `name` in sight.
inline bool skipSignNamesKey(StaffRollScene* roll, const std::string& name) {
    bool named = false;
    if (roll == nullptr || roll->skipButton == nullptr || name.empty()) return false;
    forEachNodeRecursive(roll->skipButton, [&](cocos2d::Node* node) {
        auto* sign = dynamic_cast<InputGlyph*>(node);
        if (sign == nullptr || !sign->showsKeyCap() || sign->sign() == nullptr) return;
        forEachNodeRecursive(sign->sign(), [&](cocos2d::Node* inner) {
            auto* label = dynamic_cast<cocos2d::Label*>(inner);
            if (label != nullptr && label->getString() == name && label->getDisplayedOpacity() > 0) named = true;
        });
    });
    return named;
}

// From the field, where the high-speed ending has been asked for, to the
// title: the ending, the staff roll, the clear-result save into a numbered
// slot and the title. atStop, when given, is called at each stop the way passes (the ending,
// the staff roll, the clear result, the save question, the overwrite
// question or the save page, and the title) with the stop's name.
inline void endingToTitleThroughTheClearSave(apptest::PadWalk& walk,
                                             const std::function<void(const char* stop)>& atStop = {}) {
    const auto stop = [&atStop](const char* name) {
        if (atStop) atStop(name);
    };
    // The field hands over to the special event, the high-speed ending,
    // with the ending word set.
    ASSERT_TRUE(walk.run({waitForScene(kSceneSpecialEvent, kEndingSceneLimit), idle(kEndingStreamFrames)}))
        << walk.failure();
    EXPECT_EQ(gameWork->commonData.commonBlock[demoending::kEndingWordEntry] & 0x3F, demoending::kEndingNumber);
    auto* host = apptest::runningLayer<SpecialEventScene>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->type, demoending::kHighSpeedKind);
    ASSERT_NE(host->event, nullptr) << "the event data did not load";
    EXPECT_EQ(host->event->endingState().sceneMode, kEndingStreamMode);
    EXPECT_FALSE(host->reported) << "the ending waits for the confirm";
    stop("high-speed-ending");

    // The confirm fades it out and the staff roll starts; its skip
    // ends it once it shows.
    ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kDecide, kSceneStaffRoll, kEndingSceneLimit)}))
        << walk.failure();
    auto* roll = apptest::runningLayer<StaffRollScene>();
    ASSERT_NE(roll, nullptr);
    ASSERT_TRUE(walk.run({idle(kEndingSkipFrames)})) << walk.failure();
    // The first picture has faded in on the left; the right, where the
    // text rolls up from below, is still dark there.
    cocos2d::Image* rollShot = apptest::sceneShot("staff-roll", "ENDING_GL_DUMP");
    ASSERT_NE(rollShot, nullptr);
    EXPECT_TRUE(endingShows(rollShot, 0.2f, 0.5f, kEndingFirstPictureColour)) << "the first picture";
    EXPECT_TRUE(endingShows(rollShot, 0.75f, 0.5f, {0, 0, 0})) << "the dark right half";
    // The skip names its key: the walk plays on the keys, so the cap of the
    // decide key shows after the word.
    EXPECT_TRUE(sceneShowsText(">>SKIP")) << "the skip does not show";
    EXPECT_TRUE(skipSignNamesKey(roll, boundKeyName(PadButton::kDecide))) << "the skip does not name its key";
    stop("staff-roll");
    ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kDecide, kSceneClearResultSave, kEndingSceneLimit)}))
        << walk.failure();
    EXPECT_EQ(gameWork->commonData.names.clearCount(), 1);
    EXPECT_NE(gameWork->commonData.configData.endingsReached, 0u) << "the ending's bit is set";

    // The result and the keepsake notice, each closed by decide; the
    // save question opens on "No": left to "Yes" and decide.
    ASSERT_NE(apptest::runningLayer<SaveEndingResultScene>(), nullptr);
    stop("clear-result");
    ASSERT_TRUE(walk.run({idle(kEndingSettle), tap(PadButton::kDecide), idle(kEndingSettle), tap(PadButton::kDecide),
                          idle(kEndingSettle)}))
        << walk.failure();
    stop("save-question");
    ASSERT_TRUE(walk.run({tap(PadButton::kLeft), tap(PadButton::kDecide)})) << walk.failure();
    int slot = gameWork->commonData.currentSlot;
    if (clearresult::writesStraightIntoSlot(slot)) {
        // A game saved into or loaded from a numbered slot: the clear
        // result goes straight into that slot once the question whether
        // to write over it (on "No" again) has its "Yes".
        ASSERT_TRUE(walk.run({idle(kEndingSettle)})) << walk.failure();
        ASSERT_EQ(currentSceneId, kSceneClearResultSave);
        stop("clear-save");
        ASSERT_TRUE(walk.run({tap(PadButton::kLeft), tap(PadButton::kDecide), idle(kEndingSaveFrames),
                              waitForScene(kSceneTitle, kEndingSceneLimit)}))
            << walk.failure();
    } else {
        // Otherwise the save page opens in its clear-result mode.
        ASSERT_TRUE(walk.run({waitForScene(kSceneSave, kEndingSceneLimit), idle(kEndingSettle)})) << walk.failure();
        auto* saveHost = apptest::runningLayer<SaveLoadHost>();
        ASSERT_NE(saveHost, nullptr);
        auto* page = dynamic_cast<nsMenu::SaveLoadPage*>(saveHost->page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->mode, nsMenu::kModeClearResult);
        slot = page->cursorSlot;
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, kAutoSaveSlot);
        stop("clear-save");

        // Decide on the slot opens the confirm on "No"; up to "Yes" and
        // decide saves, and the program goes back to the title.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kEndingSettle), tap(PadButton::kUp),
                              tap(PadButton::kDecide), idle(kEndingSaveFrames),
                              waitForScene(kSceneTitle, kEndingSceneLimit)}))
            << walk.failure();
    }
    ASSERT_TRUE(existsSaveFile(slot));
    auto record = std::make_unique<SaveData>();
    ASSERT_EQ(loadSaveSlot(slot, *record), 0);
    EXPECT_EQ(record->names.clearCount(), 1);
    EXPECT_EQ(record->vars[kEndingClearRecordEntry], kEndingClearMark);
    stop("title-again");
}

}  // namespace apptest
