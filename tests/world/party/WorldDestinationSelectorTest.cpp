// The destination selector and its markers: the index passes over the
// destination that is the current map and turns at the ends of the ring,
// the late story table, the driver's refusals, the size that meets its
// target only exactly, the markers' highlight and release, the signed
// multiply's sign table, and the pointer rasteriser over many sizes, which
// must never write outside the 224-line table it draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldSelector.h"
#include "world/party/WorldSelectorAddresses.h"
#include "world/script/WorldScriptAddresses.h"

namespace {

using namespace worldselect;

constexpr uint32_t kDstTables = 0x30000;  // console bank 3 in the image
constexpr uint32_t kDstLines = 0x20000;   // console bank 2 in the image
constexpr uint32_t kDstSize = 0x0400;
// Map numbers of the seven destinations, early and late story.
constexpr uint32_t kDstEarlyMaps[kDestinationCount] = {100, 101, 102, 103, 104, 105, 106};
constexpr uint32_t kDstLateMaps[kDestinationCount] = {200, 201, 202, 203, 204, 205, 206};
// An animation that holds one frame and ends.
constexpr uint32_t kDstAnimAt = 0x7000;
constexpr uint8_t kDstAnimEnd = 7;

class WorldDestinationSelectorTest : public ::testing::Test {
protected:
    WorldDestinationSelectorTest() : m(*t.image), w(*t.world) {
        for (int i = 0; i < kDestinationCount; ++i) {
            m.write16(kDstTables + kEarlyDestinations + 2 * i, kDstEarlyMaps[i]);
            m.write16(kDstTables + kLateDestinations + 2 * i, kDstLateMaps[i]);
            m.write16(kDstTables + kPointerSizes + 2 * i, kDstSize);
        }
        for (int n = 0; n < 256; ++n) m.write16(worldscript::kAnimationTable + 2 * n, kDstAnimAt + n);
        for (int n = 0; n < 256; ++n) m.write8(0x30000 + kDstAnimAt + n, kDstAnimEnd);
    }
    uint32_t field(uint32_t o, uint32_t f) const { return worldobj::fieldAddress(o, f); }
    void setMap(uint32_t map) { m.write16(worldimage::kMapNumber, map); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) w.updateObjects();
    }

    worldtest::WorldTestWork t;
    MemoryImage& m;
    WorldImpl& w;
};

TEST_F(WorldDestinationSelectorTest, StepsOverTheCurrentMapAndTurnsAtTheEnds) {
    struct Case {
        int start;
        int step;
        uint32_t map;  // the current map word (only its low 10 bits count)
        uint32_t index;
        bool turned;
    } cases[] = {
        {6, 1, 106, 5, true},            // top end while stepping upward
        {0, -1, 100, 1, true},           // bottom end while stepping downward
        {3, 2, 103, 4, false},           // upward in the middle
        {3, -2, 103, 2, false},          // downward in the middle
        {3, 1, 0xFC00 | 103, 4, false},  // high bits of the map word ignored
        {3, 1, 104, 3, false},           // not the current map: stays and publishes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start * 100 + c.step);
        worldtest::WorldTestWork fresh;
        for (int i = 0; i < kDestinationCount; ++i) {
            fresh.image->write16(kDstTables + kEarlyDestinations + 2 * i, kDstEarlyMaps[i]);
            fresh.image->write16(kDstTables + kPointerSizes + 2 * i, kDstSize);
        }
        fresh.image->write16(worldimage::kMapNumber, c.map);
        const int32_t o = worldselect::startDestinationSelector(*fresh.world, c.start);
        ASSERT_NE(o, WorldImpl::kNoSelector);
        const uint32_t rec = static_cast<uint32_t>(o);
        EXPECT_EQ(fresh.image->read8(kPublishedIndex), static_cast<uint32_t>(c.start));
        ASSERT_TRUE(worldselect::stepDestinationSelector(*fresh.world, rec, c.step));
        fresh.world->updateObjects();
        EXPECT_EQ(fresh.image->read8(field(rec, kSelectorIndex)), c.index);
        const uint32_t expectedStep = static_cast<uint32_t>(c.turned ? -c.step : c.step) & 0xFFFF;
        EXPECT_EQ(fresh.image->read16(field(rec, kStep)), expectedStep);
        // The next step finds a destination other than the map: published, idle.
        fresh.world->updateObjects();
        EXPECT_EQ(fresh.image->read8(kPublishedIndex), c.index);
        EXPECT_EQ(fresh.image->read8(field(rec, worldobj::kState)) & kStateMask, kSelectorIdle);
    }
}

