// The race's logic routines: one step while the race runs, the player's
// finish with its grading, the drift after the finish, the physics step of
// the two racers and their collision responses. Distances are 32-bit
// unsigned words that wrap as the console's did.
#include <utility>

#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceAddresses.h"

using namespace specialevent;
using namespace raceaddr;

namespace {

// Course points where the start and finish strips are painted or restored.
constexpr uint32_t kRlStartRestoreLow = 0x1000;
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
constexpr int kRlSecondRaceType = 9;
constexpr uint32_t kRlFinishFade = 0x0505;
constexpr uint32_t kRlFinishMessageValue = 27;
constexpr uint32_t kRlScoreTable = 0x22772;  // eleven words of the event data
constexpr int kRlScoreTableWords = 11;
constexpr uint32_t kRlCodeTable = 1;
constexpr uint32_t kRlCodeLucky = 2;     // 777
constexpr uint32_t kRlCodeCounting = 3;  // 123 and 1234
constexpr uint32_t kRlCodeRound = 4;     // 1000, 2000, 3000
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
constexpr uint32_t kRlPlayerAcceleration = 0x100;
constexpr uint32_t kRlRivalAcceleration = 0xF8;
constexpr uint32_t kRlMaxSpeed = 0x7FFF;
constexpr int kRlBoostKey = 0x08;
constexpr uint32_t kRlBoostFrames = 128;
constexpr uint32_t kRlBoostSpeed = 0x1700;
constexpr uint32_t kRlBoostIconBytes[4] = {0x2C111, 0x2C113, 0x2C131, 0x2C133};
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
constexpr int kRlDistanceShift = 6;
constexpr uint32_t kRlDistanceStepMask = 0x1FF;
constexpr int kRlGapShift = 5;

// Contact: the racers touch within 448 along (the player's point 256 ahead
// of its distance, the rival's 192) and 0x1000 across.
constexpr uint32_t kRlPlayerFront = 256;
constexpr uint32_t kRlRivalFront = 192;
constexpr uint32_t kRlAheadReach = 512;
constexpr uint32_t kRlBehindReach = 384;
constexpr uint32_t kRlLaneReach = 0x1000;

// Sounds: the bump and the engine.
constexpr uint32_t kRlBumpCommand = 0x19;
constexpr uint32_t kRlBumpEffect = 0x98;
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
    const int32_t lowered = static_cast<int32_t>(rate) - static_cast<int32_t>(kRlRateDecay - (capped ? 1 : 0));
    e.wr16(at, lowered < 0 ? 0 : static_cast<uint32_t>(lowered));
}

// A lane one drift step toward its target.
uint32_t rlDrift(uint32_t lane, uint32_t target) {
    if (lane == target) return lane;
    const uint32_t moved = lane < target ? lane + kRlDriftStep : lane - kRlDriftStep;
    return moved & kRlDriftMask;
}

void rlAppend(SpecialEventImpl& e, uint32_t id, bool frameList) {
    e.wordSlot() = static_cast<int32_t>(id);
    if (frameList) e.appendToWordList2();
    else e.appendToWordList1();
}

}  // namespace

void SpecialEventImpl::raceRunStep() {
    wr16(kStepCounter, (rd16(kStepCounter) + 1) & 0xFFFF);
    if (rd16(kPlayer.distance + 2) == kFinishHigh) {
        raceFinish();
        return;
    }
    if (rd16(kRival.distance + 2) == kFinishHigh) {
        wr16(kWinner, 2);
        wordSlot() = static_cast<int32_t>(kIdPlayerControl);
        removeFromObjectListUnbounded();
        rivalFinished = 1;
        wr16(kTurnRate, ((rd16(kPlayer.speed) + rd16(kRival.speed)) >> kRlTurnRateShift) & 0xFFFF);
        rlAppend(*this, kIdHorizonWords, true);
        rlAppend(*this, kIdTally, false);
        wr16(kEndListWord, kRlRivalEndList);
        objectRoutineResult = kRoutineRemove;
        return;
    }
    const uint32_t avgLow = rd16(kAverageDistance);
    const uint32_t avgHigh = rd16(kAverageDistance + 2);
    if (avgHigh == 0 && avgLow >= kRlStartRestoreLow && rd16(kStripPainted) != 0) {
        wr16(kStripPainted, 0);
        rlAppend(*this, kIdRestoreStrip, true);
    }
    if (avgHigh == kRlFinishPaintHigh && avgLow >= kRlFinishPaintLow && rd16(kStripPainted) == 0) {
        wr16(kStripPainted, (rd16(kStripPainted) + 1) & 0xFFFF);
        rlAppend(*this, kIdPaintStrip, true);
    }
    wr16(kPlayer.hidden, 0);
    wr16(kRival.hidden, 0);
    const uint32_t lead = rlDistance(*this, kPlayer) - rlDistance(*this, kRival);
    if ((lead & 0x80000000u) == 0 && signedWord((lead & 0xFFFF) - kRlHideLead) >= 0) {
        wr16(kPlayer.hidden, 1);
        wr16(kRival.hidden, 1);
    }
    racerPhysicsStep();
}

