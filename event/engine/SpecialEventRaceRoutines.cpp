// The race's engine routines: the view and steering words of object 0x0A00,
// the delayed pad words, the second camera block, the horizon lines, the
// result tally and the end wait; the race's set-up with its track and the
// perspective start line of the race.
#include <initializer_list>

#include "core/map/Work10000.h"
#include "core/map/Work22000.h"
#include "core/map/Work23000.h"
#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventListStarts.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventRaceRoutines.h"
#include "event/engine/SpecialEventRaceSounds.h"
#include "event/engine/SpecialEventRaceState.h"
#include "event/engine/SpecialEventTypes.h"
#include "shell/DesignResolution.h"

using namespace specialevent;
using namespace raceaddr;

namespace {

// The view the race settles to before the start.
constexpr uint32_t kRrSettledZoom = 0x00A0;
constexpr uint32_t kRrSettledHorizon = 0x0038;
constexpr uint32_t kRrSettledOffset = 0x0090;

// The start signal: the line-scatter request, its sound and the countdown.
constexpr uint32_t kRrScatterLong = 2;
constexpr uint32_t kRrScatterShort = 1;  // the variant's request
constexpr uint8_t kRrEffectCommand = 0x18;
constexpr uint8_t kRrStartEffect = 0xBA;
constexpr uint8_t kRrEffectPan = 0x80;
using namespace specialeventraceroutinesplaces;  // the places of this file, in core/map/
constexpr uint32_t kRrCountdownFrames = 32;

// Transfer channel 0's table address: the two course shapes.
constexpr uint32_t kRrChannelTable = kTransferChannels + kChannelTableField;
constexpr uint32_t kRrShapeA = 0x1D64;
constexpr uint32_t kRrShapeB = 0x1D6B;

// Horizontal screen words: the half width on a wide and a narrow display.
constexpr uint32_t kRrRightBase = 127;
constexpr uint32_t kRrRightWide = 64;
constexpr uint32_t kRrRightNarrow = 22;
constexpr uint32_t kRrScreenLines = 224;

// The view words the second perspective step watches and their copies.
constexpr uint32_t kRrViewWords[5] = {kZoom, kHeading, kHorizon, kDepthBase, kStepMode};

// Steering: shoulder bits of the input word, the counter cap and the two
// bank-2 tables of pad masks by heading.
constexpr int kRrShoulderLeft = 0x10;
constexpr int kRrShoulderRight = 0x20;
constexpr uint32_t kRrSteerCap = 12;
constexpr uint32_t kRrZoomInLimit = 0x7F;
constexpr uint32_t kRrZoomOutLimit = 0x60;

// Rotation words: the camera height base.
constexpr uint32_t kRrHeightBase = 23;

// The tally takes the largest of these the score still holds.
constexpr uint32_t kRrTallySteps[4] = {2000, 200, 20, 2};

// The horizon's words: the course half and the base added with carries.
constexpr uint32_t kRrHorizonBase = 0x88;

// Line-effect table bytes at and below the horizon.
constexpr int kRrHorizonFlag = 4;

// The end wait: the list position it restarts object 0x0A00 at.
constexpr uint32_t kRrEndListPosition = 0x21A6;

// Track set-up of the second race: marker table bytes.
constexpr uint32_t kRrSecondRaceBytes[4][2] = {
    {kRrMarkerByteA0, 208}, {kRrMarkerByteA4, 232}, {kRrMarkerByte95, 6}, {kRrMarkerByteAE, 1}};
constexpr uint32_t kRrFirstBoostTimer = 128;
constexpr uint32_t kRrFirstBoosts = 3;

// The set-up: the lists of the race and of the title demo's race (event
// word bit 6), the line effects and the music.
constexpr ListStarts kRrLists{0x1F14, 0x200A};
constexpr ListStarts kRrDemoLists{0x20C3, 0x215E};
constexpr uint32_t kRrDemoBit = 0x40;
constexpr uint32_t kRrLineEffects = 0x1D45;
constexpr uint32_t kRrFadeWord = 0x0808;  // fade step and timer: eight frames a step
// Line effects on channels 0-5; the race proper (not the title demo's)
// then leaves channel 0 off.
constexpr uint8_t kRrAllLineEffects = 0x3F;
constexpr uint8_t kRrRunningLineEffects = 0x3E;
// The title demo's start signal: the scatter pointer bank-2 0xC000 and the
// window over the view.
constexpr uint32_t kRrDemoScatterPointer = 0xC000;
constexpr uint32_t kRrDemoScatterBank = 2;
constexpr uint8_t kRrDemoWindow[6] = {0x22, 0x22, 0x22, 0x00, 0xFF, 0x00};
constexpr uint32_t kRrDemoWindowLayers = 0x0417;
// Display mirrors of the race: the layers before and after the lists' first
// turn.
constexpr uint8_t kRrStartBgMode = 1;
constexpr uint8_t kRrColourMathLayers = 0x42;
struct RrMirror {
    uint32_t at;
    uint32_t value;
    bool word;
};
constexpr RrMirror kRrScreenMirrors[] = {
    {kBg3TileBank, 2, false},      {kBg3TileBase, 0x960E, true}, {kBg1Tilemap, 0x6460, true},
    {kBg3Tilemap, 0x68, false},    {kBg12Tiles, 0x77, false},    {kBg34Tiles, 0x77, false},
    {kColourMathSelect, 2, false}, {kMainScreen, 0x0417, true}};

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

void raceScatterAndLines(SpecialEventImpl& e) {
    e.objectRoutine(0x37D4);
    e.wr16(kRrChannelTable, (e.rd16(kScatterFlags) & 1) != 0 ? kRrShapeA : kRrShapeB);
}

void raceSettleView(SpecialEventImpl& e) {
    if ((e.rd16(kFrameCounterWord) & 2) != 0) return;
    e.wr16(kZoom, rrStepToward(e.rd16(kZoom), kRrSettledZoom));
    e.wr16(kHorizon, rrStepToward(e.rd16(kHorizon), kRrSettledHorizon));
    e.wr16(kLineOffset, rrStepToward(e.rd16(kLineOffset), kRrSettledOffset));
}

void raceAwaitInput(SpecialEventImpl& e) {
    if (e.rd16(kPadNow) == 0 || e.rd8(kScatterRequest) != 0) return;
    e.wr8(kScatterRequest, e.routineVariant != 0 ? kRrScatterShort : kRrScatterLong);
    if (e.rd8(kSoundBusyByte) == 0) {
        e.wr8(kSoundPortBytes, kRrEffectCommand);
        e.wr8(kSoundPortBytes + 1, kRrStartEffect);
        e.wr8(kSoundPortBytes + 2, kRrEffectPan);
        e.sendSoundDirect();
    }
    e.wr16(kRrCountdownWord, kRrCountdownFrames);
    e.wr8(kRrStartSignalByte, 0);
    e.wordSlot() = static_cast<int32_t>(kIdCountdownEnd);
    e.objectRoutineResult = kRoutineReplace;
}

void raceAngleWords(SpecialEventImpl& e) {
    const uint32_t angle = (e.rd16(kCourseAngle) + e.rd16(kTurnRate)) & 0x3FF;
    e.wr16(kCourseAngle, angle);
    const uint32_t x = (angle + e.rd16(kCamSine)) & 0xFFFF;
    e.wr16(kCamX, x);
    e.wr16(kCamRight, (x + kRrRightBase + (isWideScreen != 0 ? kRrRightWide : kRrRightNarrow)) & 0xFFFF);
    const uint32_t y = (e.rd16(kSecondHeading) + e.rd16(kCamCosine)) & 0xFFFF;
    e.wr16(kCamY, y);
    e.wr16(kCamBottom, (y + kRrScreenLines) & 0xFFFF);
}

void raceDelayInput(SpecialEventImpl& e) {
    const uint32_t first = e.rd16(kPadNow);
    e.wr16(kPadNow, e.rd16(kPadNext));
    e.wr16(kPadNext, e.rd16(kPadDelayed));
    e.wr16(kPadDelayed, first);
}

void raceViewStep2(SpecialEventImpl& e) {
    int first = -1;
    for (int i = 0; i < 5; ++i) {
        if (e.rd16(kRrViewWords[i]) != e.rd16(kRrViewCopies[i])) {
            first = i;
            break;
        }
    }
    if (first < 0) return;
    for (int i = first; i < 5; ++i) e.wr16(kRrViewCopies[i], e.rd16(kRrViewWords[i]));
    if (first == 0) {
        // The zoom moved: every divisor in the line cache was found for the
        // old zoom, so the whole cache is cleared, up to the last line index
        // the divisor looks up. A view drawn back reaches the upper lines
        // too, where an old divisor would draw a boat at the old zoom's
        // depth.
        e.image->fill(kLineCache, 0, kLineCacheBytes);
    }
    const int32_t savedD = e.directPage();
    e.directPage() = static_cast<int32_t>(kFirstListObject);
    e.buildPerspectiveTable();
    e.directPage() = savedD;
}

void raceSteer(SpecialEventImpl& e, RaceState& race) {
    if (e.rd16(kSecondRaceMark) != 0) {
        const struct {
            uint32_t counter;
            int shoulder;
        } counters[2] = {{kSteerLeft, kRrShoulderLeft}, {kSteerRight, kRrShoulderRight}};
        for (const auto& c : counters) {
            const uint32_t v = e.rd16(c.counter);
            if (race.raceDemo != 0 && (e.inputWord & c.shoulder) != 0) {
                if (v < kRrSteerCap) e.wr16(c.counter, v + 1);
            } else if (signed16(v) > 0) {
                e.wr16(c.counter, v - 1);
            }
        }
        const uint32_t left = e.rd16(kSteerLeft) >> 2;
        const uint32_t right = e.rd16(kSteerRight) >> 2;
        e.wr16(kSteerShownLeft, left);
        e.wr16(kSteerShownRight, right);
        e.wr16(kHeading, (e.rd16(kHeading) + left - right) & 0xFFFF);
    }
    const uint32_t i = ((e.rd16(kHeading) + 64) & 0xFFFF) >> 6 & 0x0E;
    e.wr16(kSteerMaskRight, e.rd16(kRrMaskTableRight + i));
    e.wr16(kSteerMaskLeft, e.rd16(kRrMaskTableLeft + i));
    if (race.raceDemo != 0 || (e.rd16(kFrameCounterWord) & 1) == 0) return;
    const uint32_t zoom = e.rd16(kZoom);
    int delta = 0;
    if ((e.inputWord & kRrShoulderLeft) != 0) {
        if (zoom < kRrZoomInLimit) delta = 1;
    } else if ((e.inputWord & kRrShoulderRight) != 0) {
        if (zoom >= kRrZoomOutLimit) delta = -1;
    }
    if (delta == 0) return;
    for (uint32_t word : {kLineOffset, kZoom, kHorizon}) {
        e.wr16(word, (e.rd16(word) + static_cast<uint32_t>(delta)) & 0xFFFF);
    }
}

void raceRotationWords(SpecialEventImpl& e) {
    const int32_t savedD = e.directPage();
    e.directPage() = static_cast<int32_t>(kFirstListObject);
    const uint32_t d = kFirstListObject;
    auto scaled = [&](uint32_t angle) {
        e.wordSlot() = static_cast<int32_t>(angle & 0xFFFF);
        e.sine();
        e.wr16(objectAddress(d, 0xF0), static_cast<uint32_t>(e.wordSlot()) & 0xFFFF);
        e.wr16(objectAddress(d, 0xF2), e.rd16(kLineOffset));
        e.multiplySigned();
        const uint32_t product = e.rd16(objectAddress(d, 0xF4)) | (e.rd16(objectAddress(d, 0xF6)) << 16);
        return (product >> 8) & 0xFFFF;
    };
    const uint32_t heading = e.rd16(kHeading);
    e.wr16(kCamCosine, scaled(heading + static_cast<uint32_t>(kQuarterTurn)));
    e.wr16(kCamSine, scaled(heading));
    e.directPage() = savedD;
    const uint32_t height = (kRrHeightBase - e.rd16(kHorizon)) & 0xFFFF;
    e.wr16(kCamHeight, height);
    e.wr16(kCamHeightLess2, (height - 2) & 0xFFFF);
    const uint32_t angle = (0x10000 - heading) & 0xFFFF;
    e.wr16(kCamAngle, angle);
    e.wr16(kCamThreeEighths, angle >> 1);
    e.wr16(kCamQuarter, angle >> 2);
}

void raceTally(SpecialEventImpl& e) {
    if ((e.rd16(kFrameCounterWord) & 3) != 0) return;
    const uint32_t score = e.rd16(kLeadScore);
    for (uint32_t step : kRrTallySteps) {
        if (score >= step) {
            e.wr16(kLeadScore, score - step);
            return;
        }
    }
    e.objectRoutineResult = kRoutineRemove;
}

void raceLayerWords(SpecialEventImpl& e) {
    e.layerOffsets[0][1] = static_cast<int>(e.rd16(kCamQuarter));
    e.wr16(kCamCopyAngle, e.rd16(kCamAngle));
    e.wr16(kCamCopyX, e.rd16(kCamX));
    e.wr16(kCamCopyHeight, e.rd16(kCamHeight));
    e.wr16(kCamCopyY, e.rd16(kCamY));
}

void raceHorizonWords(SpecialEventImpl& e) {
    // Console additions that each take the carry the step before left.
    const uint32_t course = e.rd16(kCourseAngle);
    const uint32_t a = (course >> 1) + (e.rd16(kRrCourseHalfWord) >> 2) + (course & 1);
    const uint32_t carry = a >> 16;
    const uint32_t b = ((a & 0xFFFF) + kRrHorizonBase + carry) & 0xFFFF;
    const uint32_t v = ((0x10000 - b) + e.rd16(kCamBase)) & 0xFFFF;
    e.wr16(kCamAngle, v);
    e.wr16(kCamQuarter, v >> 2);
    e.wr16(kCamThreeEighths, ((v >> 3) + (v >> 2) + ((v >> 2) & 1)) & 0xFFFF);
    e.wr16(kRrScratchWord, v >> 2);
}

void raceHorizonLines(SpecialEventImpl& e) {
    const uint32_t word = e.rd16(kHorizon);
    const uint32_t h = word >> 1;
    const uint32_t c = word & 1;
    for (uint32_t at : kRrAtHorizon) e.wr8(at, h & 0xFF);
    for (uint32_t at : kRrBelowHorizon) e.wr8(at, (h + c) & 0xFF);
    e.routineFlags |= kRrHorizonFlag;
}

void raceEndWait(SpecialEventImpl& e) {
    if (e.rd8(kSoundBusyByte) != 0) return;
    e.wr8(kFrameCounterWord, 0);
    e.wr16(objectAddress(kFirstListObject, kObjectPosition), kRrEndListPosition);
    e.wordSlot() = static_cast<int32_t>(kIdSettleView);
    e.objectRoutineResult = kRoutineReplace;
}

void setupRace(SpecialEventImpl& e, RaceState& race) {
    race.paintStripRequest = race.restoreStripRequest = 0;
    e.wr8(kBgMode, kRrStartBgMode);
    race.playerLaneLimit = RaceState::kPlayerLaneStart;
    race.rivalLaneLimit = RaceState::kRivalLaneStart;
    e.resetFrameCounters();
    if (e.eventType == kSecondRaceType) e.wr8(kSecondRaceMark, e.rd8(kSecondRaceMark) + 1);
    if ((e.rd8(kEventWord) & kKeepSoundBit) == 0) {
        e.wordSlot() = static_cast<int32_t>(racesound::kRaceMusic);
        e.playMusic();
    }
    e.image->fill(kPerspectiveArea, 0, kPerspectiveAreaBytes);
    e.image->fill(kRaceWorkArea, 0, kRaceWorkAreaBytes);
    e.wr16(kSurfaceObjectWord, kFirstListObject);
    e.setupLineEffects(kRrLineEffects);
    e.wr8(kColourMathLayers, kRrColourMathLayers);
    e.wr8(kLineEffectCopy, kRrAllLineEffects);
    raceTrackSetup(e, race);
    if ((e.rd16(kEventWord) & kRrDemoBit) == 0) {
        setListStarts(e, kRrLists);
        e.wr16(kFadeStepByte, kRrFadeWord);
        e.wr8(kLineEffectCopy, kRrRunningLineEffects);
        e.wr16(kScore, 0);
    } else {
        e.wr16(kFadeStepByte, kRrFadeWord);
        e.wr16(kScatterPointerBank, kRrDemoScatterBank);
        e.wr16(kScatterPointer, kRrDemoScatterPointer);
        e.wr16(kScatterFlags, 0);
        e.routineVariant = 0;
        for (uint32_t i = 0; i < sizeof kRrDemoWindow; ++i) e.wr8(kWindowMasks + i, kRrDemoWindow[i]);
        e.wr16(kWindowMain, kRrDemoWindowLayers);
        e.wr16(kDemoRaceCount, (e.rd16(kDemoRaceCount) + 1) & 0xFFFF);
        setListStarts(e, kRrDemoLists);
    }
    runList(e, kFirstListObject);
    e.perspectiveMode = 2;
    for (const RrMirror& m : kRrScreenMirrors) {
        if (m.word) e.wr16(m.at, m.value);
        else e.wr8(m.at, m.value);
    }
}

void raceTrackSetup(SpecialEventImpl& e, RaceState& race) {
    if (e.rd8(kSecondRaceMark) != 0) {
        for (const auto& b : kRrSecondRaceBytes) e.wr8(b[0], b[1]);
        race.wideMarkers = 1;
        return;
    }
    e.wr16(kBoostTimer, kRrFirstBoostTimer);
    e.wr16(kBoostsLeft, kRrFirstBoosts);
}

uint32_t raceLineStart(SpecialEventImpl& e) {
    const uint32_t d = static_cast<uint32_t>(e.directPage()) & 0xFFFF;
    if (e.rd16(objectAddress(d, kRrStartLineField)) == 0) e.wr16(objectAddress(d, kRrStartLineField), 1);
    const uint32_t offset = (e.rd16(objectAddress(d, kRrStartLineField)) * 4) & 0xFFFF;
    e.wordSlot() = static_cast<int32_t>(e.rd16(objectAddress(d, kRrDivisorField)));
    e.lineStepMode = e.rd16(objectAddress(d, kRrStepModeField)) != 0 ? kRrDoubledLines : 0;
    return offset;
}