TEST_F(WorldDestinationSelectorTest, LateStoryReadsTheSecondTable) {
    const uint32_t rec = worldobj::recordOffset(6);
    m.write8(field(rec, kSelectorIndex), 2);
    w.argX() = static_cast<int32_t>(rec);
    m.write8(kSelectStoryCopy, 203);
    worldselect::destinationForIndex(w);
    EXPECT_EQ(static_cast<uint32_t>(w.lengthReg()), kDstEarlyMaps[2]);
    m.write8(kSelectStoryCopy, 204);
    worldselect::destinationForIndex(w);
    EXPECT_EQ(static_cast<uint32_t>(w.lengthReg()), kDstLateMaps[2]);
    EXPECT_EQ(m.read16(kTablePointer), kLateDestinations);
    EXPECT_EQ(m.read8(kTablePointer + 2), kTableBank);
}

TEST_F(WorldDestinationSelectorTest, DriverRefusesAZeroStepAndIndexesOffTheRing) {
    EXPECT_EQ(worldselect::startDestinationSelector(w, 7), WorldImpl::kNoSelector);
    EXPECT_EQ(worldselect::startDestinationSelector(w, -1), WorldImpl::kNoSelector);
    const int32_t o = worldselect::startDestinationSelector(w, 2);
    ASSERT_NE(o, WorldImpl::kNoSelector);
    const uint32_t rec = static_cast<uint32_t>(o);
    EXPECT_FALSE(worldselect::stepDestinationSelector(w, rec, 0));
    EXPECT_FALSE(worldselect::stepDestinationSelector(w, rec, 0x8000));
    EXPECT_FALSE(worldselect::stepDestinationSelector(w, rec + 1, 1));
    EXPECT_FALSE(worldselect::stepDestinationSelector(w, worldobj::recordOffset(63), 1));  // not a selector
    EXPECT_EQ(m.read8(field(rec, worldobj::kState)) & kStateMask, kSelectorIdle);
    EXPECT_EQ(m.read16(field(rec, kStep)), 0u);
}

TEST_F(WorldDestinationSelectorTest, AnIndexLeftOffTheRingStartsOnTheFirst) {
    const uint32_t rec = worldobj::recordOffset(5);
    m.write16(field(rec, worldobj::kRoutine), kSelectorRoutine);
    w.lengthReg() = 200;
    m.write16(worldimage::kCurrentObject, rec);
    worldselect::destinationSelectTask(w);
    EXPECT_EQ(m.read8(field(rec, kSelectorIndex)), 0u);
    EXPECT_EQ(m.read8(kPublishedIndex), 0u);
}

TEST_F(WorldDestinationSelectorTest, SizeMeetsTheTargetOnlyExactly) {
    m.write16(kDstTables + kPointerSizes + 2 * 4, 0x105);
    m.write16(kDstTables + kPointerSizes + 2 * 3, 0x100);
    setMap(kDstEarlyMaps[3]);
    const uint32_t rec = static_cast<uint32_t>(worldselect::startDestinationSelector(w, 3));
    ASSERT_TRUE(worldselect::stepDestinationSelector(w, rec, 3));
    steps(1);  // index 3 is the map: on to 4, target 0x105
    EXPECT_EQ(m.read16(field(rec, kTargetSize)), 0x105u);
    steps(2);
    EXPECT_EQ(m.read16(field(rec, kCurrentSize)), 0x106u);  // past the target
    // 0x100 + 3k meets 0x105 only after wrapping: k = 65541 / 3.
    steps(65541 / 3 - 2);
    EXPECT_EQ(m.read16(field(rec, kCurrentSize)), 0x105u);
    EXPECT_EQ(m.read8(field(rec, worldobj::kState)) & kStateMask, kSelectorStepping);
    steps(1);
    EXPECT_EQ(m.read8(field(rec, worldobj::kState)) & kStateMask, kSelectorIdle);
    EXPECT_EQ(m.read8(kPublishedIndex), 4u);
}

