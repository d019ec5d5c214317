// The action-sequence driver: its five states, the slot scheduler, one
// slot's frame, reading script bytes at the running slot's program counter,
// the reset at a sequence's start and end, and the dead pose of a member a
// sequence has just felled.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTableAccess.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleMath.h"
#include "battle/frame/BattleObjectAnimation.h"
#include "battle/sequence/BattleGridPath.h"
#include "battle/sequence/BattlePaletteCycle.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleSequenceSetup.h"
#include "battle/sequence/BattleStatusVisuals.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/ops/BattleSeqAnimationOps.h"
#include "battle/sequence/ops/BattleSeqOpTable.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"

namespace bseq {

constexpr int kStateSetUp = 0;
constexpr int kStateRunning = 1;
constexpr int kStateClosing = 2;
constexpr int kStateEnd = 3;
constexpr int kStateDone = 4;

constexpr int kEarlySlots = 5;   // slots 0-4 act for the slot-unit list
constexpr int kFirstLateSlot = 8;
constexpr int kLateSlots = 8;
constexpr int kFirstStalledOp = 0xDB;  // op bytes from here on are never run

// Console banks that stand for the battle data's image banks inside scripts.
constexpr uint32_t kScriptBankLow = 0xCD;
constexpr uint32_t kScriptBankHigh = 0xCE;
constexpr uint32_t kImageBankLow = 3;
constexpr uint32_t kImageBankHigh = 4;
constexpr uint32_t kModeImage = 0;
constexpr uint32_t kModeMonSeqData = 1;

// A value no status visual has: every unit's colours are applied afresh.
constexpr int32_t kStatusVisualUnseen = 85;
constexpr int32_t kSecondSlotSetOption = 0x40;
// "Stop every sound effect": sound-port play command with sound 0xFF.
constexpr int kPortPlayEffect = 0x18;
constexpr int kPortAllSounds = 0xFF;
constexpr uint8_t kMissingUnitBit = 0x80;
constexpr int kFirstMonsterUnit = 3;

// Ops a slot may run in one frame: well above any chain of continuing ops
// in real data, so a malformed script (a call that returns to itself, a
// bank of continuing ops) still ends its frame.
constexpr int kOpsPerSlotFrame = 256;
// Calls of the status-effect step that make up one pass at most.
constexpr int kStatusPassCalls = 64;

// Dead pose: the result kind of HP damage, the pose mode that keeps a pose.
constexpr int32_t kResultHpDamage = 3;
constexpr int kResultWordsPerUnit = 4;
constexpr int kResultKindWord = 2;
constexpr int kResultRecordMask = 0xFF;
constexpr uint8_t kPoseModeFixed = 3;
constexpr uint8_t kDeadPoseDone = 2;
using bunitnum::kUnitHp;

// Inside image scripts the console banks 0xCD and 0xCE stand for the
// battle data's image banks 3 and 4.
uint32_t mappedScriptBank(uint32_t bank, uint32_t mode) {
    if (mode != kModeImage) return bank;
    if (bank == kScriptBankLow) return kImageBankLow;
    if (bank == kScriptBankHigh) return kImageBankHigh;
    return bank;
}

// The script byte at `at` (PC plus offset, not yet wrapped): mode 0 reads
// the image bank plus `at` kept to 21 bits (past 0xFFFF it runs into the
// next 64 KB); mode 1 the monster sequence bytes. A place outside the image
// or the bytes, and any other mode, reads 0, which ends the slot.
uint32_t scriptByte(const SceneBattle& b, uint32_t at, uint32_t bank, uint32_t mode) {
    if (mode == kModeImage) {
        const uint64_t where = static_cast<uint64_t>(Asm::bankBase(bank)) + (at & 0x1FFFFF);
        return where < MemoryImage::kSize ? b.rd8(static_cast<uint32_t>(where)) : 0;
    }
    if (mode == kModeMonSeqData) return tableByte(b.work->monSeqData, at);
    return 0;
}

}  // namespace bseq

