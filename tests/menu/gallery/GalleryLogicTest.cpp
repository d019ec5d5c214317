// The gallery's rules apart from its nodes: which endings a set of reached
// bits opens, where a drag pulls a list's focus, how an ending description
// splits into lines, and the sound test's dots, ticker and end detection.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/tables/StaticTables.h"
#include "menu/gallery/GalleryNodeEndingDetail.h"
#include "menu/gallery/GalleryNodeEndingTop.h"
#include "menu/gallery/GalleryTouchFollow.h"
#include "menu/gallery/SoundTestPlayback.h"
#include "menu/gallery/SoundTestTracks.h"

namespace {

TEST(GalleryLogicTest, EndingRowsOpenByTheirMasks) {
    struct Case {
        uint32_t reached;
        std::vector<int> rows;  // rows that show as reached
    };
    const Case cases[] = {
        {0x0, {}},
        {0x1, {0, 1, 2, 3}},    // any bit of 0xF opens "1-1" to "1-4" together
        {0x8, {0, 1, 2, 3}},
        {0x20, {4, 5, 6, 7}},   // the 0xF0 group
        {0x100, {8}},           // bit 8 alone: only "3"
        {0x40000, {18}},        // "13"
        {0x80000, {}},          // a bit no row uses
        {0x111, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        std::vector<int> open;
        for (int row = 0; row < kEndingCount; ++row) {
            if (isEndingReachedIn(c.reached, row)) open.push_back(row);
        }
        EXPECT_EQ(open, c.rows);
    }
    EXPECT_FALSE(isEndingReachedIn(0xFFFFFFFF, -1));
    EXPECT_FALSE(isEndingReachedIn(0xFFFFFFFF, kEndingCount));
}

TEST(GalleryLogicTest, DragPullsTheFocusToTheNearestVisibleRow) {
    // Rows 0-9; rows first..last are fully visible, rows above stick out
    // above (offset > 0), rows below stick out below (offset < 0).
    struct Case {
        int first;
        int last;
        int focus;
        int expected;
    };
    const Case cases[] = {
        {2, 8, 5, 5},    // still visible: stays
        {3, 9, 0, 3},    // the list moved up: the first visible row
        {0, 6, 9, 6},    // the list moved down: the last visible row
        {0, 6, 10, 6},   // the back tile: the last visible row from the end
        {3, 9, 10, 9},
        {-1, -1, 4, 9},  // nothing visible, all above: stops at the last row
        {10, 10, 4, 0},  // nothing visible, all below: stops at row 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto offset = [&c](int n) -> float {
            if (c.first < 0) return 30.0f;    // every row above the view
            if (c.first > 9) return -30.0f;   // every row below the view
            if (n < c.first) return 30.0f;
            if (n > c.last) return -30.0f;
            return 0.0f;
        };
        EXPECT_EQ(galleryTouchFollowFocus(c.focus, 10, offset), c.expected);
    }
}

TEST(GalleryLogicTest, DescriptionSplitsAtBackslashes) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one line", {"one line"}},
        {"", {""}},
        {"a\\b", {"a", "b"}},
        {"a\\b\\", {"a", "b"}},        // a trailing backslash adds no line
        {"a\\\\b", {"a", "", "b"}},    // a double one gives an empty line
        {"a\\\\", {"a", ""}},
        {"\\a", {"", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitEndingDescription(c.text), c.lines);
    }
}

TEST(GalleryLogicTest, SoundTestTracksKeepTheirListOrder) {
    EXPECT_EQ(soundTestTrackTable[0].music, 48);
    EXPECT_EQ(soundTestTrackTable[1].music, 97) << "row 1 plays music 97";
    EXPECT_EQ(soundTestTrackTable[64].music, 79);
    for (int row = 0; row < kSoundTestTrackCount; ++row) {
        EXPECT_EQ(soundTestTrackTable[row].number, row + 1);
        EXPECT_EQ(soundTestTrackTable[row].titleLine, row);
    }
}

TEST(GalleryLogicTest, DotsStepEveryEightTenthsOfASecond) {
    SoundTestPlayback playback;
    playback.start();
    constexpr float kDt = 0.125f;
    std::vector<int> dots;  // dotCount after each change
    for (int i = 0; i < 35; ++i) {
        const SoundTestPlayback::Step step = playback.update(kDt, true, 302.0f, 100.0f);
        ASSERT_FALSE(step.ended);
        if (step.dotsChanged) dots.push_back(playback.dotCount);
    }
    // 1/8 s steps: the timer passes 0.8 s on the seventh update of each run.
    EXPECT_EQ(dots, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST(GalleryLogicTest, TickerWaitsThenScrollsAndWraps) {
    SoundTestPlayback playback;
    playback.start();
    constexpr float kDt = 0.25f;
    for (int i = 0; i < 6; ++i) playback.update(kDt, true, 302.0f, 40.0f);
    EXPECT_FLOAT_EQ(playback.tickerX, 0.0f) << "still for 1.5 s";
    playback.update(kDt, true, 302.0f, 40.0f);
    EXPECT_FLOAT_EQ(playback.tickerX, -5.0f) << "20 points a second";
    for (int i = 0; i < 7; ++i) playback.update(kDt, true, 302.0f, 40.0f);
    EXPECT_FLOAT_EQ(playback.tickerX, -40.0f) << "just out of sight: not yet";
    playback.update(kDt, true, 302.0f, 40.0f);
    EXPECT_FLOAT_EQ(playback.tickerX, 302.0f) << "re-enters from the right";
    playback.update(kDt, true, 302.0f, 40.0f);
    EXPECT_FLOAT_EQ(playback.tickerX, 297.0f) << "and keeps moving";
}

TEST(GalleryLogicTest, TheEndCountsOnlyAfterThreeUpdates) {
    SoundTestPlayback playback;
    playback.start();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(playback.update(0.016f, false, 302.0f, 40.0f).ended) << i;
    }
    EXPECT_TRUE(playback.update(0.016f, false, 302.0f, 40.0f).ended);

    // A restart counts afresh; music that plays never ends the display.
    playback.start();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(playback.update(0.016f, true, 302.0f, 40.0f).ended);
    EXPECT_TRUE(playback.update(0.016f, false, 302.0f, 40.0f).ended);
}

}  // namespace
