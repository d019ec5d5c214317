// The cel sheet parser and the part layout: sheets of both part forms,
// rejected sheets, the split-page chip positions and the clip modes.
#include "field/objects/CelData.h"

#include <gtest/gtest.h>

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

TEST(CelDataTest, ShortAndInconsistentSheetsAreRejectedAndLeftEmpty) {
    const auto good = makeCelSheet(true, 128, {{{1, 0, 0, 0}, {2, 0, 0, 0}}}, 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty file", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
        {"part bytes cut short", std::vector<uint8_t>(good.begin(), good.end() - 4)},
        {"page count missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"page count 0", makeCelSheet(true, 128, {{{1, 0, 0, 0}}}, 0)},
        {"no cells", makeCelSheet(true, 128, {}, 1)},
    };
    // A count byte that claims more parts than the header gives would walk
    // past the part bytes.
    auto overrun = good;
    overrun[7] = 9;
    cases.push_back({"count byte past the parts", overrun});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CelData sheet = parsed(c.bytes, CelData::LoadResult::kRejected);
        EXPECT_EQ(sheet.cellCount, 0);
        EXPECT_EQ(sheet.pageCount, 0);
        EXPECT_TRUE(sheet.partBytes.empty());
        EXPECT_EQ(sheet.partCount(0), 0);
    }
    CelData sheet;
    EXPECT_EQ(sheet.parse(nullptr, 12), CelData::LoadResult::kRejected);
    EXPECT_EQ(sheet.load("Game/chara/cell/nowhere.cel"), CelData::LoadResult::kMissing);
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
