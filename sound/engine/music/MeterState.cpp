/*
 * Holds one meter of a section as lengths in samples and converts between samples, bar/beat/unit
 * timings and other time units. SetMeter derives the lengths, and the conversions read them after
 * asking HasGrid. Without a grid, the sample range and rate still serve: markers fall back to
 * sample offsets and ConvertTime to a fixed default grid.
 */
#include "sound/engine/music/MeterState.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/WholeSamples.h"

namespace TAVO::Sd::Magi {
namespace {

constexpr int kMeterValidBit = 0x01;     // the meter has a tempo and a grid
constexpr int kMeterOriginalBit = 0x02;  // the meter defines the grid
constexpr float kSecondsPerMinute = 60.0f;

// Without a valid meter, time in units, beats and bars counts on the grid
// of 120 beats per minute, 4 units per beat and 4 beats per bar.
constexpr float kDefaultBeatsPerSecond = 2.0f;
constexpr int kDefaultUnitsPerSecond = 8;

bool isOriginalMeter(const MabFile::Meter& meter) {
    return (meter.GetFlags() & kMeterOriginalBit) != 0;
}

// Guards the default unit and beat lengths, whose integer division gives 0 at very low sample
// rates.
float divideOrZero(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

}  // namespace

// Bars are narrowed to 16 bits, beats and units to 8, so larger values do not fit.
Timing MeterStartTiming(const MabFile::Meter& meter) {
    Timing t;
    t.bar = static_cast<int16_t>(meter.GetStartBar());
    t.beat = static_cast<int8_t>(meter.GetStartBeat());
    t.unit = static_cast<int8_t>(meter.GetStartUnit());
    return t;
}

// Each length must be above 0, so code that has passed this test can divide by any of them.
bool MeterState::HasGrid() const {
    return isValid != 0 && unitsPerBar > 0 && unitsPerBeat > 0 && samplesPerUnit > 0 && samplesPerBeat > 0 &&
           samplesPerBar > 0;
}

// Leaves the validity and the grid lengths as they were; only the range and the rate change.
void MeterState::SetRange(int32_t startSample, int32_t endSample, int32_t rate) {
    startSample_ = startSample;
    endSample_ = endSample;
    sampleRate = rate;
}

// The sample range, the start and end timings and the sample rate stay, because GetMarkerSample,
// QuantizeTiming and ConvertTime still use them without a grid.
void MeterState::Invalidate() {
    isValid = 0;
    isOriginal = 0;
    tempo = 0.0f;
    unitsPerBar = 0;
    unitsPerBeat = 0;
    samplesPerUnit = 0;
    samplesPerBeat = 0;
    samplesPerBar = 0;
    originBar = 0;
}

int MeterState::SetMeter(const MabFile::Section& section, int index, int32_t rate) {
    const int count = section.GetMeterCount();
    if (index < 0 || index >= count) {
        Invalidate();
        VONA_LOG_ERROR("Invalid meter index:%d", index);
        return -1;
    }
    const MabFile::Meter meter = section.GetMeter(index);
    isValid = (meter.GetFlags() & kMeterValidBit) != 0 ? 1 : 0;
    isOriginal = isOriginalMeter(meter) ? 1 : 0;
    startSample_ = static_cast<int32_t>(meter.GetStartSample());
    startTiming = MeterStartTiming(meter);
    meterIndex = index;
    // A meter runs up to the start of the next one; the last runs to the end of the section.
    if (index + 1 < count) {
        const MabFile::Meter next = section.GetMeter(index + 1);
        endSample_ = static_cast<int32_t>(next.GetStartSample());
        endTiming = MeterStartTiming(next);
    } else {
        endSample_ = static_cast<int32_t>(section.GetEndSample());
        endTiming = Timing::FromWord(section.GetEndTiming());
    }
    sampleRate = rate;
    // A meter not marked valid is an accepted case, not an error: the range set above is kept and
    // 0 is returned.
    if (isValid == 0) {
        Invalidate();
        return 0;
    }
    // The tempo comes from the meter itself, but the units per bar and beat come from the nearest
    // original meter at or before it. If meter 0 is original and 1 and 2 are not, index 2 walks
    // back to 0.
    tempo = meter.GetTempo();

    int original = index;
    while (original >= 0 && !isOriginalMeter(section.GetMeter(original))) {
        --original;
    }
    if (original < 0) {
        Invalidate();
        VONA_LOG_ERROR("Can't find original meter index:%d", index);
        return -1;
    }
    const MabFile::Meter origin = section.GetMeter(original);
    // The origin must be valid as well as original. Otherwise the units become 0 and the check
    // below rejects the meter.
    const bool defines = (origin.GetFlags() & (kMeterValidBit | kMeterOriginalBit)) == (kMeterValidBit | kMeterOriginalBit);
    unitsPerBar = static_cast<uint8_t>(defines ? origin.GetUnitsPerBar() : 0);
    unitsPerBeat = static_cast<uint8_t>(defines ? origin.GetUnitsPerBeat() : 0);
    originBar = origin.GetStartBar();

    // A tempo that is not above 0 or a grid without units has no lengths:
    // the meter is treated as invalid rather than divided by.
    if (!(tempo > 0.0f) || unitsPerBar == 0 || unitsPerBeat == 0 || rate <= 0) {
        Invalidate();
        VONA_LOG_ERROR("Meter without tempo or grid index:%d", index);
        return -1;
    }
    // At 120 beats per minute, 48000 Hz, 4 units per beat and 16 per bar, a beat lasts 0.5
    // seconds: a unit is 6000 samples, a beat 24000 and a bar 96000. Each length is made whole on
    // its own, so at other tempos four units need not add up to exactly one beat.
    const float secondsPerBeat = kSecondsPerMinute / tempo;
    const float beatsPerUnit = 1.0f / static_cast<float>(unitsPerBeat);
    const float rateF = static_cast<float>(sampleRate);
    samplesPerUnit = WholeSamples<int32_t>((beatsPerUnit * secondsPerBeat) * rateF);
    samplesPerBeat = WholeSamples<int32_t>(rateF * secondsPerBeat);
    samplesPerBar = WholeSamples<int32_t>(((static_cast<float>(unitsPerBar) * secondsPerBeat) * beatsPerUnit) * rateF);
    // A very high tempo or low rate can bring a length down to 0 samples even though the inputs
    // passed the earlier check.
    if (!HasGrid()) {
        Invalidate();
        VONA_LOG_ERROR("Meter without tempo or grid index:%d", index);
        return -1;
    }
    return 0;
}

// A timing outside the meter is moved to its nearer end with a warning, and without a grid the
// start sample is returned.
int32_t MeterState::GetSampleFromTiming(Timing t) const {
    if (!HasGrid()) {
        VONA_LOG_ERROR("GetSampleFromTiming Invalid Timing! isValid = %d, timing =(%d, %d, %d)", isValid, t.bar, t.beat,
                       t.unit);
        return startSample_;
    }
    if (t > endTiming) {
        VONA_LOG_WARN("GetSampleFromTiming timing is over endTiming. assumed it's equal to endTiming, bar = %d",
                      endTiming.bar);
        t = endTiming;
    } else if (t < startTiming) {
        VONA_LOG_WARN("GetSampleFromTiming timing is before startTiming. assumed it's equal to startTiming, bar = %d",
                      startTiming.bar);
        t = startTiming;
    }
    // Returns the stored end directly, because adding up whole lengths could miss it by some
    // samples.
    if (t == endTiming) {
        return endSample_;
    }
    Timing d = t;
    // With the lengths of 6000, 24000 and 96000 and a start at sample 0, a distance of 2 bars, 1
    // beat and 3 units gives 192000 + 24000 + 18000 = 234000.
    d.Subtract(startTiming, *this);
    // A bar count times a long bar passes 32 bits: worked out in 64.
    return ClampedSample(static_cast<int64_t>(d.unit) * samplesPerUnit + static_cast<int64_t>(d.beat) * samplesPerBeat +
                         static_cast<int64_t>(d.bar) * samplesPerBar + startSample_);
}

// Both ends of the range are accepted; a sample outside it, or a missing grid, gives a default
// Timing.
Timing MeterState::GetTimingFromSample(int32_t sample) const {
    if (!HasGrid() || sample < startSample_ || sample > endSample_) {
        VONA_LOG_ERROR("GetTimingFromSample Invalid Timing! isValid = %d, startSample_ = %d, sample = %d, endSample_ = %d",
                       isValid, startSample_, sample, endSample_);
        return Timing();
    }
    const int64_t offset = static_cast<int64_t>(sample) - startSample_;
    // Takes out whole bars, then beats, then units. With the same lengths, an offset of 234000
    // gives 2 bars, leaving 42000, then 1 beat, leaving 18000, then 3 units.
    const int64_t bars = offset / samplesPerBar;
    const int64_t beats = (offset - bars * samplesPerBar) / samplesPerBeat;
    const int64_t units = (offset - beats * samplesPerBeat - bars * samplesPerBar) / samplesPerUnit;
    Timing t;
    t.bar = static_cast<int16_t>(startTiming.bar + bars);
    t.beat = static_cast<int8_t>(startTiming.beat + beats);
    t.unit = static_cast<int8_t>(startTiming.unit + units);
    // Carries what overflows: adding the start's beats and units can pass a full beat or bar, and
    // so can the separately rounded lengths.
    t.Normalize(*this);
    return t;
}

// A valid meter places the marker by its timing; otherwise its offset, read as signed, counts from
// the meter's start sample.
int32_t MeterState::GetMarkerSample(const MabFile::MarkerPoint& point) const {
    if (isValid != 0) {
        return GetSampleFromTiming(Timing::FromWord(point.GetTiming()));
    }
    return ClampedSample(static_cast<int64_t>(static_cast<int32_t>(point.GetSampleOffset())) + startSample_);
}

Timing MeterState::QuantizeTiming(int gridType, const Timing& t) const {
    if (!HasGrid()) {
        return startTiming;
    }
    const Timing p = t > startTiming ? t : startTiming;
    Timing q = p;
    // Bars are counted from the origin's bar while flooring, so the grid is anchored there and not
    // at bar 0. With originBar 3 and p in bar 6, FloorToGrid sees bar 3; if it floors that to 2,
    // the result is bar 5.
    q.bar = static_cast<int16_t>(p.bar - originBar);
    q.FloorToGrid(gridType);
    q.bar = static_cast<int16_t>(originBar + q.bar);
    return q;
}

// Goes through whole samples in both directions. Without a grid at 48000 Hz, half a beat becomes
// 12000 samples, which is 0.25 seconds. An unknown unit on either side gives 0.
float MeterState::ConvertTime(float value, int fromUnit, int toUnit) const {
    if (value == 0.0f) {
        return 0.0f;
    }
    if (sampleRate <= 0) {
        VONA_LOG_ERROR("Can't convert time in current meter. currentMeter_.sampleRate = %d", sampleRate);
        return 0.0f;
    }
    const bool grid = HasGrid();
    const float rate = static_cast<float>(sampleRate);
    float samples;
    switch (fromUnit) {
    case kTimeSeconds:
        samples = value * rate;
        break;
    case kTimeSamples:
        samples = value;
        break;
    case kTimeUnits:
        samples = grid ? value * static_cast<float>(samplesPerUnit) : value * rate / kDefaultUnitsPerSecond;
        break;
    case kTimeBeats:
        samples = grid ? value * static_cast<float>(samplesPerBeat) : value * rate / kDefaultBeatsPerSecond;
        break;
    case kTimeBars:
        // The factor 2 serves here as seconds per bar: 4 default beats at 2 beats per second last
        // 2 seconds.
        samples = grid ? value * static_cast<float>(samplesPerBar) : value * rate * kDefaultBeatsPerSecond;
        break;
    default:
        samples = 0.0f;
        break;
    }
    const float n = static_cast<float>(WholeSamples<int64_t>(samples));
    switch (toUnit) {
    case kTimeSeconds:
        return n / rate;
    case kTimeSamples:
        return n;
    case kTimeUnits:
        return divideOrZero(n, grid ? static_cast<float>(samplesPerUnit) : static_cast<float>(sampleRate / kDefaultUnitsPerSecond));
    case kTimeBeats:
        return divideOrZero(n, grid ? static_cast<float>(samplesPerBeat) : static_cast<float>(sampleRate / 2));
    case kTimeBars:
        return divideOrZero(n, grid ? static_cast<float>(samplesPerBar) : rate * kDefaultBeatsPerSecond);
    default:
        return 0.0f;
    }
}

}  // namespace TAVO::Sd::Magi
