// The AI condition ops: the first four (or eight) bytes of every block of a
// monster's rules. Each op tests the battle and accepts the block, rejects
// it (result 1), or, where stated, returns leaving the result at 0.
//
// Unit bytes at offsets a script supplies are read as the console read
// them: an offset past +127 reaches on into the next unit's record, and
// past the last unit the reads meet a zeroed guard tail (scriptUnitByte).
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiConditions.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiScript.h"
#include "battle/ai/BattleAiTokens.h"
#include "battle/flow/BattleRandom.h"
#include "core/map/Work27000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"

namespace aiconds {
using namespace battleai;

constexpr int kStatusBase = 29;        // op 0x02 offsets count from unit byte +29
constexpr int kDisabledBit = 0x80;     // unit byte +30: op 0x01 passes such units over
constexpr int kDecideBit = 0x08;       // op 0x0A decides on this bit of byte 3
constexpr int kKindTech = 0x40;        // last-hit record byte 0, high nibble: tech
constexpr int kKindTechPlus = 0x50;    // tech with bit 0x10
constexpr int kKindNibble = 0xF0;
constexpr int kHitBit = 0x10;          // last-hit record byte 0
constexpr int kRangeModeFirst = 4;     // battle routine 5 modes of the range ops
constexpr int kRangeModeEach = 5;
constexpr int kRangeModeEachBase = 6;  // op 0x0E: mode = byte 3 + 6
constexpr int kRangeModeParam = 8;
constexpr int kRangeModeSelf = 9;      // op 0x10: 9 + the operand bits
constexpr int kRangeModeWide = 14;
constexpr int kChanceRange = 100;
constexpr int kAiFlagsByte = 0xFF;
constexpr int kLowByte = 0xFF;
constexpr int kIdBits = 0xFFFF;
constexpr int kTimerSlotsPerKind = 11;

using CondHandler = void (*)(SceneBattle& b);

// The condition ops, indexed by op number.
constexpr CondHandler kCondOps[kLastCondOp + 1] = {
    &battleai::acceptAiBlock,            // 0x00
    &battleai::aiCondHpAtMostHalf,       // 0x01
    &battleai::aiCondUnitBits,           // 0x02
    &battleai::aiCondTargetId,           // 0x03
    &battleai::aiCondMonsterPresent,     // 0x04
    &battleai::aiCondMonsterCountAtMost, // 0x05
    &battleai::aiCondTimeReached,        // 0x06
    &battleai::aiCondCounter,            // 0x07
    &battleai::aiCondHpAtMost,           // 0x08
    &battleai::aiCondUnitByteAtLeast,    // 0x09
    &battleai::aiCondUnitByteBit,        // 0x0A
    &battleai::aiCondUnitByteAtMost,     // 0x0B
    &battleai::aiCondRangeFirst,         // 0x0C
    &battleai::aiCondRangeEach,          // 0x0D
    &battleai::aiCondRangeEachMode,      // 0x0E
    &battleai::aiCondRangeParam,         // 0x0F
    &battleai::aiCondRangeSelf,          // 0x10
    &battleai::aiCondLastHitKind,        // 0x11
    &battleai::aiCondLastHitAction,      // 0x12
    &battleai::aiCondLastHitBit,         // 0x13
    &battleai::aiCondLastHitBy,          // 0x14
    &battleai::aiCondLastHitFlags,       // 0x15
    &battleai::acceptAiBlock,            // 0x16
    &battleai::aiCondChance,             // 0x17
    &battleai::aiCondUnitByteEquals,     // 0x18
    &battleai::acceptAiBlock,            // 0x19
    &battleai::aiCondOtherMonsterKind,   // 0x1A
    &battleai::aiCondPartyCountAtMost,   // 0x1B
    &battleai::aiCondPartyMember,        // 0x1C
    &battleai::aiCondSlotPresent,        // 0x1D
    &battleai::aiCondAcceptThenGoOn,     // 0x1E
    &battleai::aiCondRangeWide,          // 0x1F
    &battleai::aiCondWasHit,             // 0x20
    &battleai::aiCondHasAiFlags,         // 0x21
    &battleai::aiCondTimerBase,          // 0x22
    &battleai::aiCondUnitByteEquals,     // 0x23
    &battleai::aiCondUnitByteEquals,     // 0x24
    &battleai::aiCondUnitByteEquals,     // 0x25
    &battleai::aiCondUnitByteEquals,     // 0x26
    &battleai::aiCondUnitByteEquals,     // 0x27
    &battleai::aiCondUnitByteEquals,     // 0x28
};

// The reader and the lists of one op run.
struct AiCondContext {
    SceneBattle& b;
    BattleState& s;
    const BattleWork& w;
    explicit AiCondContext(SceneBattle& battle) : b(battle), s(*battle.state), w(*battle.work) {}

