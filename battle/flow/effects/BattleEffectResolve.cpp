// Effect resolution: the preparations that walk an action's effect lines
// (a party tech or weapon attack, a monster tech or attack), the dispatch of
// each line to its effect kind's handler, the per-target conventions every
// handler follows, the hit and result records they leave, the merge of the
// lines' results and the 16-bit multiply on the work words.
#include <cstdint>

#include "battle/BattleStart.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleRestore.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/effects/BattleDamage.h"
#include "battle/flow/effects/BattleDrainSteal.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/flow/effects/BattleStatusEffects.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace beresolve {

using namespace beffect;

constexpr int kLineBaseFactor = 11;       // line base = action id x 11
constexpr int kMemberIndexMask = 0x7F;    // TechnicBaseDataTable byte 0: TechnicMemberTable row
constexpr int kBaseFlags = 1;             // technique byte 1
// Bits of technique byte 1. The low three bits under kMergeMask are a number, the merge count, not
// flags.
constexpr int32_t kStopAfterMiss = 0x80;
constexpr int32_t kNoHitRollBit = 0x40;
constexpr int32_t kNoGuardBit = 0x20;
constexpr int kMergeMask = 0x07;
constexpr int kBaseDescriptorFlags = 2;   // technique byte 2: flag bits of the action descriptor
constexpr int kBaseDescriptorThird = 3;
constexpr int kBaseLines = 5;             // bytes 5-7: each line's effect record, bit 7 absent
constexpr int kBaseExtraEffects = 8;      // bytes 8-10
constexpr int32_t kLineAbsent = 0x80;
// The party's technique flags sit one bit below their source in byte 1: 0x40 becomes 0x20 and 0x20
// becomes 0x10. The monster flag below keeps its 0x40.
constexpr int32_t kTechFlagNoHitRoll = 0x20;
constexpr int32_t kTechFlagNoGuard = 0x10;
constexpr int32_t kMonsterNoHitRoll = 0x40;   // the monster record's byte 1 bit and its technique flag
constexpr int32_t kMonsterFlagsForcingNoRoll = 0xC0;
constexpr int32_t kMonsterFlagDropped = 0x80;
constexpr int kMonsterDisplayByte = 3;
constexpr int kMonsterLine0Record = 0;    // MonsterActionBase values: line 0's effect record
constexpr int kMonsterLine0Extra = 3;     // and its extra effect
constexpr int kSequenceKindTech = 2;
constexpr int kPartnerSlot2 = 1;
constexpr int kPartnerSlot3 = 2;
constexpr int kDefeatMarkWordsCleared = 9;  // the summary and the eight words after it
constexpr int kTechBlocked = 0xFF;
constexpr int kMpCostByte30Bit = 0x08;      // unit byte 30: MP exactly enough is required
constexpr int kDrawLimit = 256;             // retarget draws before the first present monster is taken
constexpr int32_t kDamageCap = 9999;

// Line flags, line modifiers and the rest of a line's set-up from the
// current effect.
void copyEffectRecord(SceneBattle& b, const uint8_t* record) {
    // Widens each byte into its own state word, where effectByte reads it. The record must hold at
    // least kEffectBytes bytes, as no length is passed.
    for (int i = 0; i < kEffectBytes; ++i) word(b, BattleState::kCurrentEffect + i) = record[i];
}

// The descriptor is valid only while an action's lines run. What outlives it are the per-unit
// copies made by storeTargetHitResult, so those must be taken before this clear.
void clearDescriptor(SceneBattle& b) {
    for (int i = 0; i < effimage::kDescriptorBytes; ++i) b.wr8(effimage::kActionDescriptor + static_cast<uint32_t>(i), 0);
}

// Step f of every line: the per-line clears, then the handler.
void runLine(SceneBattle& b, bool clearDefeatMarks) {
    word(b, BattleState::kEffectScratch) = 0;
    for (int u = 0; u < kUnits; ++u) word(b, BattleState::kAddedStatus + u) = 0;
    // The console clears the summary and eight words after it, which reaches
    // the marks of units 0-3 only.
    if (clearDefeatMarks) {
        for (int i = 0; i < kDefeatMarkWordsCleared; ++i) word(b, BattleState::kDefeatMarks + i) = 0;
    }
    // The kind comes from the current effect, so copyEffectRecord must have run for this line
    // before runLine is called.
    bflow::runEffectKind(b, effectByte(b, kEffectKind));
}

