// The circle window ops through the event op table: the midpoint circle's
// half-widths against a reference circle, the fills of the relative line
// table, the copies into the scanline table with their clipping at the top
// and bottom of the screen, the radius and centre policies that keep every
// write inside the tables, the box window and the screen record.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/ops/BattleEventOpTable.h"
#include "battle/event/windows/BattleCircleWindowAddresses.h"
#include "battle/event/windows/BattleCircleWindows.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace ci = circleimage;
namespace ev = evimage;
namespace sc = scanimage;

constexpr uint32_t kCircleOperandsAt = 0x9100;  // the first operand byte in the script bank
constexpr uint32_t kUntouched = 0xA5A5;         // fill of the scanline buffers before a draw
constexpr uint32_t kBuffersEnd = scanimage::kBufferB + 4 + 4 * 224 + 2;  // and the word after buffer B

class BattleCircleWindowsTest : public ::testing::Test {
protected:
    BattleCircleWindowsTest() {
        clearBuffers();
    }
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    void setWord(uint32_t at, uint32_t v) const { h.image().write16(at, v); }
    // Runs op `op` as the interpreter does: PC on the first operand; checks
    // that it leaves PC on the last one.
    void run(int op, std::initializer_list<uint8_t> operands) {
        h.poke(ev::kScriptBank, kCircleOperandsAt, operands);
        setWord(ev::kWorkPc, kCircleOperandsAt);
        set(ev::kWorkBank, ev::kScriptBank);
        bevent::dispatchEventOp(*h.battle, op - 0x80);
        EXPECT_EQ(word(ev::kWorkPc), kCircleOperandsAt + operands.size() - 1) << "op " << op;
    }
    void window(uint32_t n, uint32_t kind, uint32_t x, uint32_t y, uint32_t r) const {
        set(ci::kCircleKind + n, kind);
        set(ci::kCircleX + n, x);
        set(ci::kCircleY + n, y);
        set(ci::kCircleRadius + n, r);
    }
    // Window n's (left, right) on scanline s of buffer A, as a word.
    uint32_t row(uint32_t n, uint32_t s) const { return word(sc::kBufferA + 4 + 4 * s + 2 * n); }
    uint32_t entry(uint32_t e) const { return word(ci::kRelativeLines + 2 * e); }
    static uint32_t span(uint32_t left, uint32_t right) { return left | (right << 8); }
    // Scanlines of window n in buffer A that the draw changed.
    std::vector<uint32_t> drawnRows(uint32_t n) const {
        std::vector<uint32_t> rows;
        for (uint32_t s = 0; s < 224; ++s) {
            if (row(n, s) != kUntouched) rows.push_back(s);
        }
        return rows;
    }
    // The draws of an even frame leave buffer B and the word after it.
    void expectBufferBUntouched() const {
        for (uint32_t at = sc::kBufferB; at < kBuffersEnd; at += 2) ASSERT_EQ(word(at), kUntouched) << at;
    }
    // Fills both buffers and the word after them.
    void clearBuffers() const {
        for (uint32_t at = sc::kBufferA; at < kBuffersEnd; at += 2) setWord(at, kUntouched);
    }

    BattleHarness h;
};

// The reference circle of the half-width list: the row y of a circle of
// radius r is as wide as the largest x with x (x - 1) <= r^2 - y^2 (the
// pixel-centred circle the midpoint steps trace).
uint32_t referenceHalfWidth(int r, int y) {
    const int v = r * r - y * y;
    if (v < 0) return 0;
    int x = 0;
    while ((x + 1) * x <= v) ++x;
    return static_cast<uint32_t>(x);
}

TEST_F(BattleCircleWindowsTest, HalfWidthsFollowTheReferenceCircle) {
    for (int r = 1; r < 128; ++r) {
        set(ci::kCircleDrawn, 0);
        set(ci::kCircleRadius, static_cast<uint32_t>(r));
        ASSERT_TRUE(bevent::computeCircleHalfWidths(*h.battle)) << r;
        const uint32_t count = byte(ci::kHalfWidthCount);
        ASSERT_GE(count, 2u) << r;
        for (uint32_t y = 0; y < count; ++y) {
            ASSERT_EQ(byte(ci::kHalfWidths + y), referenceHalfWidth(r, static_cast<int>(y))) << "r " << r << " y " << y;
        }
        // The list ends at the octant: the last width is not below its row.
        EXPECT_GE(byte(ci::kHalfWidths + count - 1), count - 1) << r;
        EXPECT_LT(byte(ci::kHalfWidths + count - 1), count + 1) << r;
    }
    set(ci::kCircleRadius, 0x80);  // radius & 0x7F is 0
    EXPECT_FALSE(bevent::computeCircleHalfWidths(*h.battle));
}

