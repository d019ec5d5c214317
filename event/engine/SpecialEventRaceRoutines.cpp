// The race's engine routines: the view and steering words of object 0x0A00,
// the delayed pad words, the second camera block, the horizon lines, the
// result tally and the end wait; the track set-up and the perspective start
// line of the race.
#include <initializer_list>

#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "shell/DesignResolution.h"

using namespace specialevent;
using namespace raceaddr;

namespace {

// The view the race settles to before the start.
constexpr uint32_t kRrSettledZoom = 0x00A0;
constexpr uint32_t kRrSettledHorizon = 0x0038;
constexpr uint32_t kRrSettledOffset = 0x0090;

// The start signal: the line-scatter request, its sound and the countdown.
constexpr uint32_t kRrScatterRequest = 0x2E350;
constexpr uint32_t kRrScatterLong = 2;
constexpr uint32_t kRrScatterShort = 1;  // the variant's request
constexpr uint8_t kRrEffectCommand = 0x18;
constexpr uint8_t kRrStartEffect = 0xBA;
constexpr uint8_t kRrEffectPan = 0x80;
constexpr uint32_t kRrCountdownWord = 0x2E399;
constexpr uint32_t kRrCountdownFrames = 32;
constexpr uint32_t kRrStartSignalByte = 0x10062;

// Transfer channel 0's table address: the two course shapes.
constexpr uint32_t kRrChannelTable = 0x2302;
constexpr uint32_t kRrShapeFlagWord = 0x2E351;
constexpr uint32_t kRrShapeA = 0x1D64;
constexpr uint32_t kRrShapeB = 0x1D6B;

// Horizontal screen words: the half width on a wide and a narrow display.
constexpr uint32_t kRrRightBase = 127;
constexpr uint32_t kRrRightWide = 64;
constexpr uint32_t kRrRightNarrow = 22;
constexpr uint32_t kRrScreenLines = 224;

// The view words the second perspective step watches and their copies.
constexpr uint32_t kRrViewWords[5] = {kZoom, kHeading, kHorizon, kDepthBase, kStepMode};
constexpr uint32_t kRrViewCopies[5] = {0x2EA30, 0x2EA32, 0x2EA34, 0x2EA36, 0x2EA38};
constexpr uint32_t kRrCacheBytes = 255;

// Steering: shoulder bits of the input word, the counter cap and the two
// bank-2 tables of pad masks by heading.
constexpr int kRrShoulderLeft = 0x10;
constexpr int kRrShoulderRight = 0x20;
constexpr uint32_t kRrSteerCap = 12;
constexpr uint32_t kRrMaskTableRight = 0x22319;
constexpr uint32_t kRrMaskTableLeft = 0x22329;
constexpr uint32_t kRrZoomInLimit = 0x7F;
constexpr uint32_t kRrZoomOutLimit = 0x60;

// Rotation words: the camera height base.
constexpr uint32_t kRrHeightBase = 23;

// The tally takes the largest of these the score still holds.
constexpr uint32_t kRrTallySteps[4] = {2000, 200, 20, 2};

// The horizon's words: the course half and the base added with carries.
constexpr uint32_t kRrCourseHalfWord = 0x2E09D;
constexpr uint32_t kRrHorizonBase = 0x88;
constexpr uint32_t kRrScratchWord = 0x2E0F0;

// Line-effect table bytes at and below the horizon.
constexpr uint32_t kRrAtHorizon[3] = {0x2251F, 0x2252B, 0x225A6};
constexpr uint32_t kRrBelowHorizon[3] = {0x22522, 0x2252E, 0x225A9};
constexpr int kRrHorizonFlag = 4;

// The end wait: the list position it restarts object 0x0A00 at.
constexpr uint32_t kRrEndListPosition = 0x21A6;

// Track set-up of the second race: marker table bytes.
constexpr uint32_t kRrSecondRaceBytes[4][2] = {{0x233A0, 208}, {0x233A4, 232}, {0x23395, 6}, {0x233AE, 1}};
constexpr uint32_t kRrFirstBoostTimer = 128;
constexpr uint32_t kRrFirstBoosts = 3;

// Perspective start line of the race (fields of the current object).
constexpr uint32_t kRrStartLineField = 0x0C;
constexpr uint32_t kRrDivisorField = 0x10;
constexpr uint32_t kRrStepModeField = 0x16;
constexpr int kRrDoubledLines = 4;

uint32_t rrStepToward(uint32_t value, uint32_t target) {
    if (value < target) return (value + 1) & 0xFFFF;
    if (value > target) return (value - 1) & 0xFFFF;
    return value;
}

}  // namespace

void SpecialEventImpl::raceScatterAndLines() {
    objectRoutine(0x37D4);
    wr16(kRrChannelTable, (rd16(kRrShapeFlagWord) & 1) != 0 ? kRrShapeA : kRrShapeB);
}