    int pos() const { return s.at(BattleState::kAiPos); }
    void setPos(int p) { s.at(BattleState::kAiPos) = p & kPositionMask; }
    // Byte n after the reader's position.
    int byte(int n) const { return scriptByte(w, pos() + n); }
    int word(int n) const { return byte(n) | byte(n + 1) << 8; }
    int slot() const { return s.at(BattleState::kAiMonsterSlot) & 0xFF; }
    int self() const { return slot() + kPartyUnits; }
    int32_t& target(int i) { return s.at(BattleState::kTokenTargets + i); }
    int count() const { return s.at(BattleState::kTokenTargetCount); }
    // Entry i's unit; lists hold at most eleven.
    int targetUnit(int i) { return target(i) & kUnitBits; }
    int listSize() const { return count() < 0 ? 0 : count() > kUnits ? kUnits : count(); }
    void reject() { s.at(BattleState::kAiCondResult) = kResultFails; }
    void acceptWhen(bool holds) {
        if (holds) {
            battleai::acceptAiBlock(b);
        } else {
            reject();
        }
    }
    // After a token read: the op gives up the frame when the token did.
    bool tokenYielded(bool alsoSpecialWait = false) const {
        return b.sequencePending || (alsoSpecialWait && b.specialWaitPending);
    }
    // Narrows the marked entries to one target and accepts.
    void narrow(int marked) {
        s.at(BattleState::kTokenTargetCount) = marked;
        narrowUnmarked();
    }
    void narrowUnmarked() {
        battleai::pickMarkedTarget(b);
        if (s.at(BattleState::kAiCondResult) != kResultHolds) return;
        battleai::keepFirstCondTarget(b);
        battleai::acceptAiBlock(b);
    }
    // Narrows the marked entries, or rejects when none is marked.
    void narrowMarked(int marked) {
        if (marked == 0) {
            reject();
        } else {
            narrow(marked);
        }
    }
    // Marks the entries that pass; returns how many.
    template <typename Test>
    int mark(Test test) {
        int marked = 0;
        for (int i = 0; i < listSize(); ++i) {
            if (!test(targetUnit(i))) continue;
            target(i) |= kMark80;
            ++marked;
        }
        return marked;
    }
    template <typename Test>
    bool any(Test test) {
        for (int i = 0; i < listSize(); ++i) {
            if (test(targetUnit(i))) return true;
        }
        return false;
    }
    // The last-hit record of the monster itself.
    int lastHit(int n) const { return static_cast<int>(b.rd8(kLastHitRecords + 4 * static_cast<uint32_t>(self()) + static_cast<uint32_t>(n))); }
    // Ops 0x11 and 0x12 name the kind 0 or 1; anything else is no kind.
    static int lastHitKind(int code) { return code == 0 ? kKindTech : code == 1 ? kKindTechPlus : -1; }
    // Battle routine 5 from the monster in the given mode.
    int range(int mode, int candidate, int param = 0) {
        b.work->rangeMode = mode & 0xFF;
        b.work->rangeUnit = self();
        b.work->rangeTarget = candidate;
        b.work->rangeParam = param;
        b.runRangeSelection();
        return b.work->rangeFlag;
    }
    static bool senseMatches(int sense, int flag) { return sense != 0 ? flag != 0 : flag == 0; }
};

}  // namespace aiconds

