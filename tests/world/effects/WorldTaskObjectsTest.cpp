// The task objects of the event scripts: upload chunking through the
// transfer queue (and its room), palette loads and fades, screen fades,
// drifts and pans, and the display-list sprite builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectDraw.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using worldobj::fieldAddress;
using worldobj::recordOffset;

constexpr uint32_t kTaskHeaderAt = 0x0500;  // upload header in bank 1
constexpr uint32_t kTaskBank1 = 0x10000;

class WorldTaskObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { worldobj::clearObjectSlots(w); }
    // Object in slot k with routine r and its script pointer at bank 1 offset at.
    uint32_t place(int k, uint32_t routine, uint32_t at = kTaskHeaderAt) {
        const uint32_t x = recordOffset(k);
        t.image->write16(fieldAddress(x, worldobj::kRoutine), routine);
        t.image->write16(fieldAddress(x, worldobj::kScriptAddress), at);
        t.image->write8(fieldAddress(x, worldobj::kScriptBank), 1);
        t.image->write8(fieldAddress(x, worldobj::kState), 0);
        t.image->write16(fieldAddress(x, worldobj::kAge), 0);
        return x;
    }
    void header(uint32_t at, uint32_t source, uint32_t bank, uint32_t destination, uint32_t total, uint32_t chunk) {
        t.image->write16(kTaskBank1 + at + 1, source);
        t.image->write8(kTaskBank1 + at + 3, bank);
        t.image->write16(kTaskBank1 + at + 4, destination);
        t.image->write16(kTaskBank1 + at + 6, total);
        t.image->write16(kTaskBank1 + at + 8, chunk);
    }
    // One frame's logic step with the queue emptied first, as the flush does.
    void frame(bool flush = true) {
        if (flush) t.image->write8(worldstart::kQueueLength, 0);
        w.updateObjects();
    }
    uint32_t queued() const { return t.image->read8(worldstart::kQueueLength) / 8; }
    uint32_t entryWord(uint32_t n, uint32_t k) const { return t.image->read16(worldstart::kQueueEntries + 8 * n + k); }
    bool alive(int k) const { return t.image->read16(fieldAddress(recordOffset(k), worldobj::kRoutine)) != 0; }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldTaskObjectsTest, UploadSendsChunksAndAShortLastOne) {
    header(kTaskHeaderAt, 0x8000, 0x7F, 0x4000, 5, 2);
    place(4, 0x1CF5);
    const uint32_t sizes[] = {64, 64, 32};
    for (int i = 0; i < 3; ++i) {
        frame();
        ASSERT_EQ(queued(), 1u) << "frame " << i;
        EXPECT_EQ(entryWord(0, 0), 0x8000u + 64u * static_cast<uint32_t>(i));
        EXPECT_EQ(t.image->read8(worldstart::kQueueEntries + 2), 1u);  // 0x7F is bank 1
        EXPECT_EQ(entryWord(0, 3), 0x4000u + 32u * static_cast<uint32_t>(i));
        EXPECT_EQ(entryWord(0, 5), sizes[i]);
    }
    EXPECT_FALSE(alive(4));
}

TEST_F(WorldTaskObjectsTest, UploadOfTotalZeroSendsOneChunkOnItsSecondFrame) {
    header(kTaskHeaderAt, 0x1000, 3, 0x2000, 0, 4);
    place(4, 0x1CF5);
    frame();
    EXPECT_EQ(queued(), 0u);
    frame();
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(entryWord(0, 5), 128u);
    EXPECT_FALSE(alive(4));
}

TEST_F(WorldTaskObjectsTest, UploadWithAChunkOfZeroNeverQueuesAnEmptyTransfer) {
    struct Case {
        uint32_t total;
        std::vector<uint32_t> bytesPerFrame;  // the one entry of each frame, 0 for none
    };
    const Case cases[] = {
        {5, {160}},            // the whole rest at once
        {0x7FF, {0xFFE0}},     // the largest block a transfer holds
        {0, {0, 0}},           // nothing to send: ends on its second frame
    };
    for (const Case& c : cases) {
        SetUp();
        header(kTaskHeaderAt, 0x8000, 3, 0x4000, c.total, 0);
        place(4, 0x1CF5);
        for (size_t f = 0; f < c.bytesPerFrame.size(); ++f) {
            ASSERT_TRUE(alive(4)) << c.total << " frame " << f;
            frame();
            const uint32_t bytes = c.bytesPerFrame[f];
            ASSERT_EQ(queued(), bytes != 0 ? 1u : 0u) << c.total << " frame " << f;
            if (bytes != 0) {
                EXPECT_EQ(entryWord(0, 5), bytes) << c.total;
            }
        }
        EXPECT_FALSE(alive(4)) << c.total;
        frame();
        EXPECT_EQ(queued(), 0u) << c.total;
    }
}