TEST_F(BattleCircleWindowsTest, PlainCircleRowsStayWithinARowOfTheReference) {
    for (int r : {1, 5, 17, 40, 64, 100, 127}) {
        window(0, 0, 128, 120, static_cast<uint32_t>(r));
        run(0x8B, {0});
        for (int k = 0; k < r; ++k) {
            const uint32_t e = entry(127 - static_cast<uint32_t>(k));
            const uint32_t hw = 128 - (e & 0xFF);
            // Left edge 128 - hw (clipped at 0), right edge 128 + hw.
            EXPECT_EQ(e >> 8, 128 + hw > 255 ? 255 : 128 + hw) << r << " " << k;
            EXPECT_GE(hw, referenceHalfWidth(r, k + 1)) << "r " << r << " row " << k;
            EXPECT_LE(hw, referenceHalfWidth(r, k > 0 ? k - 1 : 0)) << "r " << r << " row " << k;
            EXPECT_EQ(entry(128 + static_cast<uint32_t>(k)), e) << "mirror, r " << r << " row " << k;
        }
    }
}

TEST_F(BattleCircleWindowsTest, RadiusOneDrawsTwoRows) {
    window(0, 0, 60, 100, 1);
    run(0x8B, {0});
    EXPECT_EQ(byte(ci::kHalfWidthCount), 2u);
    EXPECT_EQ(byte(ci::kHalfWidths), 1u);
    EXPECT_EQ(byte(ci::kHalfWidths + 1), 1u);
    for (uint32_t e : {126u, 127u, 128u, 129u}) EXPECT_EQ(entry(e), span(59, 61)) << e;
    EXPECT_EQ(drawnRows(0), (std::vector<uint32_t>{99, 100}));
    EXPECT_EQ(row(0, 99), span(59, 61));
    EXPECT_EQ(row(0, 100), span(59, 61));
    EXPECT_EQ(drawnRows(1), std::vector<uint32_t>{}) << "window 2's bytes stay";
    const BattleScreen& s = h.battle->screen;
    EXPECT_EQ(s.shapeEnabled[0], 1);
    EXPECT_EQ(s.shapeKind[0], 0);
    EXPECT_EQ(s.shapeX[0], 60);
    EXPECT_EQ(s.shapeY[0], 100);
    EXPECT_EQ(s.shapeSize[0], 1);
}

// Clipping of the copies at the screen's top and bottom, by kind: the rows
// drawn, the first of them with its relative entry, and the last.
TEST_F(BattleCircleWindowsTest, CopiesClipAtTheTopAndBottom) {
    struct Case {
        const char* name;
        uint32_t kind;
        uint32_t y;
        uint32_t r;
        uint32_t firstRow;
        uint32_t firstEntry;  // relative entry on the first row
        uint32_t lastRow;
    };
    const Case cases[] = {
        {"circle above the top", 0, 10, 40, 0, 118, 49},
        {"circle past the bottom", 0, 200, 40, 160, 88, 221},
        {"circle past both ends", 0, 111, 127, 0, 17, 221},
        {"squashed bottom", 1, 100, 40, 60, 88, 119},
        {"squashed bottom past the end", 1, 210, 40, 170, 88, 221},
        {"tall ellipse", 3, 120, 30, 60, 98, 179},
        {"tall ellipse above the top", 3, 40, 30, 0, 108, 99},
        {"tall ellipse, odd overflow", 3, 193, 15, 163, 113, 221},
        {"tall ellipse past both ends, odd top", 3, 111, 60, 0, 72, 221},
        {"wide ellipse", 4, 100, 20, 80, 108, 119},
        {"doubled circle past the bottom", 5, 200, 20, 160, 108, 221},
        {"doubled circle past both ends", 5, 100, 100, 0, 78, 221},
    };
    for (const Case& c : cases) {
        clearBuffers();
        window(1, c.kind, 128, c.y, c.r);
        run(0x8B, {1});
        const std::vector<uint32_t> rows = drawnRows(1);
        ASSERT_FALSE(rows.empty()) << c.name;
        EXPECT_EQ(rows.front(), c.firstRow) << c.name;
        EXPECT_EQ(rows.back(), c.lastRow) << c.name;
        EXPECT_EQ(rows.size(), c.lastRow - c.firstRow + 1) << c.name << ": no gaps";
        EXPECT_EQ(row(1, c.firstRow), entry(c.firstEntry)) << c.name;
        EXPECT_EQ(row(1, 222), kUntouched) << c.name;
        EXPECT_EQ(row(1, 223), kUntouched) << c.name;
        EXPECT_EQ(drawnRows(0), std::vector<uint32_t>{}) << c.name << ": window 1's bytes stay";
    }
}

