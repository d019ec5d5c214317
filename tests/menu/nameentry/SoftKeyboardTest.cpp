/*
 * Checks the logic behind the on-screen key grid: cursor steps, adding and erasing characters, and
 * what each page, key and setting gives. The caller keeps the column, row and text, passes them in
 * and takes the new values back, so a case needs no scene. The grid runs from column 0 to 10 and
 * row 0 to 7. Name length is counted in UTF-16 units, so one character can take two of the five.
 */
#include "menu/nameentry/SoftKeyboard.h"

#include <gtest/gtest.h>

#include "menu/nameentry/SoftKeyTable.h"
#include "tests/menu/NameEntryFixture.h"
#include "ui/input/PadButton.h"

namespace {

using namespace nsNameEntry;
using PadButton::kDown;
using PadButton::kLeft;
using PadButton::kRight;
using PadButton::kUp;

using nameentrytest::kPair;

TEST(SoftKeyboardTest, RepeatStopsAtTheEdgesAndAFreshPressWraps) {
    // A direction in repeated moves one step inside the grid; crossing an edge also needs it in
    // pressed. From column 10, Right in repeated alone stays, while Right in both goes to column
    // 0.
    const struct { int column; int row; uint32_t repeated; uint32_t pressed; int outColumn; int outRow; bool moved; }
        cases[] = {
            {9, 0, kRight, 0, 10, 0, true},
            {10, 0, kRight, 0, 10, 0, false},    // held at the edge: stays
            {10, 0, kRight, kRight, 0, 0, true},  // fresh press at the edge: wraps
            {9, 0, kRight, kRight, 10, 0, true},  // a fresh press that only reaches the edge
            {0, 3, kLeft, kLeft, 10, 3, true},
            {4, 0, kUp, kUp, 4, 7, true},
            {4, 7, kDown, kDown, 4, 0, true},
            {4, 7, kDown, 0, 4, 7, false},
            {0, 0, kLeft | kRight, 0, 1, 0, true},  // left first (nothing), then right
            {5, 5, kUp | kDown, 0, 5, 5, false},    // up then down again
        };
    for (const auto& c : cases) {
        int column = c.column;
        int row = c.row;
        EXPECT_EQ(moveSoftKeyCursor(column, row, c.repeated, c.pressed), c.moved) << c.column << "," << c.row;
        EXPECT_EQ(column, c.outColumn) << c.column << "," << c.row;
        EXPECT_EQ(row, c.outRow) << c.column << "," << c.row;
    }
    int column = 0;
    int row = 0;
    // Only frame 0 is a fresh press. It moves to column 1, frame 9 reaches column 10, and the ten
    // frames left must not wrap.
    for (int frame = 0; frame < 20; ++frame) moveSoftKeyCursor(column, row, kRight, frame == 0 ? kRight : 0);
    EXPECT_EQ(column, 10);  // holding Right runs to the last column and stops
}

TEST(SoftKeyboardTest, AppendAndEraseKeepWithinFiveUnits) {
    // The count is the length after a successful append, or the field's own length when the key is
    // refused: ABCD plus E gives 5, AB plus an empty key gives 2. A field that is not valid UTF-8
    // counts 0.
    const struct { std::string field; std::string key; bool taken; std::string out; int count; } appends[] = {
        {"", "A", true, "A", 1},
        {"ABCD", "E", true, "ABCDE", 5},
        {"ABCDE", "F", false, "", 5},
        {"AB", "", false, "", 2},   // a key without text adds and counts nothing
        {"ABCD", "", false, "", 4},  // so four units stay four: the name is not full
        {"AB" + kPair + "C", "D", false, "", 5},
        {"\xFF", "A", false, "", 0},
    };
    for (const auto& c : appends) {
        const SoftKeyAppend result = appendSoftKeyText(c.field, c.key);
        EXPECT_EQ(result.text.has_value(), c.taken) << c.field;
        if (c.taken) {
            EXPECT_EQ(*result.text, c.out) << c.field;
        }
        EXPECT_EQ(result.count, c.count) << c.field;
    }
    // Erasing returns the shortened text, and nullopt when there is nothing to erase or the text
    // cannot be decoded. An empty string is therefore a real result: the last character went.
    EXPECT_EQ(eraseLastSoftKeyUnit("ABC"), std::optional<std::string>("AB"));
    EXPECT_EQ(eraseLastSoftKeyUnit("\xE3\x81\x82"), std::optional<std::string>(""));
    EXPECT_EQ(eraseLastSoftKeyUnit(""), std::nullopt);
    // A surrogate pair goes whole: no half of it is left behind.
    EXPECT_EQ(eraseLastSoftKeyUnit("A" + kPair), std::optional<std::string>("A"));
    EXPECT_EQ(eraseLastSoftKeyUnit(kPair), std::optional<std::string>(""));
    EXPECT_EQ(eraseLastSoftKeyUnit(kPair + "B"), std::optional<std::string>(kPair));
    EXPECT_EQ(eraseLastSoftKeyUnit("\xFF"), std::nullopt);
}

TEST(SoftKeyboardTest, PagesKeysAndGlyphsByLanguageAndSettings) {
    EXPECT_EQ(firstSoftKeyPage(0), 1);
    EXPECT_EQ(firstSoftKeyPage(1), 0);
    const struct { int language; int row; int page; } pages[] = {
        {0, 2, 2}, {0, 0, 0}, {6, 1, 1}, {7, 2, 2}, {8, 1, 1}, {1, 1, 0}, {2, 2, 0}, {5, 1, 0},
    };
    // Languages 0, 6, 7 and 8 take the page key's row as the page; languages 1, 2 and 5 stay on
    // page 0 whichever row is chosen.
    for (const auto& c : pages) EXPECT_EQ(softKeyPageFor(c.language, c.row), c.page) << c.language;
    EXPECT_STREQ(softKeyTable(0, 0, 0), "A");
    EXPECT_STREQ(softKeyTable(1, 5, 10), "\xE3\x83\xBC");
    EXPECT_STREQ(softKeyTable(2, 4, 10), "\xE3\x83\xB4");
    EXPECT_STREQ(softKeyTable(0, 7, 10), "");
    EXPECT_STREQ(softKeyTable(3, 0, 0), "");
    // Columns are 34 apart and rows 21, with 16 more before column 5 and again before column 10.
    // Column 10, row 7 gives x = 40 + 340 + 32 and y = -156 - 147.
    EXPECT_EQ(softKeyPosition(0, 0), cocos2d::Vec2(40, -156));
    EXPECT_EQ(softKeyPosition(5, 1), cocos2d::Vec2(40 + 170 + 16, -177));
    EXPECT_EQ(softKeyPosition(10, 7), cocos2d::Vec2(40 + 340 + 32, -156 - 147));
    const int32_t noCancel[4] = {0x80, 0x40, 0x01, 0x20};
    const int32_t cancelOnY[4] = {0x80, 0x40, 0x08, 0x08};
    const int32_t cancelOnA[4] = {0x08, 0x80, 0, 0};
    // The place of 0x08 in the four masks picks the event: first gives 5, the last two give 9, and
    // none gives 6.
    EXPECT_EQ(softKeyCancelEvent(noCancel), 6);
    EXPECT_EQ(softKeyCancelEvent(cancelOnY), 9);
    EXPECT_EQ(softKeyCancelEvent(cancelOnA), 5);
}

}  // namespace
