// The race's view and display routines: the rotation of the two racers
// about the view, their perspective projection through the line divisors,
// the course markers, the distance counters and the two console sprite
// records.
#include "core/map/Work23000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventRaceRoutines.h"
#include "event/engine/SpecialEventRaceState.h"
#include "shell/DesignResolution.h"

using namespace specialevent;
using namespace raceaddr;

namespace {

using namespace specialeventraceviewplaces;  // the places of this file, in core/map/
constexpr uint32_t kRvMultiplierA = 0x2202;
constexpr uint32_t kRvMultiplierB = 0x2203;
constexpr uint32_t kRvProduct = 0x2216;  // the console multiplier's product
// A word read from here starts at the product's second byte, so its low byte is the product
// divided by 256.
constexpr uint32_t kRvProductHigh = 0x2217;

// The last line index a divisor is looked for at: no byte-sized divisor
// goes past it (a corrupted zoom of 255 would otherwise loop for ever).
constexpr uint32_t kRvLastDivisor = 255;
constexpr uint32_t kRvGroundLines = 223;

// Racer sprite sizes over the depth term, and its floor.
constexpr uint32_t kRvHeightScale = 3072;
constexpr uint32_t kRvWidthScale = 4096;
// Keeps the depth term from reaching zero as a divisor and caps the sprite sizes: 3072 / 64 = 48
// and 4096 / 64 = 64.
constexpr int32_t kRvMinDepth = 0x40;
constexpr uint32_t kRvScaleMask = 0xFFF;
constexpr uint32_t kRvPerspective = 0x8000;
constexpr uint32_t kRvCentreX = 128;
constexpr uint32_t kRvScreenLeft = 64;
constexpr uint32_t kRvNarrowShift = 42;

// Markers: the course map's scale and its right edge, wide and narrow.
constexpr uint32_t kRvMarkerScaleWide = 208;
constexpr uint32_t kRvMarkerScaleNarrow = 184;
constexpr uint32_t kRvMarkerScaleBase = 34;
constexpr uint32_t kRvMarkerEdgeWide = 214;
constexpr uint32_t kRvMarkerEdgeNarrow = 190;
constexpr uint32_t kRvMarkerTop = 192;
constexpr uint32_t kRvMarkersOffBit = 0x40;  // of the event word: the title's demo race

// Counters.
constexpr uint32_t kRvBiasPeriodMask = 0x3F;
constexpr uint32_t kRvCourseEnd = 0x80000;
constexpr int kRvRemainingShift = 9;
constexpr int32_t kRvMaxShownDistance = 1000;

// Sprite records: the tables of the event data and the record values.
constexpr uint32_t kRvTilesPerLean = 32;
constexpr uint32_t kRvSecondFrame = 16;  // the other animation frame's tiles
constexpr uint32_t kRvPlayerMinScale = 0x80;
constexpr uint32_t kRvRivalMinScale = 64;
constexpr uint32_t kRvRecordShown = 1;
constexpr uint32_t kRvRecordCycled = 2;
constexpr uint32_t kRvPlayerKind = 4;
constexpr uint32_t kRvRivalKind = 3;
constexpr uint32_t kRvRivalWordB = 0x600;
constexpr uint32_t kRvRivalWordA = 48;

// Multiplies a signed 16-bit word by the signed low byte of the second argument and keeps the low
// 16 bits. Callers pass whole words, but their upper byte is dropped: word 0x0100 with byte 0xFF
// is 256 * -1, giving 0xFF00.
uint32_t rvProductLow(uint32_t word, uint32_t byte) {
    const int32_t b = static_cast<int8_t>(static_cast<uint8_t>(byte & 0xFF));
    return static_cast<uint32_t>(signed16(word) * b) & 0xFFFF;
}

}  // namespace