TEST_F(BattleCircleWindowsTest, TallEllipseDoublesEveryRow) {
    window(0, 3, 90, 120, 30);
    run(0x8B, {0});
    for (uint32_t k = 0; k < 60; ++k) {
        EXPECT_EQ(row(0, 60 + 2 * k), entry(98 + k)) << k;
        EXPECT_EQ(row(0, 61 + 2 * k), entry(98 + k)) << k;
    }
}

TEST_F(BattleCircleWindowsTest, SquashedFillMirrorsEveryOtherLine) {
    window(0, 1, 128, 100, 40);
    run(0x8B, {0});
    for (uint32_t j = 0; j < 20; ++j) EXPECT_EQ(entry(128 + j), entry(127 - 2 * j)) << j;
    // The wide fill doubles each half-width.
    window(0, 4, 128, 100, 20);
    run(0x8B, {0});
    EXPECT_EQ(entry(127), span(88, 168));
    EXPECT_EQ(entry(128), span(88, 168));
}

TEST_F(BattleCircleWindowsTest, ColumnFillsFromTheTopToTheCentre) {
    window(0, 2, 100, 80, 20);
    run(0x8B, {0});
    for (uint32_t s : {0u, 30u, 59u}) EXPECT_EQ(row(0, s), entry(128)) << s;
    EXPECT_EQ(row(0, 79), entry(128));
    EXPECT_EQ(row(0, 80), entry(128)) << "the centre row is the table's centre entry";
    EXPECT_EQ(row(0, 81), entry(129)) << "then the squashed lower half";
    EXPECT_EQ(entry(129), entry(125));
    EXPECT_EQ(drawnRows(0).back(), 89u);

    // A centre below the screen: the column stops at scanline 221.
    clearBuffers();
    window(0, 2, 100, 250, 5);
    run(0x8B, {0});
    EXPECT_EQ(drawnRows(0).size(), 222u);
    EXPECT_EQ(row(0, 222), kUntouched);
    expectBufferBUntouched();

    window(0, 2, 100, 0, 5);
    clearBuffers();
    run(0x8B, {0});
    EXPECT_EQ(drawnRows(0), (std::vector<uint32_t>{0, 1})) << "no column above row 0";
}

TEST_F(BattleCircleWindowsTest, LargeRadiiAndLowCentresStayInsideTheTables) {
    // A shifted radius of 0x80 and more: the shape takes radius & 0x7F,
    // the copies at most the table's 128 rows each side.
    const uint32_t before = word(ci::kRelativeLines - 2);
    const uint32_t after = word(ci::kRelativeLines + 512);
    for (uint32_t kind = 0; kind < 6; ++kind) {
        for (uint32_t r : {0x81u, 0xC0u, 0xFFu}) {
            for (uint32_t y : {0u, 111u, 200u, 255u}) {
                window(0, kind, 128, y, r);
                run(0x8B, {0});
                window(1, 0, 40, y, r);
                run(0xB5, {1});
            }
        }
    }
    EXPECT_EQ(word(ci::kRelativeLines - 2), before);
    EXPECT_EQ(word(ci::kRelativeLines + 512), after);
    for (uint32_t n : {0u, 1u}) EXPECT_EQ(row(n, 222), kUntouched);
    expectBufferBUntouched();

    // Radius 0x80 draws no shape: the shown flag is cleared, no entry changes.
    window(0, 0, 128, 100, 20);
    run(0x8B, {0});
    const uint32_t centre = entry(127);
    clearBuffers();
    set(ci::kCircleRadius, 0x80);
    run(0x8B, {0});
    EXPECT_EQ(h.battle->screen.shapeEnabled[0], 0);
    EXPECT_EQ(entry(127), centre);
    EXPECT_EQ(drawnRows(0), std::vector<uint32_t>{});
}