// Gives the lowest-numbered monster present, or -1 when none is; retarget relies on it both as the
// test for an empty field and as its fallback target.
int firstPresentMonster(const BattleState& s) {
    for (int u = kFirstMonster; u < kUnits; ++u) {
        if (isPresent(s, u)) return u;
    }
    return -1;
}

// Step d of a party line: a weapon attack (or item) whose chosen monster is
// gone turns to another. Returns false when no monster is left.
bool retarget(SceneBattle& b) {
    BattleState& s = *b.state;
    const int first = firstPresentMonster(s);
    if (first < 0) {
        word(b, BattleState::kNoTargetFlag) = 1;
        return false;
    }
    int t = word(b, BattleState::kTargetListCopy) & 0xFF;
    // An absent target whose substitute stands takes the substitute.
    if (t != kEndOfList && !isPresent(s, t)) {
        // One step only: the substitute's own substitute is not tried. An index beyond the units
        // has no substitute and goes on to the choice below.
        const int sub = t < kUnits ? s.at(BattleState::kSubstituteUnits + t) & 0xFF : kEndOfList;
        t = isPresent(s, sub) ? sub : kEndOfList;
    }
    if (t == kEndOfList) {
        // A special fight takes the lowest-numbered monster without drawing, so it uses up no
        // random numbers here.
        if (bstart::isSpecialFight(b)) {
            t = first;
        } else {
            // A random table that never names a present monster must not hold
            // the battle: after a full walk of the table the first one is taken.
            t = -1;
            for (int i = 0; i < kDrawLimit && t < 0; ++i) {
                const int drawn = bflow::random(b, kUnits, kFirstMonster);
                if (isPresent(s, drawn)) t = drawn;
            }
            if (t < 0) t = first;
        }
    }
    // Both lists are updated: the handlers work from kTargetList, while a later line of the same
    // action starts its own retarget from the copy and so keeps this choice. The request mask
    // gains the new unit's bit and keeps those it had.
    word(b, BattleState::kTargetListCopy) = t;
    word(b, BattleState::kTargetList) = t;
    word(b, BattleState::kRequestTargetMask) |= unitMask(t);
    return true;
}

}  // namespace beresolve

// Splits the 32-bit product over two words: 300 x 300 = 90000 leaves 24464 in the low word and 1
// in the high one. wideProduct is raised when the high word is nonzero and is not lowered here, so
// it stays set over later small products.
void bflow::mul16(SceneBattle& b) {
    const uint32_t product = b.rd16(effimage::kMultiplicand) * b.rd16(effimage::kMultiplier);
    b.wr16(effimage::kProductLow, product & 0xFFFF);
    b.wr16(effimage::kProductHigh, product >> 16);
    if ((product >> 16) != 0) b.wideProduct = true;
}

// Turns kTargetIndex into the byte offset place that postResult reads. The high byte is zeroed so
// that a 16-bit read gives the same number.
void bflow::actionRecordOffset(SceneBattle& b) {
    b.wr8(effimage::kTargetRecordOffset, static_cast<uint32_t>(beffect::resultOffset(b, b.state->at(BattleState::kTargetIndex))));
    b.wr8(effimage::kTargetRecordOffset + 1, 0);
}

void bflow::actorRecordOffset(SceneBattle& b) {
    b.wr8(effimage::kActorRecordOffset, static_cast<uint32_t>(beffect::resultOffset(b, b.state->at(BattleState::kActingUnit))));
    b.wr8(effimage::kActorRecordOffset + 1, 0);
}

// Goes through mul16 and so overwrites the shared multiplicand, multiplier and product words; a
// caller must not keep values there across this call. With 128-byte unit records, unit 3 gives
// offset 384.
void bflow::loadActorOffset(SceneBattle& b) {
    b.wr16(effimage::kMultiplicand, static_cast<uint32_t>(b.state->at(BattleState::kActingUnit)) & 0xFFFF);
    b.wr16(effimage::kMultiplier, BattleWork::kUnitBytes);
    bflow::mul16(b);
    b.state->at(BattleState::kActorOffset) = static_cast<int32_t>(b.rd16(effimage::kProductLow));
}