// Builds the four rotation words from two sine look-ups, laid out as m0, m1, -m0, -m1, then
// rotates both racers before projecting either. The projection replaces the rotated coordinates in
// place with screen coordinates, so the rotation must run afresh before each projection.
void raceViewStep(SpecialEventImpl& e) {
    const uint32_t t = (0x10000 - e.rd16(kHeading) + static_cast<uint32_t>(kQuarterTurn)) & 0xFFFF;
    e.wr16(kRvScratchA, t);
    // The sine routine takes its angle from the word slot and leaves its result there, so each
    // result is copied out before the next angle goes in.
    e.wordSlot() = static_cast<int32_t>(t + static_cast<uint32_t>(kQuarterTurn));
    e.sine();
    const uint32_t m1 = static_cast<uint32_t>(e.wordSlot()) & 0xFFFF;
    e.wr16(kRotation + 2, m1);
    e.wr16(kRotation + 6, (0x10000 - m1) & 0xFFFF);
    e.wordSlot() = static_cast<int32_t>(t);
    e.sine();
    const uint32_t m0 = static_cast<uint32_t>(e.wordSlot()) & 0xFFFF;
    e.wr16(kRotation, m0);
    e.wr16(kRotation + 4, (0x10000 - m0) & 0xFFFF);
    rotatePlayer(e);
    rotateRival(e);
    // Restarts the divisor search at the horizon. lineDivisor moves this copy on, so the second
    // racer's search begins where the first one's ended.
    e.wr16(kHorizonCopy, e.rd16(kHorizon));
    // The racer with the smaller rotated y goes first. A smaller y gives a larger line index in
    // lineDivisor and so a smaller divisor, which makes the first result a valid starting point
    // for the second racer's upward search. The other order could start the second search beyond
    // its answer.
    if (signed16(e.rd16(kPlayer.screenY) - e.rd16(kRival.screenY)) < 0) {
        projectPlayer(e);
        projectRival(e);
    } else {
        projectRival(e);
        projectPlayer(e);
    }
}

// Turns the gap g and the lane l, centred on 0x40, into view coordinates: x = m0 * g + m1 * l and
// y = m1 * g - m0 * l. Once the race is over, the finish gap replaces the running one.
void rotatePlayer(SpecialEventImpl& e) {
    const uint32_t g = e.rd16(kRaceOver) != 0 ? e.rd16(kFinishGap) : e.rd16(kGap);
    const uint32_t l = (e.rd16(kPlayer.laneHigh) - 0x40) & 0xFFFF;
    const uint32_t m0 = e.rd16(kRotation), m1 = e.rd16(kRotation + 2), m2 = e.rd16(kRotation + 4);
    e.wr16(kPlayer.screenX, (rvProductLow(m0, g) + rvProductLow(m1, l)) & 0xFFFF);
    e.wr16(kPlayer.screenY, (rvProductLow(m1, g) + rvProductLow(m2, l)) & 0xFFFF);
}

// Same rotation as the player's with the gap negated, so the two racers lie on opposite sides of
// the view point. With m0 = 0, m1 = 0x100, g = 10 and l = 5, the player's y is 0x0A00 and the
// rival's 0xF600, while both x are 0x0500.
void rotateRival(SpecialEventImpl& e) {
    if (e.rd16(kRivalGone) != 0) return;
    const bool settled = e.rd16(kRaceOver) != 0 && e.rd16(kRaceStarted) != 0;
    const uint32_t g = settled ? e.rd16(kFinishGap) : e.rd16(kGap);
    const uint32_t l = (e.rd16(kRival.laneHigh) - 0x40) & 0xFFFF;
    const uint32_t m1 = e.rd16(kRotation + 2), m2 = e.rd16(kRotation + 4), m3 = e.rd16(kRotation + 6);
    e.wr16(kRival.screenX, (rvProductLow(m2, g) + rvProductLow(m1, l)) & 0xFFFF);
    e.wr16(kRival.screenY, (rvProductLow(m3, g) + rvProductLow(m2, l)) & 0xFFFF);
}

