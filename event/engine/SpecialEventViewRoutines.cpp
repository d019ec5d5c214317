// View routines of the special events: the perspective table of the
// rotated ground, the horizon lines, the rotation and globe words, the
// roll marker, the effect slots, the globe screen and the palette wave.
#include <cmath>
#include <utility>

#include "core/map/Work20000.h"
#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/ViewAngle.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceRoutines.h"

using namespace specialevent;

namespace {

// The perspective table: per line offset (4 bytes a line, 224 lines) the
// two rows of the rotation matrix.
using namespace specialeventviewroutinesplaces;  // the places of this file, in core/map/
// Exclusive limit: 224 lines of 4 bytes, so the last line starts at 892.
constexpr uint32_t kLastLineOffset = 896;
constexpr uint32_t kLineBytes = 4;
constexpr uint32_t kViewAngleField = 0x0A;    // of the current object
constexpr uint32_t kViewDistanceField = 0x00;
constexpr uint32_t kViewStartLineField = 0x0C;
constexpr uint32_t kDefaultDivisorByte = 0x0180;
constexpr float kTrigScale = 4096.0f;
// 4096 over 16 leaves 256 per unit of distance: at full cosine, distance 100 over divisor 100
// gives a matrix value of 256.
constexpr int32_t kDistanceScale = 16;
constexpr double kPi = 3.14159265358979323846;


constexpr int32_t kRotationCentreX = 128;
constexpr int32_t kRotationCentreY = 224;

constexpr int32_t kCameraOffset = 0x80;
constexpr int32_t kHorizonBase = 39;

// Globe words.
constexpr int kGlobeWaveShift = 6;

// Roll marker words.
constexpr uint32_t kMarkerLimit = 0x390;
constexpr int32_t kMarkerXOffset = 12;
// Each call leaves the scatter bytes as: no request, flags 0xC0 (the word's
// high byte) and the pointer's low byte 2.
constexpr uint32_t kMarkerScatterWord = 0xC000;
constexpr uint8_t kMarkerScatterPointer = 2;
// Rows added below the marker's and the trail's rows for the window's two
// left corners, and the x of its two right corners.
constexpr uint32_t kMarkerTopLift = 8;
constexpr uint32_t kMarkerTrailLift = 9;
constexpr uint8_t kWindowRightEdge = 0xFF;

constexpr uint32_t kEffectStartPositions[2] = {0x7080, 0x60A0};

// The palette wave swaps its word pairs every eighth frame.
constexpr uint32_t kWaveFrameMask = 7;

}  // namespace

// Scales sine and cosine by the object's distance once, then divides both by each line's divisor,
// so a larger divisor gives smaller matrix values. perspectiveMode picks the first line and
// divisor, lineStepMode how the divisor changes; lines before the first keep their old rows.
void SpecialEventImpl::buildPerspectiveTable() {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const uint32_t angleWord = rd16(objectAddress(d, kViewAngleField));
    const float degrees = viewAngleDegrees(angleWord);
    const float radians = degrees * static_cast<float>(kPi / 180.0);
    const int32_t g = static_cast<int32_t>(std::sin(radians) * kTrigScale);
    const int32_t h = static_cast<int32_t>(std::cos(radians) * kTrigScale);
    const int32_t c = signed16(rd16(objectAddress(d, kViewDistanceField)));
    const int32_t m = c * g / kDistanceScale;
    const int32_t l = c * h / kDistanceScale;

    uint32_t offset = 0;
    // Negative means no divisor table; step mode 1 then reads the one byte at kDefaultDivisorByte
    // for each line.
    int32_t tableOffset = -1;
    switch (perspectiveMode) {
    case 1:
        // The field counts lines from 1: 1 gives offset 0, 3 gives 8. A 0 wraps to 0xFFFF, far
        // past the limit, and no line is written.
        offset = ((rd16(objectAddress(d, kViewStartLineField)) - 1) & 0xFFFF) * kLineBytes;
        wordSlot() = 1;
        break;
    case 3:
    case 4:
        // The event's routine gives the first divisor, the start line and
        // (for divisors from a table) the table's next byte.
        perspectiveStartLine = 0;
        tableOffset = eventRoutine(perspectiveMode == 3 ? 10 : 11, static_cast<int>(kLastLineOffset));
        offset = static_cast<uint32_t>(perspectiveStartLine) * kLineBytes;
        break;
    case 2: offset = raceLineStart(*this); break;
    default: break;
    }
    // Read after the switch, because the cases above may put the first divisor into the word slot.
    int32_t t = wordSlot();
    uint32_t tableAt = tableOffset >= 0 ? static_cast<uint32_t>(tableOffset) : 0;
    // The rows are (l/t, m/t) and (-m/t, l/t). With l = 25600, m = 0 and t = 50 the line gets 512,
    // 0, 0, 512.
    auto writeLine = [&](uint32_t at) {
        // A divisor of 0 would stop the program; the line gets zero rows.
        const int32_t lt = t != 0 ? l / t : 0;
        const int32_t mt = t != 0 ? m / t : 0;
        wr16(kMatrixRowsA + at, static_cast<uint32_t>(lt) & 0xFFFF);
        wr16(kMatrixRowsA + at + 2, static_cast<uint32_t>(mt) & 0xFFFF);
        wr16(kMatrixRowsB + at, static_cast<uint32_t>(-mt) & 0xFFFF);
        wr16(kMatrixRowsB + at + 2, static_cast<uint32_t>(lt) & 0xFFFF);
    };
    for (; offset < kLastLineOffset; offset += kLineBytes) {
        writeLine(offset);
        switch (lineStepMode) {
        case 0: ++t; break;
        case 1:
            // The line just written used the divisor before this one, so the table's first byte
            // serves the second line.
            t = static_cast<int32_t>(tableOffset >= 0 ? rd8(tableAt++) : rd8(kDefaultDivisorByte));
            break;
        case 2: t -= 2; break;
        case 3: t += 2; break;
        case 4:
            // Two lines share one divisor and the offset passes both. The test keeps a pair that
            // starts at 892 from writing behind the table.
            if (offset + kLineBytes < kLastLineOffset) writeLine(offset + kLineBytes);
            offset += kLineBytes;
            t += 2;
            break;
        default: ++t; break;
        }
    }
}

