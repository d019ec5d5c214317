// The sequence's animation ops and the unit animation step: starting a
// unit's or an effect object's animation, playing one once or showing a
// still frame while the slot holds, and stepping one unit's animation a
// frame. A unit animation is a list of durations (0 ends it) beside a list
// of poses per facing (255 starts it again) in the common pose and interval
// tables.
#include <cstdint>

#include "battle/BattleTableAccess.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleSeqActorAddresses.h"
#include "battle/sequence/BattleSeqSlotActors.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/ops/BattleSeqAnimationOps.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace {

using seqslot::Actor;

constexpr int kSeqAnimStopped = 0;
constexpr int kSeqAnimPlayOnce = 1;
constexpr int kSeqAnimLoop = 2;
constexpr int32_t kSeqAnimBeforeFirst = 255;  // frame index before the first step
constexpr int32_t kSeqAnimFacingUnset = 255;  // the next step applies the facing
constexpr uint32_t kSeqAnimPoseRestart = 255;  // a pose of 255 starts the list again
constexpr uint32_t kSeqAnimOffsetMask = 0xFFFF;
constexpr uint8_t kSeqAnimPoseFixed = 3;       // pose mode: the unit's pose is not changed

// One monster's tech shows its second cast animation on two kinds of caster:
// animation 50 becomes 51 for tech 49 of a monster whose starting id is 2 or 6.
constexpr int kSeqAnimCastAnimation = 50;
constexpr int kSeqAnimCastAlternative = 51;
constexpr int kSeqAnimCastTech = 49;
constexpr int32_t kSeqAnimCastKindA = 2;
constexpr int32_t kSeqAnimCastKindB = 6;
constexpr int32_t kSeqAnimActionTech = 2;
constexpr int32_t kSeqAnimLastMember = 2;

constexpr int kSeqAnimOpLength = 2;       // op byte and animation number
constexpr int kSeqAnimStillOpLength = 3;  // op 0x26: animation and frame number

int castAnimation(const SceneBattle& b, int u, int n) {
    const BattleState& st = *b.state;
    if (n != kSeqAnimCastAnimation || st.at(BattleState::kActionKind) != kSeqAnimActionTech) return n;
    if (st.at(BattleState::kActionUser) <= kSeqAnimLastMember || st.at(BattleState::kActionNumber) != kSeqAnimCastTech) return n;
    const int32_t kind = st.at(BattleState::kUnitBaseIds + u);
    return kind == kSeqAnimCastKindA || kind == kSeqAnimCastKindB ? kSeqAnimCastAlternative : n;
}

// The start every animation op makes: the slot's unit (with the cast
// special case), every other target, or the slot's object.
void startForSlot(SceneBattle& b, int n, int mode) {
    BattleWork& w = *b.work;
    switch (seqslot::actorOf(w.currentSlot)) {
    case Actor::Unit: {
        const int u = seqslot::slotUnit(w);
        if (u >= 0) bseq::startUnitAnimation(b, u, castAnimation(b, u, n), mode);
        break;
    }
    case Actor::Targets: bseq::setTargetsAnimation(b, n, mode); break;
    case Actor::Object: bseq::setObjectAnimation(b, seqslot::slotObject(w), n, mode); break;
    case Actor::Nothing: break;
    }
}

bool anyOtherTargetAnimating(BattleWork& w) {
    bool animating = false;
    seqslot::forEachOtherTarget(w, [&](int u) { animating = animating || w.unitAnimMode[u] != kSeqAnimStopped; });
    return animating;
}

// Ops 0x04-0x06 and 0x26: the still-frame gate decides. Open (0): set it
// and start the animation; set: hold while it plays, then close it and go
// on. In slot 4 the first target's gate decides and every other target
// takes the still value with it, so all of them show the one frame; they
// keep it unless closeTargetsGate.
void playStillFrame(SceneBattle& b, int n, int32_t gateValue, int length, int objectMode, bool closeTargetsGate) {
    BattleWork& w = *b.work;
    switch (seqslot::actorOf(w.currentSlot)) {
    case Actor::Unit: {
        const int u = seqslot::slotUnit(w);
        if (u < 0) break;  // no unit in this place: nothing to show
        if (w.unitAnimStill[u] == 0) {
            w.unitAnimStill[u] = gateValue;
            startForSlot(b, n, kSeqAnimPlayOnce);
            return;
        }
        if (w.unitAnimMode[u] != kSeqAnimStopped) return;
        w.unitAnimStill[u] = 0;
        break;
    }
    case Actor::Targets: {
        const int first = seqslot::firstOtherTarget(w);
        if (first < 0) break;
        if (w.unitAnimStill[first] == 0) {
            seqslot::forEachOtherTarget(w, [&](int u) { w.unitAnimStill[u] = gateValue; });
            bseq::setTargetsAnimation(b, n, kSeqAnimPlayOnce);
            return;
        }
        if (anyOtherTargetAnimating(w)) return;
        if (closeTargetsGate) seqslot::forEachOtherTarget(w, [&](int u) { w.unitAnimStill[u] = 0; });
        break;
    }
    case Actor::Object: {
        const int i = seqslot::slotObject(w);
        if (w.objAnimStill[i] == 0) {
            w.objAnimStill[i] = gateValue;
            bseq::setObjectAnimation(b, i, n, objectMode);
            return;
        }
        if (w.objAnimMode[i] != kSeqAnimStopped) return;
        w.objAnimStill[i] = 0;
        break;
    }
    case Actor::Nothing: break;
    }
    bseq::advanceSequencePc(b, length);
}

}  // namespace

