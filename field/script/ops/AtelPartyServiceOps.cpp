// Service opcodes of the party: items and gold, the field sub-commands, the
// scene hand-over request, and sending or gathering the party members
// through the shared script routines.
#include "core/map/Work14000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/ItemGoldModes.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "field/script/ops/AtelServiceOps.h"
#include "field/script/ops/FieldServiceAddresses.h"

namespace atelservice {

namespace {

// Opcode -> the sub-command it runs on its character operand.
struct PsSubCommand {
    int opcode;
    int subCommand;
};
constexpr PsSubCommand kPsSubCommands[] = {
    {0xCF, 3}, {0xD0, 4}, {0xD1, 5}, {0xD2, 0}, {0xD3, 1}, {0xD5, 10}, {0xD7, 12},
};
constexpr int kPsEquipmentOpcode = 0xD5;  // c lo hi: the item word follows the character
constexpr int kPsItemCountOpcode = 0xD7;  // lo hi: the item word only
// 0xD4 and 0xD6 first look their character up in the three active places
// (sub-command 0) and run their own sub-command only for a member found
// there: 0xD4 takes the member out of the active party, 0xD6 runs the
// map start-up's sub-command.
struct PsActiveSubCommand {
    int opcode;
    int subCommand;
};
constexpr PsActiveSubCommand kPsActiveSubCommands[] = {{0xD4, 2}, {0xD6, 11}};
constexpr int kPsFindActive = 0;
constexpr int kPsNotActive = 255;
constexpr int kPsRestoreHp = 6;
constexpr int kPsRestoreMp = 7;

// The send and gather routines keep their count in script variables.
constexpr int kPsSendCountVariable = 254;
constexpr int kPsGatherCountVariable = 255;
constexpr int kPsAllArrived = 4;   // the send count once every member has arrived
constexpr int kPsGatherDone = 3;
constexpr int kPsGatherOneFollower = 2;
constexpr int kPsGatherTwoFollowers = 1;
constexpr uint8_t kPsGatheringBit = 0x01;
constexpr int kPsSendLength = 7;
constexpr int32_t kPsTileMask = 0x7F;
constexpr uint32_t kPsSendHighBits = 3;  // byte of a member's record with the two high bits
constexpr int kPsSendRoutineStride = 0x20;

int psLevel(const AtelObject& o) { return o.v[atelword::kPriorityLevel] & (atelword::kLevels - 1); }

// The follow ring starts again from the leader's last step.
void psResetFollowRing(PlayData& play) {
    const int at = play.historyWrite & (PlayData::kFollowSteps - 1);
    play.follower1Read = play.historyWrite;
    play.follower2Read = play.historyWrite;
    play.followRing[at].dx = 0;
    play.followRing[at].inputX = 0;
    play.followRing[at].floorFlags = 0;
}

bool psHolds(int32_t operand) { return (operand & kNoObject) == 0; }

void psJumpUnless(AtelInterpreter& in, bool goOn, int length) {
    if (goOn) {
        in.advance(length);
    } else {
        in.jumpForward(length - 1);
    }
}

}  // namespace

// 0xC7 v.
void addItemFromVariableOp(AtelInterpreter& in) {
    in.context.changeItemOrGold(itemgold::kItemAdd, in.variable16(in.operandByte(1)));
    in.advance(2);
}

// 0xC9 lo hi d: on when the item is held, else jump by d.
void itemCountJumpOp(AtelInterpreter& in) {
    psJumpUnless(in, in.context.changeItemOrGold(itemgold::kItemCount, in.operandWord(1)) != 0, 4);
}

void removeItemOp(AtelInterpreter& in) {
    in.context.changeItemOrGold(itemgold::kItemRemove, in.operandWord(1));
    in.advance(3);
}

// 0xCC lo hi d: on when the gold reaches the amount, else jump by d.
void goldJumpOp(AtelInterpreter& in) {
    psJumpUnless(in, in.context.changeItemOrGold(itemgold::kGoldCompare, in.operandWord(1)) != 0, 4);
}

void addGoldOp(AtelInterpreter& in) {
    in.context.changeItemOrGold(itemgold::kGoldAdd, in.operandWord(1));
    in.advance(3);
}

void subtractGoldOp(AtelInterpreter& in) {
    in.context.changeItemOrGold(itemgold::kGoldSubtract, in.operandWord(1));
    in.advance(3);
}

// 0xC8 n: asks the field to hand over to scene n and waits for its return.
void sceneRequestOp(AtelInterpreter& in) {
    FieldContext& field = in.context;
    PlayData& play = *field.playData;
    const int n = in.operandByte(1);
    if ((play.fieldRequest & kRequestLeave) != 0) {
        in.stayAndYield();
        return;
    }
    if ((play.fieldDone & kDoneHandOver) == 0) {
        play.leaveRequest = n;
        play.fieldRequest |= kRequestLeave;
        play.fieldDone &= ~kDoneHandOver;
        field.commonData->transitionPending = 0;
        field.transitionState = -1;
        if (n == 0) field.commonData->saveEnabled = 0;
        in.stayAndYield();
        return;
    }
    play.fieldDone &= ~kDoneHandOver;
    if (play.leaveRequest == 0) field.commonData->saveEnabled = 1;
    in.advance(2);
}

// 0xCF-0xD3, 0xD5, 0xD7: one sub-command on the character (and item word)
// after the opcode; the result is left at image 0x2E4C1.
void subCommandOp(AtelInterpreter& in) {
    for (const PsSubCommand& sc : kPsSubCommands) {
        if (sc.opcode != in.opcode) continue;
        if (sc.opcode == kPsItemCountOpcode) {
            in.context.runSubCommand(sc.subCommand, 0, in.operandWord(1));
            in.advance(3);
        } else if (sc.opcode == kPsEquipmentOpcode) {
            in.context.runSubCommand(sc.subCommand, in.operandByte(1), in.operandWord(2));
            in.advance(4);
        } else {
            in.context.runSubCommand(sc.subCommand, in.operandByte(1), 0);
            in.advance(2);
        }
        return;
    }
}

// 0xD4 c, 0xD6 c: the party-slot test, then the opcode's sub-command when
// c stands in an active place; continues either way.
void activeSubCommandOp(AtelInterpreter& in) {
    const int c = in.operandByte(1);
    for (const PsActiveSubCommand& sc : kPsActiveSubCommands) {
        if (sc.opcode != in.opcode) continue;
        const bool active = in.context.runSubCommand(kPsFindActive, c, 0).r != kPsNotActive;
        if (active) in.context.runSubCommand(sc.subCommand, c, 0);
        break;
    }
    in.advance(2);
}

// 0xF8: HP and MP; 0xF9: HP; 0xFA: MP.
void restoreAllOp(AtelInterpreter& in) {
    if (in.opcode != 0xFA) in.context.runSubCommand(kPsRestoreHp, 0, 0);
    if (in.opcode != 0xF9) in.context.runSubCommand(kPsRestoreMp, 0, 0);
    in.advance(1);
}

// 0xD9 x0 y0 x1 y1 x2 y2: sends the party members to their tiles through
// the shared routines and waits until all have arrived and come back.
void sendPartyOp(AtelInterpreter& in) {
    FieldContext& field = in.context;
    PlayData& play = *field.playData;
    const int32_t* slots = play.partyObjects;
    const int count = in.variable(kPsSendCountVariable);
    if (count == 0) {
        play.playerControl = 0;
        int sent = 0;
        for (int m = 0; m < 3; ++m) {
            if (m == 1 && !psHolds(slots[1])) break;
            if (m == 2 && !psHolds(slots[2])) break;
            if (!psHolds(slots[m])) continue;  // an empty leader slot sends nobody
            in.redirectTo(slots[m], static_cast<uint16_t>(atelscript::kSharedRoutinePosition +
                                                          kPsSendRoutineStride * (m + 1)));
            const int x = in.operandByte(1 + 2 * m);
            const int y = in.operandByte(2 + 2 * m);
            const uint32_t record = serviceimage::kSendPartyParams + serviceimage::kSendPartyStride * m;
            field.image->write8(record, static_cast<uint8_t>(x & kPsTileMask));
            field.image->write8(record + 1, static_cast<uint8_t>(y & kPsTileMask));
            field.image->write8(record + kPsSendHighBits, static_cast<uint8_t>((x & 0x80) >> 6 | (y & 0x80) >> 7));
            ++sent;
        }
        in.setVariable(kPsSendCountVariable, kPsAllArrived - sent);
        in.stayAndYield();
        return;
    }
    if (count < kPsAllArrived) {
        in.stayAndYield();
        return;
    }
    psResetFollowRing(play);
    for (int m = 0; m < 3; ++m) {
        if (psHolds(slots[m]) && psLevel(in.object(slots[m])) == 0) {
            in.stayAndYield();
            return;
        }
    }
    in.setVariable(kPsSendCountVariable, 0);
    in.advance(kPsSendLength);
}

// 0xDA: the followers walk back to the leader through the shared routine.
void gatherFollowersOp(AtelInterpreter& in) {
    FieldContext& field = in.context;
    PlayData& play = *field.playData;
    const int32_t* slots = play.partyObjects;
    if (!psHolds(slots[1])) {
        in.advanceAndYield(1);
        return;
    }
    const uint8_t bits = field.image->read8(serviceimage::kFieldEffectBits);
    if ((bits & kPsGatheringBit) == 0) {
        field.image->write8(serviceimage::kGatherFlags, 0);
        in.redirect(slots[1]);
        if (!psHolds(slots[2]) || in.object(slots[2]).v[atelword::kRunClass] == kNoObject) {
            in.setVariable(kPsGatherCountVariable, kPsGatherOneFollower);
        } else {
            in.redirect(slots[2]);
            in.setVariable(kPsGatherCountVariable, kPsGatherTwoFollowers);
        }
        field.image->write8(serviceimage::kFieldEffectBits, bits | kPsGatheringBit);
        in.stayAndYield();
        return;
    }
    if (in.variable(kPsGatherCountVariable) < kPsGatherDone) {
        in.stayAndYield();
        return;
    }
    field.image->write8(serviceimage::kFieldEffectBits, bits & static_cast<uint8_t>(~kPsGatheringBit));
    psResetFollowRing(play);
    play.playerControl = 1;
    in.advance(1);
}

}  // namespace atelservice