void SpecialEventImpl::raceFinish() {
    wr16(kWinner, 1);
    wr16(kFinishGap, rd16(kGap) & 0xFF);
    if (eventType == kRlSecondRaceType) {
        wr16(kRival.limitNormal, kRlRivalFinishLimit);
        wr16(kRival.limitOtherLeads, kRlRivalFinishLimit);
    } else {
        wr16(kPlayer.limitNormal, kRlPlayerFinishLimit);
        wr16(kPlayer.limitOtherLeads, kRlPlayerFinishLimit);
    }
    wr16(kFadeWord, kRlFinishFade);
    const uint32_t score = rd16(kLeadScore) >> 1;
    wr16(kScore, score);
    uint32_t code = 0;
    if (score == 777) {
        code = kRlCodeLucky;
    } else if (score == 123 || score == 1234) {
        code = kRlCodeCounting;
    } else if (score == 1000 || score == 2000 || score == 3000) {
        code = kRlCodeRound;
    } else {
        for (int k = kRlScoreTableWords - 1; k >= 0; --k) {
            if (rd16(kRlScoreTable + 2u * static_cast<uint32_t>(k)) == score) {
                code = kRlCodeTable;
                break;
            }
        }
    }
    if (code != 0) wr8(kScoreCode, code);
    wr8(kFinishMessage, kRlFinishMessageValue);
    for (const auto& band : kRlBands) {
        if (score < band.atLeast) break;
        wr8(kScoreCode, rd8(kScoreCode) | band.bit);
    }
    wordSlot() = static_cast<int32_t>(kIdPlayerControl);
    removeFromObjectListUnbounded();
    rlAppend(*this, kIdEndWait, false);
    wr16(kStripPainted, (rd16(kStripPainted) + 1) & 0xFFFF);
    wr16(kRaceOver, (rd16(kRaceOver) + 1) & 0xFFFF);
    wr16(kEndWaitWord, 0);
    wr16(kPlayer.rateUp, 0);
    wr16(kPlayer.rateDown, 0);
    if (signedWord(rd16(kPlayer.lane) - rd16(kRival.lane)) >= 0) {
        playerLaneLimit = 0x6000;
        rivalLaneLimit = 0x2000;
    }
    wordSlot() = static_cast<int32_t>(kIdAfterFinish);
    objectRoutineResult = kRoutineReplace;
}

