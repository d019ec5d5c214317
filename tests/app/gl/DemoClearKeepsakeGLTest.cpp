// The keepsake of the demo game's ending on the item page, in both looks: a
// game saved in Wick Cottage whose clear result of the ending went into its
// slot holds the keepsake (weapon 96); loaded from the title, the menu's
// Items page shows it in the weapons' tab as a row with its name and count,
// and its description under the page.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "event/ending/ClearResultRules.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
#include "menu/pages/standard/MenuNodeItem.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/WindowLayoutChecks.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/menu/DemoKeepsake.h"
#include "ui/input/PadButton.h"
#include "ui/menu/MenuListView.h"
#include "ui/widgets/CustomButton.h"

namespace {

using apptest::idle;
using apptest::tap;

constexpr int kKeepsakeLimit = 900;
// Frames for a category to slide in (the page takes no input for 0.375 s)
// and a help line to come out whole (30 letters a second).
constexpr int kKeepsakeSettle = 40;
constexpr int kKeepsakeHelpFrames = 600;
// The item pages' weapons tab (their category 1).
constexpr int kKeepsakeWeaponsTab = 1;
using demoitems::kKeepsakeDescription;
using demoitems::kKeepsakeName;

// The text of the label tagged `tag` on a button; "<none>" without one.
std::string labelText(nsMenu::CustomButton* button, int tag) {
    auto* label = button != nullptr ? dynamic_cast<cocos2d::Label*>(button->getChildByTag(tag)) : nullptr;
    return label != nullptr ? label->getString() : "<none>";
}

class DemoClearKeepsakeGLTest : public apptest::DemoGameTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoGameTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(startProgram());
        startWalk();
    }
};

TEST_P(DemoClearKeepsakeGLTest, TheKeepsakeShowsItsNameCountAndDescriptionAmongTheWeapons) {
    const bool classic = GetParam();
    // The game saved in the cottage, then the ending's clear result written
    // into its slot, as the clear-result save writes it: the keepsake goes
    // into the saved bag.
    ASSERT_TRUE(apptest::writeSaveAfterOpening(demofield::kCottageMap, 0, 0, demofield::kFacingDown));
    ASSERT_TRUE(clearresult::writeClearToSlot(gameWork->commonData, apptest::kSavedStartSlot,
                                              demoending::kEndingNumber));
    ASSERT_TRUE(apptest::walkSavedGameToField(*walk, kKeepsakeLimit)) << walk->failure();
    ASSERT_EQ(gameWork->commonData.getItemCount(clearresult::kClearItem), 1);

    gameWork->optionData.classicUi = classic ? 1 : 0;
    ASSERT_TRUE(apptest::openGameMenu(*walk) && apptest::openTopCommand(*walk, nsMenu::kCommandItems))
        << walk->failure();
    nsMenu::CustomButton* row = nullptr;
    std::string count;
    if (classic) {
        // Decide enters the grid; R turns to the weapons.
        auto* page = apptest::menuHostPage<nsMenu::ClassicMenuNodeItem>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(walk->run({tap(PadButton::kDecide), idle(kKeepsakeSettle), tap(PadButton::kR),
                               idle(kKeepsakeSettle)}))
            << walk->failure();
        EXPECT_EQ(page->category, kKeepsakeWeaponsTab);
        ASSERT_FALSE(page->list.empty());
        EXPECT_EQ(page->list[0].id, clearresult::kClearItem);
        row = page->buttons[nsMenu::ClassicMenuNodeItem::kFirstCell];
        EXPECT_EQ(labelText(row, nsMenu::ClassicMenuNodeItem::kCellNameTag), kKeepsakeName);
        count = labelText(row, nsMenu::ClassicMenuNodeItem::kCellCountTag);
        EXPECT_EQ(count, ":1");
    } else {
        // R turns to the weapons' page; its first row has the focus.
        auto* page = apptest::menuHostPage<nsMenu::MenuNodeItem>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(walk->run({tap(PadButton::kR), idle(kKeepsakeSettle)})) << walk->failure();
        EXPECT_EQ(page->category, kKeepsakeWeaponsTab);
        ASSERT_FALSE(page->list.empty());
        EXPECT_EQ(page->list[0].id, clearresult::kClearItem);
        ASSERT_NE(page->listView, nullptr);
        row = page->listView->getButton(0);
        EXPECT_EQ(labelText(row, nsMenu::MenuNodeItem::kRowNameTag), kKeepsakeName);
        count = labelText(row, nsMenu::MenuNodeItem::kRowCountTag);
        EXPECT_EQ(count, "1");
    }
    ASSERT_TRUE(apptest::idleUntil(*walk, [] { return !apptest::helpLineComingOut(); }, kKeepsakeHelpFrames))
        << "the description never came out whole";
    apptest::sceneShot(classic ? "keepsake-classic" : "keepsake-standard", "MERIDIAN_SHOT_DIR");
    // The player sees the name, the count and the description.
    EXPECT_TRUE(apptest::sceneShowsText(kKeepsakeName)) << "the name is not drawn";
    EXPECT_TRUE(apptest::sceneShowsText(count)) << "the count is not drawn";
    EXPECT_TRUE(apptest::sceneShowsText(kKeepsakeDescription)) << "the description is not drawn";
    ASSERT_TRUE(apptest::backToTopPage(*walk) && apptest::closeGameMenu(*walk, kSceneField)) << walk->failure();
}

INSTANTIATE_TEST_SUITE_P(BothLooks, DemoClearKeepsakeGLTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Classic" : "Standard");
                         });

}  // namespace