void bseq::startUnitAnimation(SceneBattle& b, int unit, int n, int mode) {
    if (!seqslot::isUnit(unit)) return;
    const uint32_t u = static_cast<uint32_t>(unit);
    const uint32_t start = seqactor::kUnitAnimationStride * static_cast<uint32_t>(n & 0xFF);
    b.work->unitAnimPoses[unit] = static_cast<int32_t>((b.rd16(seqactor::kUnitPoseTableBase + 3 * u) + start) & kSeqAnimOffsetMask);
    b.work->unitAnimDurations[unit] = static_cast<int32_t>((b.rd16(seqactor::kUnitDurationTableBase + 3 * u) + start) & kSeqAnimOffsetMask);
    b.work->unitAnimMode[unit] = mode;
    b.work->unitAnimDelay[unit] = 0;
    b.work->unitAnimFrame[unit] = kSeqAnimBeforeFirst;
    b.work->unitAnimFacing[unit] = kSeqAnimFacingUnset;
}

void bseq::setTargetsAnimation(SceneBattle& b, int n, int mode) {
    seqslot::forEachOtherTarget(*b.work, [&](int u) { bseq::startUnitAnimation(b, u, n, mode); });
}

// The index has sixteen entries: a larger number names no animation, and
// the object stops at once instead of reading records past the index.
void bseq::setObjectAnimation(SceneBattle& b, int object, int n, int mode) {
    const int i = object & (BattleWorkRecord::kLateSlots - 1);
    const bool indexed = n >= 0 && n < BattleWorkRecord::kAnimEntries;
    b.work->objAnimLength[i] = indexed ? b.work->animEntryLength[n] : 0;
    b.work->objAnimOffset[i] = indexed ? b.work->animEntryOffset[n] : 0;
    b.work->objAnimMode[i] = indexed ? mode : kSeqAnimStopped;
    b.work->objAnimDelay[i] = 0;
    b.work->objAnimFrame[i] = kSeqAnimBeforeFirst;
    b.work->objAnimFacing[i] = kSeqAnimFacingUnset;
}

void bseq::seqOpSetAnimation(SceneBattle& b, int) {
    startForSlot(b, bseq::readSequenceByte(b, 1), kSeqAnimLoop);
    bseq::advanceSequencePc(b, kSeqAnimOpLength);
    b.work->sequenceContinue = 1;
}

void bseq::seqOpPlayAnimationOnce(SceneBattle& b, int) {
    const int n = bseq::readSequenceByte(b, 1);
    BattleWork& w = *b.work;
    switch (seqslot::actorOf(w.currentSlot)) {
    case Actor::Unit: {
        const int u = seqslot::slotUnit(w);
        if (u < 0) break;  // no unit in this place: nothing to wait for
        const uint32_t gate = seqactor::kPlayOnceGate + static_cast<uint32_t>(u);
        if (b.rd8(gate) == 0) {
            b.wr8(gate, 1);
            startForSlot(b, n, kSeqAnimPlayOnce);
            return;
        }
        if (w.unitAnimMode[u] != kSeqAnimStopped) return;
        b.wr8(gate, 0);
        break;
    }
    case Actor::Targets: {
        // The first target's gate stays set until the sequence ends.
        const int first = seqslot::firstOtherTarget(w);
        if (first < 0) break;
        const uint32_t gate = seqactor::kPlayOnceGate + static_cast<uint32_t>(first);
        if (b.rd8(gate) == 0) {
            b.wr8(gate, 1);
            bseq::setTargetsAnimation(b, n, kSeqAnimPlayOnce);
            return;
        }
        if (anyOtherTargetAnimating(w)) return;
        break;
    }
    case Actor::Object: {
        const int i = seqslot::slotObject(w);
        const uint32_t gate = seqactor::kLatePlayOnceGate + static_cast<uint32_t>(i);
        if (b.rd8(gate) == 0) {
            b.wr8(gate, 1);
            bseq::setObjectAnimation(b, i, n, kSeqAnimPlayOnce);
            ++w.lateSlotCounters[i];
            return;
        }
        if (w.objAnimMode[i] != kSeqAnimStopped) return;
        b.wr8(gate, 0);
        w.lateSlotCounters[i] = 0;
        break;
    }
    case Actor::Nothing: break;
    }
    bseq::advanceSequencePc(b, kSeqAnimOpLength);
}