void SpecialEventImpl::raceAfterFinishStep() {
    if (rd16(kFadeRequests) == 0 && (rd16(kPadDelayed) & kRlEndKey) != 0) {
        wr16(kFadeRequests, (rd16(kFadeRequests) + 1) & 0xFFFF);
        rlAppend(*this, kIdFadeOutEnd, false);
    }
    if (rd16(kStripPainted) != 0 && rd16(kAverageDistance + 2) == kFinishHigh &&
        rd16(kAverageDistance) >= kRlAfterFinishRestoreLow) {
        wr16(kStripPainted, 0);
        rlAppend(*this, kIdRestoreStrip, true);
    }
    wr16(kPadDelayed, 0);
    const bool soundBusy = rd8(kSoundBusyByte) != 0;
    bool settle = false;
    if (rd16(kRaceOver) == 1) {
        wr16(kRaceFlags, rd16(kRaceStarted) != 0 ? kRlRivalAccelerates : 0);
        if (eventType == kRlSecondRaceType) {
            if (!soundBusy) {
                wr16(kPlayer.lane, rlDrift(rd16(kPlayer.lane), static_cast<uint32_t>(playerLaneLimit) & 0xFFFF));
                wr16(kRival.lane, rlDrift(rd16(kRival.lane), static_cast<uint32_t>(rivalLaneLimit) & 0xFFFF));
                settle = true;
            }
        } else {
            wr16(kPlayer.hidden, 0);
            const uint32_t along = (rd16(kPlayer.distance) - rd16(kRival.distance)) & 0xFFFF;
            if (signedWord(along - kRlHideLead) >= 0) wr16(kRival.hidden, 1);
            if (!soundBusy) {
                wr16(kPlayer.lane, rlDrift(rd16(kPlayer.lane), kRlCentreLane));
                settle = true;
            }
        }
    }
    if (settle) {
        const uint32_t gapByte = rd8(kFinishGap);
        if (gapByte != 0) wr8(kFinishGap, (gapByte & 0x80) != 0 ? gapByte + 1 : gapByte - 1);
        if (rd16(kFinishGap) == 0 && rd16(kRival.hidden) != 0 &&
            (rd16(kPlayer.lane) & kRlLaneEvenMask) == kRlCentreLane) {
            wr16(kPlayer.rateUp, 0);
            wr16(kPlayer.rateDown, 0);
            wr16(kRaceOver, (rd16(kRaceOver) + 1) & 0xFFFF);
            wr16(kRivalGone, (rd16(kRivalGone) + 1) & 0xFFFF);
        }
    }
    racerPhysicsStep();
}

