// The palette animation on small banks: the set-up records of an animation
// set, every channel kind's step, the mirror and extra-range rules, the
// table files, and channels whose numbers reach past the banks or tables.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/PalAnima.h"
#include "core/state/CommonData.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/GameStateParts.h"

namespace {

using cocos2d::Color4B;

constexpr int kSource = 0;
constexpr int kWork = 1;
constexpr int kOutput = 2;

bool same(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class PalAnimaTest : public ::testing::Test {
protected:
    void SetUp() override {
        parts = std::make_unique<testsupport::GameStateParts>();
        // Work colour i is (i, 2i, 3i) mod 256 over the whole bank, output the same.
        for (int bank = 0; bank < 3; ++bank) {
            for (int i = 0; i < CommonData::kPaletteColors; ++i) {
                common().paletteBanks[bank][i] =
                    Color4B(static_cast<GLubyte>(i), static_cast<GLubyte>(2 * i), static_cast<GLubyte>(3 * i), 255);
            }
        }
        // Colour table entry i is (i, 0, 0) for 64 entries.
        common().colorTables[0].clear();
        for (int i = 0; i < 64; ++i) common().colorTables[0].push_back(Color4B(static_cast<GLubyte>(i), 0, 0, 255));
    }
    CommonData& common() { return parts->common; }
    PalAnimaChannel& channel(int n) { return common().palAnimaChannels[n]; }
    Color4B out(int i) { return common().paletteBanks[kOutput][i]; }
    Color4B work(int i) { return common().paletteBanks[kWork][i]; }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) updatePalAnima(common());
    }
    void fade(int kind, int variant, int level, int target, int step, int first = 40, int count = 4) {
        PalAnimaChannel& c = channel(0);
        c = PalAnimaChannel{};
        c.type = kind << 4;
        c.firstColour = first;
        c.count = count;
        c.step = step;
        c.period = 1;
        c.p6 = variant;
        c.p7 = level;
        c.p8 = target;
    }

    std::unique_ptr<testsupport::GameStateParts> parts;
};

TEST_F(PalAnimaTest, SetSelectionFillsChannelsFromTheRecords) {
    PalAnimaTables& tables = common().palAnimaTables;
    // Set 1 starts at 3: a cycle, a sequence with two frames, a rotation with a
    // sprite colour, an idle type, an untouched type, a fade.
    tables.addresses = {0, 3};
    tables.data = {0x00, 0x00, 0x00,
                   0x13, 20, 4, 2, 0x80, 0x03, 0,
                   0x81, 8, 2, 1, 0x10, 0x04, 0, 3, 1,
                   0x20, 0x90, 3, 5,
                   0x05,
                   0x95,
                   0x40, 50, 6, 1};
    channel(4).type = 0x70;  // kept by the 0x95 record
    channel(5).p6 = 2;       // a fade's variant comes from before
    for (int n = 6; n < 16; ++n) channel(n).type = 0x20;
    selectPalAnimaSet(common(), 1);

    const struct {
        int n, type, first, count, period, p6, p7;
    } kExpected[] = {
        {0, 0x13, 20, 4, 2, 0x80, 0x03},
        {1, 0x81, 8, 2, 1, 0x10, 0x04},
        {2, 0x20, 0x90 + 128, 3, 5, 0, 0},
        {3, 0x05, 0, 0, 0, 0, 0},
        {4, 0x70, 0, 0, 0, 0, 0},
        {5, 0x40, 50, 6, 1, 2, 0},
    };
    for (const auto& e : kExpected) {
        SCOPED_TRACE(e.n);
        EXPECT_EQ(channel(e.n).type, e.type);
        EXPECT_EQ(channel(e.n).firstColour, e.first);
        EXPECT_EQ(channel(e.n).count, e.count);
        EXPECT_EQ(channel(e.n).period, e.period);
        EXPECT_EQ(channel(e.n).p6, e.p6);
        EXPECT_EQ(channel(e.n).p7, e.p7);
    }
    EXPECT_EQ(channel(1).frameList, 3 + 7 + 7);  // the sequence's frame values follow its seven bytes
    for (int n = 6; n < 16; ++n) EXPECT_EQ(channel(n).type, 0) << n;
}

