// The race's logic routines: one step while the race runs, the player's
// finish with its grading, the drift after the finish, the physics step of
// the two racers and their collision responses. Distances are 32-bit
// unsigned words that wrap as the console's did.
#include <utility>

#include "core/map/Work22000.h"
#include "core/map/Work2C000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventRaceRoutines.h"
#include "event/engine/SpecialEventRaceSounds.h"
#include "event/engine/SpecialEventRaceState.h"

using namespace specialevent;
using namespace raceaddr;

namespace {

// Course points where the start and finish strips are painted or restored.
constexpr uint32_t kRlStartRestoreLow = 0x1000;
// With the next word this is an average distance of 0x7F200, which is 0xE00 short of the finish at
// 0x80000, so the strip is asked for before the racers reach it.
constexpr uint32_t kRlFinishPaintHigh = 7;
constexpr uint32_t kRlFinishPaintLow = 0xF200;
constexpr uint32_t kRlAfterFinishRestoreLow = 0x400;
// A lead of more than this (low words) hides both sprites.
constexpr uint32_t kRlHideLead = 0x1000;

// Rival finish: its hand-over words.
constexpr int kRlTurnRateShift = 11;
constexpr uint32_t kRlRivalEndList = 0x2211;

// Grading: the finish limits per type, the special scores and the bands.
constexpr uint32_t kRlPlayerFinishLimit = 0x7000;  // type 0
constexpr uint32_t kRlRivalFinishLimit = 0x4000;   // type 9
constexpr uint32_t kRlFinishFade = 0x0505;
constexpr uint32_t kRlFinishMessageValue = 27;
using namespace specialeventracelogicplaces;  // the places of this file, in core/map/
constexpr int kRlScoreTableWords = 11;
// The codes 1 to 4 fit in the low three bits and the bands use bits 5 to 7, so raceFinish can join
// both in one byte.
constexpr uint32_t kRlCodeTable = 1;
constexpr uint32_t kRlCodeLucky = 2;     // 777
constexpr uint32_t kRlCodeCounting = 3;  // 123 and 1234
constexpr uint32_t kRlCodeRound = 4;     // 1000, 2000, 3000
// The bands must stay in rising order, because the grading loop stops at the first one the score
// misses.
constexpr struct {
    uint32_t atLeast;
    uint32_t bit;
} kRlBands[3] = {{1300, 0x20}, {1500, 0x40}, {2000, 0x80}};

// After the finish: lanes drift to their targets in steps of 128 and settle
// on multiples of 128.
constexpr uint32_t kRlEndKey = 0x8000;
constexpr uint32_t kRlDriftStep = 128;
constexpr uint32_t kRlDriftMask = 0xFF80;
constexpr uint32_t kRlCentreLane = 0x4000;
constexpr uint32_t kRlLaneEvenMask = 0xFFFE;

// Physics.
constexpr uint32_t kRlDecay = 128;
// Less the decay of 128, the player gains 128 a step and the rival 0xF8 - 128 = 120.
constexpr uint32_t kRlPlayerAcceleration = 0x100;
constexpr uint32_t kRlRivalAcceleration = 0xF8;
constexpr uint32_t kRlMaxSpeed = 0x7FFF;
constexpr int kRlBoostKey = 0x08;
constexpr uint32_t kRlBoostFrames = 128;
constexpr uint32_t kRlBoostSpeed = 0x1700;
constexpr uint32_t kRlBoostBlinkMask = 7;
constexpr uint32_t kRlAngleBase = 0x375 + 1;
constexpr uint32_t kRlRivalAccelerates = 0x8000;
constexpr uint32_t kRlPushRivalUp = 0x0200;    // raises the rival's first lane rate
constexpr uint32_t kRlPushRivalDown = 0x0100;  // raises its second
constexpr int32_t kRlSideBySide = 32;
constexpr uint32_t kRlLaneMiddle = 0x40;
constexpr uint32_t kRlLeadGain = 2;
constexpr uint32_t kRlContactBonus = 20;
constexpr uint32_t kRlContactPenalty = 10;
constexpr uint32_t kRlSteerGain = 40;
constexpr uint32_t kRlRivalSteerGain = 24;
constexpr uint32_t kRlMaxRate = 528;
constexpr uint32_t kRlRateDecay = 17;
constexpr uint32_t kRlMaxLane = 0x7000;
constexpr uint32_t kRlLaneWrap = 0xF000;
// Full speed 0x7FFF gives 0x7FFF >> 6 = 511 units a step, which is also the largest value the mask
// lets through.
constexpr int kRlDistanceShift = 6;
constexpr uint32_t kRlDistanceStepMask = 0x1FF;
constexpr int kRlGapShift = 5;

// Contact: the racers touch within 448 along (the player's point 256 ahead
// of its distance, the rival's 192) and 0x1000 across.
constexpr uint32_t kRlPlayerFront = 256;
constexpr uint32_t kRlRivalFront = 192;
// The two reaches differ to make up for the unequal front points: 512 - (256 - 192) and 384 + (256
// - 192) both come to 448.
constexpr uint32_t kRlAheadReach = 512;
constexpr uint32_t kRlBehindReach = 384;
constexpr uint32_t kRlLaneReach = 0x1000;

// Sounds: the bump and the engine.
constexpr uint32_t kRlBumpCommand = 0x19;
constexpr uint32_t kRlBumpPan = 0x80;
constexpr uint32_t kRlEngineCommand = 0x89;
constexpr uint32_t kRlSoundMirror = 0x0140;

uint32_t rlDistance(const SpecialEventImpl& e, const RacerWords& r) {
    return joinWords(e.rd16(r.distance), e.rd16(r.distance + 2));
}
void rlSetDistance(const SpecialEventImpl& e, const RacerWords& r, uint32_t v) {
    e.wr16(r.distance, v & 0xFFFF);
    e.wr16(r.distance + 2, v >> 16);
}

// A lane rate raised by `gain` (capped) or not, then lowered by 17 (16
// after a cap: the comparison left the carry set), never below 0.
void rlRate(const SpecialEventImpl& e, uint32_t at, bool raise, uint32_t gain) {
    uint32_t rate = e.rd16(at);
    bool capped = false;
    if (raise) {
        rate += gain;
        if (rate >= kRlMaxRate) {
            rate = kRlMaxRate;
            capped = true;
        }
    }
    // A held direction settles at 512: 506 + 40 is capped to 528, less 16 gives 512, and the next
    // step repeats it. Without the cap, 480 + 40 - 17 gives 503. A released rate of 10 goes to 0.
    const int32_t lowered = static_cast<int32_t>(rate) - static_cast<int32_t>(kRlRateDecay - (capped ? 1 : 0));
    e.wr16(at, lowered < 0 ? 0 : static_cast<uint32_t>(lowered));
}

// A lane one drift step toward its target.
uint32_t rlDrift(uint32_t lane, uint32_t target) {
    if (lane == target) return lane;
    const uint32_t moved = lane < target ? lane + kRlDriftStep : lane - kRlDriftStep;
    // The mask rounds down, so a lane between steps first falls onto the grid: 0x1234 moving up
    // gives 0x12B4, then 0x1280. Moving down it can pass the target once: 0x4010 toward 0x4000
    // gives 0x3F80, then 0x4000. The target must itself be a multiple of 128, or the lane would
    // swing around it without end.
    return moved & kRlDriftMask;
}

// The id travels in wordSlot, so whatever the slot held before the call is lost.
void rlAppend(SpecialEventImpl& e, uint32_t id, bool frameList) {
    e.wordSlot() = static_cast<int32_t>(id);
    if (frameList) e.appendToWordList2();
    else e.appendToWordList1();
}

}  // namespace

