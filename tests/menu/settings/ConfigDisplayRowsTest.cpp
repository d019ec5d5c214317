/*
 * Covers the title screen's display rows: screen mode, resolution, the formatting of number
 * captions, and the check whether display settings changed. The values live in UserDefault under
 * three keys, one for the mode and one resolution id each for windowed and borderless. The
 * resolution row works on the key of the current mode. A snapshot taken at opening serves both to
 * detect changes and to put a resolution back.
 */
#include "menu/settings/ConfigDisplayRows.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "menu/settings/ConfigOptionLists.h"
#include "menu/settings/ConfigReset.h"
#include "tests/support/ScratchFolder.h"

namespace {

using cocos2d::UserDefault;

// Keeps the stored settings of each test in its own scratch folder by moving the engine's writable
// path. TearDown resets the path while the folder member still exists, since gtest runs it before
// destroying the fixture.
class ConfigDisplayRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
    }
    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setWritablePath("");
    }
    static void put(const char* key, int value) { UserDefault::getInstance()->setIntegerForKey(key, value); }
    // A key that was never stored reads as -1, which differs from the ids and modes the tests
    // expect.
    static int stored(const char* key) { return UserDefault::getInstance()->getIntegerForKey(key, -1); }
    static void storeDisplay(int mode, int window, int borderless) {
        put("screen_mode", mode);
        put("resolution", window);
        put("borderless_resolution", borderless);
    }

    testsupport::ScratchFolder folder;
};

TEST_F(ConfigDisplayRowsTest, ScreenModeRowReadsOutOfRangeAsFullScreen) {
    auto list = nsMenu::buildClassicTitleConfigList(nullptr);
    ConfigOptionEntry& mode = list.pages[0][nsMenu::kTitleScreenModeRow];
    const struct {
        int stored, shown;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        put("screen_mode", c.stored);
        // The row keeps its shown value in current, so a changed key appears there only after a
        // reload; 7 and -1 both become 0.
        nsMenu::reloadOptionValues(list.pages);
        EXPECT_EQ(mode.current, c.shown) << c.stored;
    }
    EXPECT_EQ(mode.values[0], "Full Screen");
    mode.setValue(2);
    EXPECT_EQ(stored("screen_mode"), 2);
}

TEST_F(ConfigDisplayRowsTest, TitleListShapeAndResolutionRow) {
    auto list = nsMenu::buildClassicTitleConfigList(nullptr);
    ASSERT_EQ(list.categories.size(), 4u);
    EXPECT_EQ(list.controlsCategory, 1);
    // Leaving is an action without a page.
    const size_t rowCounts[] = {2, 2, 1};
    ASSERT_EQ(list.pages.size(), std::size(rowCounts));
    for (size_t i = 0; i < std::size(rowCounts); ++i) EXPECT_EQ(list.pages[i].size(), rowCounts[i]) << i;
    const std::vector<ResolutionEntry> sorted = getSortedResolutionList();
    ConfigOptionEntry& resolution = list.pages[0][nsMenu::kTitleResolutionRow];
    // The "not set" caption comes first, then one caption per sorted entry.
    EXPECT_EQ(resolution.values.size(), sorted.size() + 1);

    // The row reads the position of the stored index of the current mode.
    storeDisplay(kScreenBorderless, sorted[2].id, sorted[5].id);
    // The stored number is an id, the row's value a position in the sorted list: borderless holds
    // sorted[5].id and so reads 5, and switching to windowed reads 2 from the other key.
    EXPECT_EQ(resolution.getValue(), 5);
    put("screen_mode", kScreenWindow);
    EXPECT_EQ(resolution.getValue(), 2);
    put("resolution", 0);  // no entry has id 0
    EXPECT_EQ(resolution.getValue(), 0);

    // Storing goes under the current mode's key only; a bad position stores nothing.
    resolution.setValue(4);
    EXPECT_EQ(stored("resolution"), sorted[4].id);
    EXPECT_EQ(stored("borderless_resolution"), sorted[5].id);
    // One past the last entry and -1 are both refused, so the id from position 4 stays.
    resolution.setValue(static_cast<int>(sorted.size()));
    resolution.setValue(-1);
    EXPECT_EQ(stored("resolution"), sorted[4].id);
}

