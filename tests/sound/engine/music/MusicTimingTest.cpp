// Music timing arithmetic and the meter in force: grid operations on
// timings, meters loaded from a section, and the timing/sample conversions.
#include "sound/engine/music/MeterState.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/MusicSectionWriter.h"

#include <gtest/gtest.h>

namespace {

using TAVO::Sd::MabFile;
using TAVO::Sd::RecordView;
using TAVO::Sd::Magi::MeterState;
using TAVO::Sd::Magi::Timing;
namespace sf = soundfixture;

Timing T(int bar, int beat, int unit) {
    Timing t;
    t.bar = static_cast<int16_t>(bar);
    t.beat = static_cast<int8_t>(beat);
    t.unit = static_cast<int8_t>(unit);
    return t;
}

// A meter with a grid of 4 units per beat and 16 per bar at 120 bpm.
MeterState gridMeter() {
    MeterState m;
    m.isValid = 1;
    m.isOriginal = 1;
    m.tempo = 120.0f;
    m.unitsPerBeat = 4;
    m.unitsPerBar = 16;
    m.samplesPerUnit = 6000;
    m.samplesPerBeat = 24000;
    m.samplesPerBar = 96000;
    m.sampleRate = 48000;
    return m;
}

// A loaded section whose bytes outlive the view.
struct SectionFixture {
    explicit SectionFixture(const sf::SectionSpec& spec) : bytes(sf::SectionRecord(spec)) {}
    MabFile::Section View() { return MabFile::Section(RecordView(bytes.data(), bytes.size())); }
    sf::ByteVector bytes;
};

TEST(MusicTimingTest, TimingOperationsOnAGrid) {
    const MeterState m = gridMeter();
    enum Op { kNormalize, kIncrement, kDecrement, kAdvance, kFloor, kRoundUp };
    struct Case {
        const char* what;
        Op op;
        int grid;
        Timing in;
        Timing out;
    } cases[] = {
        {"normalize carries units and beats", kNormalize, 0, T(1, 5, 3), T(2, 1, 3)},
        {"decrement below zero", kDecrement, 0, T(0, 0, 0), T(0, 0, -1)},
        {"increment into the next bar", kIncrement, 0, T(0, 3, 3), T(1, 0, 0)},
        {"two units past the beat drop the overflow", kAdvance, 3, T(0, 0, 3), T(0, 1, 0)},
        {"one beat past the bar", kAdvance, 5, T(2, 3, 1), T(3, 0, 0)},
        {"four bars", kAdvance, 9, T(2, 1, 1), T(6, 1, 1)},
        {"unknown grid adds nothing", kAdvance, 1, T(2, 1, 1), T(2, 1, 1)},
        {"four bars toward zero", kFloor, 9, T(7, 2, 1), T(4, 0, 0)},
        {"four bars toward zero when negative", kFloor, 9, T(-5, 0, 0), T(-4, 0, 0)},
        {"three units", kFloor, 4, T(1, 2, 2), T(1, 2, 0)},
        {"two beats", kFloor, 6, T(1, 3, 2), T(1, 2, 0)},
        {"round up a partial bar", kRoundUp, 0, T(1, 0, 1), T(2, 0, 0)},
        {"round up a whole bar", kRoundUp, 0, T(1, 0, 0), T(1, 0, 0)},
    };
    for (const Case& c : cases) {
        Timing t = c.in;
        switch (c.op) {
        case kNormalize: t.Normalize(m); break;
        case kIncrement: t.Increment(m); break;
        case kDecrement: t.Decrement(m); break;
        case kAdvance: t.AdvanceByGrid(c.grid, m); break;
        case kFloor: t.FloorToGrid(c.grid); break;
        case kRoundUp: t.RoundUpToBar(); break;
        }
        EXPECT_EQ(t, c.out) << c.what << " gave (" << t.bar << ", " << int(t.beat) << ", " << int(t.unit) << ")";
    }
}

TEST(MusicTimingTest, WordFormAndOrder) {
    const Timing t = T(-2, 3, 1);
    EXPECT_EQ(Timing::FromWord(t.ToWord()), t);
    EXPECT_EQ(T(1, 0, 0).ToWord(), 1u);
    EXPECT_TRUE(T(1, 0, 0) > T(0, 15, 15));
    EXPECT_TRUE(T(1, 2, 0) < T(1, 2, 1));
}

TEST(MusicTimingTest, OperationsWithoutAGridLeaveTheTimingAlone) {
    MeterState none;  // no units: every division would be by zero
    MeterState zeroTempo = gridMeter();
    zeroTempo.unitsPerBar = 0;
    for (const MeterState* m : {&none, &zeroTempo}) {
        Timing t = T(3, 9, 9);
        t.Normalize(*m);
        t.Increment(*m);
        t.Decrement(*m);
        t.AdvanceByGrid(5, *m);
        t.Subtract(T(1, 1, 1), *m);
        EXPECT_EQ(t, T(3, 9, 9));
        EXPECT_EQ(m->QuantizeTiming(7, T(5, 1, 1)), m->startTiming);
    }
}

TEST(MusicTimingTest, SetMeterComputesLengthsAcrossMeters) {
    sf::SectionSpec spec;
    spec.endSample = 960000;
    spec.endTiming = T(10, 0, 0).ToWord();
    sf::MeterSpec original;  // 4/4 from bar 0
    sf::MeterSpec later;     // a tempo change at bar 2, beat 1: not original
    later.flags = 1;
    later.bar = 2;
    later.beatOrUnitsPerBeat = 1;
    later.unitOrUnitsPerBar = 0;
    later.tempo = 60.0f;
    later.startSample = 2 * 96000 + 24000;
    spec.meters = {original, later};
    SectionFixture section(spec);

    MeterState m;
    ASSERT_EQ(m.SetMeter(section.View(), 0, 48000), 0);
    EXPECT_EQ(m.samplesPerUnit, 6000);
    EXPECT_EQ(m.samplesPerBeat, 24000);
    EXPECT_EQ(m.samplesPerBar, 96000);
    EXPECT_EQ(m.endSample_, 216000);
    EXPECT_EQ(m.endTiming, T(2, 1, 0));
    EXPECT_EQ(m.GetSampleFromTiming(T(1, 2, 3)), 96000 + 48000 + 18000);
    EXPECT_EQ(m.GetTimingFromSample(96000 + 48000 + 18000), T(1, 2, 3));
    EXPECT_EQ(m.GetSampleFromTiming(T(2, 1, 0)), 216000);  // the end timing gives the end sample

    // The later meter takes its grid from the original one before it.
    ASSERT_EQ(m.SetMeter(section.View(), 1, 48000), 0);
    EXPECT_EQ(m.startTiming, T(2, 1, 0));
    EXPECT_EQ(m.unitsPerBeat, 4);
    EXPECT_EQ(m.samplesPerBeat, 48000);
    EXPECT_EQ(m.endTiming, T(10, 0, 0));
    EXPECT_EQ(m.GetSampleFromTiming(T(2, 2, 0)), 216000 + 48000);
    EXPECT_FLOAT_EQ(m.ConvertTime(1.0f, 3, 0), 1.0f);  // one beat at 60 bpm is a second
}

TEST(MusicTimingTest, SetMeterRefusesMetersWithoutAGrid) {
    soundtest::LogCapture log;
    struct Case {
        const char* what;
        int flags;
        float tempo;
        int unitsPerBeat;
        int index;
        int result;
        const char* message;
    } cases[] = {
        {"index outside the section", 3, 120.0f, 4, 5, -1, "Invalid meter index:5"},
        {"no original meter", 1, 120.0f, 4, 0, -1, "Can't find original meter index:0"},
        {"zero tempo", 3, 0.0f, 4, 0, -1, "Meter without tempo or grid"},
        {"negative tempo", 3, -30.0f, 4, 0, -1, "Meter without tempo or grid"},
        {"no units per beat", 3, 120.0f, 0, 0, -1, "Meter without tempo or grid"},
        {"not valid: no grid, no error", 2, 120.0f, 4, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        sf::SectionSpec spec;
        sf::MeterSpec meter;
        meter.flags = c.flags;
        meter.tempo = c.tempo;
        meter.beatOrUnitsPerBeat = c.unitsPerBeat;
        spec.meters = {meter};
        SectionFixture section(spec);
        MeterState m = gridMeter();
        EXPECT_EQ(m.SetMeter(section.View(), c.index, 48000), c.result) << c.what;
        EXPECT_FALSE(m.HasGrid()) << c.what;
        EXPECT_EQ(m.samplesPerBeat, 0) << c.what;
        if (c.message != nullptr) {
            EXPECT_TRUE(log.Contains(c.message)) << c.what;
        }
        // Conversions still answer on the default grid, and nothing divides by zero.
        EXPECT_EQ(m.GetSampleFromTiming(T(1, 0, 0)), m.startSample_) << c.what;
        EXPECT_EQ(m.GetTimingFromSample(100), T(0, 0, 0)) << c.what;
    }
}

TEST(MusicTimingTest, QuantizeAndConvert) {
    MeterState m = gridMeter();
    m.originBar = 3;
    m.startTiming = T(3, 0, 0);
    m.endTiming = T(20, 0, 0);
    EXPECT_EQ(m.QuantizeTiming(8, T(6, 2, 1)), T(5, 0, 0));
    EXPECT_EQ(m.QuantizeTiming(7, T(1, 2, 1)), T(3, 0, 0));  // never before the meter

    struct Case {
        float value;
        int from;
        int to;
        float expected;
    } cases[] = {
        {1.0f, 4, 0, 2.0f},     // a bar at 120 bpm
        {2.0f, 3, 2, 8.0f},     // beats to units
        {0.5f, 0, 1, 24000.0f}, // seconds to samples
        {6000.0f, 1, 2, 1.0f},  // samples to units
        {3.0f, 2, 3, 0.75f},    // units to beats: a fraction, not truncated
        {1.0f, 9, 0, 0.0f},     // unknown unit
    };
    MeterState invalid;
    invalid.sampleRate = 48000;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(m.ConvertTime(c.value, c.from, c.to), c.expected) << c.from << "->" << c.to;
        // Without a valid meter the default grid is the same 120 bpm, 4/4 of 4 units.
        EXPECT_FLOAT_EQ(invalid.ConvertTime(c.value, c.from, c.to), c.expected) << "default " << c.from << "->" << c.to;
    }
    MeterState noRate;
    soundtest::LogCapture log;
    EXPECT_EQ(noRate.ConvertTime(1.0f, 0, 1), 0.0f);
    EXPECT_TRUE(log.Contains("Can't convert time"));
}

TEST(MusicTimingTest, SamplePositionsSaturateInsteadOfWrapping) {
    // A bank's bar of a quarter of the 32-bit range: bar 8 lies past it.
    MeterState m = gridMeter();
    m.samplesPerBar = 0x40000000;
    m.startSample_ = 1000;
    m.startTiming = T(0, 0, 0);
    m.endTiming = T(100, 0, 0);
    m.endSample_ = INT32_MAX;
    struct Case {
        const char* what;
        Timing timing;
        int32_t sample;
    } cases[] = {
        {"a bar inside the range", T(1, 0, 0), 1000 + 0x40000000},
        {"a bar count times a long bar", T(8, 0, 0), INT32_MAX},
        {"the product far past the range", T(99, 3, 3), INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.GetSampleFromTiming(c.timing), c.sample) << c.what;
    }

    // A marker point's offset (bytes 8-11 of its record) added to the
    // meter's start, without a grid.
    uint8_t record[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    const MabFile::MarkerPoint marker(RecordView(record, sizeof record));
    MeterState noGrid;
    noGrid.startSample_ = 0x100;
    EXPECT_EQ(noGrid.GetMarkerSample(marker), INT32_MAX);
    noGrid.startSample_ = -0x100;
    EXPECT_EQ(noGrid.GetMarkerSample(marker), 0x7FFFFFF0 - 0x100);
}

}  // namespace
