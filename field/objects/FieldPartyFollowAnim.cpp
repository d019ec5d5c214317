// The walk animation of the party bodies: facing and walk or run pattern
// from the step type of the input, the stairs pose, running on the spot
// against an obstacle, and the idle poses after a long pause.
#include <array>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/logic/FieldTileShape.h"
#include "field/objects/FieldPartyFollow.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"

namespace mw = atelmotion;

namespace {

constexpr int kPaFacingUp = 0;
constexpr int kPaFacingDown = 1;
constexpr int kPaFacingLeft = 2;
constexpr int kPaFacingRight = 3;
constexpr int kPaStepTypes = 64;
constexpr int kPaNegativeBase = 32;  // a negative input counts as 32 - input
constexpr int kPaGaitNone = 0;
constexpr int kPaGaitWalk = 1;
constexpr int kPaGaitRun = 2;
// The idle frame counter: after 767 steps without party movement, and then
// every 128 steps, a body may take the long-idle pose.
constexpr int kPaIdleFirst = 767;
constexpr int kPaIdleEvery = 0x7F;
constexpr int kPaIdleChosen = 0x8000;
constexpr int kPaLongIdleOdds = 8;  // random bytes below this take the pose
constexpr int kPaFloorNibble = 0x0F;
constexpr int kPaFloorHalf = 0x08;

// What a step type does to a body: the facing it turns to, a second facing
// it may keep on a diagonal (-1: none), and its gait.
struct PaStepEffect {
    int facing;
    int keeps;
    int gait;
};

struct PaStepTypeEntry {
    int type;
    PaStepEffect effect;
};

// The step types that move; every other type is no input.
constexpr PaStepTypeEntry kPaStepTypeList[] = {
    {1, {kPaFacingRight, -1, kPaGaitWalk}},
    {2, {kPaFacingRight, -1, kPaGaitRun}},
    {3, {kPaFacingLeft, -1, kPaGaitWalk}},
    {4, {kPaFacingLeft, -1, kPaGaitRun}},
    {8, {kPaFacingDown, -1, kPaGaitWalk}},
    {9, {kPaFacingRight, kPaFacingDown, kPaGaitWalk}},
    {10, {kPaFacingRight, kPaFacingDown, kPaGaitRun}},
    {11, {kPaFacingLeft, kPaFacingDown, kPaGaitWalk}},
    {12, {kPaFacingLeft, kPaFacingDown, kPaGaitRun}},
    {16, {kPaFacingDown, -1, kPaGaitRun}},
    {17, {kPaFacingRight, kPaFacingDown, kPaGaitRun}},
    {18, {kPaFacingRight, kPaFacingDown, kPaGaitRun}},
    {19, {kPaFacingLeft, kPaFacingDown, kPaGaitRun}},
    {20, {kPaFacingLeft, kPaFacingDown, kPaGaitRun}},
    {24, {kPaFacingUp, -1, kPaGaitWalk}},
    {25, {kPaFacingRight, kPaFacingUp, kPaGaitWalk}},
    {26, {kPaFacingRight, kPaFacingUp, kPaGaitRun}},
    {27, {kPaFacingLeft, kPaFacingUp, kPaGaitWalk}},
    {28, {kPaFacingLeft, kPaFacingUp, kPaGaitRun}},
    {32, {kPaFacingUp, -1, kPaGaitRun}},
    {33, {kPaFacingRight, kPaFacingUp, kPaGaitRun}},
    {34, {kPaFacingRight, kPaFacingUp, kPaGaitRun}},
    {35, {kPaFacingLeft, kPaFacingUp, kPaGaitRun}},
    {36, {kPaFacingLeft, kPaFacingUp, kPaGaitRun}},
};

// Indexed by step type.
constexpr std::array<PaStepEffect, kPaStepTypes> paBuildStepEffects() {
    std::array<PaStepEffect, kPaStepTypes> table{};
    for (const PaStepTypeEntry& entry : kPaStepTypeList) table[entry.type] = entry.effect;
    return table;
}
constexpr std::array<PaStepEffect, kPaStepTypes> kPaStepEffects = paBuildStepEffects();

AtelObject& paObject(FieldContext& field, int operand) {
    return field.commonData->fieldObjects[(operand >> 1) & (FieldContext::kObjectSlots - 1)];
}

// A new pattern starts over; the same pattern goes on.
void paSetPattern(AtelObject& o, int pattern) {
    if (o.v[mw::kPattern] == pattern) return;
    o.v[mw::kPattern] = pattern;
    o.v[mw::kFrameIndex] = o.v[atelword::kFrameDelay] = 0;
}

void paHoldFirstFrame(AtelObject& o) { o.v[mw::kFrameIndex] = o.v[atelword::kFrameDelay] = 0; }

void paIdle(FieldContext& field, AtelObject& o) {
    PlayData& play = *field.playData;
    if (play.playerControl == 0) {
        paSetPattern(o, partyfollow::kPatternStanding);
        return;
    }
    const int counter = field.image->read16(fieldimage::kFrameCounter16);
    if (counter < kPaIdleFirst) {
        paSetPattern(o, partyfollow::kPatternStanding);
        return;
    }
    if (counter != kPaIdleFirst && (counter & kPaIdleEvery) != kPaIdleEvery) return;
    field.image->write16(fieldimage::kFrameCounter16, counter | kPaIdleChosen);
    play.fieldRandomIndex = (play.fieldRandomIndex + 1) & 0xFF;
    const int roll = field.commonData->randomTable[play.fieldRandomIndex];
    paSetPattern(o, roll < kPaLongIdleOdds ? partyfollow::kPatternLongIdle : partyfollow::kPatternStanding);
}

void paApplyStepType(FieldContext& field, int operand, int inputX, int inputY) {
    AtelObject& o = paObject(field, operand);
    const PaStepEffect& effect = kPaStepEffects[partyfollow::stepTypeOf(inputX, inputY)];
    if (effect.gait == kPaGaitNone) {
        paIdle(field, o);
        return;
    }
    int& facing = o.v[atelword::kDirection];
    if (facing != effect.facing && facing != effect.keeps) facing = effect.facing;
    field.image->write16(fieldimage::kFrameCounter16, 0);
    if (effect.gait == kPaGaitWalk) {
        paSetPattern(o, partyfollow::kPatternWalking);
        return;
    }
    const FieldScrollData& s = *field.fieldScrollData;
    const bool blockedLeader = field.playData->partyObjects[0] == operand && s.leaderMoveX == 0 && s.leaderMoveY == 0 &&
                               field.playData->onMovingFloor == 0;
    paSetPattern(o, blockedLeader ? partyfollow::kPatternRunningOnTheSpot : partyfollow::kPatternRunning);
}

// The stairs pose: true when it decided the animation.
bool paStairs(AtelObject& o, int inputY) {
    if (inputY != 0) {
        paSetPattern(o, partyfollow::kPatternStairs);
        return true;
    }
    if (o.v[mw::kPattern] == partyfollow::kPatternStairs) {
        paHoldFirstFrame(o);
        return true;
    }
    return false;
}

// The part of a moving floor's push in a step: the low nibble, doubled
// past its half.
int paFloorPart(int delta) {
    const int part = delta & kPaFloorNibble;
    return (part & kPaFloorHalf) != 0 ? part + kPaFloorHalf : part;
}

}  // namespace