void SpecialEventImpl::racerPhysicsStep() {
    // 1-3: decay, acceleration, and the acceleration of the next step.
    for (const RacerWords* r : {&kPlayer, &kRival}) {
        const uint32_t speed = rd16(r->speed);
        wr16(r->speed, signedWord(speed - kRlDecay) < 0 ? 0 : speed - kRlDecay);
    }
    wr16(kPlayer.speed, (rd16(kPlayer.speed) + rd16(kPlayer.acceleration)) & 0xFFFF);
    if ((rd16(kRaceFlags) & kRlRivalAccelerates) != 0) {
        wr16(kRival.speed, (rd16(kRival.speed) + rd16(kRival.acceleration)) & 0xFFFF);
    }
    wr16(kPlayer.acceleration, signedWord(rd16(kPlayer.speed)) > signedWord(rd16(kPlayer.limitNow))
                                   ? 0 : kRlPlayerAcceleration);
    wr16(kRival.acceleration, signedWord(rd16(kRival.speed)) > signedWord(rd16(kRival.limitNow))
                                  ? 0 : kRlRivalAcceleration);

    // 4: the boost.
    if (rd16(kRaceOver) == 0) {
        const uint32_t timer = rd16(kBoostTimer);
        if (timer == 0) {
            if ((inputWord & kRlBoostKey) != 0) {
                if (rd16(kBoostLatch) == 0) {
                    wr16(kBoostLatch, 1);
                    if (rd16(kBoostsLeft) != 0) {
                        wr16(kBoostsLeft, rd16(kBoostsLeft) - 1);
                        wr16(kBoostTimer, kRlBoostFrames);
                        for (uint32_t at : kRlBoostIconBytes) wr8(at, 0);
                        const uint32_t boosted = rd16(kPlayer.speed) + kRlBoostSpeed;
                        wr16(kPlayer.speed, boosted > kRlMaxSpeed ? kRlMaxSpeed : boosted);
                    }
                }
            } else {
                wr16(kBoostLatch, 0);
            }
        } else {
            if (rd16(kBoostsLeft) != 0 && (timer & kRlBoostBlinkMask) == 0) {
                // The boost icons blink: a one rotated in, its carry into the second.
                const uint32_t first = rd8(kRlBoostIconBytes[0]);
                const uint32_t rotated = 0x80 | (first >> 1);
                wr8(kRlBoostIconBytes[0], rotated);
                wr8(kRlBoostIconBytes[1], rotated);
                const uint32_t second = rd8(kRlBoostIconBytes[2]);
                const uint32_t through = ((first & 1) << 7) | (second >> 1);
                wr8(kRlBoostIconBytes[2], through);
                wr8(kRlBoostIconBytes[3], through);
            }
            wr16(kBoostTimer, timer - 1);
        }
    }

    // 5: the limits of this step.
    wr16(kPlayer.limitNow, rd16(kPlayer.limitNormal));
    wr16(kRival.limitNow, rd16(kRival.limitNormal));
    if (signedWord(rd16(kGap)) < 0) wr16(kPlayer.limitNow, rd16(kPlayer.limitOtherLeads));
    else wr16(kRival.limitNow, rd16(kRival.limitOtherLeads));

    // 6: the average distance and the course angle.
    const uint64_t sum = static_cast<uint64_t>(rlDistance(*this, kPlayer)) + rlDistance(*this, kRival);
    const uint32_t average = static_cast<uint32_t>(sum >> 1);
    wr16(kAverageDistance, average & 0xFFFF);
    wr16(kAverageDistance + 2, average >> 16);
    wr16(kCourseAngle, (((average & 0xFFFF) >> 4) + kRlAngleBase) & 0x3FF);

    // 7: who leads, and which way the rival is pushed.
    const bool over = rd16(kRaceOver) != 0;
    wr16(kRaceFlags, 0);
    if (!over) {
        uint32_t flags = kRlRivalAccelerates;
        if (signedWord(rd16(kGap)) > 0) {
            wr16(kLeadScore, (rd16(kLeadScore) + kRlLeadGain) & 0xFFFF);
            const int32_t across = signedWord(rd16(kPlayer.laneHigh) - rd16(kRival.laneHigh));
            if (across < kRlSideBySide && across > -kRlSideBySide) {
                flags |= signedWord(rd16(kPlayer.laneHigh) - kRlLaneMiddle) >= 0 ? kRlPushRivalDown : kRlPushRivalUp;
            }
        } else {
            wr16(kLeadScore, (rd16(kLeadScore) - 1) & 0xFFFF);
            flags |= signedWord(rd16(kPlayer.lane) - rd16(kRival.lane)) >= 0 ? kRlPushRivalUp : kRlPushRivalDown;
        }
        wr16(kRaceFlags, flags);
    }

    // 8-9: steering.
    const uint32_t pad = rd16(kPadDelayed);
    wr16(kLean, 0);
    const bool up = (pad & rd16(kSteerMaskLeft)) != 0;
    if (up) wr16(kLean, 1);
    rlRate(*this, kPlayer.rateUp, up, kRlSteerGain);
    const bool down = (pad & rd16(kSteerMaskRight)) != 0;
    if (down) wr16(kLean, 2);
    rlRate(*this, kPlayer.rateDown, down, kRlSteerGain);
    const uint32_t flags = rd16(kRaceFlags);
    rlRate(*this, kRival.rateUp, (flags & kRlPushRivalUp) != 0, kRlRivalSteerGain);
    rlRate(*this, kRival.rateDown, (flags & kRlPushRivalDown) != 0, kRlRivalSteerGain);

    // 10-13: the gap, contact and the sounds.
    wr16(kGap, ((rlDistance(*this, kPlayer) >> kRlGapShift) - (rlDistance(*this, kRival) >> kRlGapShift)) & 0xFFFF);
    if (!over) {
        const uint32_t a = (rd16(kPlayer.distance) + kRlPlayerFront) & 0xFFFF;
        const uint32_t b = (rd16(kRival.distance) + kRlRivalFront) & 0xFFFF;
        uint32_t along = 0;
        if (signedWord(b + kRlAheadReach - a) < 0) along = 1;
        else if (signedWord(b - kRlBehindReach - a) >= 0) along = 2;
        const uint32_t pl = rd16(kPlayer.lane);
        const uint32_t rl = rd16(kRival.lane);
        uint32_t side = 0;
        if (signedWord(rl - kRlLaneReach - pl) >= 0) side = 1;
        else if (signedWord(rl + kRlLaneReach - pl) < 0) side = 2;
        const uint32_t code = side * 16 + along;
        wr16(kContactCode, code);
        wr16(kContactLanePart, side);
        if (code != 0) {
            wr16(kLastFreeCode, code);
        } else {
            bool responded = true;
            switch (rd16(kLastFreeCode)) {
            case 1:
                pushRacersAlong();
                wr16(kLeadScore, (rd16(kLeadScore) + kRlContactBonus) & 0xFFFF);
                break;
            case 2:
                pushRacersBack();
                wr16(kLeadScore, (rd16(kLeadScore) - kRlContactPenalty) & 0xFFFF);
                break;
            case 16: pushRacerLeft(); break;
            case 17: pushRacersAlong(); pushRacerLeft(); break;
            case 18: pushRacerLeft(); pushRacersBack(); break;
            case 32: pushRacerRight(); break;
            case 33: pushRacersAlong(); pushRacerRight(); break;
            case 34: pushRacerRight(); pushRacersBack(); break;
            default: responded = false; break;
            }
            if (responded && rd8(kSoundBusyByte) == 0) {
                wr8(kSoundPortBytes, kRlBumpCommand);
                wr8(kSoundPortBytes + 1, kRlBumpEffect);
                wr8(kSoundPortBytes + 2, kRlBumpPan);
                sendSoundDirect();
            }
        }
        if (rd8(kSoundBusyByte) == 0) {
            const uint32_t high = rd16(kPlayer.speed) >> 8;
            wr8(kRlSoundMirror + 1, high);
            wr8(kSoundPortBytes + 1, high);
            wr8(kRlSoundMirror, kRlEngineCommand);
            wr8(kSoundPortBytes, kRlEngineCommand);
            sendSoundDirect();
        }
    }

    // 14-15: along and across.
    for (const RacerWords* r : {&kPlayer, &kRival}) {
        rlSetDistance(*this, *r, rlDistance(*this, *r) + ((rd16(r->speed) >> kRlDistanceShift) & kRlDistanceStepMask));
        uint32_t lane = (rd16(r->lane) + rd16(r->rateUp)) & 0xFFFF;
        if (lane >= kRlMaxLane && lane < kRlLaneWrap) lane = kRlMaxLane;
        const int32_t lowered = signedWord(lane - rd16(r->rateDown));
        wr16(r->lane, lowered < 0 ? 0 : static_cast<uint32_t>(lowered));
    }
}