// Both finish tests come before the physics, so a crossing made by the last step's movement is
// acted on here, and the racers don't move again in this call. The player is tested first and so
// wins if both crossed in the same step.
void raceRunStep(SpecialEventImpl& e, RaceState& race) {
    e.wr16(kStepCounter, (e.rd16(kStepCounter) + 1) & 0xFFFF);
    if (e.rd16(kPlayer.distance + 2) == kFinishHigh) {
        raceFinish(e, race);
        return;
    }
    if (e.rd16(kRival.distance + 2) == kFinishHigh) {
        e.wr16(kWinner, 2);
        // The id must be in wordSlot before the removal call, which takes no other argument.
        e.wordSlot() = static_cast<int32_t>(kIdPlayerControl);
        removeFromObjectListUnbounded(e);
        race.rivalFinished = 1;
        // Two speeds of 0x7000 add up to 0xE000, and 0xE000 >> 11 gives a turn rate of 28.
        // raceAngleWords adds this word to the course angle.
        e.wr16(kTurnRate, ((e.rd16(kPlayer.speed) + e.rd16(kRival.speed)) >> kRlTurnRateShift) & 0xFFFF);
        rlAppend(e, kIdHorizonWords, true);
        rlAppend(e, kIdTally, false);
        e.wr16(kEndListWord, kRlRivalEndList);
        e.objectRoutineResult = kRoutineRemove;
        return;
    }
    const uint32_t avgLow = e.rd16(kAverageDistance);
    const uint32_t avgHigh = e.rd16(kAverageDistance + 2);
    // The painted mark is tested and cleared together, so the restore routine is queued once and
    // not again on the following steps.
    if (avgHigh == 0 && avgLow >= kRlStartRestoreLow && e.rd16(kStripPainted) != 0) {
        e.wr16(kStripPainted, 0);
        rlAppend(e, kIdRestoreStrip, true);
    }
    if (avgHigh == kRlFinishPaintHigh && avgLow >= kRlFinishPaintLow && e.rd16(kStripPainted) == 0) {
        e.wr16(kStripPainted, (e.rd16(kStripPainted) + 1) & 0xFFFF);
        rlAppend(e, kIdPaintStrip, true);
    }
    // Both marks are cleared first, so the sprites come back as soon as the lead no longer calls
    // for hiding them.
    e.wr16(kPlayer.hidden, 0);
    e.wr16(kRival.hidden, 0);
    const uint32_t lead = rlDistance(e, kPlayer) - rlDistance(e, kRival);
    // If the rival is ahead the subtraction wraps and sets bit 31, so nothing is hidden. A
    // player's lead of 0x1800 leaves 0x800 after the subtraction and hides both; a lead of exactly
    // 0x1000 is already enough.
    if ((lead & 0x80000000u) == 0 && signed16((lead & 0xFFFF) - kRlHideLead) >= 0) {
        e.wr16(kPlayer.hidden, 1);
        e.wr16(kRival.hidden, 1);
    }
    racerPhysicsStep(e);
}