TEST_F(WorldDestinationSelectorTest, MarkerHighlightsWhileSelectedAndReleasesAfter) {
    const uint32_t rec = worldobj::recordOffset(10);
    m.write16(field(rec, worldobj::kRoutine), kMarkerRoutine);
    m.write8(field(rec, kSelectorIndex), 1);
    m.write8(kPublishedIndex, 1);
    steps(1);  // placed and highlighted in its first step
    EXPECT_EQ(m.read16(field(rec, worldobj::kPosX)), 124u);
    EXPECT_EQ(m.read16(field(rec, worldobj::kPosY)), 56u);
    EXPECT_EQ(m.read8(field(rec, worldobj::kSpriteAttr)), 0xB0u);
    EXPECT_EQ(m.read8(field(rec, worldobj::kState)), kMarkerRising);
    EXPECT_EQ(m.read16(field(rec, worldobj::kAnimPointer)), kDstAnimAt + 65);
    steps(1);
    EXPECT_EQ(m.read8(field(rec, worldobj::kState)), kMarkerHeld);
    m.write8(kPublishedIndex, 2);
    steps(1);
    EXPECT_EQ(m.read8(field(rec, worldobj::kState)), kMarkerFalling);
    EXPECT_EQ(m.read16(field(rec, worldobj::kAnimPointer)), kDstAnimAt + 66);
    steps(1);
    EXPECT_EQ(m.read8(field(rec, worldobj::kState)), kMarkerWaiting);
    EXPECT_NE(m.read16(field(rec, worldobj::kRoutine)), 0u);  // never ends itself
}

TEST_F(WorldDestinationSelectorTest, MultiplySignedFollowsTheSignTable) {
    struct Case {
        int m;
        int n;
        int32_t product;
    } cases[] = {
        {3, 5, 15},           {-3, 5, -15},         {3, -5, -15},          {-3, -5, 15},
        {0, -7, 0},           {-1, 0, 0},           {127, 32767, 4161409}, {-128, -32768, 4194304},
        {-128, 32767, -4194176}, {40, 0x4000, 655360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m * 100000 + c.n);
        m.write8(kMulByte, static_cast<uint32_t>(c.m) & 0xFF);
        m.write16(kMulWord, static_cast<uint32_t>(c.n) & 0xFFFF);
        worldselect::multiplySigned(w);
        const uint32_t raw = m.read16(kMulProduct) | (m.read8(kMulProductHigh) << 16);
        EXPECT_EQ(raw, static_cast<uint32_t>(c.product) & 0xFFFFFF);
        EXPECT_EQ(m.read8(kMulByte), static_cast<uint32_t>(c.m < 0 ? -c.m : c.m));
        EXPECT_EQ(m.read16(kMulWord), static_cast<uint32_t>(c.n < 0 ? -c.n : c.n));
    }
}

