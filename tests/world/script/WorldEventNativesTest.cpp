// The event script's native routines: how many random bytes each draws,
// the placements and the view test, the circle window table against a
// plain midpoint circle (and that no size writes outside its 224 lines),
// the spots the overlays draw, and the bounded map palette restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/map/Work10000.h"
#include "core/map/Work20000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/effects/WorldWindowAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using namespace worldobj;
using namespace worldimage;
using namespace worldwindow;

// Slot of the object record that SetUp makes current. The native routines take their parameters
// from it and write their results to it.
constexpr int kEnSlot = 5;
// Image address of the even window table. The routines are given the offset within the bank, and
// the tests read through this address.
constexpr uint32_t kEnTable = kWorkMemory + kTable1Even;
constexpr uint32_t kEnMapPalette = 0x18C00;

// Calls the native routines by key and checks the memory image, the overlay state and the shared
// tables that they change. Tests that depend on random bytes set the stream index themselves.
class WorldEventNativesTest : public ::testing::Test {
protected:
    void SetUp() override {
        worldobj::clearObjectSlots(w);
        t.image->write16(kCurrentObject, recordOffset(kEnSlot));
        // Gives a known stream: index 0 holds 3, index 1 holds 10 and index 2 holds 17. As 7 is
        // odd, all 256 values differ, so a byte read from the wrong index shows up in the result.
        for (int i = 0; i < 256; ++i) t.work->commonData.randomTable[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    uint32_t field(uint32_t f) const { return fieldAddress(recordOffset(kEnSlot), f); }
    // The routines are split over two tables with separate entry points. callB looks a key up in
    // the first and callC in the second, so a key has to go through the matching helper.
    void callB(uint32_t key) {
        t.image->write16(kNativeKey, key);
        w.eventNativeCall();
    }
    void callC(uint32_t key) {
        t.image->write16(kNativeKey, key);
        w.eventNativeCall2();
    }
    std::vector<uint8_t> snapshot() const {
        const uint8_t* bytes = t.image->span(0, MemoryImage::kSize);
        return std::vector<uint8_t>(bytes, bytes + MemoryImage::kSize);
    }
    // The first byte offset that differs outside the allowed ranges, or -1.
    int64_t firstStrayWrite(const std::vector<uint8_t>& before,
                            std::initializer_list<std::pair<uint32_t, uint32_t>> allowed) const {
        // Takes the second snapshot itself, so it must be called right after the routine under
        // test. Ranges include their first offset and exclude their second. A write that stores
        // the value already there cannot be seen.
        const std::vector<uint8_t> after = snapshot();
        auto at = std::mismatch(before.begin(), before.end(), after.begin());
        // After a permitted difference the search resumes one byte further on, so a stray write
        // behind an allowed range is still found.
        for (; at.first != before.end(); at = std::mismatch(at.first + 1, before.end(), at.second + 1)) {
            const uint32_t i = static_cast<uint32_t>(at.first - before.begin());
            bool ok = false;
            for (const auto& range : allowed) ok = ok || (i >= range.first && i < range.second);
            if (!ok) return i;
        }
        return -1;
    }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

// The window table a plain midpoint circle gives: every plotted point of
// the eight octants widens its line to that point.
std::vector<uint32_t> referenceCircle(int cx, int cy, int r) {
    // The left edge starts far right and the right edge far left. A line without any plotted point
    // thus keeps left greater than right, which marks it as empty below.
    std::vector<int> left(kScreenLines, 1 << 20), right(kScreenLines, -(1 << 20));
    auto plot = [&](int px, int py) {
        // Points above or below the screen are dropped, not moved to the nearest line.
        if (py < 0 || py >= kScreenLines) return;
        left[static_cast<size_t>(py)] = std::min(left[static_cast<size_t>(py)], px);
        right[static_cast<size_t>(py)] = std::max(right[static_cast<size_t>(py)], px);
    };
    int x = 0, y = r, d = 3 - 2 * r;
    while (x <= y) {
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                plot(cx + sx * x, cy + sy * y);
                plot(cx + sx * y, cy + sy * x);
            }
        }
        if (d < 0) {
            d += 4 * x + 6;
        } else {
            // Uses y before it is lowered, so the decrement has to follow.
            d += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
    std::vector<uint32_t> lines(kScreenLines, kEmptyLine);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (left[i] > right[i]) continue;
        // The left edge goes in the low byte and the right edge in the high byte, so 127 to 129
        // becomes 0x817F. Edges beyond the screen are clamped: centre 250 with radius 60 gives 190
        // to 255 on its middle line. Each span contains the centre column, so clamping does not
        // empty it while that column is 0 to 255.
        lines[i] = static_cast<uint32_t>(std::clamp(left[i], 0, 255)) |
                   (static_cast<uint32_t>(std::clamp(right[i], 0, 255)) << 8);
    }
    return lines;
}

TEST_F(WorldEventNativesTest, EachRoutineDrawsItsRandomBytes) {
    // The counts are part of what a routine does, since one byte more or less shifts the values
    // that every later draw gets. Zero means the routine must leave the index alone.
    const struct {
        bool tableC;
        uint32_t key;
        uint32_t bytes;
    } cases[] = {
        {false, 0x74A1, 1}, {false, 0x74C9, 1}, {false, 0x74EC, 1}, {false, 0x7934, 1}, {false, 0x7960, 2},
        {false, 0x7985, 2}, {false, 0x48A9, 0}, {false, 0x77F5, 0}, {false, 0x791C, 0}, {true, 0xE101, 2},
        {true, 0xE694, 2},  {true, 0xE6D0, 2},  {true, 0xE77F, 0},  {true, 0xE2B5, 0},  {true, 0xE498, 0},
    };
    for (const auto& c : cases) {
        // From the last index the stream wraps round to the table's start.
        t.image->write8(kRandomIndex, 0xFF);
        c.tableC ? callC(c.key) : callB(c.key);
        // A routine reads at the index and then advances it. From 0xFF, one byte leaves 0 and two
        // leave 1.
        EXPECT_EQ(t.image->read8(kRandomIndex), (0xFF + c.bytes) & 0xFF) << std::hex << c.key;
    }
}

TEST_F(WorldEventNativesTest, PlacementsFromTheRandomStream) {
    MemoryImage& m = *t.image;
    m.write16(0x2E0E5, 10);  // camera cell x
    m.write16(0x2E0E9, 4);   // camera cell y
    m.write8(kRandomIndex, 0);
    callB(0x74A1);  // byte 3
    EXPECT_EQ(w.argA(), 3);
    // Cell 10 is pixel 80, and with the random 3 and the offset 64 the result is 147.
    EXPECT_EQ(m.read16(field(kPosX)), 80u + 3u + 64u);
    EXPECT_EQ(m.read16(field(kPosY)), 8u * 36u - 32u);
    // The index is not reset here, so this call takes the second byte of the stream.
    callB(0x74C9);  // byte 10
    EXPECT_EQ(m.read16(field(kPosX)), 386u);
    m.write8(kRandomIndex, 0);
    callB(0x7985);  // bytes 3 and 10: y = 10 - 72 wraps
    EXPECT_EQ(m.read16(field(kPosX)), 227u);
    // The position is a 16-bit word, so 10 - 72 = -62 is stored as 0xFFC2.
    EXPECT_EQ(m.read16(field(kPosY)), (10u - 72u) & 0xFFFFu);
    m.write8(kRandomIndex, 0);
    // Both bytes fit inside the box, so they appear unchanged in the positions 147 and 106.
    callC(0xE694);  // bytes 3 and 10 into a 128 x 64 box
    EXPECT_EQ(m.read16(field(kPosX)), 80u + 3u + 64u);
    EXPECT_EQ(m.read16(field(kPosY)), 10u + 96u);
}

TEST_F(WorldEventNativesTest, RandomRowOfRangeOneIsAlwaysTheFirst) {
    MemoryImage& m = *t.image;
    // Shape table in work memory named through bank 0x7E (0x2000 above).
    const uint32_t table = 0x24000;
    // Offset 0x6000 in bank 0x7E maps to 0x20000 + 0x6000 - 0x2000 = 0x24000, where the two column
    // bytes are placed.
    m.write16(kLayoutPointer, 0x6000);
    m.write8(kLayoutPointer + 2, 0x7E);
    m.write8(table + 256, 0x41);  // left column of line 136
    m.write8(table + 257, 0x42);  // right column
    // A range of 1 leaves row offset 0 as the sole choice, whatever the first random byte is.
    m.write8(field(kTileAttr), 1);
    // Steps of 17 give 16 starting points including 255, where the second byte comes from index 0
    // again.
    for (uint32_t start = 0; start < 256; start += 17) {
        m.write8(kRandomIndex, start);
        // The second byte picks the column by its top bit. From start 0 it is 10, giving the left
        // column 0x41; from start 17 it is 129, giving the right column 0x42.
        const uint32_t r1 = t.work->commonData.randomTable[(start + 1) & 0xFF];
        callC(0xE101);
        EXPECT_EQ(m.read16(field(kPosY)), 136u) << start;
        EXPECT_EQ(m.read16(field(kPosX)), (r1 & 0x80) != 0 ? 0x42u : 0x41u) << start;
    }
}

TEST_F(WorldEventNativesTest, ViewTestCountsTheWrappedLeftEdge) {
    MemoryImage& m = *t.image;
    m.write16(kLayer2ScrollX, 100);
    m.write16(kLayer2ScrollY, 50);
    // Both distances are taken from 16 pixels before the scroll position: x 84 gives 84 - 100 + 16
    // = 0. In view means dy below 240 and dx below 416, or a dx so large that it stands for a
    // small negative one after the wrap at 1536. The cases put that upper limit between 917 and
    // 1472.
    const struct {
        uint32_t x, y;
        uint32_t inView;
    } cases[] = {
        {84, 34, 1},    // dx 0, dy 0
        {499, 50, 1},   // dx 415
        {500, 50, 0},   // dx 416
        {100, 273, 1},  // dy 239
        {100, 274, 0},  // dy 240
        {20, 50, 1},    // dx -64 + 1536 = 1472
        {83, 50, 1},    // dx 1535
        {1000, 50, 0},  // dx 916
    };
    for (const auto& c : cases) {
        m.write16(field(kPosX), c.x);
        m.write16(field(kPosY), c.y);
        callB(0x77F5);
        EXPECT_EQ(m.read8(kScratch0), c.inView) << c.x << "," << c.y;
    }
}

TEST_F(WorldEventNativesTest, CircleTableMatchesAMidpointCircle) {
    MemoryImage& m = *t.image;
    // Covers a circle wholly on screen, ones cut off at the left and right edges, and centres on
    // the first and last lines. The last has a radius larger than the screen is high.
    const struct {
        int cx, cy, r;
    } cases[] = {{128, 112, 1}, {128, 112, 40}, {10, 100, 30}, {250, 20, 60}, {128, 0, 100}, {60, 223, 255}};
    for (int mirrored = 0; mirrored < 2; ++mirrored)
    for (const auto& c : cases) {
        m.write16(kCircleX, static_cast<uint32_t>(c.cx));
        m.write16(kCircleY, static_cast<uint32_t>(c.cy));
        m.write16(kCircleRadius, static_cast<uint32_t>(c.r));
        m.write16(kCircleTable, kTable1Even);
        m.write8(kCircleBank, 2);
        // Both ways of making the lower half must give the same table, so the full list runs once
        // with each.
        w.lengthReg() = mirrored;  // the lower half mirrored or computed
        worldfx::buildCircleWindowTable(w);
        const std::vector<uint32_t> expected = referenceCircle(c.cx, c.cy, c.r);
        for (int line = 0; line < kScreenLines; ++line) {
            ASSERT_EQ(m.read16(kEnTable + 2 * static_cast<uint32_t>(line)), expected[static_cast<size_t>(line)])
                << "circle " << c.cx << "," << c.cy << " r " << c.r << " line " << line;
        }
    }
    // Radius 0: every line empty.
    m.write16(kCircleRadius, 0);
    // The centre, table and bank are still those of the last case, which filled all 224 lines, so
    // old spans must really be overwritten. The reference is not used here because it would plot
    // the centre point for radius 0.
    worldfx::buildCircleWindowTable(w);
    for (int line = 0; line < kScreenLines; ++line) EXPECT_EQ(m.read16(kEnTable + 2 * static_cast<uint32_t>(line)), kEmptyLine);
}

TEST_F(WorldEventNativesTest, NoCircleSizeWritesOutsideItsTable) {
    MemoryImage& m = *t.image;
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(1234);
    for (int round = 0; round < 150; ++round) {
        const uint32_t bank = rng() % 2 == 0 ? 1 : 2;
        const uint32_t address = 0x6B56 + (rng() % 0x800);
        m.write16(kCircleX, rng() % 256);
        // Values up to 319 also put centres below the last line, where part or all of the circle
        // is off screen.
        m.write16(kCircleY, rng() % 320);
        m.write16(kCircleRadius, rng() % 256);
        m.write16(kCircleTable, address);
        m.write8(kCircleBank, bank);
        w.lengthReg() = static_cast<int32_t>(rng() % 2);
        // The bank chooses between two memory areas of the image, and the permitted range has to
        // follow it.
        const uint32_t base = (bank == 1 ? kBank1Memory : kWorkMemory) + address;
        // Taken after the parameters are written, so that the test's own writes do not count as
        // stray.
        const std::vector<uint8_t> before = snapshot();
        worldfx::buildCircleWindowTable(w);
        ASSERT_EQ(firstStrayWrite(before, {{base, base + kTableBytes}}), -1) << "round " << round;
    }
    // The growing circles, squeezed to ellipses, on any object position and
    // radius (their cells, pending words and record may change too).
    for (int round = 0; round < 150; ++round) {
        m.write16(field(kPosX), rng() % 0x10000);
        // About half the rounds use a height on or near the screen and the rest any 16-bit value.
        // With purely random words, few circles would touch the table.
        m.write16(field(kPosY), rng() % 0x10000 < 0x8000 ? rng() % 300 : rng() % 0x10000);
        m.write16(field(kTileAttr), rng() % 0x200);
        m.write16(field(kMemberIndex), rng() % 0x10000);
        const bool second = rng() % 2 == 0;
        const std::vector<uint8_t> before = snapshot();
        callC(second ? 0xE391 : 0xE368);
        // Read after the call, because the routine itself chooses which of its tables to fill and
        // stores the choice here.
        const uint32_t table = kWorkMemory + m.read16(kCircleTable);
        // The key is among the permitted ranges because callC writes it after the snapshot was
        // taken.
        ASSERT_EQ(firstStrayWrite(before, {{table, table + kTableBytes},
                                           {kCircleX, kCircleBank + 1},
                                           {kPending1A, kPending2B + 2},
                                           {field(0), field(0) + kRecordSize},
                                           {kNativeKey, kNativeKey + 2}}),
                  -1)
            << "round " << round;
    }
}

TEST_F(WorldEventNativesTest, GrowingCirclesSwapTheirTablesEveryCall) {
    MemoryImage& m = *t.image;
    m.write16(field(kPosX), 128);
    m.write16(field(kPosY), 100);
    m.write16(field(kTileAttr), 20);
    uint32_t previous = 0;
    for (int i = 0; i < 4; ++i) {
        callC(0xE368);
        const uint32_t now = m.read16(kPending1A);
        EXPECT_TRUE(now == kTable1Even || now == kTable1Odd);
        // Together with the check above this proves strict alternation: each address is one of two
        // and differs from the last. The starting value 0 lets the first call pick either.
        EXPECT_NE(now, previous);
        // A table is published as two addresses, its start and its second half, and both have to
        // move together.
        EXPECT_EQ(m.read16(kPending1B), now + kHalfTableBytes);
        previous = now;
    }
    // Window 2 goes to the cut-out unless play word bit 3 asks for the shape.
    w.overlay.cutOutOn = 0;
    callC(0xE391);
    EXPECT_EQ(w.overlay.cutOutOn, 1);
    EXPECT_EQ(w.overlay.cutOutX, 128);
    // Half of the 20 stored in the record.
    EXPECT_EQ(w.overlay.cutOutSize, 10);
    EXPECT_EQ(m.read16(kPending2B), m.read16(kPending2A) + kHalfTableBytes);
}

TEST_F(WorldEventNativesTest, SpotsPublishTheirBars) {
    MemoryImage& m = *t.image;
    // The width is twice the half width, so 5 gives 10, while 0 still gives one pixel. Y 224 is
    // the last height that keeps its width; at 225 the bar is published with width 0 but its
    // position and length are unchanged. With animation 2, half width 1 selects mode 1 and half
    // width 3 stays in mode 0.
    const struct {
        uint32_t key;
        uint32_t x, y, halfWidth, length;
        uint8_t animation;
        int32_t width, mode, layerA;
    } cases[] = {
        {0xE498, 30, 100, 5, 44, 0, 10, 0, 0},     // plain bar 0
        {0xE4BE, 30, 100, 0, 44, 0, 1, 2, 0},      // zero width: one pixel, two frames
        {0xE498, 30, 225, 5, 44, 0, 0, 0, 0},      // below the last line: no width
        {0xE498, 40, 224, 1, 44, 2, 2, 1, 1},      // thin cloud bar at x 40
        {0xE498, 41, 100, 3, 44, 2, 6, 0, 0},      // wider cloud bar elsewhere
        {0xE4BE, 80, 100, 1, 44, 2, 2, 1, 0},      // bar 1 leaves layer A alone
    };
    for (const auto& c : cases) {
        // Both bars and the layer flag are cleared for each case, so the values checked below come
        // from this call.
        w.overlay.bars[0] = {};
        w.overlay.bars[1] = {};
        w.overlay.shapeLayerA = 0;
        w.overlay.barAnimation = c.animation;
        m.write16(field(kPosX), c.x);
        m.write16(field(kPosY), c.y);
        m.write16(field(kTileAttr), c.halfWidth);
        m.write16(field(kMemberIndex), c.length);
        callC(c.key);
        const WorldOverlayState::Bar& bar = w.overlay.bars[c.key == 0xE498 ? 0 : 1];
        EXPECT_EQ(bar.x, static_cast<int32_t>(c.x)) << std::hex << c.key << " y " << std::dec << c.y;
        EXPECT_EQ(bar.y, static_cast<int32_t>(c.y));
        EXPECT_EQ(bar.width, c.width) << c.x << "," << c.y;
        EXPECT_EQ(bar.length, static_cast<int32_t>(c.length));
        EXPECT_EQ(bar.mode, c.mode) << c.x << "," << c.y;
        EXPECT_EQ(w.overlay.shapeLayerA, c.layerA) << c.x;
    }
}

TEST_F(WorldEventNativesTest, PaletteRestoreCopiesAtMost512Bytes) {
    MemoryImage& m = *t.image;
    for (size_t size : {size_t{0}, size_t{10}, size_t{512}, size_t{600}}) {
        // Filling 700 bytes leaves a margin of 188 behind the limit, where a copy that is too long
        // would show.
        for (uint32_t i = 0; i < 700; ++i) m.write8(kEnMapPalette + i, 0xEE);
        w.altPaletteBytes.assign(size, 0x11);
        callC(0xE04D);
        // A source of 600 bytes must stop at 512, and an empty one must change nothing.
        const size_t copied = std::min(size, size_t{512});
        for (uint32_t i = 0; i < 700; ++i) {
            ASSERT_EQ(m.read8(kEnMapPalette + i), i < copied ? 0x11u : 0xEEu) << size << " byte " << i;
        }
    }
}

TEST_F(WorldEventNativesTest, LineScrollWrapsAndFillsTheScanlineBuffer) {
    MemoryImage& m = *t.image;
    // Fills 224 words, one per line, where word n holds 0x100 + n, so a copied word tells which
    // line it came from.
    for (uint32_t i = 0; i < 0x1C0; i += 2) m.write16(0x38000 + i, 0x100 + i / 2);
    m.write16(kLayer1ScrollX, 0x1234);
    callB(0x79AA);
    EXPECT_EQ(m.read8(kHdmaShadow) & 0x0E, 0x0Eu);
    EXPECT_EQ(m.read16(0x26B56 + 2), 0x101u);
    // This address and 0x26FB4 are the first and last words of a block of 224, so the scroll value
    // must reach both ends.
    EXPECT_EQ(m.read16(0x26DF6), 0x1234u);
    EXPECT_EQ(m.read16(0x26FB4), 0x1234u);
    // A step adds 0x40. The table starts at 0x6B56 and is 0x1C0 bytes long, so 0x6CD6 + 0x40 =
    // 0x6D16 is its end and goes back to the start. The second pointer just moves on to 0x6B96.
    m.write16(kPending1A, 0x6CD6);  // the next step reaches 0x6D16
    m.write16(kPending1B, 0x6B56);
    callB(0x7A03);
    EXPECT_EQ(m.read16(kPending1A), 0x6B56u);
    EXPECT_EQ(m.read16(kPending1B), 0x6B96u);
    EXPECT_EQ(w.hdmaOn, 1);
    int32_t first = 0;
    std::memcpy(&first, w.scanlineBuffer, sizeof first);
    EXPECT_EQ(first, 0x100);
}

TEST_F(WorldEventNativesTest, FacingAnimationFollowsTheCarrierFlag) {
    MemoryImage& m = *t.image;
    // Indexed by facing. Each carrier animation is 19 below the one on foot, and facings 0 and 1
    // are in swapped order in both lists.
    const int onFoot[4] = {47, 46, 48, 49};
    const int onCarrier[4] = {28, 27, 29, 30};
    for (int carrier = 0; carrier < 2; ++carrier) {
        m.write8(kCarrierFlags, carrier != 0 ? 0x20 : 0);
        for (uint32_t facing = 0; facing < 4; ++facing) {
            m.write8(field(kFacing), facing);
            callB(0x48A9);
            EXPECT_EQ(t.work->commonData.lastFacingAnimation, carrier != 0 ? onCarrier[facing] : onFoot[facing]);
        }
    }
}

TEST_F(WorldEventNativesTest, AccelerationsCarryIntoTheWholePixels) {
    MemoryImage& m = *t.image;
    m.write16(field(kVelYFraction), 0xF000);
    m.write16(field(kVelY), 0x0001);
    callB(0x791C);
    // The routine adds 0x2000 to the fraction: 0xF000 + 0x2000 overflows to 0x1000, and the carry
    // raises the whole part from 1 to 2.
    EXPECT_EQ(m.read16(field(kVelYFraction)), 0x1000u);
    EXPECT_EQ(m.read16(field(kVelY)), 0x0002u);
    // Here the record supplies the acceleration, with the fraction in this word and the signed
    // whole part in the next. Starting from the result above, 2.0625 - 0.5 = 1.5625, which is 1
    // and 0x9000.
    m.write16(field(kTileAttr), 0x8000);
    m.write16(field(kMemberIndex), 0xFFFF);  // minus a half
    callC(0xE77F);
    EXPECT_EQ(m.read16(field(kVelYFraction)), 0x9000u);
    EXPECT_EQ(m.read16(field(kVelY)), 0x0001u);
}

TEST_F(WorldEventNativesTest, JitterDriftAndScatterWindow) {
    MemoryImage& m = *t.image;
    // Random bytes 3 and 10: angle 3, length 10; sine 100 across, -50 down.
    t.work->commonData.sinTable256[67] = 100;
    // The across value is read 64 entries after the angle, a quarter turn of the 256-entry table,
    // hence index 67 for angle 3. The table holds signed bytes.
    t.work->commonData.sinTable256[3] = static_cast<uint8_t>(-50);
    m.write8(kRandomIndex, 0);
    m.write16(field(kPosX), 200);
    m.write16(field(kPosY), 100);
    callC(0xE6D0);
    EXPECT_EQ(m.read16(field(kPosX)), 200u + (100u * 10u >> 8));
    // The size is scaled first and the sign applied after: 500 >> 8 is 1, giving 99. Shifting -500
    // directly would round down to -2 and give 98.
    EXPECT_EQ(m.read16(field(kPosY)), 100u - (50u * 10u >> 8));

    // The drift moves layer 3 by the velocity and the leader's pending
    // move, clears that move and then speeds up.
    m.write16(field(kPosXFraction), 0xC000);
    m.write16(field(kVelXFraction), 0x8000);
    m.write16(field(kVelX), 2);
    m.write16(field(kVelYFraction), 0);
    m.write16(field(kVelY), 0xFFFF);
    m.write16(0x2E024, 10);
    m.write16(0x2E02A, 10);
    m.write16(0x2FBF1, 5);
    m.write16(0x2FBF3, 1);
    w.weatherVisible = 0;
    callC(0xE2B5);
    // The fractions 0xC000 and 0x8000 add up to one whole pixel, which is the 1 in this sum. The 5
    // is the leader's pending move.
    EXPECT_EQ(m.read16(0x2E024), 10u + 2u + 1u + 5u);
    EXPECT_EQ(m.read16(0x2E02A), 10u - 1u + 1u);
    EXPECT_EQ(m.read16(0x2FBF1), 0u);
    // The move above used the old velocity of 2.5, so the acceleration takes effect from the next
    // call.
    EXPECT_EQ(m.read16(field(kVelXFraction)), 0x8000u + 0x0DDBu);
    EXPECT_EQ(m.read16(field(kVelYFraction)), 0x0800u);
    EXPECT_EQ(w.weatherVisible, 1);

    // The scatter window: channel 2 on window 2's right edge, the line
    // wipe started with the record's type.
    m.write8(field(kTileAttr), 1);
    m.write16(field(kMemberIndex), 77);
    callC(0xE241);
    EXPECT_EQ(m.read8(kChannel2 + worldwindow::kChannelMode), kModeIndirectOne);
    EXPECT_EQ(m.read8(kChannel2 + worldwindow::kChannelTarget), kTargetWindow2Right);
    EXPECT_EQ(m.read16(kChannel2 + kChannelAddress), kHeader2);
    // The routine sets the enable bit in the shadow byte, so that is where the test looks for it.
    EXPECT_NE(m.read8(kHdmaShadow) & kEnableChannel2, 0u);
    EXPECT_EQ(m.read16(kCircleY), 77u);
    EXPECT_EQ(m.read8(kCircleRadius), 2u);
    EXPECT_NE(w.lineWipe.type, 0);
}

}  // namespace