TEST_F(PalAnimaTest, SetPastTheTablesLeavesChannelsIdle) {
    common().palAnimaTables.addresses = {5000};
    common().palAnimaTables.data = {0x13};
    channel(0).type = 0x20;
    selectPalAnimaSet(common(), 0);   // address past the data
    EXPECT_EQ(channel(0).type, 0);
    channel(0).type = 0x20;
    selectPalAnimaSet(common(), 99);  // set past the address table reads address 0
    EXPECT_EQ(channel(0).type, 0x13);
}

TEST_F(PalAnimaTest, PeriodsZeroAndOneStepEveryTick) {
    for (int period : {0, 1}) {
        SCOPED_TRACE(period);
        channel(0) = PalAnimaChannel{};
        channel(0).type = 0x13;
        channel(0).period = period;
        tick();
        EXPECT_EQ(channel(0).step, 1);
        tick();
        EXPECT_EQ(channel(0).step, 2);
    }
    channel(0).period = 3;
    channel(0).step = 0;
    tick(2);
    EXPECT_EQ(channel(0).step, 0);
    tick();
    EXPECT_EQ(channel(0).step, 1);
}

TEST_F(PalAnimaTest, ColourCycleWalksFramesAndCopiesTableRuns) {
    // Type 0x13: frames 0-3; count 4, address 0x0380 gives base 0.
    PalAnimaChannel& c = channel(0);
    c.type = 0x13;
    c.firstColour = 40;
    c.count = 4;
    c.period = 1;
    c.p6 = 0x80;
    c.p7 = 0x03;
    const int kFrames[] = {1, 2, 3, 0, 1};
    for (int frame : kFrames) {
        tick();
        ASSERT_EQ(c.step, frame);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(out(40 + i).r, 4 * frame + i) << frame;
    }
    EXPECT_TRUE(same(out(44), work(44)));
}

TEST_F(PalAnimaTest, ColourSequenceTakesItsFramesFromTheData) {
    common().palAnimaTables.data = {0, 0, 5, 2};  // frame list at 2: frames 5 then 2
    PalAnimaChannel& c = channel(0);
    c.type = 0x81;
    c.firstColour = 60;
    c.count = 2;
    c.p6 = 0x80;
    c.p7 = 0x03;
    c.frameList = 2;
    tick();  // step 1 -> list entry 1 -> frame 2
    EXPECT_EQ(out(60).r, 4);
    tick();  // step 0 -> frame 5
    EXPECT_EQ(out(60).r, 10);
    EXPECT_EQ(out(61).r, 11);
}

TEST_F(PalAnimaTest, RotationsMoveCountPlusOneColours) {
    const Color4B before[4] = {out(32), out(33), out(34), out(35)};
    channel(0).type = 0x20;
    channel(0).firstColour = 32;
    channel(0).count = 3;
    tick();
    for (int bank : {kWork, kOutput}) {
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(same(common().paletteBanks[bank][32 + i], before[(i + 1) % 4])) << i;
    }
    EXPECT_TRUE(same(common().paletteBanks[kSource][32], before[0]));  // the source bank keeps the loaded colours
    channel(0).type = 0x30;
    tick();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(same(out(32 + i), before[i])) << i;
}

TEST_F(PalAnimaTest, BrighteningFadeReachesItsTargetAndStops) {
    fade(4, 0, 0, 128, 8);
    tick(15);
    EXPECT_EQ(channel(0).type, 0x40);
    EXPECT_EQ(channel(0).p7, 120);
    tick();
    EXPECT_EQ(channel(0).type, 0);
    EXPECT_EQ(channel(0).p7, 128);
    for (int i = 40; i < 44; ++i) {
        EXPECT_EQ(out(i).r, std::min(work(i).r + 128, 255));
        EXPECT_EQ(out(i).b, std::min(work(i).b + 128, 255));
    }
    const Color4B held = out(40);
    tick(3);
    EXPECT_TRUE(same(out(40), held));  // idle now
}

