// The cel sheet parser and the part layout: sheets of both part forms,
// short sheets read with their missing bytes as 0, the split-page chip
// positions and the clip modes.
#include "field/objects/CelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "field/objects/CelDataLayout.h"
#include "tests/field/CelSheetBuilder.h"

using fieldtest::makeCelSheet;

namespace {

CelData parsed(const std::vector<uint8_t>& bytes, CelData::LoadResult expected) {
    CelData sheet;
    EXPECT_EQ(sheet.parse(bytes.data(), bytes.size()), expected);
    return sheet;
}

}  // namespace

TEST(CelDataTest, TwoCelSheetsOfShortAndLongParts) {
    for (bool shortForm : {true, false}) {
        SCOPED_TRACE(shortForm ? "short parts" : "long parts");
        // Long parts reach beyond a byte; short ones are signed bytes.
        const int far = shortForm ? -3 : -300;
        const auto bytes = makeCelSheet(shortForm, 128, {{{5, far, -16, 0x03}}, {{1, 2, 3, 4}, {0x403, 8, far, 0}}}, 2);
        const CelData sheet = parsed(bytes, CelData::LoadResult::kLoaded);
        EXPECT_EQ(sheet.cellCount, 2);
        EXPECT_EQ(sheet.pageCount, 2);
        EXPECT_EQ(sheet.pageWidth, 128);
        EXPECT_EQ(sheet.maxPartCount, 2);
        EXPECT_EQ(sheet.partBytes.size(), static_cast<size_t>(2 + 3 * sheet.partSize()));
        EXPECT_EQ(sheet.cellOffsets, (std::vector<int>{0, 1 + sheet.partSize()}));
        CelPart p;
        ASSERT_TRUE(sheet.part(0, 0, false, p));
        EXPECT_EQ(p.chip, 5);
        EXPECT_EQ(p.x, far);
        EXPECT_EQ(p.y, -16);
        EXPECT_EQ(p.attribute, 3);
        ASSERT_TRUE(sheet.part(1, 1, false, p));
        EXPECT_EQ(p.chip, 0x403);
        EXPECT_EQ(p.y, far);
        EXPECT_FALSE(sheet.part(1, 2, false, p));
        EXPECT_FALSE(sheet.part(2, 0, false, p));
        EXPECT_EQ(sheet.partCount(-1), 0);
    }
    // Short-form coordinates read unsigned when the character asks for it.
    const CelData sheet = parsed(makeCelSheet(true, 64, {{{0, -3, 200, 0}}}, 1), CelData::LoadResult::kLoaded);
    CelPart p;
    ASSERT_TRUE(sheet.part(0, 0, true, p));
    EXPECT_EQ(p.x, 253);
    EXPECT_EQ(p.y, 200);
}

TEST(CelDataTest, ShortSheetsReadTheirMissingBytesAsZero) {
    // One cell of two 5-byte parts: header 7, part bytes 11, page count 1.
    const auto good = makeCelSheet(true, 128, {{{0x101, 1, 2, 3}, {0x202, 4, 5, 6}}}, 1);
    ASSERT_EQ(good.size(), 19u);
    auto cut = [&good](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
    // The count byte claims nine parts where the part bytes hold two.
    auto overrun = good;
    overrun[7] = 9;
    // Two cells of one part; the first claims three, which the part bytes
    // hold two of (its second one is the next cell's bytes).
    auto secondCell = makeCelSheet(true, 128, {{{1, 0, 0, 0}}, {{2, 0, 0, 0}}}, 1);
    secondCell[7] = 3;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        CelData::LoadResult result;
        int pageWidth, cellCount, pageCount;
        size_t partBytes;
        std::vector<int> partCounts;  // by cell
    };
    using R = CelData::LoadResult;
    const Case cases[] = {
        {"empty file", {}, R::kDamaged, 0, 0, 0, 0, {}},
        {"header cut in the cell count", cut(4), R::kDamaged, 128, 0, 0, 0, {}},
        {"header alone", cut(7), R::kDamaged, 128, 1, 0, 11, {0}},
        {"second part cut", cut(15), R::kDamaged, 128, 1, 0, 11, {2}},
        {"page count missing", cut(18), R::kDamaged, 128, 1, 0, 11, {2}},
        {"whole", good, R::kLoaded, 128, 1, 1, 11, {2}},
        {"page count 0", makeCelSheet(true, 128, {{{1, 0, 0, 0}}}, 0), R::kLoaded, 128, 1, 0, 6, {1}},
        {"no cells", makeCelSheet(true, 128, {}, 1), R::kLoaded, 128, 0, 1, 0, {}},
        {"count byte past the parts", overrun, R::kDamaged, 128, 1, 1, 11, {2}},
        {"the walk stops at the claiming cell", secondCell, R::kDamaged, 128, 2, 1, 12, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CelData sheet = parsed(c.bytes, c.result);
        EXPECT_EQ(sheet.pageWidth, c.pageWidth);
        EXPECT_EQ(sheet.cellCount, c.cellCount);
        EXPECT_EQ(sheet.pageCount, c.pageCount);
        EXPECT_EQ(sheet.partBytes.size(), c.partBytes);
        int largest = 0;
        for (size_t cel = 0; cel < c.partCounts.size(); ++cel) {
            EXPECT_EQ(sheet.partCount(static_cast<int>(cel)), c.partCounts[cel]) << cel;
            largest = std::max(largest, c.partCounts[cel]);
            CelPart p;
            for (int i = 0; i < c.partCounts[cel]; ++i) EXPECT_TRUE(sheet.part(static_cast<int>(cel), i, false, p));
            EXPECT_FALSE(sheet.part(static_cast<int>(cel), c.partCounts[cel], false, p));
        }
        EXPECT_EQ(sheet.maxPartCount, largest);
    }
    // The part the cut reaches into keeps the bytes the file holds: its
    // chip, then 0 for its place and attribute.
    const CelData sheet = parsed(cut(15), R::kDamaged);
    CelPart p;
    ASSERT_TRUE(sheet.part(0, 0, false, p));
    EXPECT_EQ(p.chip, 0x101);
    EXPECT_EQ(p.attribute, 3);
    ASSERT_TRUE(sheet.part(0, 1, false, p));
    EXPECT_EQ(p.chip, 0x202);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.attribute, 0);

    CelData none;
    EXPECT_EQ(none.parse(nullptr, 12), R::kDamaged);
    EXPECT_EQ(none.cellCount, 0);
    EXPECT_EQ(none.load("Game/chara/cell/nowhere.cel"), R::kMissing);
}