bool bseq::runActionSequence(SceneBattle& b) {
    switch (b.actionSequenceState) {
    case bseq::kStateSetUp:
        b.work->actionFlag = 0;
        b.work->actionTechNumber = -1;
        ++b.work->sequenceStartCount;
        bseq::resetSequenceWork(b);
        b.sequenceFrameStep();
        b.wr8(battleimage::kCommandInputActive, 0);
        b.savedSequenceByte = static_cast<int>(b.rd8(battleimage::kCommandCycle));
        b.work->useSecondSlotSet = b.state->at(BattleState::kRequestOptions) & bseq::kSecondSlotSetOption;
        for (int32_t& seen : b.work->statusVisualSeen) seen = bseq::kStatusVisualUnseen;
        b.sequenceFrameStep();
        bseq::sequenceWaitFrame(b);
        ++b.work->sequenceRunning;
        bseq::setupSequenceUnits(b);
        bseq::setupSequence(b);
        b.actionSequenceState = bseq::kStateRunning;
        [[fallthrough]];
    case bseq::kStateRunning:
        bseq::runSequenceSlots(b);
        // Nothing left that could reach a finish op (no slot started, every
        // slot ended or stopped in front of a byte that never runs): the
        // sequence is over, or the battle would wait for it for ever.
        if (!bseq::anySequenceSlotLive(b)) b.work->sequenceFinished = 1;
        b.sequenceFrameStep();
        bseq::stepSequenceUnitAnimations(b);
        bseq::sequenceWaitFrame(b);
        bframe::stepObjectAnimations(b);
        bseq::stepPaletteCycles(b);
        bseq::updateTrackedPoints(b);
        bseq::buildPathGrid(b);
        bframe::updateUnitScreenBounds(b);
        if (b.work->sequenceFinished == 0) return false;
        b.actionSequenceState = bseq::kStateClosing;
        [[fallthrough]];
    case bseq::kStateClosing:
        b.sendPortCommand(bseq::kPortPlayEffect, bseq::kPortAllSounds, 0);
        b.sequenceFrameStep();
        bseq::sequenceWaitFrame(b);
        if (b.rd8(battleimage::kEventBusyCount) != 0) return false;
        b.actionSequenceState = bseq::kStateEnd;
        [[fallthrough]];
    case bseq::kStateEnd: {
        b.wr8(battleimage::kCommandCycle, static_cast<uint32_t>(b.savedSequenceByte));
        b.wr8(seqimage::kFlashRotation, 0);
        for (int i = 0; i < BattleWork::kLateSlots; ++i) {
            b.work->objAnimMode[i] = 0;
            b.work->objAnimDelay[i] = 0;
            b.work->objAnimFrame[i] = 0;
            b.work->objAnimStill[i] = 0;
            b.work->lateSlotCounters[i] = 0;
        }
        // The monsters that took part keep where the sequence left them. Each
        // part of the list is walked on its own: a missing partner must not
        // hide the targets behind it.
        auto keepPosition = [&b](int32_t u) {
            if (u < bseq::kFirstMonsterUnit || u >= SceneBattle::kUnits) return;
            const auto unit = static_cast<uint32_t>(u);
            b.wr8(seqimage::kMonsterStoredX + unit, b.rd8(battleimage::kUnitScreenX + unit));
            b.wr8(seqimage::kMonsterStoredY + unit, b.rd8(battleimage::kUnitScreenY + unit));
        };
        for (int k = 0; k < BattleWork::kPerformers; ++k) {
            if ((b.work->performers()[k] & bseq::kMissingUnitBit) == 0) keepPosition(b.work->performers()[k]);
        }
        if ((b.work->firstTarget() & bseq::kMissingUnitBit) == 0) keepPosition(b.work->firstTarget());
        for (int k = 0; k < BattleWork::kOtherTargets; ++k) {
            const int32_t u = b.work->otherTargets()[k];
            if ((u & bseq::kMissingUnitBit) != 0) break;
            keepPosition(u);
        }
        b.sequenceFrameStep();
        bseq::resetSequenceWork(b);
        const uint32_t keptUnit = b.rd8(seqimage::kStatusEffectUnit);
        b.wr8(seqimage::kStatusEffectUnit, 0);
        b.wr8(seqimage::kStatusPassDone, 0);
        for (int calls = 0; calls < bseq::kStatusPassCalls && b.rd8(seqimage::kStatusPassDone) == 0; ++calls) {
            bseq::updateStatusEffects(b);
        }
        b.wr8(seqimage::kStatusEffectUnit, keptUnit);
        b.work->animationHold = 0;
        bool memberHit = false;
        for (int32_t u : b.work->targetListCopy) {
            if ((u & bseq::kMissingUnitBit) != 0) break;
            if (u < SceneBattle::kPartySlots) memberHit = true;
        }
        if (memberHit) bseq::runDeadPoseStep(b);
        b.work->sequenceRunning = 0;
        b.actionSequenceState = bseq::kStateDone;
        return true;
    }
    default:
        return true;
    }
}