// The count doubles as a one-based position: 3 selects entry 2. A count of 0 is read as 1, so the
// first entry is used even when nothing has been counted.
void bflow::loadCurrentTarget(SceneBattle& b) {
    int n = b.state->at(BattleState::kTargetCount);
    if (n == 0) n = 1;
    const int t = b.state->at(BattleState::kTargetList + n - 1) & 0xFF;
    b.state->at(BattleState::kTargetIndex) = t;
    b.wr16(effimage::kMultiplicand, static_cast<uint32_t>(t));
    b.wr16(effimage::kMultiplier, BattleWork::kUnitBytes);
    bflow::mul16(b);
    b.state->at(BattleState::kTargetOffset) = static_cast<int32_t>(b.rd16(effimage::kProductLow));
}

// Uses the same last counted entry as loadCurrentTarget, but a count of 0 writes nothing here
// instead of falling back to the first entry.
void bflow::storeTargetHitResult(SceneBattle& b) {
    const int n = b.state->at(BattleState::kTargetCount);
    if (n == 0) return;
    // Bit 7 is dropped before the range test, so an entry of 0xFF becomes 127 and is turned away
    // below.
    const int u = b.state->at(BattleState::kTargetList + n - 1) & 0x7F;
    // Only the eleven units have a copy; a stray list entry writes nothing.
    if (u >= beffect::kUnits) return;
    for (int i = 0; i < effimage::kDescriptorBytes; ++i) {
        const uint32_t at = static_cast<uint32_t>(i);
        b.wr8(effimage::kUnitDescriptors + effimage::kDescriptorBytes * static_cast<uint32_t>(u) + at, b.rd8(effimage::kActionDescriptor + at));
    }
}

// Files kHitValue and kHitKind under the current line and the given unit, so kLineIndex must be
// right beforehand.
void bflow::writeHitRecord(SceneBattle& b, int unit) {
    BattleState& s = *b.state;
    const int32_t kind = s.at(BattleState::kHitKind) & 0xFF;
    s.at(BattleState::kHitKindCopy) = kind;
    // The sign flips in the shared state value, not in a local copy: restoring 50 leaves -50
    // behind. A caller writing a second record must store the amount again first.
    if ((kind & beffect::kHitRestoreBit) != 0) s.at(BattleState::kHitValue) = -s.at(BattleState::kHitValue);
    const int line = s.at(BattleState::kLineIndex);
    beffect::hitInt(b, line, unit, beffect::kHitValueInt) = s.at(BattleState::kHitValue);
    beffect::hitInt(b, line, unit, beffect::kHitKindShiftedInt) = kind << 8;
    beffect::hitInt(b, line, unit, beffect::kHitKindInt) = kind;
}

void bflow::clearHitRecords(SceneBattle& b) {
    for (int i = 0; i < beffect::kHitLines * beffect::kUnits * beffect::kHitInts; ++i) b.state->at(BattleState::kHitRecords + i) = 0;
}

void bflow::clearTargetList(SceneBattle& b) {
    // The range is set by the order of the BattleState indices: everything from kResultSelector up
    // to the hit records is cleared, the target list being part of it. Moving a field into or out
    // of that span changes what is reset.
    for (int i = BattleState::kResultSelector; i < BattleState::kHitRecords; ++i) b.state->at(i) = 0;
}

// Handlers take their parameters from the current effect and the line fields, so those are filled
// before the dispatch. A kind without a case, such as 4, does nothing, yet the caller still counts
// its line as run.
void bflow::runEffectKind(SceneBattle& b, int kind) {
    switch (kind) {
    case 0: bflow::effectHealByActorStat(b); break;
    case 1: bflow::effectCureAndHeal(b); break;
    case 2: bflow::effectInflictStatus(b); break;
    case 3: bflow::effectDamage(b); break;
    case 5: bflow::effectDrain(b); break;
    case 6: bflow::effectSteal(b); break;
    case 7: bflow::effectSacrificeHeal(b); break;
    case 8: bflow::effectMultiHit(b); break;
    case 41: bflow::effectItemRestore(b); break;
    case 42: bflow::effectItemRevive(b); break;
    case 43: bflow::effectItemStatus(b); break;
    case 44: bflow::effectClearDownFlag(b); break;
    default: break;
    }
}