// Turns the rotated y in scratch A into a ground line. It finds the first divisor j whose quotient
// zoom * 256 / j falls below the index i, and takes k = j + 1. With zoom 64 and n = 64, i is 128;
// 16384 / 128 is still 128, but 16384 / 129 is 127, so k is 130. The dividend stays set for the
// division in rvProject.
void lineDivisor(SpecialEventImpl& e) {
    const uint32_t t8 = e.rd16(kZoom) & 0xFF;
    e.wr16(kRvScratchB, t8);
    e.wr16(kDividerDividend, t8 * 256);
    const uint32_t y = e.rd16(kRvScratchA);
    const uint32_t n = ((((0x10000 - y) & 0xFFFF) >> 8) + e.rd16(kLineOffset)) & 0xFF;
    uint32_t k = 0;
    if (n != 0) {
        const uint32_t i = (t8 + n) & 0xFFFF;
        e.wr16(kRvScratchIndex, i);
        k = e.rd8(kLineCache + i);
        // A zero entry means the line has not been searched yet. The stored k depends on the zoom
        // as well as on i, so an entry holds only for the zoom it was found under. A search
        // stopped at 255 stores 0 and is therefore repeated.
        if (k == 0) {
            uint32_t j = e.rd8(kHorizonCopy);
            for (;; ++j) {
                e.wr8(kDividerDivisor, j);
                e.hardwareDivide();
                if (e.rd16(kDividerQuotient) < i || j >= kRvLastDivisor) break;
            }
            k = (j + 1) & 0xFF;
            e.wr8(kLineCache + i, k);
        }
    }
    // Top line of the ground area. rvProject reads it back from the scratch word to place the
    // sprite; raceDisplayStep later overwrites the direction index with its own value.
    const uint32_t b = (e.rd16(kHorizon) - e.rd16(kDepthBase)) & 0xFFFF;
    e.wr16(kRvScratchBase, b);
    e.wr16(kDirectionIndex, b);
    e.wr16(kHorizonCopy, (k - 1) & 0xFFFF);
    const uint32_t factor = (kRvGroundLines - b) & 0xFFFF;
    // Spreads k over the lines between b and 223 as k * (223 - b) / 256. With k = 130 and b = 32
    // that is 130 * 191 / 256 = 96, counted from b.
    e.wordSlot() = static_cast<int32_t>(((((k * 256) & 0xFFFF) * factor) >> 16) & 0xFFFF);
}

namespace {

// Steps 1-2 of a projection: the screen y, the scale word and the depth term.
struct RvProjection {
    uint32_t depth;  // d, at least 0x40
};

RvProjection rvProject(SpecialEventImpl& e, const RacerWords& r, uint32_t scaleWord, uint32_t heightWord) {
    e.wr16(kRvScratchA, e.rd16(r.screenY));
    lineDivisor(e);
    const uint32_t line = static_cast<uint32_t>(e.wordSlot()) & 0xFFFF;
    e.wr8(kDividerDivisor, line & 0xFF);
    e.hardwareDivide();
    const uint32_t q = e.rd16(kDividerQuotient);
    const uint32_t b = e.rd16(kRvScratchBase);
    e.wr16(r.screenY, (line + b - e.rd16(heightWord)) & 0xFFFF);
    e.wr16(scaleWord, q & kRvScaleMask);
    uint32_t d = e.rd16(scaleWord) >> 1;
    if (signed16(d) < kRvMinDepth) d = kRvMinDepth;
    e.wr16(kRvScratchDepth, d);
    return RvProjection{d};
}

// Step 4: the screen x from the perspective factor; `size` is the sprite's
// width (player) or height (rival).
uint32_t rvScreenX(SpecialEventImpl& e, const RacerWords& r, uint32_t scaleWord, uint32_t size) {
    const uint32_t scale = e.rd16(scaleWord);
    const uint32_t f = scale == 0 ? 0 : ((kRvPerspective / scale) * 2) & 0xFFFF;
    const int32_t product = signed16(f) * signed16(e.rd16(r.screenX));
    const uint32_t x = ((static_cast<uint32_t>(product) >> 16) + kRvCentreX) & 0xFFFF;
    uint32_t screenX = (x - (size >> 1) + kRvScreenLeft) & 0xFFFF;
    if (isWideScreen == 0) screenX = (screenX - kRvNarrowShift) & 0xFFFF;
    e.wr16(r.screenX, screenX);
    return screenX;
}

}  // namespace

