// The meter in force at a position of a music section: its sample range and
// grid, and the conversions between timings, samples and time units.
#pragma once

#include "sound/engine/formats/MabFile.h"
#include "sound/engine/music/Timing.h"

#include <cstdint>

namespace TAVO::Sd::Magi {

// Units of ConvertTime.
enum TimeUnit { kTimeSeconds = 0, kTimeSamples = 1, kTimeUnits = 2, kTimeBeats = 3, kTimeBars = 4 };

// Where a meter begins as a timing: its bar, with its beat and unit only
// for a meter that starts inside a bar.
Timing MeterStartTiming(const MabFile::Meter& meter);

class MeterState {
public:
    int32_t startSample_ = 0;
    int32_t endSample_ = 0;
    Timing startTiming;
    Timing endTiming;
    int32_t originBar = 0;
    int32_t meterIndex = 0;
    uint8_t isValid = 0;
    uint8_t isOriginal = 0;
    float tempo = 0.0f;
    uint8_t unitsPerBar = 0;
    uint8_t unitsPerBeat = 0;
    int32_t samplesPerUnit = 0;
    int32_t samplesPerBeat = 0;
    int32_t samplesPerBar = 0;
    int32_t sampleRate = 0;

    // A meter whose grid and sample lengths can be divided by.
    bool HasGrid() const;

    void Clear() { *this = MeterState(); }
    void SetRange(int32_t startSample, int32_t endSample, int32_t rate);
    void Invalidate();
    // 0, or -1 (logged) with the meter invalidated: an index outside the
    // section, no original meter, or a tempo or grid that gives no lengths.
    int SetMeter(const MabFile::Section& section, int index, int32_t rate);

    int32_t GetSampleFromTiming(Timing t) const;
    Timing GetTimingFromSample(int32_t sample) const;
    int32_t GetMarkerSample(const MabFile::MarkerPoint& point) const;
    Timing QuantizeTiming(int gridType, const Timing& t) const;
    float ConvertTime(float value, int fromUnit, int toUnit) const;
};

}  // namespace TAVO::Sd::Magi
