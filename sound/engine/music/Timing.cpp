/*
 * Packs and unpacks musical positions, and steps, subtracts and rounds them on the grid.
 * Increment, Decrement and Subtract change the fields first and rely on Normalize to carry between
 * unit, beat and bar through a plain unit count. AdvanceByGrid wraps on its own instead, and the
 * two rounding methods need no meter. Examples below write bar:beat:unit with 4 units per beat and
 * 16 per bar.
 */
#include "sound/engine/music/Timing.h"

#include "sound/engine/music/MeterState.h"

namespace TAVO::Sd::Magi {
namespace {

// Rounds toward zero to a multiple of step.
int towardZero(int value, int step) {
    return value / step * step;
}

}  // namespace

Timing Timing::FromWord(uint32_t word) {
    Timing t;
    // The casts bring back the sign: 0x02010005 reads as 5:1:2, while a beat byte of 0xFF reads as
    // -1.
    t.bar = static_cast<int16_t>(word & 0xFFFF);
    t.beat = static_cast<int8_t>((word >> 16) & 0xFF);
    t.unit = static_cast<int8_t>((word >> 24) & 0xFF);
    return t;
}

uint32_t Timing::ToWord() const {
    // Each field goes through the unsigned type of its own width first; a beat of -1 would
    // otherwise sign-extend over the unit's bits.
    return static_cast<uint32_t>(static_cast<uint16_t>(bar)) | static_cast<uint32_t>(static_cast<uint8_t>(beat)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(unit)) << 24;
}

void Timing::Normalize(const MeterState& meter) {
    if (!meter.HasGrid()) {
        return;
    }
    const int perBar = meter.unitsPerBar;
    const int perBeat = meter.unitsPerBeat;
    // 1:3:4 counts 16 + 12 + 4 = 32 units and becomes 2:0:0. Division truncates toward zero, so a
    // negative total leaves negative fields: -1 unit stays 0:0:-1.
    const int total = bar * perBar + beat * perBeat + unit;
    const int bars = total / perBar;
    const int beats = (total - bars * perBar) / perBeat;
    bar = static_cast<int16_t>(bars);
    beat = static_cast<int8_t>(beats);
    unit = static_cast<int8_t>(total - bars * perBar - beats * perBeat);
}

void Timing::Increment(const MeterState& meter) {
    if (!meter.HasGrid()) {
        return;
    }
    unit = static_cast<int8_t>(unit + 1);
    Normalize(meter);
}

void Timing::Decrement(const MeterState& meter) {
    if (!meter.HasGrid()) {
        return;
    }
    unit = static_cast<int8_t>(unit - 1);
    Normalize(meter);
}

void Timing::Subtract(const Timing& other, const MeterState& meter) {
    if (!meter.HasGrid()) {
        return;
    }
    // Fields may go negative until Normalize runs: 2:0:0 less 0:1:0 is 2:-1:0, or 28 units, which
    // becomes 1:3:0.
    bar = static_cast<int16_t>(bar - other.bar);
    beat = static_cast<int8_t>(beat - other.beat);
    unit = static_cast<int8_t>(unit - other.unit);
    Normalize(meter);
}

void Timing::RoundUpToBar() {
    // A position already on a bar line stays there: 2:0:0 is kept, 2:0:1 becomes 3:0:0.
    if (beat > 0 || unit > 0) {
        bar = static_cast<int16_t>(bar + 1);
        beat = 0;
        unit = 0;
    }
}

void Timing::FloorToGrid(int gridType) {
    switch (gridType) {
    case kGridTwoUnits:
        unit = static_cast<int8_t>(towardZero(unit, 2));
        break;
    case kGridThreeUnits:
        unit = static_cast<int8_t>(towardZero(unit, 3));
        break;
    case kGridOneBeat:
        unit = 0;
        break;
    case kGridTwoBeats:
        beat = static_cast<int8_t>(towardZero(beat, 2));
        unit = 0;
        break;
    case kGridOneBar:
        beat = 0;
        unit = 0;
        break;
    case kGridTwoBars:
    case kGridFourBars:
    case kGridEightBars: {
        // Bar 7 goes back to 6, 4 or 0 for steps of 2, 4 and 8.
        const int step = gridType == kGridTwoBars ? 2 : (gridType == kGridFourBars ? 4 : 8);
        bar = static_cast<int16_t>(towardZero(bar, step));
        beat = 0;
        unit = 0;
        break;
    }
    default:
        break;
    }
}

void Timing::AdvanceByGrid(int gridType, const MeterState& meter) {
    if (!meter.HasGrid()) {
        return;
    }
    switch (gridType) {
    case kGridOneUnit:
        unit = static_cast<int8_t>(unit + 1);
        break;
    case kGridTwoUnits:
        unit = static_cast<int8_t>(unit + 2);
        break;
    case kGridThreeUnits:
        unit = static_cast<int8_t>(unit + 3);
        break;
    case kGridOneBeat:
        beat = static_cast<int8_t>(beat + 1);
        break;
    case kGridTwoBeats:
        beat = static_cast<int8_t>(beat + 2);
        break;
    case kGridOneBar:
        bar = static_cast<int16_t>(bar + 1);
        break;
    case kGridTwoBars:
        bar = static_cast<int16_t>(bar + 2);
        break;
    case kGridFourBars:
        bar = static_cast<int16_t>(bar + 4);
        break;
    case kGridEightBars:
        bar = static_cast<int16_t>(bar + 8);
        break;
    default:
        break;
    }
    // An overflowing unit or beat moves on to the next beat or bar; the
    // overflow itself is dropped, not carried.
    if (unit >= meter.unitsPerBeat) {
        // Two units on from 0:0:3 gives 0:1:0, not 0:1:1.
        beat = static_cast<int8_t>(beat + 1);
        unit = 0;
    }
    // Compared in units, so a bar that is not a whole number of beats wraps too: with 14 units per
    // bar, beat 3 unit 2 is already the next bar.
    if (beat * meter.unitsPerBeat + unit >= meter.unitsPerBar) {
        bar = static_cast<int16_t>(bar + 1);
        beat = 0;
        unit = 0;
    }
}

}  // namespace TAVO::Sd::Magi