void projectPlayer(SpecialEventImpl& e) {
    const RvProjection p = rvProject(e, kPlayer, kPlayerScale, kPlayerHeight);
    const uint32_t height = kRvHeightScale / p.depth;
    e.wr16(kPlayerHeight, height);
    // Bottom edge of the sprite, which raceDisplayStep compares with the rival's to choose the
    // drawing order.
    e.wr16(kPlayer.depth, (e.rd16(kPlayer.screenY) + height) & 0xFFFF);
    const uint32_t width = kRvWidthScale / p.depth;
    e.wr16(kPlayerWidth, width);
    const uint32_t x = rvScreenX(e, kPlayer, kPlayerScale, width);
    e.wr16(kPlayerRightEdge, (width + x) & 0xFFFF);
}

// Works like projectPlayer, but one size serves as both height and width. Height word B is the one
// the next projection subtracts from y.
void projectRival(SpecialEventImpl& e) {
    if (e.rd16(kRivalGone) != 0) return;
    const RvProjection p = rvProject(e, kRival, kRivalScale, kRivalHeightB);
    const uint32_t height = kRvHeightScale / p.depth;
    e.wr16(kRivalHeightA, height);
    e.wr16(kRivalHeightB, height);
    const uint32_t x = rvScreenX(e, kRival, kRivalScale, height);
    e.wr16(kRivalRightEdge, (height + x) & 0xFFFF);
    e.wr16(kRival.depth, (e.rd16(kRival.screenY) + height) & 0xFFFF);
}

void raceDisplayStep(SpecialEventImpl& e, RaceState& race) {
    // A full turn is 1024 heading units; adding 64 rounds to the nearest eighth. Heading 100 gives
    // 164 >> 7 = 1, and with no bias the index is 2, an even byte offset into the word tables.
    const uint32_t octant = ((e.rd16(kHeading) + 64) & 0xFFFF) >> 7;
    e.wr16(kDirectionIndex, ((octant + e.rd16(kDirectionBias)) * 2) & 0xE);
    if (e.rd16(kSpriteKeep) == 0) e.wr16(kSpriteToggle, 0);
    // Shared factor for both markers, 174 wide or 150 narrow, so it must be set before markerXOf
    // runs.
    e.wr8(kRvMultiplierA, (race.wideMarkers != 0 ? kRvMarkerScaleWide : kRvMarkerScaleNarrow) - kRvMarkerScaleBase);
    const bool markers = (e.rd8(kEventWord) & kRvMarkersOffBit) == 0;
    // The racer whose bottom edge is lower on the screen is handled first. Order matters for the
    // sprite records: the player's refill advances the toggle that the rival's frame choice reads,
    // and both write the same position scratch words.
    if (signed16(e.rd16(kPlayer.depth) - e.rd16(kRival.depth)) >= 0) {
        if (markers) {
            markPlayer(e, race);
            markRival(e, race);
            updateRaceCounters(e, race);
        }
        spriteRecordPlayer(e);
        spriteRecordRival(e);
    } else {
        if (markers) {
            markRival(e, race);
            markPlayer(e, race);
            updateRaceCounters(e, race);
        }
        spriteRecordRival(e);
        spriteRecordPlayer(e);
    }
}