void bseq::seqOpPlayAnimationGated(SceneBattle& b, int) {
    playStillFrame(b, bseq::readSequenceByte(b, 1), 1, kSeqAnimOpLength, kSeqAnimPlayOnce, true);
}

// Frame number g shows frame g - 1. A frame number of 0 would leave the gate
// open, so the op would start the animation again every frame and never go
// on: it shows the first frame instead.
void bseq::seqOpPlayStillFrame(SceneBattle& b, int) {
    const int n = bseq::readSequenceByte(b, 1);
    const int g = bseq::readSequenceByte(b, 2);
    playStillFrame(b, n, g != 0 ? g : 1, kSeqAnimStillOpLength, kSeqAnimLoop, false);
}

void bseq::stepSequenceUnitAnimations(SceneBattle& b) {
    BattleWork& w = *b.work;
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        if (w.unitAnimDelay[u] != 0) --w.unitAnimDelay[u];
    }
    int u = -1;
    for (int k = 0; k < SceneBattle::kUnits; ++k) {
        const int candidate = (w.unitAnimCursor + k) % SceneBattle::kUnits;
        if (w.unitAnimMode[candidate] != kSeqAnimStopped && w.unitAnimDelay[candidate] == 0) {
            u = candidate;
            break;
        }
    }
    if (u < 0 || w.keepObjects != 0 || w.animationHold != 0) return;
    w.unitAnimCursor = (u + 1) % SceneBattle::kUnits;
    w.unitAnimFacing[u] = w.unitFacing[u];
    w.poseUnit = u;
    uint32_t frame = (static_cast<uint32_t>(w.unitAnimFrame[u]) + 1) & 0xFF;
    if (w.unitAnimStill[u] != 0) {
        frame = (static_cast<uint32_t>(w.unitAnimStill[u]) - 1) & 0xFF;
        w.unitAnimMode[u] = kSeqAnimStopped;
    }
    const CommonData& common = b.gameWork->commonData;
    const uint32_t durations = static_cast<uint32_t>(w.unitAnimDurations[u]);
    uint32_t d = tableByte(common.intervalAddressBytes, (durations + frame) & kSeqAnimOffsetMask);
    if (d == 0) {
        if (w.unitAnimMode[u] != kSeqAnimLoop) {
            w.unitAnimMode[u] = kSeqAnimStopped;
            w.unitAnimFrame[u] = static_cast<int32_t>(frame);
            return;
        }
        frame = 0;
        d = tableByte(common.intervalAddressBytes, durations & kSeqAnimOffsetMask);
        // A looping list that begins with 0 has no frame to show: it stops
        // rather than reading its first frame again for ever.
        if (d == 0) {
            w.unitAnimMode[u] = kSeqAnimStopped;
            w.unitAnimFrame[u] = static_cast<int32_t>(frame);
            return;
        }
    }
    w.unitAnimDelay[u] = static_cast<int32_t>(d);
    const uint32_t poses = static_cast<uint32_t>(w.unitAnimPoses[u]);
    const uint32_t facing = (static_cast<uint32_t>(w.unitAnimFacing[u]) * static_cast<uint32_t>(w.framesPerFacing[u])) & kSeqAnimOffsetMask;
    uint32_t pose = tableByte(common.slotAddressBytes, (poses + frame + facing) & kSeqAnimOffsetMask);
    if (pose == kSeqAnimPoseRestart) {
        frame = 0;
        pose = tableByte(common.slotAddressBytes, (poses + facing) & kSeqAnimOffsetMask);
    }
    w.unitAnimFrame[u] = static_cast<int32_t>(frame);
    w.poseValue = static_cast<int32_t>(pose);
    if (b.rd8(seqimage::kPoseMode + static_cast<uint32_t>(u)) != kSeqAnimPoseFixed) bframe::setUnitPose(b);
}