TEST_F(BattleCircleWindowsTest, KindsPastFiveRecordTheShapeWithoutDrawing) {
    window(1, 0x86, 30, 40, 10);
    run(0x8B, {1});
    EXPECT_EQ(drawnRows(1), std::vector<uint32_t>{});
    const BattleScreen& s = h.battle->screen;
    EXPECT_EQ(s.shapeEnabled[1], 1);
    EXPECT_EQ(s.shapeKind[1], 0x86);
    EXPECT_EQ(s.shapeSize[1], 10);
    // Bit 7 of the kind is ignored when choosing the shape.
    window(1, 0x80, 30, 40, 10);
    run(0x8B, {1});
    EXPECT_EQ(drawnRows(1).size(), 20u);
}

TEST_F(BattleCircleWindowsTest, OddFramesDrawBufferB) {
    setWord(battleimage::kFrameCount, 7);
    window(0, 0, 128, 100, 10);
    run(0x8B, {0});
    EXPECT_EQ(drawnRows(0), std::vector<uint32_t>{});
    EXPECT_EQ(word(sc::kBufferB + 4 + 4 * 100), entry(128));
}

TEST_F(BattleCircleWindowsTest, SetShiftAndPlaceOps) {
    run(0x8A, {0x31, 70, 0x10, 25});
    EXPECT_EQ(byte(ci::kCircleKind + 1), 3u);
    EXPECT_EQ(byte(ci::kCircleX + 1), 70u);
    EXPECT_EQ(byte(ci::kCircleY + 1), 0x10u);
    EXPECT_EQ(byte(ci::kCircleRadius + 1), 25u);
    setWord(battleimage::kBattleEventId, 0x84);  // this event raises its circles by 32 rows
    run(0x8A, {0x20, 70, 0x10, 25});
    EXPECT_EQ(byte(ci::kCircleY), 0xF0u);
    EXPECT_EQ(byte(ci::kCircleKind), 2u);

    window(0, 0, 250, 1, 3);
    run(0x89, {0, 10, 0xFE, 0xFF});
    EXPECT_EQ(byte(ci::kCircleX), 4u) << "x wraps";
    EXPECT_EQ(byte(ci::kCircleY), 211u) << "1 - 2 wraps to 0xFF and is held at 211";
    EXPECT_EQ(byte(ci::kCircleRadius), 2u);
    run(0x89, {3, 1, 1, 1});  // a window number past 1 is window 1
    EXPECT_EQ(byte(ci::kCircleX + 1), 71u);

    set(ev::kTrackedPoints, 2);        // point pair clamped first: x to 8
    set(ev::kTrackedPoints + 1, 240);  // y to 212
    set(ev::kTrackedPoints + 10, 77);  // point 5
    set(ev::kTrackedPoints + 11, 66);
    run(0xAB, {0x85});
    EXPECT_EQ(byte(ci::kCircleX + 1), 77u);
    EXPECT_EQ(byte(ci::kCircleY + 1), 66u);
    run(0xAB, {0x00});
    EXPECT_EQ(byte(ci::kCircleX), 8u);
    EXPECT_EQ(byte(ci::kCircleY), 212u);
}

TEST_F(BattleCircleWindowsTest, BoxUsesWindowOnesSizeAndWindowZerosPlace) {
    window(0, 0, 10, 100, 4);
    window(1, 0, 20, 30, 3);
    h.battle->screen.shapeEnabled[0] = 0;
    run(0xB6, {1});
    for (uint32_t e = 125; e < 131; ++e) EXPECT_EQ(entry(e), span(17, 23)) << e;
    EXPECT_EQ(drawnRows(0), (std::vector<uint32_t>{96, 97, 98, 99, 100, 101, 102, 103}));
    EXPECT_EQ(drawnRows(1), std::vector<uint32_t>{});
    EXPECT_EQ(byte(ci::kCircleDrawn), 0u);
    EXPECT_EQ(h.battle->screen.shapeEnabled[0], 0) << "the screen record stays";

    window(1, 0, 20, 30, 0);  // radius 0: nothing
    clearBuffers();
    run(0xB5, {1});
    EXPECT_EQ(drawnRows(0), std::vector<uint32_t>{});
}

}  // namespace