// Maps a distance to a marker x running leftwards from the map's right edge. On the wide layout, v
// = 0x400 gives 128 * 174 / 256 = 87 and x = 214 - 87 - 1 = 126. Only the low byte of v / 8 is
// multiplied, so the scale covers v from 0 to 0x7FF.
void markerXOf(SpecialEventImpl& e, const RaceState& race, uint32_t v) {
    const uint32_t a = (v & 0xFFFF) >> 3;
    e.wr8(kRvMultiplierB, a & 0xFF);
    e.wr8(kDividerDividend, a >> 8);
    const uint32_t product = e.rd8(kRvMultiplierA) * e.rd8(kRvMultiplierB);
    e.wr16(kRvProduct, product);
    const uint32_t edge = race.wideMarkers != 0 ? kRvMarkerEdgeWide : kRvMarkerEdgeNarrow;
    e.wr16(kMarkerScratchX, (edge - e.rd16(kRvProductHigh) - 1) & 0xFFFF);
}

void markerYOf(SpecialEventImpl& e, uint32_t v) {
    e.wr16(kMarkerScratchY, (((v & 0xFFFF) >> 3) + kRvMarkerTop) & 0xFFFF);
}

void markPlayer(SpecialEventImpl& e, RaceState& race) {
    markerXOf(e, race, e.rd16(kPlayer.distanceMiddle));
    markerYOf(e, e.rd16(kPlayer.laneHigh));
    // Keeping the low byte also discards whatever the word read at the product's second byte
    // brought in above it.
    race.raceMarkerX0 = static_cast<int>(e.rd16(kMarkerScratchX) & 0xFF);
    race.raceMarkerY0 = static_cast<int>(e.rd16(kMarkerScratchY) & 0xFF);
}

void markRival(SpecialEventImpl& e, RaceState& race) {
    markerXOf(e, race, e.rd16(kRival.distanceMiddle));
    markerYOf(e, e.rd16(kRival.laneHigh));
    race.raceMarkerX1 = static_cast<int>(e.rd16(kMarkerScratchX) & 0xFF);
    race.raceMarkerY1 = static_cast<int>(e.rd16(kMarkerScratchY) & 0xFF);
}

// Leaves the shown remaining distance in scratch A and half the lead score, floored at zero, in
// scratch B. At the start, 0x80000 >> 9 is 1024, and the bias of 24 brings it to 1000.
void updateRaceCounters(SpecialEventImpl& e, RaceState& race) {
    int& bias = race.courseDistanceBias;
    if (((e.rd16(kStepCounter) + 1) & kRvBiasPeriodMask) == 0 && bias > 0) --bias;
    if (signed16(e.rd16(kLeadScore)) < 0) e.wr16(kLeadScore, 0);
    const uint32_t distance = joinWords(e.rd16(kPlayer.distance), e.rd16(kPlayer.distance + 2));
    int32_t remaining = static_cast<int32_t>(((kRvCourseEnd - distance) & 0xFFFFFFFFu) >> kRvRemainingShift) - bias;
    // Past the course end the unsigned subtraction wraps to a huge value, so the upper limit also
    // turns an overrun into 0.
    if (remaining > kRvMaxShownDistance || e.rd16(kRaceOver) != 0) remaining = 0;
    e.wr16(kRvScratchA, static_cast<uint32_t>(remaining) & 0xFFFF);
    e.wr16(kRvScratchB, e.rd16(kLeadScore) >> 1);
}