// Ends the race as a player's win: it stores the result, sets the speed limits for the run-out,
// grades the score, queues the end wait and then hands this list slot to the after-finish routine.
// The physics step is not run in this call.
void raceFinish(SpecialEventImpl& e, RaceState& race) {
    e.wr16(kWinner, 1);
    // The low byte of the gap is kept as a countdown, which raceAfterFinishStep walks to 0 before
    // it calls the scene settled.
    e.wr16(kFinishGap, e.rd16(kGap) & 0xFF);
    if (e.eventType == kSecondRaceType) {
        // The normal and the other-leads limit get the same value, so the racer's limit no longer
        // depends on who is in front.
        e.wr16(kRival.limitNormal, kRlRivalFinishLimit);
        e.wr16(kRival.limitOtherLeads, kRlRivalFinishLimit);
    } else {
        e.wr16(kPlayer.limitNormal, kRlPlayerFinishLimit);
        e.wr16(kPlayer.limitOtherLeads, kRlPlayerFinishLimit);
    }
    e.wr16(kFadeWord, kRlFinishFade);
    // The running score grows by 2 for a step in the lead, so halving it gives one point a step. A
    // running score of 1554 or 1555 grades as 777.
    const uint32_t score = e.rd16(kLeadScore) >> 1;
    e.wr16(kScore, score);
    uint32_t code = 0;
    if (score == 777) {
        code = kRlCodeLucky;
    } else if (score == 123 || score == 1234) {
        code = kRlCodeCounting;
    } else if (score == 1000 || score == 2000 || score == 3000) {
        code = kRlCodeRound;
    } else {
        for (int k = kRlScoreTableWords - 1; k >= 0; --k) {
            if (e.rd16(kRlScoreTable + 2u * static_cast<uint32_t>(k)) == score) {
                code = kRlCodeTable;
                break;
            }
        }
    }
    // Without a code the byte keeps its former value, and the bands below are added to that.
    if (code != 0) e.wr8(kScoreCode, code);
    e.wr8(kFinishMessage, kRlFinishMessageValue);
    // The bands add up. A score of 1600 sets 0x20 and 0x40; a score of 2000 has code 4 and reaches
    // all three bands, which gives 4 + 0xE0 = 0xE4.
    for (const auto& band : kRlBands) {
        if (score < band.atLeast) break;
        e.wr8(kScoreCode, e.rd8(kScoreCode) | band.bit);
    }
    e.wordSlot() = static_cast<int32_t>(kIdPlayerControl);
    removeFromObjectListUnbounded(e);
    rlAppend(e, kIdEndWait, false);
    e.wr16(kStripPainted, (e.rd16(kStripPainted) + 1) & 0xFFFF);
    // Any value but 0 makes the physics step treat the race as over. raceAfterFinishStep moves the
    // lanes while it is 1 and raises it to 2 once the scene has settled.
    e.wr16(kRaceOver, (e.rd16(kRaceOver) + 1) & 0xFFFF);
    e.wr16(kEndWaitWord, 0);
    e.wr16(kPlayer.rateUp, 0);
    e.wr16(kPlayer.rateDown, 0);
    // setupRace gives each racer its own start lane as target. They trade targets here if the
    // player's lane is level with or above the rival's.
    if (signed16(e.rd16(kPlayer.lane) - e.rd16(kRival.lane)) >= 0) {
        race.playerLaneLimit = RaceState::kRivalLaneStart;
        race.rivalLaneLimit = RaceState::kPlayerLaneStart;
    }
    // This id must be stored last, since the removal and rlAppend above use the same slot. The
    // replace result goes with it.
    e.wordSlot() = static_cast<int32_t>(kIdAfterFinish);
    e.objectRoutineResult = kRoutineReplace;
}

