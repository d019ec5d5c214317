// The units' idle and movement animations, one group of units per battle
// frame: the party's stance animations with their turning towards the
// nearest monster, and the monsters' animations rebuilt whenever their
// movement kind or facing changes. A small pose budget spreads the pose
// changes over frames; a unit kept waiting goes first next time.
#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/movement/BattleMovementTables.h"
#include "battle/flow/movement/BattlePositionRules.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleMath.h"
#include "battle/frame/BattleUnitAnimation.h"
#include "battle/sequence/BattleStatusVisuals.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bunitanim {

using namespace moveimage;

constexpr uint32_t kEndOfOrder = 0xFF;
constexpr int kGroupSize = 3;
constexpr int kPartyGroup = 0;
constexpr int kLastGroup = 3;
constexpr uint32_t kStanceState = 3;        // the party's waiting stance
constexpr uint32_t kEscapeState = 0x2B;     // the running-away animation
constexpr uint32_t kNoFrame = 0xFF;         // the next frame is frame 0
constexpr uint32_t kStateStride = 4;        // animation bases per state
constexpr uint32_t kDelayTicks = 5;         // table delay units per countdown frame
constexpr uint32_t kPoseLocked = 3;         // pose lock: no pose changes at all
constexpr uint32_t kAbsent = 0x80;          // unit byte 29: the unit is out of the fight
constexpr uint8_t kFacingHeld = 0x02;       // unit byte 30: the member keeps its facing
constexpr int kNearestMonsterRule = 2;
constexpr uint32_t kTokenDue = 0x80;
constexpr uint32_t kTokenMember = 0x7F;
constexpr uint32_t kNoMember = 0x80;        // acting member bit: no command window
// Monsters: eight frames a list; the plain animation uses four, the one
// monster with the long animation six.
constexpr uint32_t kListLength = 8;
constexpr uint32_t kPlainFrames = 4;
constexpr uint32_t kLongFrames = 6;
constexpr int32_t kLongAnimationMonster = 0x103;
constexpr uint32_t kDelayMask = 0x7F;
constexpr uint32_t kStartFrames[3] = {12, 4, 24};  // by animation class
constexpr int kWalkingClass = 1;                    // clears the arrival count
// With one pose change made, the second monster of a frame may change its
// pose only when it is one of these units (units 3 and 5 wait).
constexpr bool kSecondPoseAllowed[SceneBattle::kUnits] = {false, false, false, false, true, false, true, true, true, true, true};

uint8_t tableByte(const std::vector<uint8_t>& table, uint32_t i) { return i < table.size() ? table[i] : 0; }

// The group's order for this frame: the first unit whose defer flag is set
// (it is cleared) goes first, the others follow in cyclic order.
int buildOrder(SceneBattle& b, uint32_t first, uint32_t count) {
    uint32_t lead = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t u = first + i;
        if (b.rd8(kDeferFlags + u) == 0) continue;
        b.wr8(kDeferFlags + u, 0);
        lead = i;
        break;
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(kGroupSize); ++i) {
        b.wr8(kGroupOrder + i, i < count ? first + (lead + i) % count : kEndOfOrder);
    }
    return static_cast<int>(count);
}

void applyPose(SceneBattle& b, int unit, uint32_t pose) {
    b.work->poseUnit = unit;
    b.work->poseValue = static_cast<int32_t>(pose);
    bframe::setUnitPose(b);
}