bool bseq::anySequenceSlotLive(SceneBattle& b) {
    auto live = [&b](int s) {
        if (b.rd8(seqimage::kSlotActive + static_cast<uint32_t>(s)) == 0) return false;
        const uint32_t record = seqimage::kSlotRecords + seqimage::kSlotRecordBytes * static_cast<uint32_t>(s);
        const uint32_t mode = b.rd8(record + 3);
        const uint32_t bank = bseq::mappedScriptBank(b.rd8(record + 2), mode);
        return bseq::scriptByte(b, b.rd16(record), bank, mode) < static_cast<uint32_t>(bseq::kFirstStalledOp);
    };
    for (int s = 0; s < bseq::kEarlySlots; ++s) {
        if (live(s)) return true;
    }
    for (int i = 0; i < bseq::kLateSlots; ++i) {
        if (live(bseq::kFirstLateSlot + i)) return true;
    }
    return false;
}

void bseq::sequenceWaitFrame(SceneBattle& b) {
    b.runInputTick();
    b.waitFrame();
}

void bseq::runSequenceSlots(SceneBattle& b) {
    for (int s = 0; s < bseq::kEarlySlots; ++s) {
        if (b.rd8(seqimage::kSlotActive + static_cast<uint32_t>(s)) != 0) bseq::runSequenceSlot(b, seqimage::kSlotRecordBytes * s, s);
    }
    if (b.work->resultsShowing != 0) return;
    for (int i = 0; i < bseq::kLateSlots; ++i) {
        const int s = bseq::kFirstLateSlot + i;
        if (b.rd8(seqimage::kSlotActive + static_cast<uint32_t>(s)) == 0) continue;
        b.work->currentLateSlot = i;
        bseq::runSequenceSlot(b, seqimage::kSlotRecordBytes * s, s);
    }
}

void bseq::runSequenceSlot(SceneBattle& b, int record, int slot) {
    b.work->currentSlotRecord = record;
    b.work->currentSlot = slot;
    const uint32_t recordAt = seqimage::kSlotRecords + static_cast<uint32_t>(record);
    b.wr16(seqimage::kPcLow, b.rd16(recordAt));
    const uint32_t mode = b.rd8(recordAt + 3);
    b.wr8(seqimage::kBank, bseq::mappedScriptBank(b.rd8(recordAt + 2), mode));
    b.wr8(seqimage::kMode, mode);
    const uint32_t waitAt = seqimage::kSlotWait + static_cast<uint32_t>(slot);
    const uint32_t wait = b.rd8(waitAt);
    if (wait != 0) {
        b.wr8(waitAt, wait - 1);
        return;
    }
    for (int ops = 0; ops < bseq::kOpsPerSlotFrame; ++ops) {
        b.work->sequenceContinue = 0;
        const int op = bseq::readSequenceByte(b, 0);
        b.work->currentOp = op;
        if (op >= bseq::kFirstStalledOp) break;
        bseq::dispatchSequenceOp(b, op);
        if (b.work->sequenceContinue == 0) break;
    }
    b.wr16(recordAt, b.rd16(seqimage::kPcLow));
    b.wr8(recordAt + 2, b.rd8(seqimage::kBank));
    b.wr8(recordAt + 3, b.rd8(seqimage::kMode));
}

int bseq::readSequenceByte(SceneBattle& b, int offset) {
    const uint32_t pc = b.rd16(seqimage::kPcLow) + static_cast<uint32_t>(offset);
    const uint32_t value = bseq::scriptByte(b, pc, b.rd8(seqimage::kBank), b.rd8(seqimage::kMode));
    b.a = static_cast<int32_t>(value);
    return static_cast<int>(value);
}

bool bseq::compareSequenceByte(SceneBattle& b, int value, int offset) {
    const int byte = bseq::readSequenceByte(b, offset);
    b.cmp8(value, byte);
    return (b.p & Asm::kZero) != 0;
}

void bseq::advanceSequencePc(SceneBattle& b, int length) {
    const uint32_t pc = b.rd16(seqimage::kPcLow) + static_cast<uint32_t>(length);
    b.wr16(seqimage::kPcLow, pc);
    if (pc > 0xFFFF) b.wr16(seqimage::kBank, b.rd16(seqimage::kBank) + 1);
}

void bseq::addToSequencePc(SceneBattle& b, int n) {
    const uint32_t pc = b.rd16(seqimage::kPcLow) + static_cast<uint32_t>(n);
    b.wr16(seqimage::kPcLow, pc);
    if (pc > 0xFFFF) b.wr8(seqimage::kBank, b.rd8(seqimage::kBank) + 1);
}