// One step of the run-out: it takes the key that ends the scene, restores the finish strip, moves
// the lanes to their resting places and then runs the same physics as the race. It expects
// raceFinish to have set the race-over word, the finish gap and the lane targets.
void raceAfterFinishStep(SpecialEventImpl& e, RaceState& race) {
    // The fade counter lets the key queue the fade-out once. The pad word has to be read here,
    // before it is cleared below.
    if (e.rd16(kFadeRequests) == 0 && (e.rd16(kPadDelayed) & kRlEndKey) != 0) {
        e.wr16(kFadeRequests, (e.rd16(kFadeRequests) + 1) & 0xFFFF);
        rlAppend(e, kIdFadeOutEnd, false);
    }
    if (e.rd16(kStripPainted) != 0 && e.rd16(kAverageDistance + 2) == kFinishHigh &&
        e.rd16(kAverageDistance) >= kRlAfterFinishRestoreLow) {
        e.wr16(kStripPainted, 0);
        rlAppend(e, kIdRestoreStrip, true);
    }
    // With no pad bits the physics step finds no steering, so the player's lane rates only decay.
    e.wr16(kPadDelayed, 0);
    const bool soundBusy = e.rd8(kSoundBusyByte) != 0;
    bool settle = false;
    if (e.rd16(kRaceOver) == 1) {
        // The physics step uses this word and then clears it, and does not set it again once the
        // race is over. It is therefore renewed here on each step; when the race-over word reaches
        // 2 this stops, and the rival slows by 128 a step.
        e.wr16(kRaceFlags, e.rd16(kRaceStarted) != 0 ? kRlRivalAccelerates : 0);
        if (e.eventType == kSecondRaceType) {
            if (!soundBusy) {
                const uint32_t playerTarget = static_cast<uint32_t>(race.playerLaneLimit) & 0xFFFF;
                const uint32_t rivalTarget = static_cast<uint32_t>(race.rivalLaneLimit) & 0xFFFF;
                e.wr16(kPlayer.lane, rlDrift(e.rd16(kPlayer.lane), playerTarget));
                e.wr16(kRival.lane, rlDrift(e.rd16(kRival.lane), rivalTarget));
                settle = true;
            }
        } else {
            e.wr16(kPlayer.hidden, 0);
            const uint32_t along = (e.rd16(kPlayer.distance) - e.rd16(kRival.distance)) & 0xFFFF;
            // The rival's mark is set here but not cleared in this routine, so it stays set for
            // the settled test below.
            if (signed16(along - kRlHideLead) >= 0) e.wr16(kRival.hidden, 1);
            if (!soundBusy) {
                e.wr16(kPlayer.lane, rlDrift(e.rd16(kPlayer.lane), kRlCentreLane));
                settle = true;
            }
        }
    }
    if (settle) {
        const uint32_t gapByte = e.rd8(kFinishGap);
        // The byte counts as signed and moves one toward 0 by the shorter way: 3, 2, 1, 0 or 0xFE,
        // 0xFF, 0. The longest wait is 128 steps, from 0x80.
        if (gapByte != 0) e.wr8(kFinishGap, (gapByte & 0x80) != 0 ? gapByte + 1 : gapByte - 1);
        if (e.rd16(kFinishGap) == 0 && e.rd16(kRival.hidden) != 0 &&
            (e.rd16(kPlayer.lane) & kRlLaneEvenMask) == kRlCentreLane) {
            e.wr16(kPlayer.rateUp, 0);
            e.wr16(kPlayer.rateDown, 0);
            e.wr16(kRaceOver, (e.rd16(kRaceOver) + 1) & 0xFFFF);
            e.wr16(kRivalGone, (e.rd16(kRivalGone) + 1) & 0xFFFF);
        }
    }
    racerPhysicsStep(e);
}