void animateMember(SceneBattle& b, uint32_t m) {
    BattleWork& w = *b.work;
    if (w.unitPresent[m] == 0) return;
    if (b.rd8(battleimage::kPoseChanges) != 0) {
        b.wr8(kDeferFlags + m, 1);
        return;
    }
    const uint32_t left = (b.rd8(kMemberCountdown + m) - 1) & 0xFF;
    b.wr8(kMemberCountdown + m, left);
    if (left != 0) return;
    b.wr16(kFacingMember, m);
    bseq::stepStatusEffect(b);
    bframe::updateMemberFacing(b);
    const bool turned = b.rd8(kFacingChanges) != 0;
    b.updateUnitStatusVisual();
    uint32_t state = b.rd8(kPartyAnimState);
    if (state == kStanceState && b.rd16(kEscapeCounter) != 0) {
        state = kEscapeState;
        b.wr8(kPartyAnimState, state);
        b.wr8(kMemberFrame + m, kNoFrame);
    }
    const CommonData& common = b.gameWork->commonData;
    const uint32_t poseBase = (b.rd16(flowimage::kMemberPoseBase + 3 * m) + kStateStride * state) & 0xFFFF;
    const uint32_t delayBase = (b.rd16(flowimage::kMemberDelayBase + 3 * m) + kStateStride * state) & 0xFFFF;
    uint32_t frame = (b.rd8(kMemberFrame + m) + 1) & 0xFF;
    uint32_t v = (tableByte(common.intervalAddressBytes, delayBase + frame) * 2u) & 0xFF;
    if (v == 0) {
        // The end of the list (a delay of 0, or 128 doubled to 0 as a
        // byte): the animation starts again. A list of zeros only is read
        // once more and then shown with the shortest countdown, not
        // searched for ever.
        frame = 0;
        v = (tableByte(common.intervalAddressBytes, delayBase) * 2u) & 0xFF;
    }
    b.wr8(kMemberFrame + m, frame);
    const uint32_t countdown = v / kDelayTicks;
    b.wr8(kMemberCountdown + m, countdown != 0 ? countdown : 1);
    const uint32_t facingOffset = ((static_cast<uint32_t>(w.unitFacing[m]) & 0xFF) * (static_cast<uint32_t>(w.framesPerFacing[m]) & 0xFF)) & 0xFFFF;
    const uint32_t pose = tableByte(common.slotAddressBytes, (poseBase + facingOffset + frame) & 0xFFFF);
    bool apply = true;
    if (state != b.rd8(kMemberLastState + m)) {
        b.wr8(kMemberLastState + m, state);
    } else {
        const bool windowOpen = (static_cast<uint32_t>(w.actingMember) & kNoMember) == 0 && (static_cast<uint32_t>(w.actingMember) & 0xFF) == m;
        apply = state != kStanceState || turned || windowOpen;
    }
    if (apply && b.rd8(flowimage::kUnitPoseLock + m) != kPoseLocked) applyPose(b, static_cast<int>(m), pose);
}

void rebuildMonsterAnimation(SceneBattle& b, uint32_t s, uint32_t u) {
    BattleWork& w = *b.work;
    const uint32_t kind = b.rd8(kRequestedKind + s);
    b.wr8(kMoveKind + s, kind);
    w.monsterAnimFacing[s] = w.unitFacing[u];
    const int cls = bmove::animationClass(static_cast<int>(kind));
    if (cls == kWalkingClass) b.wr8(kArrivals + s, 0);
    const CommonData& common = b.gameWork->commonData;
    const uint32_t start = kStartFrames[cls];
    const uint32_t poseBase = b.rd16(flowimage::kMonsterPoseBase + 3 * s);
    const uint32_t delayBase = b.rd16(flowimage::kMonsterDelayBase + 3 * s);
    const uint32_t facingOffset = ((static_cast<uint32_t>(w.unitFacing[u]) & 0xFF) * (static_cast<uint32_t>(w.framesPerFacing[u]) & 0xFF)) & 0xFFFF;
    for (uint32_t i = 0; i < kListLength; ++i) {
        b.wr8(kMonsterPoses + kListLength * s + i, tableByte(common.slotAddressBytes, (poseBase + facingOffset + start + i) & 0xFFFF));
        const uint32_t delay = ((tableByte(common.intervalAddressBytes, (delayBase + start + i) & 0xFFFF) & kDelayMask) * 2) / kDelayTicks;
        b.wr8(kMonsterDelays + kListLength * s + i, delay);
    }
    b.wr8(kMonsterFrame + s, 0);
}