// Needs kActionId and kComboSlots filled. Walks the three slots and stops at the first member who
// is locked or short of MP, so one such member blocks the whole tech. Returns 0 or 0xFF, and
// leaves the same value in kRefusalFlag and scratch[0].
int bflow::checkTechUsable(SceneBattle& b) {
    BattleState& s = *b.state;
    const TechnicDataTables& t = b.gameWork->commonData.technicTables;
    const auto& base = t.technicBase.row(static_cast<size_t>(s.at(BattleState::kActionId)));
    int32_t result = 0;
    for (int slot = 0; slot < 3 && result == 0; ++slot) {
        const int32_t c = s.at(BattleState::kComboSlots + slot);
        if (c == beffect::kEndOfList) continue;
        const int u = bunitrule::unitOfCharacter(s, c);
        // A character with no unit in the fight has nothing to check.
        if (u == beffect::kEndOfList) continue;
        if (b.work->techLocks[u] != 0) {
            result = beresolve::kTechBlocked;
            break;
        }
        // Each member pays a separate cost, found through the line byte of the same slot with bit
        // 7 masked off, then reduced according to that member's accessory.
        const int32_t cost = bunitrule::reducedMpCost(
            t.mpOf(static_cast<size_t>(base[static_cast<size_t>(beresolve::kBaseLines + slot)] & beresolve::kMemberIndexMask)),
            bunitrule::unitAccessory(s, u));
        const int32_t mp = b.work->unitWord(u, effunit::kMp);
        // The exact match passes before the status bit is looked at. With a cost of 8, MP 8 passes
        // and MP 7 is refused, while MP 9 passes unless bit 3 of unit byte 30 is set.
        if (cost == mp) continue;
        if (cost > mp || (b.work->unitByte(u, effunit::kStatusB) & beresolve::kMpCostByte30Bit) != 0) result = beresolve::kTechBlocked;
    }
    s.at(BattleState::kRefusalFlag) = result;
    b.scratch[0] = result;
    return result;
}