// Moves both racers by one step. Positions change last, so the average, the gap and the contact
// test see where the racers stood at the start of the step. The gap read for the limits and for
// the lead is the one the previous call stored.
void racerPhysicsStep(SpecialEventImpl& e) {
    // 1-3: decay, acceleration, and the acceleration of the next step.
    for (const RacerWords* r : {&kPlayer, &kRival}) {
        const uint32_t speed = e.rd16(r->speed);
        e.wr16(r->speed, signed16(speed - kRlDecay) < 0 ? 0 : speed - kRlDecay);
    }
    e.wr16(kPlayer.speed, (e.rd16(kPlayer.speed) + e.rd16(kPlayer.acceleration)) & 0xFFFF);
    // This flag was left by the previous step, or by raceAfterFinishStep just before the call.
    if ((e.rd16(kRaceFlags) & kRlRivalAccelerates) != 0) {
        e.wr16(kRival.speed, (e.rd16(kRival.speed) + e.rd16(kRival.acceleration)) & 0xFFFF);
    }
    // A racer above its limit gets no acceleration and loses 128 a step, so a speed hovers at the
    // limit. With a limit of 0x4000 the player goes 0x4000, 0x4080, 0x4000 and so on.
    e.wr16(kPlayer.acceleration, signed16(e.rd16(kPlayer.speed)) > signed16(e.rd16(kPlayer.limitNow))
                                   ? 0 : kRlPlayerAcceleration);
    e.wr16(kRival.acceleration, signed16(e.rd16(kRival.speed)) > signed16(e.rd16(kRival.limitNow))
                                  ? 0 : kRlRivalAcceleration);

    // 4: the boost.
    if (e.rd16(kRaceOver) == 0) {
        const uint32_t timer = e.rd16(kBoostTimer);
        if (timer == 0) {
            if ((e.inputWord & kRlBoostKey) != 0) {
                if (e.rd16(kBoostLatch) == 0) {
                    // The latch makes one press count once. It is cleared only when the key is up
                    // and no boost is running, so holding the key through all 128 steps does not
                    // start a second boost.
                    e.wr16(kBoostLatch, 1);
                    if (e.rd16(kBoostsLeft) != 0) {
                        e.wr16(kBoostsLeft, e.rd16(kBoostsLeft) - 1);
                        e.wr16(kBoostTimer, kRlBoostFrames);
                        for (uint32_t at : kRlBoostIconBytes) e.wr8(at, 0);
                        const uint32_t boosted = e.rd16(kPlayer.speed) + kRlBoostSpeed;
                        e.wr16(kPlayer.speed, boosted > kRlMaxSpeed ? kRlMaxSpeed : boosted);
                    }
                }
            } else {
                e.wr16(kBoostLatch, 0);
            }
        } else {
            // The timer passes 16 multiples of 8 on its way from 128 to 8. The icon bytes were
            // cleared at the start, so the 16 ones shifted in fill the first byte to 0xFF and then
            // the second.
            if (e.rd16(kBoostsLeft) != 0 && (timer & kRlBoostBlinkMask) == 0) {
                // The boost icons blink: a one rotated in, its carry into the second.
                const uint32_t first = e.rd8(kRlBoostIconBytes[0]);
                const uint32_t rotated = 0x80 | (first >> 1);
                e.wr8(kRlBoostIconBytes[0], rotated);
                e.wr8(kRlBoostIconBytes[1], rotated);
                const uint32_t second = e.rd8(kRlBoostIconBytes[2]);
                const uint32_t through = ((first & 1) << 7) | (second >> 1);
                e.wr8(kRlBoostIconBytes[2], through);
                e.wr8(kRlBoostIconBytes[3], through);
            }
            e.wr16(kBoostTimer, timer - 1);
        }
    }

    // 5: the limits of this step.
    e.wr16(kPlayer.limitNow, e.rd16(kPlayer.limitNormal));
    e.wr16(kRival.limitNow, e.rd16(kRival.limitNormal));
    // A negative gap means the rival leads, and the player gets its other-leads limit. On a gap of
    // 0 or more the rival gets its own.
    if (signed16(e.rd16(kGap)) < 0) e.wr16(kPlayer.limitNow, e.rd16(kPlayer.limitOtherLeads));
    else e.wr16(kRival.limitNow, e.rd16(kRival.limitOtherLeads));

    // 6: the average distance and the course angle.
    const uint64_t sum = static_cast<uint64_t>(rlDistance(e, kPlayer)) + rlDistance(e, kRival);
    // The sum is taken in 64 bits so that its carry survives the halving.
    const uint32_t average = static_cast<uint32_t>(sum >> 1);
    e.wr16(kAverageDistance, average & 0xFFFF);
    e.wr16(kAverageDistance + 2, average >> 16);
    // One turn of 0x400 takes 0x4000 units of distance, so the low word is enough: a step of its
    // high word adds four whole turns. An average of 0x2000 gives 0x200 + 0x376 = 0x576, masked to
    // 0x176.
    e.wr16(kCourseAngle, (((average & 0xFFFF) >> 4) + kRlAngleBase) & 0x3FF);

    // 7: who leads, and which way the rival is pushed.
    const bool over = e.rd16(kRaceOver) != 0;
    e.wr16(kRaceFlags, 0);
    if (!over) {
        uint32_t flags = kRlRivalAccelerates;
        if (signed16(e.rd16(kGap)) > 0) {
            e.wr16(kLeadScore, (e.rd16(kLeadScore) + kRlLeadGain) & 0xFFFF);
            // One unit of laneHigh is 0x100 of lane, so side by side means within 0x2000, and the
            // middle value 0x40 stands for lane 0x4000. The rival behind is sent to the lower
            // lanes if the player is in the upper half, and to the upper lanes otherwise.
            const int32_t across = signed16(e.rd16(kPlayer.laneHigh) - e.rd16(kRival.laneHigh));
            if (across < kRlSideBySide && across > -kRlSideBySide) {
                flags |= signed16(e.rd16(kPlayer.laneHigh) - kRlLaneMiddle) >= 0 ? kRlPushRivalDown : kRlPushRivalUp;
            }
        } else {
            e.wr16(kLeadScore, (e.rd16(kLeadScore) - 1) & 0xFFFF);
            // When the rival leads or is level it is steered toward the player's lane, which puts
            // it in the player's way.
            flags |= signed16(e.rd16(kPlayer.lane) - e.rd16(kRival.lane)) >= 0 ? kRlPushRivalUp : kRlPushRivalDown;
        }
        e.wr16(kRaceFlags, flags);
    }

    // 8-9: steering.
    const uint32_t pad = e.rd16(kPadDelayed);
    e.wr16(kLean, 0);
    // raceSteer picks the two masks by heading, so the pad bits that raise or lower the lane
    // change with the view.
    const bool up = (pad & e.rd16(kSteerMaskLeft)) != 0;
    if (up) e.wr16(kLean, 1);
    // Raising and lowering have separate rates that are both applied at the end of the step, so a
    // change of direction first has to outweigh the old rate as it decays.
    rlRate(e, kPlayer.rateUp, up, kRlSteerGain);
    const bool down = (pad & e.rd16(kSteerMaskRight)) != 0;
    if (down) e.wr16(kLean, 2);
    rlRate(e, kPlayer.rateDown, down, kRlSteerGain);
    const uint32_t flags = e.rd16(kRaceFlags);
    rlRate(e, kRival.rateUp, (flags & kRlPushRivalUp) != 0, kRlRivalSteerGain);
    rlRate(e, kRival.rateDown, (flags & kRlPushRivalDown) != 0, kRlRivalSteerGain);

    // 10-13: the gap, contact and the sounds.
    e.wr16(kGap, ((rlDistance(e, kPlayer) >> kRlGapShift) - (rlDistance(e, kRival) >> kRlGapShift)) & 0xFFFF);
    if (!over) {
        // Along is 0 while the player's distance less the rival's is above -448 and at most 448, 1
        // when the player is further ahead and 2 when it is further behind.
        const uint32_t a = (e.rd16(kPlayer.distance) + kRlPlayerFront) & 0xFFFF;
        const uint32_t b = (e.rd16(kRival.distance) + kRlRivalFront) & 0xFFFF;
        uint32_t along = 0;
        if (signed16(b + kRlAheadReach - a) < 0) along = 1;
        else if (signed16(b - kRlBehindReach - a) >= 0) along = 2;
        const uint32_t pl = e.rd16(kPlayer.lane);
        const uint32_t rl = e.rd16(kRival.lane);
        uint32_t side = 0;
        if (signed16(rl - kRlLaneReach - pl) >= 0) side = 1;
        else if (signed16(rl + kRlLaneReach - pl) < 0) side = 2;
        // Code 0 means the racers overlap both ways. Otherwise the upper digit tells the side and
        // the lower one who is ahead: 17 is a rival at least 0x1000 higher across and a player
        // more than 448 ahead.
        const uint32_t code = side * 16 + along;
        e.wr16(kContactCode, code);
        e.wr16(kContactLanePart, side);
        if (code != 0) {
            // The last code without contact tells from which direction the racers met, and so
            // picks the response. It is not changed during contact, so the same response repeats
            // if they still touch on the next step.
            e.wr16(kLastFreeCode, code);
        } else {
            bool responded = true;
            switch (e.rd16(kLastFreeCode)) {
            // Meeting purely along the course also changes the score: 20 for being met from
            // behind, less 10 for running into the rival. Half of that reaches the final score.
            case 1:
                pushRacersAlong(e);
                e.wr16(kLeadScore, (e.rd16(kLeadScore) + kRlContactBonus) & 0xFFFF);
                break;
            case 2:
                pushRacersBack(e);
                e.wr16(kLeadScore, (e.rd16(kLeadScore) - kRlContactPenalty) & 0xFFFF);
                break;
            case 16: pushRacerLeft(e); break;
            case 17: pushRacersAlong(e); pushRacerLeft(e); break;
            case 18: pushRacerLeft(e); pushRacersBack(e); break;
            case 32: pushRacerRight(e); break;
            case 33: pushRacersAlong(e); pushRacerRight(e); break;
            case 34: pushRacerRight(e); pushRacersBack(e); break;
            default: responded = false; break;
            }
            if (responded && e.rd8(kSoundBusyByte) == 0) {
                e.wr8(kSoundPortBytes, kRlBumpCommand);
                e.wr8(kSoundPortBytes + 1, racesound::kBumpEffect);
                e.wr8(kSoundPortBytes + 2, kRlBumpPan);
                // The bump has to be sent before the engine sound below writes to the same port
                // bytes.
                e.sendSoundDirect();
            }
        }
        if (e.rd8(kSoundBusyByte) == 0) {
            const uint32_t high = e.rd16(kPlayer.speed) >> 8;
            e.wr8(kRlSoundMirror + 1, high);
            e.wr8(kSoundPortBytes + 1, high);
            e.wr8(kRlSoundMirror, kRlEngineCommand);
            e.wr8(kSoundPortBytes, kRlEngineCommand);
            e.sendSoundDirect();
        }
    }

    // 14-15: along and across.
    for (const RacerWords* r : {&kPlayer, &kRival}) {
        rlSetDistance(e, *r, rlDistance(e, *r) + ((e.rd16(r->speed) >> kRlDistanceShift) & kRlDistanceStepMask));
        uint32_t lane = (e.rd16(r->lane) + e.rd16(r->rateUp)) & 0xFFFF;
        // Lanes from 0x7000 to 0xEFFF are held at the upper edge. From 0xF000 up a value counts as
        // just below 0, as a sideways push can leave it, and the signed test below turns it into
        // 0: 0xFF00 + 23 becomes 0.
        if (lane >= kRlMaxLane && lane < kRlLaneWrap) lane = kRlMaxLane;
        const int32_t lowered = signed16(lane - e.rd16(r->rateDown));
        e.wr16(r->lane, lowered < 0 ? 0 : static_cast<uint32_t>(lowered));
    }
}