// Refills the record unless its state is shown, in which case its picture is held. A cycled state
// first adds to the count that collectSpriteCycles consumes. The position is passed on either way,
// unless the player is hidden.
void spriteRecordPlayer(SpecialEventImpl& e) {
    const uint32_t state = e.rd16(kPlayerRecState);
    if (state != kRvRecordShown) {
        if (state == kRvRecordCycled) {
            e.wr16(kPlayerRecState, 0);
            e.wr16(kCycleCountPlayer, (e.rd16(kCycleCountPlayer) + 1) & 0xFFFF);
        }
        const uint32_t d = e.rd16(kDirectionIndex);
        e.wr16(kPlayerRecWordB, e.rd16(kRvPlayerWordB + d));
        e.wr16(kPlayerRecWordA, e.rd16(kRvPlayerWordA + d));
        e.wr8(kRvPlayerRateByte, e.rd16(kRvPlayerRate + d) < 0x100 ? 5 : 2);
        if (e.rd16(kPlayerScale) < kRvPlayerMinScale) e.wr16(kPlayerScale, kRvPlayerMinScale);
        e.wr16(kPlayerRecScale, e.rd16(kPlayerScale) >> 1);
        e.wr16(kSpriteToggle, (e.rd16(kSpriteToggle) + 1) & 0xFFFF);
        // The odd test leaves the carry set, so the 15 adds 16.
        const uint32_t i = d + ((e.rd16(kSpriteToggle) & 1) != 0 ? kRvSecondFrame : 0);
        // Byte offset of the tile word: lean 2, direction index 6 and an odd toggle give 2 * 32 +
        // 6 + 16 = 86.
        e.wr16(kPlayerRecTile, e.rd16(kRvPlayerTiles + e.rd16(kLean) * kRvTilesPerLean + i));
        e.wr16(kPlayerRecKind, kRvPlayerKind);
        e.wr16(kPlayerRecState, kRvRecordShown);
    }
    if (e.rd16(kPlayer.hidden) == 0) {
        e.wr16(kMarkerScratchX, e.rd16(kPlayer.screenX));
        e.wr16(kMarkerScratchY, e.rd16(kPlayer.screenY));
    }
}

void spriteRecordRival(SpecialEventImpl& e) {
    const uint32_t state = e.rd16(kRivalRecState);
    if (state != kRvRecordShown) {
        if (state == kRvRecordCycled) {
            e.wr16(kRivalRecState, 0);
            e.wr16(kCycleCountRival, (e.rd16(kCycleCountRival) + 1) & 0xFFFF);
        }
        // The floor of 64 applies to the halved scale here; the player's 0x80 applies before
        // halving, so both records end up with at least 64.
        uint32_t h = (e.rd16(kRivalScale) >> 1) & kRvScaleMask;
        if (h < kRvRivalMinScale) {
            e.wr16(kRivalScale, kRvRivalMinScale);
            h = kRvRivalMinScale;
        }
        e.wr16(kRivalRecScale, h);
        e.wr8(kRvRivalRateByte, h < 0x80 ? 10 : h < 0x100 ? 5 : 2);
        const uint32_t d = e.rd16(kDirectionIndex);
        // The toggle test is the reverse of the player's, so after a player refill in the same
        // step the two racers show opposite animation frames.
        const uint32_t i = d + ((e.rd16(kSpriteToggle) & 1) == 0 ? kRvSecondFrame : 0);
        e.wr16(kRivalRecTile, e.rd16(kRvRivalTiles + i));
        e.wr16(kRivalRecWordB, kRvRivalWordB);
        e.wr16(kRivalRecWordA, kRvRivalWordA);
        e.wr16(kRivalRecKind, kRvRivalKind);
        e.wr16(kRivalRecState, kRvRecordShown);
    }
    if (e.rd16(kRival.hidden) == 0) {
        e.wr16(kMarkerScratchX, e.rd16(kRival.screenX));
        e.wr16(kMarkerScratchY, e.rd16(kRival.screenY));
    }
}

// Reports one racer per call, the player first; a rival's cycle waits for a later call if both are
// pending. Clearing the count merges several finished cycles into one report. The low two flag
// bits are replaced, not added to: flags 0x87 become 0x85 for the player or 0x86 for the rival.
void collectSpriteCycles(SpecialEventImpl& e) {
    constexpr int kLastRecordMask = 3;
    if (e.rd8(kCycleCountPlayer) != 0) {
        e.wr8(kCycleCountPlayer, 0);
        e.routineFlags = (e.routineFlags & ~kLastRecordMask) + 1;
        e.wr8(kSpriteCycleDone, 0);
    } else if (e.rd8(kCycleCountRival) != 0) {
        e.wr8(kCycleCountRival, 0);
        e.routineFlags = (e.routineFlags & ~kLastRecordMask) + 2;
        e.wr8(kSpriteCycleDone, 0);
    }
}