TEST_F(WorldTaskObjectsTest, TwoUploadsShareTheQueueAndAFullQueueWaits) {
    header(kTaskHeaderAt, 0x1000, 3, 0x2000, 1, 1);
    header(0x0600, 0x3000, 3, 0x5000, 1, 1);
    place(4, 0x1CF5);
    place(5, 0x1CF5, 0x0600);
    frame();
    ASSERT_EQ(queued(), 2u);
    EXPECT_EQ(entryWord(0, 0), 0x1000u);
    EXPECT_EQ(entryWord(1, 0), 0x3000u);
    EXPECT_FALSE(alive(4));
    EXPECT_FALSE(alive(5));

    // A 17th entry in one frame would land on the state after the queue:
    // the task keeps its chunk for the next frame.
    place(6, 0x1CF5);
    t.image->write8(worldstart::kQueueLength, worldstart::kQueueRoom);
    t.image->write16(worldstart::kQueuePointer, 0xD000);
    frame(false);
    EXPECT_EQ(t.image->read8(worldstart::kQueueLength), worldstart::kQueueRoom);
    EXPECT_EQ(t.image->read16(worldstart::kQueuePointer), 0xD000u);
    EXPECT_TRUE(alive(6));
    frame();
    EXPECT_EQ(queued(), 1u);
    EXPECT_FALSE(alive(6));
}

TEST_F(WorldTaskObjectsTest, PaletteLoadHoldsItsPaletteForOneFrame) {
    constexpr uint32_t kSource = 0x0700;
    for (uint32_t i = 0; i < 16; ++i) t.image->write16(kTaskBank1 + kSource + 2 * i, 0x1000 + i);
    const uint32_t x = place(4, 0x1DD4);
    t.image->write16(fieldAddress(x, 0x32), 9);
    t.image->write8(fieldAddress(x, 0x34), 0);
    t.image->write16(fieldAddress(x, 0x35), kSource);
    t.image->write8(fieldAddress(x, 0x37), 1);
    frame();
    EXPECT_EQ(t.image->read16(0x2E920 + 32 * 9 + 2 * 15), 0x100Fu);
    EXPECT_EQ(t.image->read8(0x2EB20 + 9), 1u);
    EXPECT_NE(t.image->read8(worldimage::kChangeFlags) & 0x02, 0u);
    frame();
    EXPECT_EQ(t.image->read8(0x2EB20 + 9), 0u);
    EXPECT_FALSE(alive(4));
}

TEST_F(WorldTaskObjectsTest, PaletteFadeReachesItsTargetInThirtyTwoSteps) {
    constexpr uint32_t kSource = 0x0700;
    constexpr uint32_t kPalette = 3;
    const uint32_t store = 0x2E920 + 32 * kPalette;
    // Rising, falling, mixed and unchanged colours.
    const uint16_t from[4] = {0x0000, 0x7FFF, 0x03E0 | 0x0005, 0x1234};
    const uint16_t to[4] = {0x7FFF, 0x0000, 0x7C00 | 0x0011, 0x1234};
    for (uint32_t i = 0; i < 4; ++i) {
        t.image->write16(store + 2 * i, from[i]);
        t.image->write16(kTaskBank1 + kSource + 2 * i, to[i]);
    }
    const uint32_t x = place(4, 0x1DD4);
    t.image->write16(fieldAddress(x, 0x32), kPalette);
    t.image->write8(fieldAddress(x, 0x34), 1);
    t.image->write16(fieldAddress(x, 0x35), kSource);
    t.image->write8(fieldAddress(x, 0x37), 1);
    frame();  // the load hands over to a fade task, set up in the same step
    EXPECT_FALSE(alive(4));
    ASSERT_TRUE(alive(5));
    EXPECT_EQ(t.image->read16(fieldAddress(recordOffset(5), worldobj::kRoutine)), 0x1E38u);
    int frames = 0;
    while (alive(5) && frames < 100) {
        frame();
        ++frames;
        EXPECT_EQ(t.image->read16(store + 6), 0x1234u);
    }
    EXPECT_EQ(frames, 33);  // 32 steps, then the release
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(t.image->read16(store + 2 * i), to[i]) << i;
    EXPECT_EQ(t.image->read8(0x2EB20 + kPalette), 0u);
}