class SelectionPointerTest : public WorldDestinationSelectorTest {
protected:
    static constexpr uint32_t kRecord = 0xB30 + 0x40 * 8;
    // Bank 2 of the console's memory, and the blocks it is compared in.
    static constexpr uint32_t kBankBytes = 0x10000;
    static constexpr uint32_t kCompareBlock = 0x100;
    void prepare(uint32_t size) {
        m.write16(worldimage::kCurrentObject, kRecord);
        m.write16(field(kRecord, kCurrentSize), size);
    }
    void draw(uint32_t size) {
        prepare(size);
        worldselect::drawSelectionPointer(w);
    }
    std::vector<uint8_t> bankTwo() const {
        std::vector<uint8_t> bytes(kBankBytes);
        EXPECT_TRUE(m.readBytes(kDstLines, bytes.data(), bytes.size()));
        return bytes;
    }
    // The offsets of bank 2 where the two copies differ: whole blocks that
    // match are passed over at once, so the sweep over thousands of sizes
    // costs what the drawer changed, not the bank's size.
    static std::vector<uint32_t> changedCells(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
        std::vector<uint32_t> changed;
        for (uint32_t block = 0; block < kBankBytes; block += kCompareBlock) {
            if (std::memcmp(before.data() + block, after.data() + block, kCompareBlock) == 0) continue;
            for (uint32_t i = block; i < block + kCompareBlock; ++i) {
                if (after[i] != before[i]) changed.push_back(i);
            }
        }
        return changed;
    }
    // Cells of bank 2 the drawer may change besides its buffer.
    static bool scratchCell(uint32_t offset) {
        const auto in = [offset](uint32_t first, uint32_t count) { return offset >= first && offset < first + count; };
        return in(0xE000, 0x20) || in(0xFBB8, 0x30) || in(kShownUpper - kDstLines, 4) ||
               in(kBufferToggle - kDstLines, 1);
    }
};

TEST_F(SelectionPointerTest, AlternatesBuffersAndKeepsLeftEdgesLeft) {
    draw(kDstSize);
    EXPECT_EQ(m.read16(kShownUpper), kBufferB);
    EXPECT_EQ(m.read16(kShownLower), kBufferBLower);
    int drawn = 0;
    for (int line = 0; line < kLineCount; ++line) {
        const uint32_t left = m.read8(kDstLines + kBufferB + 2 * line);
        const uint32_t right = m.read8(kDstLines + kBufferB + 2 * line + 1);
        if (left != 0 || right != 0) ++drawn;
        if (line > 0 && (left | right) != 0) {
            EXPECT_LE(left, right) << "line " << line;
        }
    }
    EXPECT_GT(drawn, 0);
    // The reset writes the word 1 at T and the word 0 at T + 1.
    EXPECT_EQ(m.read8(kDstLines + kBufferB), 1u);
    draw(kDstSize);
    EXPECT_EQ(m.read16(kShownUpper), kBufferA);
    EXPECT_EQ(m.read16(kShownLower), kBufferALower);
}

TEST_F(SelectionPointerTest, NeverWritesOutsideTheLineTableAtAnySize) {
    std::vector<uint32_t> sizes;
    for (uint32_t s = 0; s < 0x1000; ++s) sizes.push_back(s);
    uint32_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        sizes.push_back((seed >> 8) & 0xFFFF);
    }
    sizes.push_back(0x4000);
    sizes.push_back(0xFFFF);
    for (const uint32_t size : sizes) {
        prepare(size);
        const std::vector<uint8_t> before = bankTwo();
        const uint32_t toggle = m.read8(kBufferToggle) & 1;
        const uint32_t buffer = toggle == 0 ? kBufferB : kBufferA;
        worldselect::drawSelectionPointer(w);
        const std::vector<uint8_t> after = bankTwo();
        for (const uint32_t i : changedCells(before, after)) {
            if (scratchCell(i)) continue;
            ASSERT_TRUE(i >= buffer && i < buffer + kLineCount * kBytesPerLine)
                << "size " << size << " wrote bank 2 offset " << i;
        }
    }
}

TEST_F(SelectionPointerTest, DegenerateSizesDrawNoLines) {
    for (const uint32_t size : {0u, 1u, 0x4000u}) {
        SCOPED_TRACE(size);
        const uint32_t buffer = (m.read8(kBufferToggle) & 1) == 0 ? kBufferB : kBufferA;
        for (int line = 0; line < kLineCount; ++line) m.write16(kDstLines + buffer + 2 * line, 0xA5A5);
        draw(size);
        // Only the reset touches the table: bytes 0..2 (lines 0 and 1) and
        // lines 73..151 from line 72.
        for (int line = 2; line < kLineCount; ++line) {
            if (line >= 73 && line <= 151) continue;
            EXPECT_EQ(m.read16(kDstLines + buffer + 2 * line), 0xA5A5u) << "line " << line;
        }
    }
}

}  // namespace