TEST_F(PalAnimaTest, FadeBelowZeroPutsTheWorkColoursBack) {
    fade(4, 0, 4, 0, 8);
    common().paletteBanks[kOutput][41] = Color4B(9, 9, 9, 255);
    tick();
    EXPECT_EQ(channel(0).type, 0);
    EXPECT_TRUE(same(out(41), work(41)));

    // Bit 7 of the period holds the level (and makes the period 128 ticks longer).
    fade(4, 0, 10, 100, 8);
    channel(0).period = 0x81;
    channel(0).tick = 0x80;
    tick();
    EXPECT_EQ(channel(0).p7, 10);
    EXPECT_EQ(out(41).r, 51);
}

TEST_F(PalAnimaTest, DarkeningAndBrighteningByVariant) {
    // Work colour 50 is (50, 100, 150).
    const struct {
        int kind, variant, level;
        int r, g, b;
    } kCases[] = {
        {5, 0, 255, 50, 100, 150},  // level 255 leaves the colour
        {5, 1, 0, 50, 0, 0},        // keep red only
        {5, 0, 0, 0, 0, 0},
        {5, 6, 0, 0, 100, 150},
        {4, 2, 10, 50, 110, 150},   // add to green only
        {4, 5, 200, 250, 100, 255},
        {4, 9, 200, 50, 100, 150},  // no such variant: nothing changes
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.variant << "/" << c.level);
        fade(c.kind, c.variant, c.level, c.level, 0, 50, 1);  // step 0 at the target: the level stays
        tick();
        EXPECT_EQ(out(50).r, c.r);
        EXPECT_EQ(out(50).g, c.g);
        EXPECT_EQ(out(50).b, c.b);
    }
}

TEST_F(PalAnimaTest, ColourZeroIsNeverChanged) {
    const Color4B zero = out(0);
    fade(4, 0, 100, 100, 0, 0, 8);
    tick();
    EXPECT_TRUE(same(out(0), zero));
    EXPECT_EQ(out(1).r, 101);
}

TEST_F(PalAnimaTest, PulsesFollowTheirPhase) {
    fade(6, 0, 0, 0, 0x20, 70, 1);
    channel(0).p8 = 128;  // amplitude
    tick();                // phase 0x20: level 2 * 32 * 128 >> 8 = 32
    EXPECT_EQ(out(70).r, 70 + 32);
    tick(4);               // phase 0xA0 folds to 0x60: level 96
    EXPECT_EQ(out(70).r, 70 + 96);

    fade(7, 0, 0, 0, 0x40, 70, 1);
    channel(0).p8 = 255;
    tick();  // b 0x40, d 0x80, level 256 - (128 * 255 >> 8) = 129
    EXPECT_EQ(out(70).r, 70 - static_cast<int>(70 * (126.0f / 255.0f)));
}

TEST_F(PalAnimaTest, PulsesRepeatEvery256AndNeverFlashBlack) {
    // Colour 70 is (70, 140, 210); the phase is reached with a step of 1.
    const struct {
        const char* what;
        int kind, phase, amplitude, red;
    } kCases[] = {
        {"brightening past 255 repeats the rise", 6, 0x120, 128, 70 + 32},
        {"brightening past 255 repeats the fall", 6, 0x1A0, 128, 70 + 96},
        {"brightening at the wrap is at rest", 6, 0x100, 128, 70},
        {"darkening at phase 128 keeps the colour", 7, 0x80, 255, 70},
        {"darkening at the wrap keeps the colour", 7, 0x100, 255, 70},
        {"darkening past 255 repeats", 7, 0x140, 255, 70 - static_cast<int>(70 * (126.0f / 255.0f))},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        fade(c.kind, 0, c.phase - 1, 0, 1, 70, 1);
        channel(0).p8 = c.amplitude;
        tick();
        EXPECT_EQ(channel(0).p7, c.phase);
        EXPECT_EQ(out(70).r, c.red);
    }
}