void SpecialEventImpl::raceSettleView() {
    if ((rd16(kFrameCounterWord) & 2) != 0) return;
    wr16(kZoom, rrStepToward(rd16(kZoom), kRrSettledZoom));
    wr16(kHorizon, rrStepToward(rd16(kHorizon), kRrSettledHorizon));
    wr16(kLineOffset, rrStepToward(rd16(kLineOffset), kRrSettledOffset));
}

void SpecialEventImpl::raceAwaitInput() {
    if (rd16(kPadNow) == 0 || rd8(kRrScatterRequest) != 0) return;
    wr8(kRrScatterRequest, routineVariant != 0 ? kRrScatterShort : kRrScatterLong);
    if (rd8(kSoundBusyByte) == 0) {
        wr8(kSoundPortBytes, kRrEffectCommand);
        wr8(kSoundPortBytes + 1, kRrStartEffect);
        wr8(kSoundPortBytes + 2, kRrEffectPan);
        sendSoundDirect();
    }
    wr16(kRrCountdownWord, kRrCountdownFrames);
    wr8(kRrStartSignalByte, 0);
    wordSlot() = static_cast<int32_t>(kIdCountdownEnd);
    objectRoutineResult = kRoutineReplace;
}

void SpecialEventImpl::raceAngleWords() {
    const uint32_t angle = (rd16(kCourseAngle) + rd16(kTurnRate)) & 0x3FF;
    wr16(kCourseAngle, angle);
    const uint32_t x = (angle + rd16(kCamSine)) & 0xFFFF;
    wr16(kCamX, x);
    wr16(kCamRight, (x + kRrRightBase + (isWideScreen != 0 ? kRrRightWide : kRrRightNarrow)) & 0xFFFF);
    const uint32_t y = (rd16(kSecondHeading) + rd16(kCamCosine)) & 0xFFFF;
    wr16(kCamY, y);
    wr16(kCamBottom, (y + kRrScreenLines) & 0xFFFF);
}

void SpecialEventImpl::raceDelayInput() {
    const uint32_t first = rd16(kPadNow);
    wr16(kPadNow, rd16(kPadNext));
    wr16(kPadNext, rd16(kPadDelayed));
    wr16(kPadDelayed, first);
}

void SpecialEventImpl::raceViewStep2() {
    int first = -1;
    for (int i = 0; i < 5; ++i) {
        if (rd16(kRrViewWords[i]) != rd16(kRrViewCopies[i])) {
            first = i;
            break;
        }
    }
    if (first < 0) return;
    for (int i = first; i < 5; ++i) wr16(kRrViewCopies[i], rd16(kRrViewWords[i]));
    if (first == 0) {
        // The zoom moved: the line cache is cleared by an overlapping upward copy.
        wr16(kLineCache, 0);
        for (uint32_t k = 0; k < kRrCacheBytes; ++k) wr8(kLineCache + 1 + k, rd8(kLineCache + k));
    }
    const int32_t savedD = directPage();
    directPage() = static_cast<int32_t>(kFirstListObject);
    buildPerspectiveTable();
    directPage() = savedD;
}

void SpecialEventImpl::raceSteer() {
    if (rd16(kRaceStarted) != 0) {
        const struct {
            uint32_t counter;
            int shoulder;
        } counters[2] = {{kSteerLeft, kRrShoulderLeft}, {kSteerRight, kRrShoulderRight}};
        for (const auto& c : counters) {
            const uint32_t v = rd16(c.counter);
            if (raceDemo != 0 && (inputWord & c.shoulder) != 0) {
                if (v < kRrSteerCap) wr16(c.counter, v + 1);
            } else if (signedWord(v) > 0) {
                wr16(c.counter, v - 1);
            }
        }
        const uint32_t left = rd16(kSteerLeft) >> 2;
        const uint32_t right = rd16(kSteerRight) >> 2;
        wr16(kSteerShownLeft, left);
        wr16(kSteerShownRight, right);
        wr16(kHeading, (rd16(kHeading) + left - right) & 0xFFFF);
    }
    const uint32_t i = ((rd16(kHeading) + 64) & 0xFFFF) >> 6 & 0x0E;
    wr16(kSteerMaskRight, rd16(kRrMaskTableRight + i));
    wr16(kSteerMaskLeft, rd16(kRrMaskTableLeft + i));
    if (raceDemo != 0 || (rd16(kFrameCounterWord) & 1) == 0) return;
    const uint32_t zoom = rd16(kZoom);
    int delta = 0;
    if ((inputWord & kRrShoulderLeft) != 0) {
        if (zoom < kRrZoomInLimit) delta = 1;
    } else if ((inputWord & kRrShoulderRight) != 0) {
        if (zoom >= kRrZoomOutLimit) delta = -1;
    }
    if (delta == 0) return;
    for (uint32_t word : {kLineOffset, kZoom, kHorizon}) {
        wr16(word, (rd16(word) + static_cast<uint32_t>(delta)) & 0xFFFF);
    }
}