TEST_F(WorldTaskObjectsTest, ScreenFades) {
    using namespace worldimage;
    // n = 0 to black: off at once, and the next fade may start.
    t.image->write8(kTaskBank1 + kTaskHeaderAt + 1, 0);
    place(4, 0x20A2);
    frame();
    EXPECT_FALSE(alive(4));
    EXPECT_EQ(t.image->read8(kBrightnessShadowA), 0x80u);
    EXPECT_EQ(t.image->read8(kBrightnessShadowB), 0u);
    EXPECT_EQ(w.fadeRequest, 2);
    EXPECT_EQ(w.fadeSeconds, 0.0f);
    EXPECT_EQ(t.image->read8(0x2FBF6), 0u);

    // n = 0 from black: full brightness at once, the object ends next step.
    place(4, 0x2105);
    frame();
    EXPECT_TRUE(alive(4));
    EXPECT_EQ(t.image->read8(kBrightnessShadowB), 15u);
    EXPECT_EQ(t.image->read8(kBrightnessShadowA), 0u);
    frame();
    EXPECT_FALSE(alive(4));

    // n = 2 to black from 15: 15 steps of two frames, requested as 0.5 s.
    t.image->write8(kTaskBank1 + kTaskHeaderAt + 1, 2);
    place(4, 0x20A2);
    int frames = 0;
    while (alive(4) && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(w.fadeSeconds, 0.5f);
    EXPECT_EQ(t.image->read8(kBrightnessShadowB), 0u);
    EXPECT_EQ(t.image->read8(kBrightnessShadowA), 0x80u);
    EXPECT_GE(frames, 30);

    // A fade from black while a fade to black runs ends at once.
    t.image->write8(0x2FBF6, 0x02);
    t.image->write8(kBrightnessShadowB, 4);
    place(4, 0x2105);
    frame();
    EXPECT_FALSE(alive(4));
    EXPECT_EQ(t.image->read8(kBrightnessShadowB), 4u);
}

TEST_F(WorldTaskObjectsTest, AFadeFromBlackNeverStepsPastFullBrightness) {
    using namespace worldimage;
    struct Case {
        uint8_t start;
        uint8_t n;
        int lastFrame;  // the frame on which the object ends
    };
    // From 15 it ends on its next step; from b < 15 it takes 15 - b steps of
    // n frames after its first frame (a step from 0 also turns the display on).
    const Case cases[] = {{15, 2, 2}, {15, 1, 2}, {14, 2, 3}, {0, 1, 16}, {0, 2, 31}};
    for (const Case& c : cases) {
        SetUp();
        t.image->write8(0x2FBF6, 0);
        t.image->write8(kBrightnessShadowB, c.start);
        t.image->write8(kTaskBank1 + kTaskHeaderAt + 1, c.n);
        place(4, 0x2105);
        int frames = 0;
        uint32_t highest = 0;
        while (alive(4) && frames < 100) {
            frame();
            ++frames;
            highest = std::max<uint32_t>(highest, t.image->read8(kBrightnessShadowB));
        }
        EXPECT_EQ(frames, c.lastFrame) << int{c.start} << " " << int{c.n};
        EXPECT_EQ(highest, 15u) << int{c.start} << " " << int{c.n};
        EXPECT_EQ(t.image->read8(kBrightnessShadowB), 15u) << int{c.start} << " " << int{c.n};
        EXPECT_EQ(t.image->read8(0x2FBF6), 0u) << "the next fade may start";
    }
}

TEST_F(WorldTaskObjectsTest, DriftsAndPans) {
    constexpr uint32_t kFarX = 0x2E024;
    constexpr uint32_t kFarY = 0x2E02A;
    // Scroll lock: nothing moves, the weather is still asked for.
    t.image->write8(worldimage::kCarrierFlags, 0x10);
    place(4, 0x7656);
    w.weatherVisible = 0;
    frame();
    EXPECT_EQ(t.image->read16(kFarX), 0u);
    EXPECT_EQ(w.weatherVisible, 1);
    t.image->write8(worldimage::kCarrierFlags, 0);

    // The slow pan keeps its fraction: 3 or 4 pixels left per step.
    t.image->write16(kFarX, 1000);
    int32_t last = 1000;
    for (int i = 0; i < 8; ++i) {
        frame();
        const int32_t now = static_cast<int16_t>(t.image->read16(kFarX));
        EXPECT_TRUE(last - now == 3 || last - now == 4) << last - now;
        last = now;
    }
    EXPECT_EQ(t.image->read16(kFarY), 16u);

    // The bounded drift keeps the scanline word in its window.
    SetUp();
    place(4, 0x7551);
    const uint32_t starts[] = {0x8000, 0x8924, 0x8925, 0x89A4, 0x89A5, 0x9000};
    const uint32_t ends[] = {0x8080, 0x89A4, 0x8925, 0x89A4, 0x8925, 0x8F80};
    for (size_t i = 0; i < std::size(starts); ++i) {
        t.image->write16(worldimage::kScanlineWord, starts[i]);
        frame();
        EXPECT_EQ(t.image->read16(worldimage::kScanlineWord), ends[i]) << std::hex << starts[i];
    }
}

TEST_F(WorldTaskObjectsTest, LineScrollWavesTheFarLayerLineByLine) {
    constexpr uint32_t kFarX = 0x2E024;
    constexpr uint32_t kPairs = 0x26B56;
    for (int i = 0; i < 512; ++i) t.work->commonData.sinTable[i] = static_cast<uint8_t>(i & 0x3F);
    t.image->write16(kFarX, 200);
    const uint32_t x = place(4, 0x76AD);
    frame();
    EXPECT_NE(t.image->read8(worldimage::kHdmaShadow) & 0x02, 0u);
    EXPECT_EQ(t.image->read16(0x26A21), 0x6B56u);
    EXPECT_EQ(t.image->read8(0x26A35), 240u);
    // Pair i: the scroll, then the scroll plus the sine of phase i.
    EXPECT_EQ(t.image->read16(kPairs), 200u);
    EXPECT_EQ(t.image->read16(kPairs + 2), 200u);
    EXPECT_EQ(t.image->read16(kPairs + 4 * 5 + 2), 205u);
    EXPECT_EQ(t.image->read16(fieldAddress(x, 0x22)), 4u);
    // The next step starts four phases on.
    frame();
    EXPECT_EQ(t.image->read16(kPairs + 2), 204u);
    // The scroll lock: only the redraw is asked for; the pairs, the phase and
    // the channel stay as they are.
    t.image->write8(worldimage::kCarrierFlags, 0x10);
    t.image->write16(kPairs + 2, 0x7777);
    t.image->write8(0x26A35, 0);
    t.image->write8(worldimage::kHdmaShadow, 0);
    w.weatherVisible = 0;
    frame();
    EXPECT_EQ(t.image->read16(kPairs + 2), 0x7777u);
    EXPECT_EQ(t.image->read16(fieldAddress(x, 0x22)), 8u);
    EXPECT_EQ(t.image->read8(0x26A35), 0u);
    EXPECT_EQ(t.image->read8(worldimage::kHdmaShadow) & 0x02, 0u);
    EXPECT_EQ(w.weatherVisible, 1);
    t.image->write8(worldimage::kCarrierFlags, 0);
    // With the display off the channel is switched off and nothing is written.
    t.image->write8(worldimage::kBrightnessShadowA, 0x80);
    t.image->write16(kPairs + 2, 0);
    frame();
    EXPECT_EQ(t.image->read8(worldimage::kHdmaShadow) & 0x02, 0u);
    EXPECT_EQ(t.image->read16(kPairs + 2), 0u);
}

class WorldDisplayListTest : public WorldTaskObjectsTest {
protected:
    // One entry at bank 0x7E address `at`, linked after the head; its piece
    // list in bank 3 at `pieces`.
    void entry(uint32_t at, uint32_t x, uint32_t y, uint32_t flags, uint32_t pieces) {
        const uint32_t e = 0x20000 + at;
        t.image->write16(e + 2, 0x9500);
        t.image->write16(0x29500 + 2, at);
        t.image->write16(e + 4, x);
        t.image->write16(e + 6, y);
        t.image->write8(e + 8, flags);
        t.image->write16(e + 9, 0x0100);
        t.image->write16(e + 11, pieces);
        t.image->write8(e + 13, 3);
    }
    void pieces(uint32_t at, std::initializer_list<int> dxdy, uint32_t count) {
        t.image->write8(0x30000 + at, count);
        uint32_t p = 0x30000 + at + 1;
        for (auto it = dxdy.begin(); it != dxdy.end(); it += 2) {
            t.image->write8(p, static_cast<uint32_t>(*it) & 0xFF);
            t.image->write8(p + 1, static_cast<uint32_t>(*(it + 1)) & 0xFF);
            t.image->write16(p + 2, 0x0002);
            p += 4;
        }
    }
    int16_t spriteX(int n) const { return static_cast<int16_t>(w.spritePositions[n] & 0xFFFF); }
    int16_t spriteY(int n) const { return static_cast<int16_t>(static_cast<uint32_t>(w.spritePositions[n]) >> 16); }
};

TEST_F(WorldDisplayListTest, EmptyListMakesNoSprites) {
    t.image->write16(0x29500 + 2, 0x9500);
    worldsprite::buildDisplayListSprites(w);
    EXPECT_EQ(t.image->read8(worldimage::kSpriteCount), 0u);
}

TEST_F(WorldDisplayListTest, CameraWrapCullingAndTiles) {
    t.image->write16(worldimage::kLayer2ScrollX, 10);
    t.image->write16(worldimage::kLayer2ScrollY, 0);
    // Camera-relative at world x 1500: drawn at -46. Pieces: kept, kept at
    // y -15, culled at y -16.
    entry(0x9000, 1500, 100, 0x80 | 0x0E, 0x2000);
    pieces(0x2000, {0, 0, 0, -115, 0, -116}, 3);
    worldsprite::buildDisplayListSprites(w);
    ASSERT_EQ(t.image->read8(worldimage::kSpriteCount), 2u);
    EXPECT_EQ(spriteX(0), -46);
    EXPECT_EQ(spriteY(0), 100);
    EXPECT_EQ(spriteY(1), -15);
    EXPECT_EQ(t.image->read16(worldimage::kSpriteTable + 2), 0x0102u | 0x0E00u);
    // x bit 8 of a negative x lands in the high table.
    EXPECT_EQ(t.image->read8(worldimage::kSpriteHighTable) & 0x01, 0x01u);

    // Screen entry at x 300 with a piece at +127: 427 shows, 431 would not.
    t.image->write8(worldimage::kSpriteCount, 0);
    entry(0x9000, 304, 50, 0x00, 0x2100);
    pieces(0x2100, {126, 0, 127, 0}, 2);
    worldsprite::buildDisplayListSprites(w);
    EXPECT_EQ(t.image->read8(worldimage::kSpriteCount), 1u);
    EXPECT_EQ(spriteX(0), 430);
}

TEST_F(WorldDisplayListTest, MoreThan128SpritesWrapTheIndex) {
    entry(0x9000, 100, 100, 0x00, 0x2000);
    t.image->write8(0x32000, 130);
    for (uint32_t i = 0; i < 130; ++i) {
        t.image->write8(0x32001 + 4 * i, i < 128 ? 0 : 5);
        t.image->write8(0x32002 + 4 * i, 0);
    }
    worldsprite::buildDisplayListSprites(w);
    EXPECT_EQ(t.image->read8(worldimage::kSpriteCount), 130u);
    EXPECT_EQ(spriteX(0), 105);
    EXPECT_EQ(spriteX(2), 100);
}

TEST_F(WorldDisplayListTest, ARingThatNeverClosesStops) {
    entry(0x9000, 100, 100, 0x00, 0x2000);
    pieces(0x2000, {0, 0}, 1);
    t.image->write16(0x29000 + 2, 0x9000);  // the entry names itself as next
    worldsprite::buildDisplayListSprites(w);
    EXPECT_EQ(t.image->read8(worldimage::kSpriteCount), 64u);
}

}  // namespace