// Rebuilds the table when a view word differs from its copy. While either hold byte is set, event
// routine 45 runs instead and the comparison is skipped, so a change is looked for again once the
// hold ends.
void SpecialEventImpl::perspectiveStep() {
    if (rd8(kRotationHoldA) != 0 || rd8(kRotationHoldB) != 0) {
        eventRoutine(45, 0);
        return;
    }
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        const uint32_t v = rd16(kViewWords[i]);
        // Words before the first difference already equal their copies, so copying from there on
        // brings all four into step.
        if (!changed && v == rd16(kViewCopies[i])) continue;
        changed = true;
        wr16(kViewCopies[i], v);
    }
    if (changed) buildPerspectiveTable();
}

// Halves the horizon word between the two groups of places; an odd line goes to the lower one, so
// 77 gives 38 above and 39 below.
void SpecialEventImpl::setHorizonLines() {
    const uint32_t word = rd16(kHorizonWord);
    const uint32_t h = word >> 1;
    const uint32_t c = word & 1;
    for (uint32_t at : kAboveHorizon) wr8(at, h & 0xFF);
    for (uint32_t at : kBelowHorizon) wr8(at, (h + c) & 0xFF);
}

// Turns the scale into an offset along the view angle less a half turn, adds it to the view
// position for the centre, then takes the fixed rotation point off. The order matters: each pair
// of words is computed from the pair stored before it.
void SpecialEventImpl::balloonMatrixWords() {
    wr16(kBalloonScale, rd16(kBalloonScaleSource));
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const uint32_t angle = (rd16(kViewAngleWord) - static_cast<uint32_t>(kHalfTurn)) & 0x3FF;
    auto scaledSine = [&](uint32_t a) {
        // The word slot is both the argument and the result of sine(). The factors go to direct
        // page words 0xF0 and 0xF2, and the product comes back in 0xF4 (low) and 0xF6 (high).
        wordSlot() = static_cast<int32_t>(a);
        sine();
        wr16(objectAddress(d, 0xF0), static_cast<uint32_t>(wordSlot()) & 0xFFFF);
        wr16(objectAddress(d, 0xF2), rd16(kBalloonScale));
        multiplySigned();
        const uint32_t product = rd16(objectAddress(d, 0xF4)) | (rd16(objectAddress(d, 0xF6)) << 16);
        // The scale counts as having 8 fraction bits: a product of 0x00012300 gives 0x0123.
        return (product >> 8) & 0xFFFF;
    };
    wr16(kRotatedY, scaledSine(angle + kQuarterTurn));
    wr16(kRotatedX, scaledSine(angle));
    wr16(kCentreX, (rd16(kViewX) + rd16(kRotatedX)) & 0xFFFF);
    wr16(kCentreY, (rd16(kViewY) + rd16(kRotatedY)) & 0xFFFF);
    wr16(kCorrectedX, (rd16(kCentreX) - kRotationCentreX) & 0xFFFF);
    wr16(kCorrectedY, (rd16(kCentreY) - kRotationCentreY) & 0xFFFF);
}