void SpecialEventImpl::raceRotationWords() {
    const int32_t savedD = directPage();
    directPage() = static_cast<int32_t>(kFirstListObject);
    const uint32_t d = kFirstListObject;
    auto scaled = [&](uint32_t angle) {
        wordSlot() = static_cast<int32_t>(angle & 0xFFFF);
        sine();
        wr16(objectAddress(d, 0xF0), static_cast<uint32_t>(wordSlot()) & 0xFFFF);
        wr16(objectAddress(d, 0xF2), rd16(kLineOffset));
        multiplySigned();
        const uint32_t product = rd16(objectAddress(d, 0xF4)) | (rd16(objectAddress(d, 0xF6)) << 16);
        return (product >> 8) & 0xFFFF;
    };
    const uint32_t heading = rd16(kHeading);
    wr16(kCamCosine, scaled(heading + static_cast<uint32_t>(kQuarterTurn)));
    wr16(kCamSine, scaled(heading));
    directPage() = savedD;
    const uint32_t height = (kRrHeightBase - rd16(kHorizon)) & 0xFFFF;
    wr16(kCamHeight, height);
    wr16(kCamHeightLess2, (height - 2) & 0xFFFF);
    const uint32_t angle = (0x10000 - heading) & 0xFFFF;
    wr16(kCamAngle, angle);
    wr16(kCamThreeEighths, angle >> 1);
    wr16(kCamQuarter, angle >> 2);
}

void SpecialEventImpl::raceTally() {
    if ((rd16(kFrameCounterWord) & 3) != 0) return;
    const uint32_t score = rd16(kLeadScore);
    for (uint32_t step : kRrTallySteps) {
        if (score >= step) {
            wr16(kLeadScore, score - step);
            return;
        }
    }
    objectRoutineResult = kRoutineRemove;
}

void SpecialEventImpl::raceLayerWords() {
    layerOffsets[0][1] = static_cast<int>(rd16(kCamQuarter));
    wr16(kCamCopyAngle, rd16(kCamAngle));
    wr16(kCamCopyX, rd16(kCamX));
    wr16(kCamCopyHeight, rd16(kCamHeight));
    wr16(kCamCopyY, rd16(kCamY));
}

void SpecialEventImpl::raceHorizonWords() {
    // Console additions that each take the carry the step before left.
    const uint32_t course = rd16(kCourseAngle);
    const uint32_t a = (course >> 1) + (rd16(kRrCourseHalfWord) >> 2) + (course & 1);
    const uint32_t carry = a >> 16;
    const uint32_t b = ((a & 0xFFFF) + kRrHorizonBase + carry) & 0xFFFF;
    const uint32_t v = ((0x10000 - b) + rd16(kCamBase)) & 0xFFFF;
    wr16(kCamAngle, v);
    wr16(kCamQuarter, v >> 2);
    wr16(kCamThreeEighths, ((v >> 3) + (v >> 2) + ((v >> 2) & 1)) & 0xFFFF);
    wr16(kRrScratchWord, v >> 2);
}

void SpecialEventImpl::raceHorizonLines() {
    const uint32_t word = rd16(kHorizon);
    const uint32_t h = word >> 1;
    const uint32_t c = word & 1;
    for (uint32_t at : kRrAtHorizon) wr8(at, h & 0xFF);
    for (uint32_t at : kRrBelowHorizon) wr8(at, (h + c) & 0xFF);
    routineFlags |= kRrHorizonFlag;
}

void SpecialEventImpl::raceEndWait() {
    if (rd8(kSoundBusyByte) != 0) return;
    wr8(kFrameCounterWord, 0);
    wr16(objectAddress(kFirstListObject, kObjectPosition), kRrEndListPosition);
    wordSlot() = static_cast<int32_t>(kIdSettleView);
    objectRoutineResult = kRoutineReplace;
}

void SpecialEventImpl::raceTrackSetup() {
    if (rd8(kRaceStarted) != 0) {
        for (const auto& b : kRrSecondRaceBytes) wr8(b[0], b[1]);
        wideMarkers = 1;
        return;
    }
    wr16(kBoostTimer, kRrFirstBoostTimer);
    wr16(kBoostsLeft, kRrFirstBoosts);
}

uint32_t SpecialEventImpl::raceLineStart() {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    if (rd16(objectAddress(d, kRrStartLineField)) == 0) wr16(objectAddress(d, kRrStartLineField), 1);
    const uint32_t offset = (rd16(objectAddress(d, kRrStartLineField)) * 4) & 0xFFFF;
    wordSlot() = static_cast<int32_t>(rd16(objectAddress(d, kRrDivisorField)));
    lineStepMode = rd16(objectAddress(d, kRrStepModeField)) != 0 ? kRrDoubledLines : 0;
    return offset;
}