void SpecialEventImpl::pushRacersAlong() {
    const uint32_t p = rlDistance(*this, kPlayer);
    const uint32_t r = rlDistance(*this, kRival);
    const uint32_t d = (r + kRlRivalFront) - (p - kRlPlayerFront);
    rlSetDistance(*this, kPlayer, p + d);
    rlSetDistance(*this, kRival, r - d);
    const uint32_t speed = rd16(kPlayer.speed);
    wr16(kPlayer.speed, rd16(kRival.speed));
    wr16(kRival.speed, speed);
}

void SpecialEventImpl::pushRacersBack() {
    const uint32_t p = rlDistance(*this, kPlayer);
    const uint32_t r = rlDistance(*this, kRival);
    const uint32_t d = (p + kRlPlayerFront) - (r - kRlRivalFront);
    rlSetDistance(*this, kRival, r + d);
    rlSetDistance(*this, kPlayer, p - d);
    const uint32_t speed = rd16(kPlayer.speed);
    wr16(kPlayer.speed, rd16(kRival.speed));
    wr16(kRival.speed, speed);
}

namespace {
void rlSwapRates(const SpecialEventImpl& e) {
    for (const auto& pair : {std::pair<uint32_t, uint32_t>{kPlayer.rateDown, kRival.rateDown},
                             std::pair<uint32_t, uint32_t>{kPlayer.rateUp, kRival.rateUp}}) {
        const uint32_t v = e.rd16(pair.first);
        e.wr16(pair.first, e.rd16(pair.second));
        e.wr16(pair.second, v);
    }
}
}  // namespace

void SpecialEventImpl::pushRacerLeft() {
    const uint32_t p = rd16(kPlayer.lane);
    const uint32_t r = rd16(kRival.lane);
    const uint32_t d = (p + kRlLaneReach - r) & 0xFFFF;
    wr16(kPlayer.lane, (p - d) & 0xFFFF);
    wr16(kRival.lane, (r + d) & 0xFFFF);
    rlSwapRates(*this);
}

void SpecialEventImpl::pushRacerRight() {
    const uint32_t p = rd16(kPlayer.lane);
    const uint32_t r = rd16(kRival.lane);
    const uint32_t d = (r + kRlLaneReach - p) & 0xFFFF;
    wr16(kPlayer.lane, (p + d) & 0xFFFF);
    wr16(kRival.lane, (r - d) & 0xFFFF);
    rlSwapRates(*this);
}