// For a player in front. Both racers are moved by the overlap: with the player at 1440 and the
// rival at 1000, d is 1000 + 192 - (1440 - 256) = 8, giving 1448 and 992. The speeds are
// exchanged, so a faster racer behind passes its speed to the one it hit.
void pushRacersAlong(SpecialEventImpl& e) {
    const uint32_t p = rlDistance(e, kPlayer);
    const uint32_t r = rlDistance(e, kRival);
    const uint32_t d = (r + kRlRivalFront) - (p - kRlPlayerFront);
    rlSetDistance(e, kPlayer, p + d);
    rlSetDistance(e, kRival, r - d);
    const uint32_t speed = e.rd16(kPlayer.speed);
    e.wr16(kPlayer.speed, e.rd16(kRival.speed));
    e.wr16(kRival.speed, speed);
}

// The mirror of pushRacersAlong for a rival in front: a player at 1000 and a rival at 1440 again
// give 8, and they end at 992 and 1448.
void pushRacersBack(SpecialEventImpl& e) {
    const uint32_t p = rlDistance(e, kPlayer);
    const uint32_t r = rlDistance(e, kRival);
    const uint32_t d = (p + kRlPlayerFront) - (r - kRlRivalFront);
    rlSetDistance(e, kRival, r + d);
    rlSetDistance(e, kPlayer, p - d);
    const uint32_t speed = e.rd16(kPlayer.speed);
    e.wr16(kPlayer.speed, e.rd16(kRival.speed));
    e.wr16(kRival.speed, speed);
}

