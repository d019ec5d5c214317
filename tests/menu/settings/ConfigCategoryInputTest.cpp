/*
 * Exercises the decisions behind the settings category list without building any interface. A
 * small state (entry count, title or in-game, focus) and one input event go in; the action to run
 * comes out, with flags for moving the focus, refreshing finger and help, sound and licence
 * scrolling. A second group checks the heights computed for the finger.
 */
#include "menu/settings/ConfigCategoryInput.h"

#include <gtest/gtest.h>

namespace {

using nsMenu::CategoryAction;
using nsMenu::nsInput::EventType;

TEST(ConfigCategoryInputTest, EventsOfTheCategoryList) {
    // The entry count decides which ids are actions: of six in-game entries 4 and 5 open dialogs,
    // of four title entries 3 leaves. A Decide on an entry without focus only selects it, so id 5
    // with focus 0 gives ShowCategory rather than the quit dialog. A changed display turns the
    // title's cancel into a restart notice but leaves the in-game one alone.
    const struct {
        const char* what;
        bool fromTitle;
        int focus;
        EventType event;
        int id;
        bool displayChanged;
        CategoryAction action;
        bool moveFocus, refresh;
    } cases[] = {
        {"enter a category", false, 1, EventType::Decide, 1, false, CategoryAction::EnterCategory, false, true},
        {"in-game reset entry", false, 4, EventType::Decide, 4, false, CategoryAction::OpenResetDialog, false, true},
        {"in-game quit entry", false, 5, EventType::Decide, 5, false, CategoryAction::OpenQuitDialog, false, true},
        {"touch another entry", false, 0, EventType::Decide, 5, false, CategoryAction::ShowCategory, true, true},
        {"focus moved", false, 0, EventType::FocusMoved, 2, false, CategoryAction::ShowCategory, true, true},
        {"in-game cancel", false, 2, EventType::Cancel, 2, true, CategoryAction::ReportLeave, false, false},
        {"other key", false, 2, EventType::OtherKey, 2, false, CategoryAction::None, false, true},
        {"title leave entry", true, 3, EventType::Decide, 3, false, CategoryAction::LeaveTitleSettings, false, true},
        {"title second-to-last enters", true, 2, EventType::Decide, 2, false, CategoryAction::EnterCategory, false,
         true},
        {"title cancel unchanged", true, 0, EventType::Cancel, 0, false, CategoryAction::ReportLeave, false, false},
        {"title cancel changed", true, 0, EventType::Cancel, 0, true, CategoryAction::RestartNotice, false, false},
    };
    for (const auto& c : cases) {
        nsMenu::CategoryListState list;
        list.count = c.fromTitle ? 4 : 6;
        list.fromTitle = c.fromTitle;
        list.focus = c.focus;
        const nsMenu::CategoryDecision d = nsMenu::decideCategoryInput(list, c.event, c.id, c.displayChanged);
        EXPECT_EQ(d.action, c.action) << c.what;
        EXPECT_EQ(d.moveFocus, c.moveFocus) << c.what;
        EXPECT_EQ(d.refreshFingerAndHelp, c.refresh) << c.what;
        EXPECT_EQ(d.playSound, c.event != EventType::OtherKey) << c.what;
        EXPECT_EQ(d.resetLicenceScroll, c.fromTitle && c.event == EventType::FocusMoved) << c.what;
    }
    // With the third field false the list does not act on a cancel, unlike the in-game cancel row
    // above.
    nsMenu::CategoryListState inside{6, false, false, 1};
    EXPECT_EQ(nsMenu::decideCategoryInput(inside, EventType::Cancel, 1, false).action, CategoryAction::None);
}

TEST(ConfigCategoryInputTest, FingerPositions) {
    // Entries are 18 apart, with wider gaps before the action entries: in-game 3 to 4 drops 36,
    // from -100 to -136, and 4 to 5 drops 102. The title's leave entry sits 36 below entry 2.
    const struct {
        bool fromTitle;
        int focus;
        float y;
    } cases[] = {{false, 0, -46}, {false, 3, -100}, {false, 4, -136}, {false, 5, -238},
                 {true, 2, -82},  {true, 3, -118}};
    for (const auto& c : cases) {
        nsMenu::CategoryListState list{c.fromTitle ? 4 : 6, c.fromTitle, true, c.focus};
        EXPECT_FLOAT_EQ(nsMenu::categoryFingerY(list), c.y) << c.fromTitle << " " << c.focus;
    }
    std::vector<ConfigOptionEntry> rows(3);
    rows[0].values = {"a", "b"};
    float y = 0;
    ASSERT_TRUE(nsMenu::rowFingerY(rows, 21, y));  // row 2 under a value row and an action row
    EXPECT_FLOAT_EQ(y, -44 - 54 - 34);
    // With three rows, id 30 lies past the last one and -1 before the first; both are refused.
    EXPECT_FALSE(nsMenu::rowFingerY(rows, 30, y));
    EXPECT_FALSE(nsMenu::rowFingerY(rows, -1, y));
}

}  // namespace
