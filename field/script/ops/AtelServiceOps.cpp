// Service opcodes: the battle request, the map changes, the sound port, the
// field control word and the field switches.
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "core/state/SharedStateData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldSoundPort.h"
#include "field/context/ItemGoldModes.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/ops/AtelServiceOps.h"
#include "field/script/ops/AtelSoundOpcodes.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundTask.h"

namespace atelservice {

namespace {

constexpr int32_t kSvcMapMask = 0x3FF;       // map numbers are ten bits
constexpr int32_t kSvcBattleRequest = kRequestBattle | kRequestAlignPatch;  // the battle also aligns the scroll
constexpr uint8_t kSvcPortEffect = 0x18;     // play an effect on the first effect channel
constexpr uint8_t kSvcPortEffect2 = 0x19;    // play an effect on the second effect channel
constexpr uint8_t kSvcPortVolume = 0x81;     // volume ramp, then its two follow-up commands
constexpr uint8_t kSvcPortVolume2 = 0x82;
constexpr uint8_t kSvcPortVolume3 = 0x83;
constexpr uint8_t kSvcEffectLevel = 0x80;    // the usual effect parameter
constexpr uint8_t kSvcNoParameter = 0xFF;

// The switches of opcode 0xFD.
constexpr int kSvcSaveAllowed = 2;
constexpr int kSvcSaveRefused = 3;
constexpr int kSvcKeepLeader = 4;
constexpr int kSvcSwitchA = 5;
constexpr int kSvcSwitchC = 6;
constexpr int kSvcSwitchD = 7;
constexpr int kSvcSwitchBitsFirst = 10;  // 10, 11, 12: bits 1, 2, 4
constexpr int kSvcSwitchBitsLast = 12;

void svcSendPort(FieldContext& field, uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    sendFieldPortCommand(*field.image, command, p1, p2, p3);
}

struct SvcMapTarget {
    int32_t map, facing, x, y;
};

SvcMapTarget svcMapOperands(AtelInterpreter& in) {
    return {in.operandWord(1) & kSvcMapMask, in.operandByte(3), in.operandByte(4), in.operandByte(5)};
}

void svcSetCurrent(PlayData& play, const SvcMapTarget& t) {
    play.returnMapId = play.mapId;
    play.mapId = t.map;
    play.entryX = t.x;
    play.entryY = t.y;
    play.entryDirection = t.facing;
}

void svcSetJumpTarget(PlayData& play, const SvcMapTarget& t) {
    play.jumpMapId = t.map;
    play.jumpX = t.x;
    play.jumpY = t.y;
    play.jumpDir = t.facing;
}

// The jump request of 0xE0 and 0xE2: waits while one is pending.
void svcRequestJump(AtelInterpreter& in, const SvcMapTarget& t) {
    PlayData& play = *in.context.playData;
    if ((play.fieldRequest & kRequestMapJump) == 0) {
        svcSetJumpTarget(play, t);
        play.fieldRequest |= kRequestMapJump;
        play.fadeTarget[0] = kBrightnessFull;
    }
    in.stayAndYield();
}

void svcChangeNow(AtelInterpreter& in) {
    PlayData& play = *in.context.playData;
    const SvcMapTarget t = svcMapOperands(in);
    svcSetJumpTarget(play, t);
    play.returnX = play.entryX;
    play.returnY = play.entryY;
    play.returnDir = play.entryDirection;
    svcSetCurrent(play, t);
    in.context.mode = FieldContext::kModeEntry;
    in.advance(6);
}

}  // namespace

// 0xD8 a b: asks the field for a battle and waits for its end.
void battleOp(AtelInterpreter& in) {
    PlayData& play = *in.context.playData;
    if ((play.fieldRequest & kRequestBattle) != 0) {
        in.stayAndYield();
        return;
    }
    if ((play.fieldDone & kDoneBattle) != 0) {
        play.fieldDone &= ~kDoneBattle;
        in.advance(3);
        return;
    }
    in.context.commonData->battleStartFlags = in.operandByte(1);
    if (in.context.sharedStateData != nullptr) in.context.sharedStateData->battleSetup = in.operandByte(2);
    play.fieldRequest |= kSvcBattleRequest;
    play.playerControl = 0;
    in.context.subState = FieldContext::kBattleStart;
    in.stayAndYield();
}

// 0xDC: the stored destination.
void storeDestinationOp(AtelInterpreter& in) {
    const SvcMapTarget t = svcMapOperands(in);
    int32_t* stored = in.context.playData->mapJump;
    stored[0] = t.map;
    stored[1] = t.x;
    stored[2] = t.y;
    stored[3] = t.facing;
    in.advance(6);
}

// 0xDD: the current map without leaving it.
void setCurrentMapOp(AtelInterpreter& in) {
    svcSetCurrent(*in.context.playData, svcMapOperands(in));
    in.advance(6);
}

void requestMapJumpOp(AtelInterpreter& in) { svcRequestJump(in, svcMapOperands(in)); }

// 0xE2 v f x y: the map from 16-bit variable v, facing and tile from variables.
void requestMapJumpFromVariablesOp(AtelInterpreter& in) {
    const SvcMapTarget t{in.variable16(in.operandByte(1)) & kSvcMapMask, in.variable(in.operandByte(2)),
                         in.variable(in.operandByte(3)), in.variable(in.operandByte(4))};
    svcRequestJump(in, t);
}

// 0xE1: the map changes at once (the interpreter stops with code 1).
void changeMapNowOp(AtelInterpreter& in) { svcChangeNow(in); }

void flaggedSetCurrentMapOp(AtelInterpreter& in) {
    in.context.playData->mapChangeFlag = 1;
    setCurrentMapOp(in);
}

void flaggedChangeMapNowOp(AtelInterpreter& in) {
    in.context.playData->mapChangeFlag = 1;
    svcChangeNow(in);
}

// 0xE8 s: sound effect s.
void soundEffectOp(AtelInterpreter& in) {
    svcSendPort(in.context, kSvcPortEffect, in.operandByte(1), kSvcEffectLevel, 0);
    in.advanceAndYield(2);
}

// 0xEA m: music m, remembered as the current music.
void musicOp(AtelInterpreter& in) {
    playFieldMusic(*in.context.image, in.operandByte(1));
    in.advanceAndYield(2);
}

// 0xEB a b: the volume ramp and its two follow-up commands.
void volumeRampOp(AtelInterpreter& in) {
    const uint8_t a = in.operandByte(1);
    const uint8_t b = in.operandByte(2);
    for (uint8_t command : {kSvcPortVolume, kSvcPortVolume2, kSvcPortVolume3}) {
        svcSendPort(in.context, command, a, b, kSvcNoParameter);
    }
    in.advanceAndYield(3);
}

// 0xEC c a b: any port command.
void portCommandOp(AtelInterpreter& in) {
    svcSendPort(in.context, in.operandByte(1), in.operandByte(2), in.operandByte(3), 0);
    in.advanceAndYield(4);
}

// 0xCA lo hi: one item, with the item sound.
void itemWithSoundOp(AtelInterpreter& in) {
    in.context.changeItemOrGold(itemgold::kItemAdd, in.operandWord(1));
    svcSendPort(in.context, kSvcPortEffect2, atelsound::kItemGetEffect, kSvcEffectLevel, 0);
    in.advance(3);
}

// 0xEE: waits while a sound task has been created but not started.
void waitSoundStartOp(AtelInterpreter& in) {
    bool waiting = false;
    if (in.context.gameWork != nullptr) {
        in.context.gameWork->soundController.forEachTask([&waiting](SoundTask& task) {
            if (task.playing == 0 && task.finished == 0) waiting = true;
        });
    }
    if (waiting) {
        in.stayAndYield();
    } else {
        in.advanceAndYield(1);
    }
}

// 0xE3 k: the field control word.
void controlWordOp(AtelInterpreter& in) {
    in.context.playData->playerControl = in.operandByte(1);
    in.advance(2);
}

// 0xF4 k.
void specialWindowWordOp(AtelInterpreter& in) {
    in.context.service.specialWindowWord = in.operandByte(1);
    in.advance(2);
}

// 0xFD k: saving allowed or not, the stored leader position and the field
// switches; the opcode does not count against the budget.
void fieldSwitchOp(AtelInterpreter& in) {
    FieldContext& field = in.context;
    FieldServiceState& s = field.service;
    const int k = in.operandByte(1);
    switch (k) {
    case kSvcSaveAllowed: field.commonData->saveEnabled = 1; break;
    case kSvcSaveRefused: field.commonData->saveEnabled = 0; break;
    case kSvcKeepLeader:
        if (const AtelObject* leader = field.leaderObject()) {
            s.storedLeaderX = leader->v[atelword::kPosX];
            s.storedLeaderY = leader->v[atelword::kPosY];
            s.storedLeaderDirection = leader->v[atelword::kDirection] & 3;
        }
        break;
    case kSvcSwitchA:
        if (s.switchB == 0) s.switchA = 1;
        break;
    case kSvcSwitchC: s.switchC = 1; break;
    case kSvcSwitchD: s.switchD = 1; break;
    default:
        if (k >= kSvcSwitchBitsFirst && k <= kSvcSwitchBitsLast) s.switchBits |= 1 << (k - kSvcSwitchBitsFirst);
        break;
    }
    ++in.remainingBudget;
    in.advance(2);
}

}  // namespace atelservice