void battleai::runAiCondition(SceneBattle& b, int op) {
    using namespace aiconds;
    if (op < 0 || op > kLastCondOp) return;
    const CondHandler handler = kCondOps[op];
    if (handler != nullptr) handler(b);
}

void battleai::aiCondHpAtMostHalf(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    if (c.count() == 0) return;  // an empty list leaves the result at 0
    const int marked = c.mark([&c](int u) {
        return (c.w.unitByte(u, kUnitStatusA) & kDisabledBit) == 0 && unitHp(c.w, u) <= unitMaxHp(c.w, u) >> 1;
    });
    c.narrow(marked);
}

void battleai::aiCondUnitBits(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const int side = c.byte(1);
    const int offset = kStatusBase + c.byte(2);
    const int mask = c.byte(3);
    // A list of its own: nothing a previous op marked stays behind.
    battleai::clearTargetLists(b);
    battleai::runAiToken(b, side == 0 ? 0x01 : 0x16);
    if (c.tokenYielded(true)) return;
    const int marked = c.mark([&](int u) { return (scriptUnitByte(c.w, u, offset) & mask) == mask; });
    c.narrowMarked(marked);
}

void battleai::aiCondTargetId(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    const int id = c.word(1);
    c.setPos(c.pos() + 1);
    const int marked = c.mark([&](int u) { return (b.state->at(BattleState::kUnitIds + u) & kIdBits) == id; });
    c.narrowMarked(marked);
}

void battleai::aiCondMonsterPresent(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const int id = c.word(1);
    const int sense = c.byte(3);
    c.setPos(c.pos() + 1);
    int slots = b.state->at(BattleState::kMonsterCount);
    if (slots > SceneBattle::kMonsterSlots) slots = SceneBattle::kMonsterSlots;
    bool found = false;
    for (int k = 0; k < slots; ++k) found = found || (entry(*b.state, BattleState::kMonsterIds, k) & kIdBits) == id;
    c.acceptWhen(sense == 0 ? found : !found);
}

void battleai::aiCondMonsterCountAtMost(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const int n = c.byte(1);
    int standing = 0;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        const bool hasId = (entry(*b.state, BattleState::kMonsterIds, k) & kIdBits) != kNoId;
        if (hasId && (entry(*b.state, BattleState::kMonsterAiFlags, k) & kAiFlagsByte) == 0) ++standing;
    }
    c.acceptWhen(standing <= n);
}

void battleai::aiCondTimeReached(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const uint32_t value = static_cast<uint32_t>(c.byte(1) | c.byte(2) << 8 | c.byte(3) << 16);
    const uint32_t frames = b.rd8(kFrameCounter) | b.rd8(kFrameCounter + 1) << 8 | b.rd8(kFrameCounter + 2) << 16;
    c.acceptWhen(frames >= value);
}

void battleai::aiCondCounter(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    // Every form, form 1 included, ends with the at-least test.
    c.acceptWhen((entry(*b.state, BattleState::kMonsterCounter, c.slot()) & kLowByte) >= c.byte(1));
}

void battleai::aiCondHpAtMost(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    const int value = c.word(1);
    c.setPos(c.pos() + 1);
    const int marked = c.mark([&](int u) { return unitHp(c.w, u) <= value; });
    c.narrowMarked(marked);
}