TEST(CelDataTest, SplitPagesPlaceChipsInTheirHalfAndPage) {
    // Page width 128: 16 chips a row; chips 512-1023 of a page lie 128
    // pixels to the right.
    struct Case {
        int chip;
        int page;
        int srcX;
        int srcY;
    };
    const Case cases[] = {
        {511, 0, 120, 0xF8},    // row 31 of the left half
        {1023, 0, 248, 0xF8},   // last chip of page 0: right half
        {1535, 1, 120, 0xF8},   // chip 511 of page 1: left half
        {1536, 1, 128, 0},      // chip 512 of page 1: right half, first row
        {17, 0, 8, 8},
    };
    const int sizeCode16 = 0x10;  // equal sides, step 1: 16 x 16
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chip);
        const CelPartPlacement p = placeCelPart({c.chip, 0, 0, sizeCode16}, kCelModeSplitPages, false, 128, kClipWhole, 64);
        EXPECT_FALSE(p.skipped);
        EXPECT_EQ(p.branch, CelBranch::kSplitPages);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.srcX, c.srcX);
        EXPECT_EQ(p.srcY, c.srcY);
        EXPECT_EQ(p.left, 64);
    }
    // Size code 0 is no part in this layout; a page without columns has none.
    EXPECT_TRUE(placeCelPart({1, 0, 0, 0}, kCelModeSplitPages, false, 128, kClipWhole, 0).skipped);
    EXPECT_TRUE(placeCelPart({1, 0, 0, sizeCode16}, kCelModeSplitPages, false, 4, kClipWhole, 0).skipped);
}

TEST(CelDataTest, LayoutsAndSizes) {
    struct Case {
        int mode;
        bool linearChips;
        int chip;
        int attribute;
        CelBranch branch;
        int page, srcX, srcY, width, height;
    };
    const Case cases[] = {
        // Console layout: 64-pixel blocks of 16 x 16 sprites; every part 16 x 16.
        {0, false, 0x400 + 0x57, 0x3C, CelBranch::kConsole, 1, 64 * 1 + 8 * 7, 16 * 1, 16, 16},
        // Linear layouts: 16 chips a row of a 128-pixel page, always page 0.
        {kCelModeLinearScaled, false, 0x411, 0x04, CelBranch::kLinearScaled, 0, 8 * 1, 8 * 65, 16, 8},
        {kCelModeLongDat, true, 33, 0x3C, CelBranch::kConsole, 0, 8, 16, 16, 16},
        // linearChips without mode bit 1 keeps the console layout.
        {kCelModeShortDat, true, 33, 0, CelBranch::kConsole, 0, 64 * 2 + 8, 0, 16, 16},
        {kCelModeSplitPages, false, 0, 0x38, CelBranch::kSplitPages, 0, 0, 0, 32, 64},
        {kCelModeSplitPages, false, 0, 0x2C, CelBranch::kSplitPages, 0, 0, 0, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chip);
        const CelPartPlacement p = placeCelPart({c.chip, 3, 4, c.attribute}, c.mode, c.linearChips, 128, kClipWhole, 0);
        EXPECT_EQ(p.branch, c.branch);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.srcX, c.srcX);
        EXPECT_EQ(p.srcY, c.srcY);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.flipX, (c.attribute & 1) != 0);
    }
}

TEST(CelDataTest, ClipModesCutTheConsoleLayoutAtTheClipLine) {
    struct Case {
        int clip;
        int y;
        bool away;
        int srcY;  // chip 0: source row 0
        int srcHeight;
        int drawTop;
    };
    const Case cases[] = {
        {kClipWhole, -20, false, 0, 16, -20},
        {kClipUpper, -20, false, 0, 4, -20},    // its top 4 rows
        {kClipLower, -20, false, 4, 12, -16},   // its bottom 12 rows, 4 lower
        {kClipUpper, -16, true, 0, 16, -16},    // wholly below the line
        {kClipUpper, -32, false, 0, 16, -32},   // wholly above
        {kClipLower, -32, true, 0, 16, -32},
        {kClipLower, -8, false, 0, 16, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << c.clip << " y " << c.y);
        const CelPartPlacement p = placeCelPart({0, 0, c.y, 0}, 0, false, 128, c.clip, 64);
        EXPECT_EQ(p.clippedAway, c.away);
        if (c.away) continue;
        EXPECT_EQ(p.srcY, c.srcY);
        EXPECT_EQ(p.srcHeight, c.srcHeight);
        EXPECT_EQ(p.drawTop, c.drawTop);
        EXPECT_EQ(p.top, c.y);  // the bounds keep the whole part
    }
    // The other layouts are never clipped.
    const CelPartPlacement linear = placeCelPart({0, 0, -20, 0x10}, kCelModeLinearScaled, false, 128, kClipUpper, 0);
    EXPECT_FALSE(linear.clippedAway);
    EXPECT_EQ(linear.srcHeight, 16);
}