TEST(ConfigFormatTest, OnlyIntegerConversionsAreFilledIn) {
    // %d takes the next value and %% becomes a percent sign. Other conversions such as %s and %n
    // are copied as they stand without using up a value, and a %d with no value left stays in the
    // text.
    const struct {
        const char* format;
        std::vector<int> values;
        const char* out;
    } cases[] = {
        {"%d x %d (%d:%d)", {1280, 720, 16, 9}, "1280 x 720 (16:9)"},
        {"%d%%", {50}, "50%"},
        {"%s %d %n", {3}, "%s 3 %n"},
        {"%d %d", {1}, "1 %d"},
        {"trailing %", {}, "trailing %"},
    };
    for (const auto& c : cases) EXPECT_EQ(nsMenu::formatIntegers(c.format, c.values), c.out) << c.format;
}

TEST_F(ConfigDisplayRowsTest, LeavingComparesWithTheSettingsAtEntry) {
    const struct {
        const char* what;
        int mode, window, borderless;  // stored when leaving
        bool changed;
    } cases[] = {
        {"nothing changed", kScreenWindow, 5, 3, false},
        {"window size changed", kScreenWindow, 6, 3, true},
        {"borderless size changed while windowed", kScreenWindow, 5, 4, false},
        {"mode changed", kScreenBorderless, 5, 3, true},
    };
    for (const auto& c : cases) {
        storeDisplay(kScreenWindow, 5, 3);
        // The snapshot has to be taken between the two stores. The comparison uses the mode and
        // the resolution of that mode, so a borderless id going from 3 to 4 while windowed does
        // not count.
        const nsMenu::DisplaySettingsAtOpen atOpen = nsMenu::readDisplaySettingsAtOpen();
        storeDisplay(c.mode, c.window, c.borderless);
        EXPECT_EQ(nsMenu::displaySettingsChanged(atOpen), c.changed) << c.what;
    }
    // In full screen the resolution does not count.
    storeDisplay(kScreenFull, 5, 3);
    const nsMenu::DisplaySettingsAtOpen fullAtOpen = nsMenu::readDisplaySettingsAtOpen();
    storeDisplay(kScreenFull, 9, 3);
    EXPECT_FALSE(nsMenu::displaySettingsChanged(fullAtOpen));
}

TEST_F(ConfigDisplayRowsTest, ModeChangeRestoresTheResolutionOfTheModeLeft) {
    storeDisplay(kScreenWindow, 5, 3);
    const nsMenu::DisplaySettingsAtOpen atOpen = nsMenu::readDisplaySettingsAtOpen();
    put("resolution", 8);
    put("borderless_resolution", 9);
    // Only the key of the mode passed in goes back to the snapshot: windowed turns 8 into 5 and
    // leaves borderless at 9. For full screen neither resolution applies, so the later 8 stays.
    nsMenu::restoreResolutionOfModeLeft(kScreenWindow, atOpen);
    EXPECT_EQ(stored("resolution"), 5);
    EXPECT_EQ(stored("borderless_resolution"), 9);
    nsMenu::restoreResolutionOfModeLeft(kScreenBorderless, atOpen);
    EXPECT_EQ(stored("borderless_resolution"), 3);
    put("resolution", 8);
    nsMenu::restoreResolutionOfModeLeft(kScreenFull, atOpen);
    EXPECT_EQ(stored("resolution"), 8);

    EXPECT_FALSE(nsMenu::showsResolutionRow(kScreenFull));
    EXPECT_TRUE(nsMenu::showsResolutionRow(kScreenBorderless));
    EXPECT_TRUE(nsMenu::showsResolutionRow(kScreenWindow));
}

}  // namespace