namespace partyfollow {

int stepTypeOf(int inputX, int inputY) {
    const int ex = inputX < 0 ? kPaNegativeBase - inputX : inputX;
    const int ey = inputY < 0 ? kPaNegativeBase - inputY : inputY;
    return (((ex >> 3) | ey) >> 1) & (kPaStepTypes - 1);
}

void animateLeaderStep(FieldContext& field, int operand) {
    AtelObject& o = paObject(field, operand);
    const FieldScrollData& s = *field.fieldScrollData;
    field.playData->onMovingFloor = 0;
    const int floor = s.floorFlags;
    if (floor != 0) {
        if ((floor & fieldtile::kFloorStairs) != 0) {
            if (paStairs(o, s.inputY)) return;
        } else {
            field.playData->onMovingFloor = 1;
        }
    }
    paApplyStepType(field, operand, s.inputX, s.inputY);
}

void animateFollowerStep(FieldContext& field, int operand, const FollowStep& record) {
    AtelObject& o = paObject(field, operand);
    field.playData->onMovingFloor = 0;
    if ((record.floorFlags & fieldtile::kFloorStairs) != 0 && paStairs(o, record.inputY)) return;
    paApplyStepType(field, operand, record.inputX, record.inputY);
}

void animateFollowerWait(FieldContext& field, int operand, const FollowStep& record) {
    AtelObject& o = paObject(field, operand);
    field.playData->onMovingFloor = 0;
    if (record.floorFlags == 0) {
        paIdle(field, o);
        return;
    }
    if ((record.floorFlags & fieldtile::kFloorStairs) != 0) {
        if (record.inputY != 0 && record.dy != 0 && record.inputY != record.dy) {
            paHoldFirstFrame(o);
        } else if (o.v[mw::kPattern] == kPatternStairs) {
            paHoldFirstFrame(o);
        } else {
            paIdle(field, o);
        }
        return;
    }
    // Standing on a moving floor: the input without the floor's push.
    paApplyStepType(field, operand, record.inputX - paFloorPart(record.dx), record.inputY - paFloorPart(record.dy));
}

}  // namespace partyfollow