namespace {
// The sideways counterpart of the speed exchange: each racer carries on with the other's motion
// across the course.
void rlSwapRates(const SpecialEventImpl& e) {
    for (const auto& pair : {std::pair<uint32_t, uint32_t>{kPlayer.rateDown, kRival.rateDown},
                             std::pair<uint32_t, uint32_t>{kPlayer.rateUp, kRival.rateUp}}) {
        const uint32_t v = e.rd16(pair.first);
        e.wr16(pair.first, e.rd16(pair.second));
        e.wr16(pair.second, v);
    }
}
}  // namespace

// For a rival on the higher lane. With lanes 0x2000 and 0x2F00 the overlap d is 0x100, giving
// 0x1F00 and 0x3000. A player near lane 0 can wrap to a value such as 0xFF00, which the lane clamp
// at the end of the physics step brings back to 0.
void pushRacerLeft(SpecialEventImpl& e) {
    const uint32_t p = e.rd16(kPlayer.lane);
    const uint32_t r = e.rd16(kRival.lane);
    const uint32_t d = (p + kRlLaneReach - r) & 0xFFFF;
    e.wr16(kPlayer.lane, (p - d) & 0xFFFF);
    e.wr16(kRival.lane, (r + d) & 0xFFFF);
    rlSwapRates(e);
}

// For a player on the higher lane: the player moves up and the rival down by the overlap, and here
// it is the rival's lane that can wrap below 0.
void pushRacerRight(SpecialEventImpl& e) {
    const uint32_t p = e.rd16(kPlayer.lane);
    const uint32_t r = e.rd16(kRival.lane);
    const uint32_t d = (r + kRlLaneReach - p) & 0xFFFF;
    e.wr16(kPlayer.lane, (p + d) & 0xFFFF);
    e.wr16(kRival.lane, (r - d) & 0xFFFF);
    rlSwapRates(e);
}

// The caller puts the id of the routine to remove in wordSlot first.
void removeFromObjectListUnbounded(SpecialEventImpl& e) { e.removeFromWordList1(); }