void bseq::resetSequenceWork(SceneBattle& b) {
    constexpr uint8_t kMoverIdle = 0xF0;
    constexpr uint8_t kNoAnchor = 0xFF;
    b.image->fill(seqimage::kResetFirst, 0, seqimage::kResetLast - seqimage::kResetFirst + 1);
    b.image->fill(seqimage::kMoverFirst, 0, seqimage::kMoverLast - seqimage::kMoverFirst + 1);
    b.image->fill(seqimage::kFillF0First, kMoverIdle, seqimage::kFillF0Last - seqimage::kFillF0First + 1);
    b.image->fill(seqimage::kLateAnchors, kNoAnchor, BattleWork::kLateSlots);
    for (uint32_t at : seqimage::kResetSingles) b.wr8(at, 0);
    for (uint32_t base : seqimage::kResetPerUnit) b.image->fill(base, 0, SceneBattle::kUnits);
    for (uint32_t base : seqimage::kResetPerObject) b.image->fill(base, 0, BattleWork::kLateSlots);
    BattleWork& w = *b.work;
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        w.unitAnimMode[u] = 0;
        w.unitAnimDelay[u] = 0;
        w.unitAnimFrame[u] = 0;
        w.unitPopupShown[u] = 0;
        w.unitPopupFlag[u] = 0;
    }
    for (int i = 0; i < BattleWork::kLateSlots; ++i) {
        w.objAnimMode[i] = 0;
        w.objAnimDelay[i] = 0;
        w.objAnimFrame[i] = 0;
        w.objAnimStill[i] = 0;
        w.lateSlotCounters[i] = 0;
        w.objOffsetX[i] = 0;
        w.objOffsetY[i] = 0;
    }
    w.targetsCircling = 0;
    for (int32_t& gate : w.sequenceGates) gate = 0;
    for (int32_t& kind : w.trackedPointKinds) kind = 0;
    w.resultsRow = 0;
    w.resultsStep = 0;
    w.popupActive = 0;
    w.sequenceFinished = 0;
    w.unitAnimCursor = 0;
    w.animationHold = 0;
    for (int32_t& u : w.slotUnits) u = BattleWork::kNoUnit;
    w.resultsShowing = 0;
    w.currentLateSlot &= 0xFF;
    w.actionTechNumber = -1;
}

// Result entry 0 of member m: the value and the kind of the result record
// the action left (four ints a unit, eleven units an entry).
void bseq::markMembersForDeadPose(SceneBattle& b) {
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) b.wr16(seqimage::kDeadPoseCounts + static_cast<uint32_t>(m), 0);
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        const int record = BattleState::kResultRecords + ((m * bseq::kResultWordsPerUnit) & bseq::kResultRecordMask);
        const uint32_t value = static_cast<uint32_t>(b.state->at(record)) & 0xFFFF;
        const uint32_t kind = static_cast<uint32_t>(b.state->at(record + bseq::kResultKindWord)) & 0xFFFF;
        const uint32_t hp = b.work->unitWord(m, bseq::kUnitHp);
        if (kind != static_cast<uint32_t>(bseq::kResultHpDamage) || value == 0 || hp == 0 || hp > value) continue;
        const uint32_t at = seqimage::kDeadPoseCounts + static_cast<uint32_t>(m);
        b.wr16(at, b.rd16(at) + 1);
    }
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        b.wr8(seqimage::kDeadPoseMembers + static_cast<uint32_t>(m), b.rd8(seqimage::kDeadPoseCounts + static_cast<uint32_t>(m)));
    }
}

void bseq::runDeadPoseStep(SceneBattle& b) {
    bseq::markMembersForDeadPose(b);
    b.sequenceFrameStep();
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        const uint32_t flag = seqimage::kDeadPoseMembers + static_cast<uint32_t>(m);
        if (b.rd8(flag) == 0) continue;
        b.wr8(flag, 0);
        b.work->poseUnit = m;
        // Four poses a character, one per facing.
        const uint32_t c = static_cast<uint32_t>(b.play->partyOrder[m]);
        const uint32_t base = ((((c & 0x7F) * 2) & 0x7F) * 2);
        b.work->poseValue = tableByte(b.effectTables.deadSequence, (base + static_cast<uint32_t>(b.work->unitFacing[m])) & 0xFF);
        if (b.rd8(seqimage::kPoseMode + static_cast<uint32_t>(m)) != bseq::kPoseModeFixed) bframe::setUnitPose(b);
        return;
    }
    b.wr8(seqimage::kDeadPoseRequest, bseq::kDeadPoseDone);
    b.sequenceFrameStep();
    b.sequenceFrameStep();
}