// Runs up to three lines, one per combo slot, each with its own effect record and acting unit. A
// line that finds no actor or no monster left breaks out of the loop, which leaves kLinesRun below
// three and so also skips the merge.
void bflow::resolvePartyTech(SceneBattle& sb) {
    using namespace beresolve;
    BattleState& s = *sb.state;
    const TechnicDataTables& tables = sb.gameWork->commonData.technicTables;
    bflow::clearHitRecords(sb);
    s.at(BattleState::kDamageTotal) = 0;
    s.at(BattleState::kItemResult) = 0;
    const int32_t actionId = s.at(BattleState::kActionId);
    sb.wr16(effimage::kMultiplicand, static_cast<uint32_t>(actionId) & 0xFFFF);
    sb.wr16(effimage::kMultiplier, kLineBaseFactor);
    bflow::mul16(sb);
    s.at(BattleState::kLineBase) = static_cast<int32_t>(sb.rd16(effimage::kProductLow));
    const auto& base = tables.technicBase.row(static_cast<size_t>(actionId));
    const int m = base[0] & kMemberIndexMask;
    sb.wr16(effimage::kMemberIndex, static_cast<uint32_t>(m));
    // The slots must be filled before checkTechUsable, which reads them to find the members.
    for (int i = 0; i < 3; ++i) s.at(BattleState::kComboSlots + i) = tables.technicMembers[static_cast<size_t>(m)][static_cast<size_t>(i)];
    // Bit 7 of kIgnoreRefusal lets a refused tech go on. Otherwise it ends here with the hit
    // records and the damage total already cleared, so no earlier action's figures remain in them.
    if (bflow::checkTechUsable(sb) != 0 && (s.at(BattleState::kIgnoreRefusal) & 0x80) == 0) {
        clearDescriptor(sb);
        return;
    }
    s.at(BattleState::kLineIndex) = 0;
    s.at(BattleState::kLinesRun) = 0;
    s.at(BattleState::kTechFlags) = 0;
    s.at(BattleState::kResultSelector) = 0;
    if ((base[kBaseFlags] & kNoHitRollBit) != 0) s.at(BattleState::kTechFlags) |= kTechFlagNoHitRoll;
    if ((base[kBaseFlags] & kNoGuardBit) != 0) s.at(BattleState::kTechFlags) |= kTechFlagNoGuard;
    s.at(BattleState::kSavedTargetCount) = s.at(BattleState::kTargetCount);
    bool ended = false;
    for (int line = 0; line < kHitLines && !ended; ++line) {
        s.at(BattleState::kLineIndex) = line;
        // Handlers and their helpers use kTargetCount as a position in the list, so each line
        // starts again from the saved count rather than from what the line before left there.
        s.at(BattleState::kTargetCount) = s.at(BattleState::kSavedTargetCount);
        const int b = base[static_cast<size_t>(kBaseLines + line)];
        // An absent line writes nothing but still takes its result entry.
        if ((b & kLineAbsent) == 0) {
            s.at(BattleState::kLineRecordIndex) = b;
            copyEffectRecord(sb, tables.technicData0.row(static_cast<size_t>(b)).data());
            const int u = bunitrule::unitOfCharacter(s, s.at(BattleState::kComboSlots + line));
            if (u == kEndOfList) break;
            s.at(BattleState::kLineActor) = u;
            s.at(BattleState::kLineExtraEffect) = base[static_cast<size_t>(kBaseExtraEffects + line)];
            // Flags set for the whole technique are added to the line's own, so a technique
            // without a hit roll or guard imposes that on all its lines.
            s.at(BattleState::kLineFlags) = effectByte(sb, kEffectLineFlags) | s.at(BattleState::kTechFlags);
            s.at(BattleState::kLineModifiers) = effectByte(sb, kEffectModifiers);
            s.at(BattleState::kActingUnit) = u;
            if (u < kFirstMonster) {
                const bool tech = s.at(BattleState::kRequestKind) == kSequenceKindTech;
                // Techs keep their chosen targets; other requests may turn to another monster. On
                // failure retarget has set kNoTargetFlag, and the remaining lines are dropped.
                if (!tech && !retarget(sb)) break;
                // Flag bits and unit index share this byte, so the flags from technique byte 2
                // must stay clear of the bits used by party indices.
                sb.wr8(effimage::kActionDescriptor, static_cast<uint32_t>(base[kBaseDescriptorFlags] | u));
                sb.wr8(effimage::kActionDescriptor + 1, static_cast<uint32_t>(actionId));
                sb.wr8(effimage::kActionDescriptor + 2, base[kBaseDescriptorThird]);
                sb.wr8(effimage::kActionDescriptor + 3, 0);
                if (!tech) {
                    sb.wr8(effimage::kActionDescriptor + 1, 0);
                    // The request number is the formula less one, kept to a byte: formula 1 gives
                    // 0, and formula 0 gives 255.
                    s.at(BattleState::kRequestNumber) = (effectByte(sb, kEffectFormula) - 1) & 0xFF;
                }
                s.at(BattleState::kRequestPartner1) = bunitrule::unitOfCharacter(s, s.at(BattleState::kComboSlots + kPartnerSlot2));
                s.at(BattleState::kRequestPartner2) = bunitrule::unitOfCharacter(s, s.at(BattleState::kComboSlots + kPartnerSlot3));
            }
            runLine(sb, true);
        }
        s.at(BattleState::kResultSelector) += 1;
        // Ending on a miss also suppresses the merge below, even when the third line is the one
        // that missed. An absent line leaves the marker alone, so the test then sees the value of
        // an earlier line.
        if ((base[kBaseFlags] & kStopAfterMiss) != 0 && (s.at(BattleState::kMissMarker) & kMissMarked) != 0) ended = true;
        s.at(BattleState::kLinesRun) += 1;
    }
    if (!ended && s.at(BattleState::kLinesRun) == kHitLines) {
        // The count from the low three bits tells how many later entries are folded into the
        // first; 0 leaves the lines' results separate.
        sb.wr8(effimage::kMergeCount, base[kBaseFlags] & kMergeMask);
        if (sb.rd8(effimage::kMergeCount) != 0) bflow::mergeLineResults(sb);
    }
    clearDescriptor(sb);
}