namespace aiconds {

// Ops 0x09 and 0x0B: some target's unit byte at an offset is at least (at
// most) a value; the token's list then goes through the unmarked narrowing.
void runUnitByteBound(SceneBattle& b, bool atLeast) {
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    const int offset = c.byte(1);
    const int value = c.byte(2);
    c.setPos(c.pos() + 2);
    const auto passes = [&](int u) {
        const int v = scriptUnitByte(c.w, u, offset);
        return atLeast ? v >= value : v <= value;
    };
    if (!c.any(passes)) {
        c.reject();
        return;
    }
    c.narrowUnmarked();
}

}  // namespace aiconds

void battleai::aiCondUnitByteAtLeast(SceneBattle& b) { aiconds::runUnitByteBound(b, true); }

void battleai::aiCondUnitByteBit(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    if (c.count() == 0) {
        c.reject();
        return;
    }
    if (c.count() >= 2) {
        int chosen = -1;
        for (int o = 0; o < SceneBattle::kMonsterSlots && chosen < 0; ++o) {
            const int orderSlot = b.state->at(BattleState::kRandomMonsterOrder + o);
            for (int i = 0; i < c.listSize(); ++i) {
                // The same match as the token and action choices make.
                if (aiMatchesMonsterOrder(c.target(i), orderSlot)) {
                    chosen = c.target(i);
                    break;
                }
            }
        }
        if (chosen < 0) {
            c.reject();
            return;
        }
        c.target(0) = chosen;
    }
    b.wr8(kWorkByte8, static_cast<uint32_t>(scriptUnitByte(c.w, c.targetUnit(0), c.byte(1))));
    const int decide = c.byte(2);
    c.setPos(c.pos() + 2);
    c.acceptWhen((decide & kDecideBit) != 0);
}

void battleai::aiCondUnitByteAtMost(SceneBattle& b) {
    using namespace aiconds;
    if (b.ai.tokenSuspended == 0) b.wr16(kWorkWordA, 0);
    runUnitByteBound(b, false);
}

namespace aiconds {

// Ops 0x0C and 0x1F: battle routine 5 with the first target as candidate;
// the sense byte says whether a nonzero or a zero answer holds.
void runRangeFirstCondition(SceneBattle& b, int mode) {
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    if (c.count() == 0) {
        c.reject();
        return;
    }
    const int sense = c.byte(1);
    if (!AiCondContext::senseMatches(sense, c.range(mode, c.targetUnit(0)))) {
        c.reject();
        return;
    }
    c.s.at(BattleState::kTokenTargetCount) = 1;
    battleai::acceptAiBlock(b);
}

}  // namespace aiconds

void battleai::aiCondRangeFirst(SceneBattle& b) { aiconds::runRangeFirstCondition(b, aiconds::kRangeModeFirst); }

namespace aiconds {

// Ops 0x0D and 0x0E: every target other than the monster is tested; those
// the routine answers 0 for are the marked ones. Op 0x0E takes the mode from
// byte 3 (mode - 6).
void runRangeEachCondition(SceneBattle& b, bool modeInByte3) {
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    b.wr8(kWorkCandidate, static_cast<uint32_t>(c.self()));
    if (c.count() == 0) return;  // leaves the result at 0
    const int sense = c.byte(1);
    const int mode = modeInByte3 ? c.byte(2) + kRangeModeEachBase : kRangeModeEach;
    int lastFlag = 0;
    int marked = 0;
    for (int i = 0; i < c.listSize(); ++i) {
        const int u = c.targetUnit(i);
        if (u == c.self()) continue;
        lastFlag = c.range(mode, u);
        if (lastFlag == 0) {
            c.target(i) |= kMark80;
            ++marked;
        }
    }
    c.s.at(BattleState::kTokenTargetCount) = marked;
    battleai::pickMarkedTarget(b);
    if (c.s.at(BattleState::kAiCondResult) != kResultHolds) return;
    if (AiCondContext::senseMatches(sense, lastFlag)) battleai::acceptAiBlock(b);
}

}  // namespace aiconds

void battleai::aiCondRangeEach(SceneBattle& b) { aiconds::runRangeEachCondition(b, false); }

