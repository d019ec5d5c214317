#include "menu/pages/MenuStatusTexts.h"

#include <gtest/gtest.h>

#include "core/tables/MenuDataTables.h"

namespace {

using nsMenu::EraInputs;

// A map message table whose rows are (era code, location value).
MenuDataTables tablesWith(std::initializer_list<std::pair<int, int>> rows) {
    MenuDataTables tables;
    for (const auto& [code, location] : rows) tables.mapMessages.rows.push_back({code, location});
    tables.mapMessageCount = tables.mapMessages.count();
    return tables;
}

TEST(MenuStatusTextsTest, PlayTimeShowsHoursAndMinutesWithHoursCapped) {
    const struct {
        uint32_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"}, {3599, "00:59"}, {3600, "01:00"}, {359940, "99:59"},
        // A damaged counter is still shown in two digits of hours.
        {400000, "99:06"}, {0xFFFFFFFFu, "99:28"},
    };
    for (const auto& c : cases) EXPECT_EQ(nsMenu::formatPlayTime(c.seconds, ":"), c.text) << c.seconds;
    EXPECT_EQ(nsMenu::formatTimeLine(3660, "h"), "TIME 01h01");
    EXPECT_EQ(nsMenu::formatGold(1234, "G"), "1234 G");
}

TEST(MenuStatusTextsTest, EraFollowsTheMapCodeAndTheStoryFlags) {
    // Map ids 0-5 with codes 39, 41, 43, 255 (location 28), 255 (93), 255 (7);
    // maps 65-70 and 73 shift with variable 419; map 74 does not.
    MenuDataTables tables = tablesWith({{39, 1}, {41, 2}, {43, 3}, {255, 28}, {255, 93}, {255, 7}});
    for (int m = 6; m <= 74; ++m) tables.mapMessages.rows.push_back({40, 0});
    tables.mapMessages.rows.push_back({60, 0});  // map 75: a code past the last era
    const struct {
        EraInputs in;
        int era;
    } cases[] = {
        {{0, 0, 0, 0}, 1},
        {{1, 0, 0, 0}, 0},    // 41 needs bit 0 of variable 502
        {{1, 1, 0, 0}, 3},
        {{2, 0, 54, 0}, 0},   // 43 needs progress above 54
        {{2, 0, 55, 0}, 5},
        {{3, 0, 0, 0}, 8},    // by location 28: code 46
        {{4, 0, 0, 0}, 7},    // by location 93: code 45
        {{5, 0, 0, 0}, 0},
        {{65, 0, 0, 0x08}, 4},
        {{70, 0, 0, 0x10}, 3},
        {{73, 0, 0, 0x18}, 4},  // 0x08 wins
        {{74, 0, 0, 0x08}, 2},  // not a shifting map
        {{75, 0, 0, 0}, 0},     // code 60 is no era
        {{76, 0, 0, 0}, 0},     // a map the table does not hold
        {{-3, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(nsMenu::eraIndexOf(tables, c.in), c.era) << "map " << c.in.mapId;
}

TEST(MenuStatusTextsTest, ChapterIsTheLastThresholdReached) {
    const struct {
        int32_t progress;
        int chapter;
    } cases[] = {{-5, 0}, {0, 0}, {11, 0}, {12, 1}, {72, 6}, {73, 7}, {213, 24}, {214, 25}, {999, 25}};
    for (const auto& c : cases) EXPECT_EQ(nsMenu::chapterIndexOf(c.progress), c.chapter) << c.progress;
}

}  // namespace