void animateMonster(SceneBattle& b, uint32_t s) {
    BattleWork& w = *b.work;
    const uint32_t u = s + static_cast<uint32_t>(SceneBattle::kPartySlots);
    if (w.unitPresent[u] == 0) return;
    if (b.rd8(kMoveKind + s) != b.rd8(kRequestedKind + s) || w.unitFacing[u] != w.monsterAnimFacing[s]) rebuildMonsterAnimation(b, s, u);
    const uint32_t left = (b.rd8(kMonsterCountdown + s) - 1) & 0xFF;
    b.wr8(kMonsterCountdown + s, left);
    if (left != 0) return;
    const uint32_t list = kListLength * s;
    uint32_t frame = b.rd8(kMonsterFrame + s);
    if (frame >= kListLength || b.rd8(kMonsterDelays + list + frame) == 0) frame = 0;
    const uint32_t changes = b.rd8(battleimage::kPoseChanges);
    const uint32_t lock = b.rd8(flowimage::kUnitPoseLock + u);
    bool defer = changes >= 2;
    if (changes == 1) defer = lock != 0 || !kSecondPoseAllowed[u];
    if (defer) {
        b.wr8(kDeferFlags + u, 1);
        b.wr8(kMonsterCountdown + s, left + 1);
        return;
    }
    if (lock < kPoseLocked) applyPose(b, static_cast<int>(u), b.rd8(kMonsterPoses + list + frame));
    const bool longAnimation = (b.state->at(BattleState::kUnitIds + static_cast<int>(u)) & 0xFFFF) == kLongAnimationMonster;
    frame += 1;
    if (frame >= (longAnimation ? kLongFrames : kPlainFrames)) frame = 0;
    b.wr8(kMonsterFrame + s, frame);
    b.wr8(kMonsterCountdown + s, b.rd8(kMonsterDelays + list + frame));
}

}  // namespace bunitanim

void bframe::stepUnitAnimations(SceneBattle& b) {
    using namespace bunitanim;
    b.wr8(battleimage::kPoseChanges, 0);
    const int group = static_cast<int>(b.rd8(flowimage::kCommandCycle));
    if (group < kPartyGroup || group > kLastGroup) return;
    if (group == kPartyGroup) {
        buildOrder(b, 0, SceneBattle::kPartySlots);
        for (uint32_t i = 0; i < static_cast<uint32_t>(kGroupSize); ++i) animateMember(b, b.rd8(kGroupOrder + i));
        return;
    }
    const uint32_t firstSlot = static_cast<uint32_t>((group - 1) * kGroupSize);
    const uint32_t count = group == kLastGroup ? SceneBattle::kMonsterSlots - firstSlot : kGroupSize;
    buildOrder(b, firstSlot + SceneBattle::kPartySlots, count);
    for (uint32_t i = 0; i < static_cast<uint32_t>(kGroupSize); ++i) {
        const uint32_t u = b.rd8(kGroupOrder + i);
        if (u == kEndOfOrder) break;
        animateMonster(b, u - SceneBattle::kPartySlots);
    }
}

void bframe::updateMemberFacing(SceneBattle& b) {
    using namespace bunitanim;
    b.wr8(kFacingChanges, 0);
    const uint32_t m = b.rd16(kFacingMember);
    if (m >= static_cast<uint32_t>(SceneBattle::kPartySlots)) return;
    const uint32_t token = b.rd8(kFacingToken);
    if ((token & kTokenMember) != m) {
        if ((token & kTokenDue) == 0) b.wr8(kFacingToken, m | kTokenDue);
        return;
    }
    b.wr8(kFacingToken, token & kTokenMember);
    const int mm = static_cast<int>(m);
    if ((b.work->unitByte(mm, 29) & kAbsent) != 0 || (b.work->unitByte(mm, 30) & kFacingHeld) != 0) return;
    b.work->rangeUnit = mm;
    b.work->rangeTarget = mm;
    b.work->rangeMode = kNearestMonsterRule;
    b.work->rangeResult = mm;  // stays when no monster stands
    bflow::evaluatePositionRule(b);
    const int target = b.work->rangeResult;
    if (target < SceneBattle::kPartySlots || target >= SceneBattle::kUnits) return;
    b.wr8(kFacedUnit + m, static_cast<uint32_t>(target));
    const int facing = battleIdKind(bframe::directionFromTo(b, static_cast<int>(b.rd8(flowimage::kUnitScreenX + m)), static_cast<int>(b.rd8(flowimage::kUnitScreenY + m)),
                                                    static_cast<int>(b.rd8(flowimage::kUnitScreenX + static_cast<uint32_t>(target))),
                                                    static_cast<int>(b.rd8(flowimage::kUnitScreenY + static_cast<uint32_t>(target)))));
    if (facing == b.work->unitFacing[mm]) return;
    b.work->unitFacing[mm] = facing;
    b.wr8(kFacingChanges, b.rd8(kFacingChanges) + 1);
}