TEST_F(PalAnimaTest, MirrorAndExtraRangeOnlyWithTheTablesLoaded) {
    for (uint8_t loaded : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(loaded));
        SetUp();
        common().palAnimaTablesLoaded = loaded;
        fade(4, 0, 20, 20, 0, 20, 16);
        tick();
        EXPECT_EQ(out(21).r, 41);
        EXPECT_EQ(same(out(177), out(21)), loaded == 1);   // 20-23 mirrored to 176-179
        EXPECT_EQ(out(130).r, loaded == 1 ? 150 : 130);    // extra range 128-175
        EXPECT_EQ(out(180).r, 180);
    }
    // A fade ending below 0 restores the extra ranges.
    common().palAnimaTablesLoaded = 1;
    common().paletteBanks[kOutput][215] = Color4B(1, 1, 1, 255);
    fade(4, 0, 4, 0, 8, 20, 16);
    tick();
    EXPECT_TRUE(same(out(130), work(130)));
    EXPECT_TRUE(same(out(215), work(215)));
}

TEST_F(PalAnimaTest, RangesPastTheBankOrTablesAreCut) {
    // A sprite colour 383 with count 1023, as a battle set-up may give.
    fade(4, 0, 10, 10, 0, 383, 1023);
    tick();
    EXPECT_EQ(out(1279).r, std::min(work(1279).r + 10, 255));
    channel(0) = PalAnimaChannel{};
    channel(0).type = 0x20;
    channel(0).firstColour = 1278;
    channel(0).count = 40;
    const Color4B lastOut = out(1279);
    const Color4B lastWork = work(1279);
    tick();  // only 1278 and 1279 lie in the bank: they swap
    EXPECT_TRUE(same(out(1278), lastOut));
    EXPECT_TRUE(same(work(1278), lastWork));
    // A cycle whose table run lies past the colour table leaves its colours.
    channel(0) = PalAnimaChannel{};
    channel(0).type = 0x10;
    channel(0).firstColour = 90;
    channel(0).count = 8;
    channel(0).p6 = 0xF8;  // base 60: entries 60-63 exist, 64-67 do not
    channel(0).p7 = 0x03;
    const Color4B kept = out(95);
    tick();
    EXPECT_EQ(out(93).r, 63);
    EXPECT_TRUE(same(out(95), kept));
    channel(0).firstColour = -5;  // before the bank
    tick();
    channel(0).type = 0x81;
    channel(0).frameList = 1 << 30;  // frame list past the data reads frame 0
    tick();
}

class PalAnimaFilesTest : public PalAnimaTest {
protected:
    testsupport::FileLayerSandbox sandbox;
};

TEST_F(PalAnimaFilesTest, TablesAreReadOnceUntilTheColourTablesReload) {
    sandbox.folder.write("Game/common/PalAnimaData.dat", std::vector<uint8_t>{5, 0, 0, 0, 0x13, 20, 4, 2, 0x80});
    // Five addresses announced, two present.
    sandbox.folder.write("Game/common/PalAnimaAdrs.dat", std::vector<uint8_t>{5, 0, 0, 0, 0x34, 0x12, 7, 0});
    loadPalAnimaTables(common());
    EXPECT_EQ(common().palAnimaTablesLoaded, 1);
    EXPECT_EQ(common().palAnimaTables.data, (std::vector<int32_t>{0x13, 20, 4, 2, 0x80}));
    EXPECT_EQ(common().palAnimaTables.addresses, (std::vector<int32_t>{0x1234, 7}));

    sandbox.folder.write("Game/common/PalAnimaData.dat", std::vector<uint8_t>{1, 0, 0, 0, 0x20});
    loadPalAnimaTables(common());
    EXPECT_EQ(common().palAnimaTables.data.size(), 5u);  // still the first read
    common().loadColorTables();
    EXPECT_EQ(common().palAnimaTablesLoaded, 0);
    loadPalAnimaTables(common());
    EXPECT_EQ(common().palAnimaTables.data, (std::vector<int32_t>{0x20}));
}

}  // namespace