// With hold A set, the camera follows the view position directly and the matrix registers are
// copied. Otherwise the centre comes from balloonMatrixWords, which must have run first for the
// centre to be current.
void SpecialEventImpl::cameraWords() {
    if (rd8(kRotationHoldA) != 0) {
        int32_t cx = static_cast<int32_t>(rd16(kViewX));
        adc16(cx, kCameraOffset);
        wr16(kCameraX, static_cast<uint32_t>(cx));
        int32_t cy = static_cast<int32_t>(rd16(kViewY));
        adc16(cy, kCameraOffset);
        wr16(kCameraY, static_cast<uint32_t>(cy));
        copyMatrixRegisters();
        return;
    }
    wr16(kMatrixCentreX, rd16(kCentreX));
    wr16(kMatrixCentreY, rd16(kCentreY));
    // Negates the angle as a word: 0x0100 becomes 0xFF00, and 0 stays 0.
    wr16(kMatrixAngle, (0x10000 - rd16(kViewAngleWord)) & 0xFFFF);
    wr16(kMatrixHeight, static_cast<uint32_t>(kHorizonBase - static_cast<int32_t>(rd16(kHorizonWord))) & 0xFFFF);
}

void SpecialEventImpl::globeWaveWords() {
    const uint32_t angle = rd16(kGlobeAngle);
    wordSlot() = static_cast<int32_t>(angle);
    sine();
    // The shift works on the unsigned word, so a negative sine does not keep its sign: 0xFFC0
    // gives 1023, and results stay within 0 to 1023.
    wr16(kGlobeWaveX, (static_cast<uint32_t>(wordSlot()) & 0xFFFF) >> kGlobeWaveShift);
    wordSlot() = static_cast<int32_t>((angle + kQuarterTurn) & 0xFFFF);
    sine();
    wr16(kGlobeWaveY, (static_cast<uint32_t>(wordSlot()) & 0xFFFF) >> kGlobeWaveShift);
}

// Multiplies the sine's magnitude unsigned and puts the sign back afterwards. A sine of -256 with
// scale 256 gives 65536, then 256, stored as 0xFF00.
void SpecialEventImpl::globeTiltWords() {
    const uint32_t frame = rd16(kFrameCounterWord);
    wr16(kGlobeTiltAngle, (frame * 2) & 0xFFFF);
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    auto scaled = [&](uint32_t angle) {
        wordSlot() = static_cast<int32_t>(angle & 0xFFFF);
        sine();
        const int32_t s = signed16(static_cast<uint32_t>(wordSlot()));
        const uint32_t magnitude = static_cast<uint32_t>(s < 0 ? -s : s);
        wr16(objectAddress(d, 0xF0), magnitude);
        wr16(objectAddress(d, 0xF2), rd16(kGlobeTiltScale));
        multiplyUnsigned();
        const uint32_t product = rd16(objectAddress(d, 0xF4)) | (rd16(objectAddress(d, 0xF6)) << 16);
        const uint32_t v = (product >> 8) & 0xFFFF;
        return s < 0 ? (0x10000 - v) & 0xFFFF : v;
    };
    // X advances 4 angle units a frame and Y 2, so X swings twice as fast. Y reads the tilt angle
    // stored above, which must be written first.
    wr16(kGlobeTiltX, scaled(frame * 4));
    wr16(kGlobeTiltY, scaled(rd16(kGlobeTiltAngle) + kQuarterTurn));
}

void SpecialEventImpl::startGlobeScreen() {
    endingState().requestFlags[4] = 1;
    endingState().sceneMode = 5;
    const struct {
        uint32_t at;
        uint32_t value;
    } mirrors[] = {{kColourMathLayers, 50}, {kFixedColour, 224}, {kMainScreen, 18}, {kSubScreen, 1}, {kBgMode, 4},
                   {kBg2Tilemap, 76}, {kBg12Tiles, 6}, {kBg3Tilemap, 96}, {kWindowMasks, 48}, {kWindowSub, 2},
                   {kWindow1Left, 0}, {kWindow2Left, 0}, {kScreenSettings, 0}};
    for (const auto& m : mirrors) wr8(m.at, m.value);
    setupLineEffects(0x6FB9);
    wr8(kLineEffectCopy, 1);
    // Takes the routine off the frame list, so the set-up runs once.
    frameRoutineResult = kRoutineRemove;
}