void battleai::aiCondRangeEachMode(SceneBattle& b) { aiconds::runRangeEachCondition(b, true); }

void battleai::aiCondRangeParam(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    b.wr8(kWorkCandidate, 1);
    if (c.count() == 0) {
        c.reject();
        return;
    }
    const int sense = c.byte(1);
    const int param = ((c.byte(2) * 4) & 0xFF) | 1;
    c.acceptWhen(AiCondContext::senseMatches(sense, c.range(kRangeModeParam, c.targetUnit(0), param)));
}

void battleai::aiCondRangeSelf(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const bool second = c.byte(2) != 0;
    const bool third = c.byte(3) != 0;
    // Both set 11, only byte 3 12, only byte 2 10, neither 9.
    const int mode = second && third ? kRangeModeSelf + 2 : third ? kRangeModeSelf + 3 : second ? kRangeModeSelf + 1 : kRangeModeSelf;
    c.acceptWhen(c.range(mode, 0) == 0);
}

namespace aiconds {

// Ops 0x11 and 0x12: the kind of the action that last hit the monster (and,
// for 0x12, its number) is (sense 0) or is not (sense nonzero) the one named.
void runLastHitKind(SceneBattle& b, bool withNumber) {
    AiCondContext c(b);
    const int kind = AiCondContext::lastHitKind(c.byte(1));
    if (kind < 0) {
        c.reject();
        return;
    }
    const bool sameKind = (c.lastHit(0) & kKindNibble) == kind;
    const bool sameNumber = !withNumber || c.lastHit(1) == c.byte(2);
    c.acceptWhen(c.byte(3) == 0 ? sameKind && sameNumber : !sameKind && (!withNumber || !sameNumber));
}

}  // namespace aiconds

void battleai::aiCondLastHitKind(SceneBattle& b) { aiconds::runLastHitKind(b, false); }

void battleai::aiCondLastHitAction(SceneBattle& b) { aiconds::runLastHitKind(b, true); }

void battleai::aiCondLastHitBit(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const bool wanted = (c.byte(1) & 1) != 0;
    const bool same = ((c.lastHit(0) & kHitBit) != 0) == wanted;
    c.acceptWhen(c.byte(3) == 0 ? same : !same);
}

void battleai::aiCondLastHitBy(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const int id = c.byte(1);
    const int b2 = c.byte(2);
    const int b3 = c.byte(3);
    const int record = c.lastHit(0);
    if ((record & kHitBit) != 0) {
        c.reject();
        return;
    }
    if (b2 == 0 && b3 == 0) {
        const int unit = record & kUnitBits;
        c.acceptWhen(unit < SceneBattle::kUnits && (b.state->at(BattleState::kUnitBaseIds + unit) & kLowByte) == id);
    } else if (b2 == 0) {
        c.acceptWhen((b.state->at(BattleState::kUnitBaseIds) & kLowByte) != id);
    } else {
        c.acceptWhen(b3 != 0);
    }
}

void battleai::aiCondLastHitFlags(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const int mask = c.byte(1);
    const bool all = (c.lastHit(2) & mask) == mask;
    c.acceptWhen(c.byte(3) == 0 ? all : !all);
}

void battleai::aiCondChance(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const int n = c.byte(1);
    c.acceptWhen(bflow::random(b, kChanceRange, 0) < n);
}

void battleai::aiCondUnitByteEquals(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    // The value comes before the token; a resumed token has read it already.
    if (b.ai.tokenSuspended == 0) c.setPos(c.pos() + 1);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    const int value = c.byte(-1);
    const int offset = c.byte(1);
    if (c.count() == 0 || !c.any([&](int u) { return scriptUnitByte(c.w, u, offset) == value; })) {
        c.reject();
        return;
    }
    c.narrowUnmarked();
}