namespace beresolve {

void prepareMonsterAction(SceneBattle& b, bool tech) {
    BattleState& s = *b.state;
    const MonsterBattleTables& tables = b.gameWork->battleData.monsterTables;
    bflow::clearHitRecords(b);
    s.at(BattleState::kDamageTotal) = 0;
    const int32_t actionId = s.at(BattleState::kActionId);
    // Same low word as mul16 would give, without touching the shared work words: action 6000 gives
    // 66000, stored as 464.
    s.at(BattleState::kLineBase) = (actionId * kLineBaseFactor) & 0xFFFF;
    s.at(BattleState::kLineIndex) = 0;
    s.at(BattleState::kLinesRun) = 0;
    s.at(BattleState::kTechFlags) = 0;
    s.at(BattleState::kResultSelector) = 0;
    const MonsterActionBase& record = (tech ? tables.techBase : tables.attackBase).row(static_cast<size_t>(actionId));
    if ((record.bytes[kBaseFlags] & kMonsterNoHitRoll) != 0) s.at(BattleState::kTechFlags) = kMonsterNoHitRoll;
    s.at(BattleState::kSavedTargetCount) = s.at(BattleState::kTargetCount);
    s.at(BattleState::kTargetCount) = s.at(BattleState::kSavedTargetCount);
    const int32_t index = record.values[kMonsterLine0Record];
    s.at(BattleState::kLineRecordIndex) = index;
    // Record 0 means no effect, so no handler runs; the line is still counted and the merge and
    // descriptor clear below still happen.
    if (index != 0) {
        const auto& data = (tech ? tables.techData0 : tables.attackData0).row(static_cast<size_t>(index));
        copyEffectRecord(b, data.data());
        s.at(BattleState::kLineExtraEffect) = record.values[kMonsterLine0Extra];
        s.at(BattleState::kLineFlags) = effectByte(b, kEffectLineFlags);
        s.at(BattleState::kLineModifiers) = effectByte(b, kEffectModifiers);
        // A monster's technique flag is not added to the line flags as it stands, since the line
        // uses a different bit; it is translated to kLineNoHitRoll. The 0x40 remains in kTechFlags
        // afterwards.
        if ((s.at(BattleState::kTechFlags) & kMonsterFlagsForcingNoRoll) != 0) {
            s.at(BattleState::kLineFlags) |= kLineNoHitRoll;
            s.at(BattleState::kTechFlags) &= ~kMonsterFlagDropped;
        }
        if (tech) s.at(BattleState::kMonsterTechByte) = record.bytes[kMonsterDisplayByte];
        // Passing false keeps the defeat marks, which party lines clear before each handler.
        runLine(b, false);
    }
    s.at(BattleState::kLineIndex) += 1;
    s.at(BattleState::kLinesRun) += 1;
    b.wr8(effimage::kMergeCount, static_cast<uint32_t>(record.bytes[kBaseFlags] & kMergeMask));
    if (b.rd8(effimage::kMergeCount) != 0) bflow::mergeLineResults(b);
    clearDescriptor(b);
}

}  // namespace beresolve

void bflow::prepareMonsterTech(SceneBattle& b) { beresolve::prepareMonsterAction(b, true); }

void bflow::prepareMonsterAttack(SceneBattle& b) { beresolve::prepareMonsterAction(b, false); }

// Folds the entries downwards, so entry 0 ends with the total. With a count of 2 and values 300,
// 200 and 100, entry 1 becomes 300 and then entry 0 becomes 600. The higher entries are not
// cleared and keep their partial sums. Party units are left out.
void bflow::mergeLineResults(SceneBattle& b) {
    using namespace beffect;
    // Only entries 0-3 exist: a merge count of 4 or more merges entries 1-3.
    const int n = std::min(static_cast<int>(b.rd8(effimage::kMergeCount)), kResultEntries - 1);
    auto value = [&b](int entry, int u) -> int32_t& { return resultInt(b, entry * kResultEntryInts + u * kResultInts, kResultValueInt); };
    auto kind = [&b](int entry, int u) -> int32_t& { return resultInt(b, entry * kResultEntryInts + u * kResultInts, kResultKindInt); };
    for (int u = kFirstMonster; u < SceneBattle::kUnits; ++u) {
        for (int e = n; e >= 1; --e) {
            value(e - 1, u) = (value(e - 1, u) + value(e, u)) & 0xFFFF;
            const int32_t k = kind(e, u);
            // A zero kind means that the later entry has nothing to say, so the earlier kind
            // stands. Otherwise the later kind replaces it.
            if (k == 0) continue;
            // A miss wins over other kinds and is carried down to entry 0 from whichever merged
            // line it came, though the values are still added up.
            if (k == kResultMiss) {
                kind(e - 1, u) = kResultMiss;
            } else if (kind(e - 1, u) != kResultMiss) {
                kind(e - 1, u) = k;
            }
        }
        // The cap comes after the folding and applies to the total alone: 6000 + 5000 = 11000 is
        // shown as 9999, while the partial sums in higher entries stay uncapped.
        if (value(0, u) > beresolve::kDamageCap) value(0, u) = beresolve::kDamageCap;
    }
}