void SpecialEventImpl::rollMarker() {
    wr8(kScatterPointer, kMarkerScatterPointer);
    wr16(kScatterRequest, kMarkerScatterWord);
    // The window: the marker's two left corners one above the other, the
    // right ones at the screen's right edge (the last y a word).
    const uint32_t mx = rd16(kMarkerX);
    wr8(windowCornerX(0), mx & 0xFF);
    wr8(windowCornerX(1), mx & 0xFF);
    wr8(windowCornerY(0), ((rd16(kMarkerY) >> 2) + kMarkerTopLift) & 0xFF);
    wr8(windowCornerY(1), ((rd16(kMarkerTrail) >> 2) + kMarkerTrailLift) & 0xFF);
    wr8(windowCornerY(2), (rd16(kMarkerTailY) >> 2) & 0xFF);
    wr8(windowCornerX(2), kWindowRightEdge);
    wr8(windowCornerX(3), kWindowRightEdge);
    wr16(windowCornerY(3), rd16(kMarkerTail) >> 2);
    // While X is not 0 the marker goes 2 points left and one line down per call. X must start
    // even: an odd value would step from 1 to 0xFFFF and miss 0.
    if (mx != 0) {
        EndingState& ending = endingState();
        ending.requestFlags[5] = 1;
        // Goes negative near the left edge: an mx of 2 gives -10, which the cursor word holds as
        // 0xFFF6.
        ending.markerX = static_cast<int>(mx) - kMarkerXOffset;
        wr16(kCursorColumnWord, static_cast<uint32_t>(ending.markerX) & 0xFFFF);
        ending.markerY = static_cast<int>(rd16(kMarkerY) >> 2);
        wr16(kCursorRowWord, static_cast<uint32_t>(ending.markerY));
        wr16(kMarkerX, (mx - 2) & 0xFFFF);
        wr16(kMarkerY, (rd16(kMarkerY) + 4) & 0xFFFF);
        // Reads the y just raised, so the trail stays level with the marker until X reaches 0.
        wr16(kMarkerTrail, rd16(kMarkerY));
    } else {
        // With the marker at the edge, y creeps on by a quarter line a call and the trail by
        // three. The trail's test comes before its step, so it can end up to 2 past the limit.
        if (rd16(kMarkerY) < kMarkerLimit) wr16(kMarkerY, rd16(kMarkerY) + 1);
        if (rd16(kMarkerTrail) < kMarkerLimit) wr16(kMarkerTrail, rd16(kMarkerTrail) + 3);
    }
    // The tail grows by 1 a call in both phases and so sets how long the routine lives: from 0, it
    // leaves the object list on the 913th call.
    if (rd16(kMarkerTail) >= kMarkerLimit) {
        wr16(kFixedColour, static_cast<uint32_t>(directPage()) & 0xFFFF);
        objectRoutineResult = kRoutineRemove;
        return;
    }
    wr16(kMarkerTail, rd16(kMarkerTail) + 1);
    if (rd16(kMarkerTailY) < kMarkerLimit) wr16(kMarkerTailY, rd16(kMarkerTailY) + 3);
    wr8(kMarkerScrollByte, (rd8(kMarkerScrollByte) - 1) & 0xFF);
}

// Slot 0 goes first and loads the countdown that slot 1's pick then tests, so slot 1 starts hidden
// unless slot 0 drew a time of 0. Both positions are set either way.
void SpecialEventImpl::startEffects() {
    for (int s = 0; s < 2; ++s) {
        pickEffect(s);
        wr16(kEffectPositions + 2u * static_cast<uint32_t>(s), kEffectStartPositions[s]);
    }
}

void SpecialEventImpl::pickEffect(int slot) {
    const uint32_t s = static_cast<uint32_t>(slot & 1);
    // As the engine does: the hide test reads the first slot's countdown.
    if (rd16(kEffectCountdowns) != 0) {
        endingState().effectHide[s] = 1;
        return;
    }
    random();
    EndingState& ending = endingState();
    // The low two bits of the random word give a kind from 0 to 3, which also indexes the table of
    // times: kind 3 reads the word at byte 6.
    ending.effectKind[s] = wordSlot() & 3;
    ending.effectShow[s] = 1;
    wr16(kEffectCountdowns + 2 * s, rd16(kEffectTimes + 2u * static_cast<uint32_t>(ending.effectKind[s])));
}

// Counts each running slot down and picks anew when it runs out. A slot at 0 is idle and skipped,
// so a slot 1 that was hidden at 0 is not picked again from here.
void SpecialEventImpl::effectTimers() {
    for (int s = 0; s < 2; ++s) {
        const uint32_t at = kEffectCountdowns + 2u * static_cast<uint32_t>(s);
        const uint32_t left = rd16(at);
        if (left == 0) continue;
        // The 0 must be stored before the pick: pickEffect tests the first countdown, and a 1 left
        // there would hide slot 0 instead of restarting it.
        wr16(at, left - 1);
        if (left == 1) pickEffect(s);
    }
}

// Exchanges the two words of each pair when the frame counter is a multiple of 8. If no word is in
// two pairs, the next exchange restores the colours, a cycle of 16 frames.
void SpecialEventImpl::paletteWave() {
    if ((rd16(kFrameCounterWord) & kWaveFrameMask) != 0) return;
    for (const auto& pair : kWavePairs) {
        const uint32_t a = rd16(pair[0]);
        wr16(pair[0], rd16(pair[1]));
        wr16(pair[1], a);
    }
}
