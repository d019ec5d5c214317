// The perspective view and the overview picture: the per-line scales for a
// flat and a tilted view, the alternating buffer sets, the division by a
// zero distance, the centre offset's rounding and the overview's pixels and
// the place of each map row in it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/Work2E000.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/effects/WorldPerspectiveView.h"
#include "world/objects/WorldObject.h"

namespace worldtest {
namespace {

constexpr uint32_t kView = 0xB30;  // the view object's record offset
constexpr uint32_t kSet1A = 0x27176;
constexpr uint32_t kSet2A = 0x27416;
constexpr uint32_t kTableStride = 0x620;

struct PerspectiveRig : WorldTestWork {
    PerspectiveRig() {
        for (int i = 0; i < 512; ++i) {
            work->commonData.sinTable[i] = static_cast<uint8_t>(std::lround(255.0 * std::sin(M_PI * i / 512.0)));
        }
        image->write16(worldimage::kCurrentObject, kView);
    }
    uint32_t field(uint32_t f) const { return 0x2E000 + kView + f; }
    int16_t entry(uint32_t set, int table, int n) const {
        return static_cast<int16_t>(image->read16(set + kTableStride * static_cast<uint32_t>(table) + 4 * static_cast<uint32_t>(n)));
    }
};

TEST(WorldPerspectiveView, FlatViewGivesEveryLineTheSameScales) {
    PerspectiveRig t;
    worldview::startPerspectiveView(*t.world);
    // Angle 0: cosine 255, sine 0; zoom 0x80, distances 0xA0 and 0x60.
    const int w1 = 255 * 0x80;
    const int a = w1 / 0xA0;
    const int d = w1 / 0x60;
    EXPECT_EQ(t.image->read8(0x2FBF5), 1u);
    EXPECT_EQ(t.image->read16(0x26A25), 0x7176u) << "odd frame: set 1";
    EXPECT_EQ(t.image->read16(0x26A27), 0x7256u);
    EXPECT_EQ(t.image->read8(0x2E04A) & 0x3C, 0x3Cu);
    EXPECT_EQ(t.image->read8(0x2320), 0x42u);
    EXPECT_EQ(t.image->read8(0x2351), 0x1Eu);
    for (int n = 0; n < 112; ++n) {
        ASSERT_EQ(t.entry(kSet1A, 0, n), a) << n;
        ASSERT_EQ(t.entry(kSet1A, 1, n), 0) << n;
        ASSERT_EQ(t.entry(kSet1A, 2, n), 0) << n;
        ASSERT_EQ(t.entry(kSet1A, 3, n), d) << n;
    }
    const int c0 = 0x70 - 216;
    for (int i : {0, 1, 111, 223}) {
        const WorldPerspectiveState::PerspectiveLine& r = t.world->perspective.perspectiveLines[i];
        EXPECT_EQ(r.v[0], a) << i;
        EXPECT_EQ(r.v[1], 0) << i;
        EXPECT_EQ(r.v[2], 0x40 * 256 - 192 * a) << i;
        EXPECT_EQ(r.v[3], 0) << i;
        EXPECT_EQ(r.v[4], d) << i;
        EXPECT_EQ(r.v[5], (c0 + i) * d + 0x70 * 256) << i;
    }
    // Centre: B is 0 (no X offset); D negated is negative, so the Y offset
    // is -(o x D / 256) rounded half up.
    const int offsetY = (0x70 * (d >> 8)) + ((0x70 * (d & 0xFF)) >> 8) + (((0x70 * (d & 0xFF)) & 0xFF) >= 0x80 ? 1 : 0);
    EXPECT_EQ(t.image->read16(0x2E034), 0x40u);
    EXPECT_EQ(t.image->read16(0x2E036), static_cast<uint32_t>((0x70 - offsetY) & 0xFFFF));
    EXPECT_EQ(t.image->read16(0x2E020), static_cast<uint32_t>((0x40 - 128) & 0xFFFF));
    EXPECT_EQ(t.image->read16(0x2E010), 0x09u) << "A and D negated are negative";
    EXPECT_EQ(t.world->perspective.perspectiveTiltLatch, 0);
}

TEST(WorldPerspectiveView, OnceTiltedATiltOfZeroStepsByOne) {
    PerspectiveRig t;
    worldview::startPerspectiveView(*t.world);
    t.image->write16(t.field(0x1A), 3);  // k = 26
    worldview::updatePerspectiveView(*t.world);
    EXPECT_EQ(t.world->perspective.perspectiveTiltLatch, 2);
    EXPECT_EQ(t.image->read16(0x2E016), 26u);
    t.image->write16(t.field(0x1A), 0);
    worldview::updatePerspectiveView(*t.world);  // third call: odd frame, set 1
    EXPECT_EQ(t.image->read16(0x2E016), 1u);
    EXPECT_EQ(t.image->read16(0x26A25), 0x7176u);
    const int w1 = 255 * 0x80;
    // Distances start 56/256 lower and grow by 1/256 per entry: the high
    // byte is 0x9F for entries 0..55 and 0xA0 from entry 56.
    EXPECT_EQ(t.entry(kSet1A, 0, 0), w1 / 0x9F);
    EXPECT_EQ(t.entry(kSet1A, 0, 55), w1 / 0x9F);
    EXPECT_EQ(t.entry(kSet1A, 0, 56), w1 / 0xA0);
    EXPECT_EQ(t.entry(kSet1A, 3, 0), w1 / 0x5F);
    EXPECT_EQ(t.entry(kSet1A, 3, 111), w1 / 0x60);
    EXPECT_EQ(t.world->perspective.perspectiveLines[111].v[0], w1 / 0x9F);
    EXPECT_EQ(t.world->perspective.perspectiveLines[112].v[0], w1 / 0xA0);
}

TEST(WorldPerspectiveView, FramesAlternateBetweenTheBufferSets) {
    PerspectiveRig t;
    worldview::startPerspectiveView(*t.world);
    t.image->write16(t.field(0x22), 0x200);  // half a turn: cosine negative
    worldview::updatePerspectiveView(*t.world);
    EXPECT_EQ(t.image->read16(0x26A25), 0x7416u) << "even frame: set 2";
    EXPECT_EQ(t.image->read16(0x26A27), 0x74F6u);
    const int a = -(255 * 0x80 / 0xA0);
    EXPECT_EQ(t.entry(kSet2A, 0, 0), a);
    EXPECT_EQ(t.entry(kSet1A, 0, 0), -a) << "set 1 keeps the last frame";
    EXPECT_EQ(t.world->perspective.perspectiveLines[0].v[0], a) << "records from the set just written";
}

TEST(WorldPerspectiveView, ZeroDistanceDividesToAllOnes) {
    EXPECT_EQ(worldview::perspectiveQuotient(1234, 0), 0xFFFFu);
    EXPECT_EQ(worldview::perspectiveQuotient(1234, 0x100), 0xFFFFu) << "only the low byte divides";
    EXPECT_EQ(worldview::perspectiveQuotient(1000, 7), 142u);
    struct OffsetCase {
        uint32_t o, magnitude;
        bool negative;
        uint32_t expected;
    };
    const OffsetCase cases[] = {
        {0x7F, 1, false, 0},        // 0xFFFF negated: +1, below a half
        {0x80, 1, false, 1},        // exactly a half goes up
        {0x70, 0x0180, false, 0xA8},
        {0x70, 0x0180, true, 0x10000 - 0xA8},
        {0, 0x7FFF, false, 0},
    };
    for (const OffsetCase& c : cases) {
        EXPECT_EQ(worldview::perspectiveCentreOffset(c.o, c.magnitude, c.negative), c.expected) << c.o << " " << c.magnitude;
    }
    PerspectiveRig t;
    worldview::startPerspectiveView(*t.world);
    t.image->write8(t.field(0x26), 0);
    t.image->write16(t.field(0x30), 0x80);
    worldview::updatePerspectiveView(*t.world);
    EXPECT_EQ(t.entry(kSet2A, 0, 0), -1) << "0xFFFF";
    EXPECT_EQ(t.image->read16(0x2E034), 0x41u) << "X offset 1 for o >= 128";
}

TEST(WorldOverviewImage, CellsBecomeTwoPixelColumnsAndLayerTwoWins) {
    WorldTestWork t;
    // Row pointers (bank 0x7E, lowered by 0x2000 on the call) and chip bases.
    t.image->write16(0x2E010, 0x2000 + 0x3000);
    t.image->write8(0x2E012, 0x7E);
    t.image->write16(0x2E013, 0x2000 + 0x4000);
    t.image->write8(0x2E015, 0x7E);
    t.image->write16(0x2E016, 0x2000 + 0x5000);
    t.image->write16(0x2E019, 0x2000 + 0x6000);
    // Layer 1: cell (0, 0) chip 1, cell (0, 1) chip 2; layer 2 chip 0 everywhere.
    t.image->write8(0x23000, 1);
    t.image->write8(0x23001, 2);
    // Chip 1 of layer 1: top-right tile 5 palette 1, bottom-right tile 6 palette 2.
    t.image->write16(0x25008 + 2, 0x0405);
    t.image->write16(0x25008 + 6, 0x0806);
    t.image->write16(0x25010 + 2, 0x0005);
    t.image->write16(0x25010 + 6, 0x0007);  // tile 7 has no colour
    // Chip 0 of layer 2 at cell (0, 1) only: overwrites the top pixel.
    t.image->write8(0x24001, 3);
    t.image->write16(0x26018 + 2, 0x0C08);
    t.image->write8(0x28B25 + 5, 3);
    t.image->write8(0x28B25 + 6, 4);
    t.image->write8(0x28B25 + 8, 9);
    t.image->write8(0x19000 + 0x2FFF, 0xEE);  // cleared first
    worldview::buildOverviewImage(*t.world);
    EXPECT_EQ(t.image->read8(0x19000), (0x04u << 2) | 3u);
    EXPECT_EQ(t.image->read8(0x19008), (0x08u << 2) | 4u);
    EXPECT_EQ(t.image->read8(0x19001), (0x0Cu << 2) | 9u) << "layer 2 over layer 1";
    EXPECT_EQ(t.image->read8(0x19009), 0u) << "colour 0 leaves the pixel";
    EXPECT_EQ(t.image->read8(0x19000 + 0x2FFF), 0u);
    EXPECT_EQ(t.image->read16(0x2E010), static_cast<uint32_t>(0x3000 + 64 * 96));
    EXPECT_EQ(t.image->read16(0x116), 0x0040u);
    EXPECT_EQ(t.image->read8(0x115), 0x80u);
    EXPECT_EQ(t.image->read8(0x2371), 0x19u);
    EXPECT_EQ(t.image->read16(0x2372), 0x9000u);
    EXPECT_EQ(t.image->read8(0x2374), 1u);
    EXPECT_EQ(t.image->read16(0x2375), 0x3000u);
    EXPECT_EQ(t.image->read8(0x220B), 0x80u);
}

// Every cell of the 64 x 96 map is painted: map row r, column c lands in
// tile row r / 4, tile c / 8, pixel rows 2 (r % 4) and one below, column c % 8.
// Rows alternate two chips so a row written one byte off, or over the row
// above, shows as a wrong pixel.
TEST(WorldOverviewImage, MapRowsStackTwoPixelRowsApartAndFillThePicture) {
    WorldTestWork t;
    t.image->write16(0x2E010, 0x2000 + 0x3000);  // layer 1 rows at 0x23000
    t.image->write8(0x2E012, 0x7E);
    t.image->write16(0x2E013, 0x2000 + 0xA000);  // layer 2 rows (all chip 0) at 0x2A000
    t.image->write8(0x2E015, 0x7E);
    t.image->write16(0x2E016, 0x2000 + 0x5000);
    t.image->write16(0x2E019, 0x2000 + 0x6000);
    for (uint32_t r = 0; r < 64; ++r) {
        for (uint32_t c = 0; c < 96; ++c) t.image->write8(0x23000 + r * 96 + c, 1 + (r & 1));
    }
    // Chip 1: tiles 5 (top) and 6 (bottom); chip 2: tiles 7 and 8.
    t.image->write16(0x25008 + 2, 5);
    t.image->write16(0x25008 + 6, 6);
    t.image->write16(0x25010 + 2, 7);
    t.image->write16(0x25010 + 6, 8);
    for (uint32_t tile = 5; tile <= 8; ++tile) t.image->write8(0x28B25 + tile, tile - 2);
    worldview::buildOverviewImage(*t.world);

    // Row 1's first pixels sit 16 bytes after row 0's, in the same tile.
    EXPECT_EQ(t.image->read8(0x19000 + 0), 3u);
    EXPECT_EQ(t.image->read8(0x19000 + 8), 4u);
    EXPECT_EQ(t.image->read8(0x19000 + 16), 5u);
    EXPECT_EQ(t.image->read8(0x19000 + 24), 6u);
    int wrong = 0;
    for (uint32_t r = 0; r < 64; ++r) {
        for (uint32_t c = 0; c < 96; ++c) {
            const uint32_t at = 0x19000 + (r / 4) * 768 + (c / 8) * 64 + (r % 4) * 16 + (c % 8);
            const uint32_t top = (r & 1) ? 5u : 3u;
            if (t.image->read8(at) != top || t.image->read8(at + 8) != top + 1) {
                if (++wrong <= 4) ADD_FAILURE() << "map row " << r << " column " << c;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace worldtest
