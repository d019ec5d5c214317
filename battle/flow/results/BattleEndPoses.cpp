// The units' poses at the start of a battle and the party's pose animation
// at its start, at a victory and at an escape: each pose animation is a
// 64-frame special wait played by the frame logic's party pose step.
#include <cstdint>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleFlowSounds.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/results/BattleEndPoses.h"
#include "battle/flow/results/BattleResultsAddresses.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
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
// finishVictory's result: whether the victory pose's wait was started.
constexpr int kPoseStarted = 1;
constexpr int kPoseSkipped = 0;
// The start cue: sound-port command 0x18 with parameters 8 and 0x80, then
// screen effect 23 at full strength.
constexpr int kCueCommand = 0x18;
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

void bflow::applyStoredPoses(SceneBattle& b) {
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        if (b.work->unitPresent[u] == 0) continue;
        b.work->poseUnit = u;
        b.work->poseValue = static_cast<int32_t>(b.rd8(flowimage::kUnitStoredPose + static_cast<uint32_t>(u)));
        bframe::setUnitPose(b);
    }
    for (uint32_t m = 0; m < SceneBattle::kPartySlots; ++m) b.wr8(resultimage::kPartyCountdowns + m, m + 1);
}

void bflow::playBattleStartCue(SceneBattle& b) {
    using namespace bposes;
    b.sendPortCommand(kCueCommand, bflowsound::kStartCue, kCueParameter2);
    b.frameTick();
    b.wr8(flowimage::kScreenEffect, kStartEffect);
    b.wr8(flowimage::kScreenEffectStrength, kFullStrength);
}

void bflow::startPartyPoseAnimation(SceneBattle& b) {
    using namespace bposes;
    const CommonData& common = b.gameWork->commonData;
    for (uint32_t i = 0; i < SceneBattle::kPartySlots * kPoseEntries; ++i) b.wr8(resultimage::kPoseDelays + i, 0);
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        if (b.work->unitPresent[m] == 0) continue;
        const uint32_t mm = static_cast<uint32_t>(m);
        // Facing x frames per facing, as the 8 x 8-bit multiply gives it.
        const uint32_t p = ((static_cast<uint32_t>(b.work->unitFacing[m]) & 0xFF) * (static_cast<uint32_t>(b.work->framesPerFacing[m]) & 0xFF)) & 0xFFFF;
        const uint32_t state = b.rd16(flowimage::kPartyPoseStates + 2 * mm);
        const uint32_t delayBase = (b.rd16(flowimage::kMemberDelayBase + 3 * mm) + state) & 0xFFFF;
        const uint32_t poseBase = (b.rd16(flowimage::kMemberPoseBase + 3 * mm) + state + p) & 0xFFFF;
        for (uint32_t i = 0; i < kPoseEntries; ++i) {
            b.wr8(resultimage::kPoseDelays + kPoseEntries * mm + i, tableByte(common.intervalAddressBytes, delayBase + i) >> 1);
            b.wr8(resultimage::kPoseList + kPoseEntries * mm + i, tableByte(common.slotAddressBytes, poseBase + i));
        }
    }
    for (uint32_t m = 0; m < SceneBattle::kPartySlots; ++m) {
        b.wr8(resultimage::kPoseCountdowns + m, m + 1);
        b.wr8(resultimage::kPoseFrames + m, kNoFrame);
    }
    b.wr8(resultimage::kCommandInputFlag, 0);
    b.wr8(resultimage::kAnimationGroup, 0);
    b.specialWaitMode = SceneBattle::kWaitPartyPoses;
    b.specialWaitFrames = kPoseWaitFrames;
    b.specialWaitPending = true;
}

int bflow::finishVictory(SceneBattle& b) {
    using namespace bposes;
    b.waitFrame();
    b.work->endStepCounter += 1;
    for (int32_t& moving : b.work->monsterMoving) moving = 0;
    for (int m = SceneBattle::kPartySlots - 1; m >= 0; --m) {
        b.wr16(effimage::kVisualUnit, static_cast<uint32_t>(m));
        b.resetUnitVisual();
    }
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        b.wr8(flowimage::kRoutineMember, static_cast<uint32_t>(m));
        bflow::callBattleRoutine(b, kLeaveReadyQueue);
        b.wr8(resultimage::kEndCounter, b.rd8(resultimage::kEndCounter) + 1);
        b.runHeldFrames();
    }
    b.work->actingMember = kNoMember;
    bframe::updateAtbGauges(b);
    // A fight that suppresses the victory pose moves on at once.
    if ((b.gameWork->commonData.battleStartFlags & kNoVictoryPose) != 0) return kPoseSkipped;
    setPoseStates(b, kVictoryState, true);
    b.wr8(flowimage::kPartyPoseRun, 0);
    b.wr8(flowimage::kPartyPoseAbsent, 0);
    bflow::startPartyPoseAnimation(b);
    return kPoseStarted;
}

void bflow::finishEscape(SceneBattle& b) {
    using namespace bposes;
    b.waitFrame();
    b.work->endStepCounter += 1;
    b.wr8(resultimage::kEndCounter, b.rd8(resultimage::kEndCounter) + 1);
    b.runHeldFrames();
    setPoseStates(b, kEscapeState, false);
    b.wr8(flowimage::kPartyPoseRun, 0);
    b.wr8(flowimage::kPartyPoseAbsent, 1);
    bflow::startPartyPoseAnimation(b);
}