void battleai::aiCondOtherMonsterKind(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const int id = c.word(1);
    const int b3 = c.byte(3);
    c.setPos(c.pos() + 1);
    const int skipOwn = (b3 >> 1) & 0x0F;
    const int whenFound = b3 & 0x0F;
    int slots = b.state->at(BattleState::kMonsterCount);
    if (slots > SceneBattle::kMonsterSlots) slots = SceneBattle::kMonsterSlots;
    bool found = false;
    for (int k = 0; k < slots && !found; ++k) {
        if (skipOwn != 0 && k == c.slot()) continue;
        const int other = entry(*b.state, BattleState::kMonsterIds, k) & kIdBits;
        found = other != kNoId && other != id;
    }
    c.acceptWhen(found ? whenFound != 0 : skipOwn == 0);
}

void battleai::aiCondPartyCountAtMost(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    const int n = c.byte(1);
    c.setPos(c.pos() + 1);
    int present = 0;
    for (int m = 0; m < kPartyUnits; ++m) present += unitPresent(*b.state, m) ? 1 : 0;
    c.acceptWhen(present < ((n + 1) & kLowByte));
}

void battleai::aiCondPartyMember(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    if (c.count() == 0) {
        c.reject();
        return;
    }
    const int anyState = c.byte(1);
    const int sense = c.byte(2);
    c.setPos(c.pos() + 1);
    const int wanted = c.target(0) & kLowByte;
    int member = -1;
    for (int m = 0; m < kPartyUnits && member < 0; ++m) {
        if ((b.state->at(BattleState::kUnitBaseIds + m) & kLowByte) == wanted) member = m;
    }
    bool holds;
    if (member >= 0) {
        holds = sense != 1 && (anyState == 1 || unitPresent(*b.state, member));
    } else {
        holds = sense != 0;
    }
    if (!holds) {
        c.reject();
        return;
    }
    battleai::acceptAiBlock(b);
    // The action is prepared, and the next block still decides.
    b.state->at(BattleState::kAiCondResult) = kResultFails;
}

void battleai::aiCondSlotPresent(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    const int sense = c.byte(2);
    c.setPos(c.pos() + 2);
    // An empty list (its first entry the free mark) names no slot.
    const int slot = c.target(0);
    if (c.count() == 0 || slot < 0 || slot >= SceneBattle::kMonsterSlots) {
        c.reject();
        return;
    }
    const bool present = (entry(*b.state, BattleState::kMonsterIds, slot) & kIdBits) != kNoId;
    c.acceptWhen(sense == 0 ? present : !present);
}

void battleai::aiCondAcceptThenGoOn(SceneBattle& b) {
    using namespace aiconds;
    battleai::acceptAiBlock(b);
    b.state->at(BattleState::kAiCondResult) = kResultFails;
}

void battleai::aiCondRangeWide(SceneBattle& b) { aiconds::runRangeFirstCondition(b, aiconds::kRangeModeWide); }

void battleai::aiCondWasHit(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    c.acceptWhen((entry(*b.state, BattleState::kMonsterWasHit, c.slot()) & kLowByte) != 0);
}

void battleai::aiCondHasAiFlags(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    c.acceptWhen((entry(*b.state, BattleState::kMonsterAiFlags, c.slot()) & kAiFlagsByte) != 0);
}

void battleai::aiCondTimerBase(SceneBattle& b) {
    using namespace aiconds;
    AiCondContext c(b);
    battleai::readAiToken(b);
    if (c.tokenYielded()) return;
    const int value = c.byte(1);
    const int form = c.byte(2);
    // An empty list (its first entry the free mark) names no unit.
    const int unit = c.target(0);
    if (c.count() == 0 || unit < 0 || unit >= SceneBattle::kUnits) {
        c.reject();
        b.wr8(kWorkByte9, 0);
        return;
    }
    const int base =
        b.state->at(BattleState::kUnitTimerBase + kTimerKindTurn * kTimerSlotsPerKind + unit) & kLowByte;
    c.acceptWhen(form == 0 ? base < value : base >= value);
    b.wr8(kWorkByte9, 0);
}
