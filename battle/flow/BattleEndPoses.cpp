// The units' poses at the start of a battle and the party's pose animation
// at its start, at a victory and at an escape: each pose animation is a
// 64-frame special wait played by the frame logic's party pose step.
#include <cstdint>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/flow/BattleEffectAddresses.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleResultsAddresses.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/frame/BattleMath.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bposes {

constexpr int kPoseEntries = 8;       // delays and poses per member
constexpr int kPoseWaitFrames = 64;
constexpr int kVictoryState = 40;     // offset into the member's animation bases
constexpr int kEscapeState = 32;
constexpr int kPoseLocked = 0;        // state of a member with the down mark
constexpr uint32_t kNoFrame = 0xFF;   // the animation starts with frame 0
constexpr uint32_t kNoMember = 0xFF;
constexpr int32_t kNoVictoryPose = 0x01;  // battle start flag
constexpr int kLeaveReadyQueue = 2;       // battle routine
// The start cue: sound-port command 0x18 with parameters 8 and 0x80, then
// screen effect 23 at full strength.
constexpr int kCueCommand = 0x18;
constexpr int kCueParameter1 = 8;
constexpr int kCueParameter2 = 0x80;
constexpr uint32_t kStartEffect = 23;
constexpr uint32_t kFullStrength = 0xFF;

uint8_t tableByte(const std::vector<uint8_t>& table, uint32_t i) { return i < table.size() ? table[i] : 0; }

void setPoseStates(SceneBattle& b, int value, bool downMarkLocks) {
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        const bool locked = downMarkLocks && b.work->excludedMembers[m] != 0;
        b.wr16(flowimage::kPartyPoseStates + 2 * static_cast<uint32_t>(m), static_cast<uint32_t>(locked ? kPoseLocked : value));
    }
}

}  // namespace bposes

void SceneBattle::applyStoredPoses() {
    for (int u = 0; u < kUnits; ++u) {
        if (work->unitPresent[u] == 0) continue;
        work->poseUnit = u;
        work->poseValue = static_cast<int32_t>(rd8(flowimage::kUnitStoredPose + static_cast<uint32_t>(u)));
        bframe::setUnitPose(*this);
    }
    for (uint32_t m = 0; m < kPartySlots; ++m) wr8(resultimage::kPartyCountdowns + m, m + 1);
}

void SceneBattle::playBattleStartCue() {
    using namespace bposes;
    sendPortCommand(kCueCommand, kCueParameter1, kCueParameter2);
    frameTick();
    wr8(flowimage::kScreenEffect, kStartEffect);
    wr8(flowimage::kScreenEffectStrength, kFullStrength);
}

void SceneBattle::startPartyPoseAnimation() {
    using namespace bposes;
    const CommonData& common = gameWork->commonData;
    for (uint32_t i = 0; i < kPartySlots * kPoseEntries; ++i) wr8(resultimage::kPoseDelays + i, 0);
    for (int m = 0; m < kPartySlots; ++m) {
        if (work->unitPresent[m] == 0) continue;
        const uint32_t mm = static_cast<uint32_t>(m);
        // Facing x frames per facing, as the 8 x 8-bit multiply gives it.
        const uint32_t p = ((static_cast<uint32_t>(work->unitFacing[m]) & 0xFF) * (static_cast<uint32_t>(work->framesPerFacing[m]) & 0xFF)) & 0xFFFF;
        const uint32_t state = rd16(flowimage::kPartyPoseStates + 2 * mm);
        const uint32_t delayBase = (rd16(flowimage::kMemberDelayBase + 3 * mm) + state) & 0xFFFF;
        const uint32_t poseBase = (rd16(flowimage::kMemberPoseBase + 3 * mm) + state + p) & 0xFFFF;
        for (uint32_t i = 0; i < kPoseEntries; ++i) {
            wr8(resultimage::kPoseDelays + kPoseEntries * mm + i, tableByte(common.intervalAddressBytes, delayBase + i) >> 1);
            wr8(resultimage::kPoseList + kPoseEntries * mm + i, tableByte(common.slotAddressBytes, poseBase + i));
        }
    }
    for (uint32_t m = 0; m < kPartySlots; ++m) {
        wr8(resultimage::kPoseCountdowns + m, m + 1);
        wr8(resultimage::kPoseFrames + m, kNoFrame);
    }
    wr8(resultimage::kCommandInputFlag, 0);
    wr8(resultimage::kAnimationGroup, 0);
    specialWaitMode = kWaitPartyPoses;
    specialWaitFrames = kPoseWaitFrames;
    specialWaitPending = true;
}

void SceneBattle::finishVictory() {
    using namespace bposes;
    waitFrame();
    work->endStepCounter += 1;
    for (int32_t& moving : work->monsterMoving) moving = 0;
    for (int m = kPartySlots - 1; m >= 0; --m) {
        wr16(effimage::kVisualUnit, static_cast<uint32_t>(m));
        resetUnitVisual();
    }
    for (int m = 0; m < kPartySlots; ++m) {
        wr8(flowimage::kRoutineMember, static_cast<uint32_t>(m));
        callBattleRoutine(kLeaveReadyQueue);
        wr8(resultimage::kEndCounter, rd8(resultimage::kEndCounter) + 1);
        runHeldFrames();
    }
    work->actingMember = kNoMember;
    bframe::updateAtbGauges(*this);
    // A fight that suppresses the victory pose moves on at once.
    if ((gameWork->commonData.battleStartFlags & kNoVictoryPose) != 0) return;
    setPoseStates(*this, kVictoryState, true);
    wr8(flowimage::kPartyPoseRun, 0);
    wr8(flowimage::kPartyPoseAbsent, 0);
    startPartyPoseAnimation();
}

void SceneBattle::finishEscape() {
    using namespace bposes;
    waitFrame();
    work->endStepCounter += 1;
    wr8(resultimage::kEndCounter, rd8(resultimage::kEndCounter) + 1);
    runHeldFrames();
    setPoseStates(*this, kEscapeState, false);
    wr8(flowimage::kPartyPoseRun, 0);
    wr8(flowimage::kPartyPoseAbsent, 1);
    startPartyPoseAnimation();
}
