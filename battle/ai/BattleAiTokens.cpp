// The AI target tokens: one script byte that builds a list of battle units
// for a condition op or an action op, the candidate test and pick of the
// status families, the unit masks, and the narrowing of a condition's list.
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiScript.h"
#include "battle/ai/BattleAiTokenTable.h"
#include "battle/ai/BattleAiTokens.h"
#include "battle/ai/BattleUnitPresence.h"
#include "battle/flow/BattleRandom.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"


namespace aitokens {
using namespace battleai;

constexpr int kTokenFirstUnmarked = 0x80;  // token bytes from here on name the kept first target
constexpr int kAbsentBit = 0x80;           // tokens 0x05 and 0x06: low id byte bit 7 means absent
constexpr int kRangeNone = 0x80;           // battle routine 5 found nothing
constexpr int kMaskTop = 0x8000;           // unit 0's bit in a unit mask
// Masks are 16 bits with unit 0 at the top, so unit n sits at 0x8000 >> n; numbers from 16 up have
// no bit.
constexpr int kMaskUnits = 16;
constexpr int kDefeatedBit = 0x80;         // unit byte +29
constexpr int kMark40Bit = 0x20;           // unit byte +32 bit that gives the 0x40 mark
constexpr int kMark80Bit = 0x10;           // unit byte +32 bit that gives the 0x80 mark
constexpr int kThirdOfHundred = 33;        // token 0x05 splits a draw of 0-98 in three
constexpr int kRandomMemberRange = 99;
// A fixed-random fight draws the same member every time; after this many
// draws of an absent member the first present member is taken instead.
constexpr int kRandomMemberDraws = 16;
constexpr int kSlotAiFlag = 0x80;          // token 0x2F: the slot's flag byte bit 7
// pickTokenTarget runs this token in place of its own pick when the picked entry carries the 0x40
// mark.
constexpr int kFarthestMemberToken = 0x07;

}  // namespace aitokens

namespace aitokens {

// A view over the token list in the battle state with no storage of its own: several can be made
// side by side, and a change through one is seen at once by the next.
struct AiTokenList {
    BattleState& s;
    int32_t& at(int i) { return s.at(BattleState::kTokenTargets + i); }
    int32_t& count() { return s.at(BattleState::kTokenTargetCount); }
    // The count goes up even when the list is full and nothing is stored, so it can exceed 11;
    // code that indexes by the count has to bound it, as targetMask does.
    void append(int unit) {
        const int n = count();
        if (n >= 0 && n < kUnits) at(n) = unit;
        count() = n + 1;
    }
    // Entries from 1 on keep what they held. They read as kNoEntry only if the list was cleared
    // before and nothing was appended since.
    void single(int unit) {
        at(0) = unit;
        count() = 1;
    }
};

}  // namespace aitokens

// On entry kAiPos stands on the byte before the token, and it is left on the token itself.
void battleai::readAiToken(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    // A token that gave up the frame continues here from the saved byte. Advancing kAiPos again
    // would skip a script byte, and clearing the lists would drop what the handler already built.
    if (b.ai.tokenSuspended != 0) {
        battleai::runAiToken(b, b.ai.suspendedToken);
        return;
    }
    battleai::clearTargetLists(b);
    s.at(BattleState::kAiPos) = (s.at(BattleState::kAiPos) + 1) & kPositionMask;
    const int token = scriptByte(*b.work, s.at(BattleState::kAiPos));
    // Only the first entry is filled; the count is not touched. A position outside the scripts
    // reads as 0xFF and therefore lands here as well.
    if (token >= kTokenFirstUnmarked) {
        s.at(BattleState::kTokenTargets) = s.at(BattleState::kAiFirstCondTarget);
        s.at(BattleState::kTokenFirstTarget) = s.at(BattleState::kAiFirstCondTarget);
        return;
    }
    b.ai.suspendedToken = token;
    battleai::runAiToken(b, token);
}

// Runs the handler, then either records that frames are needed or publishes the list. Until a call
// ends with nothing pending, the action targets and the first target are not updated.
void battleai::runAiToken(SceneBattle& b, int token) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    bool resume = false;
    // Both suspension fields are cleared before the handler runs, so a handler that starts another
    // wait can set them again below.
    if ((b.sequenceDone || b.specialWaitDone) && b.ai.tokenSuspended != 0) {
        resume = b.ai.tokenResumeFlag != 0;
        b.ai.tokenResumeFlag = 0;
        b.ai.tokenSuspended = 0;
    }
    if (!resume) {
        // After a wait only these three tokens run their handler again; for the others the list
        // built before the wait stands. Token 0x05 needs it because its member is drawn only after
        // the presence updates are through.
        battleai::runTokenHandler(b, token);
    } else if (token == 0x03 || token == 0x05 || token == 0x06) {
        battleai::runTokenHandler(b, token);
    }
    if (b.sequencePending || b.specialWaitPending) {
        b.ai.tokenResumeFlag = 1;
        b.ai.tokenSuspended = 1;
        return;
    }
    // The list is copied entry by entry, marks and kNoEntry included, so conditions and actions
    // start from the same targets.
    for (int i = 0; i < SceneBattle::kUnits; ++i) s.at(BattleState::kActionTargets + i) = s.at(BattleState::kTokenTargets + i);
    s.at(BattleState::kTokenFirstTarget) = s.at(BattleState::kTokenTargets);
}

void battleai::runTokenHandler(SceneBattle& sb, int token) {
    using namespace battleai;
    using namespace aitokens;
    // Tokens outside the table return before anything is written, which leaves the list and the
    // count as the caller had them.
    if (token < 0 || token >= kTokenRules) return;
    BattleState& s = *sb.state;
    const BattleWork& w = *sb.work;
    AiTokenList list{s};
    const TokenRule& rule = kTokenTable[token];
    // Monster slot k is unit k + 3, so slot 2 reads its script as unit 5.
    const int self = (s.at(BattleState::kAiMonsterSlot) & 0xFF) + kPartyUnits;
    const int acting = s.at(BattleState::kActingUnit);
    switch (rule.kind) {
    case TokenKind::Nothing:
        return;
    case TokenKind::PresentMembers:
    case TokenKind::PresentUnits:
        list.count() = 0;
        for (int u = 0; u < (rule.kind == TokenKind::PresentMembers ? kPartyUnits : SceneBattle::kUnits); ++u) {
            if (unitPresent(s, u)) list.append(u);
        }
        return;
    case TokenKind::Self:
        list.single(self);
        return;
    case TokenKind::LastHitter: {
        // The record's low four bits may name units 11-15, which do not exist.
        const int unit = static_cast<int>(sb.rd8(kLastHitRecords + 4 * static_cast<uint32_t>(self))) & kUnitBits;
        if (unit >= SceneBattle::kUnits) {
            list.count() = 0;
        } else {
            list.single(unit);
        }
        return;
    }
    case TokenKind::RandomMember:
        battleai::aiRandomMember(sb);
        return;
    case TokenKind::NearestMember:
    case TokenKind::FarthestMember: {
        sb.work->rangeMode = rule.a;
        sb.work->rangeUnit = self;
        sb.runRangeSelection();
        const int r = sb.work->rangeResult;
        // Besides the none bit, any result that is not a unit number counts as nothing found. The
        // absence bit is tested for the nearest member only; the farthest is taken as the routine
        // gives it.
        const bool none = (r & kRangeNone) != 0 || r < 0 || r >= SceneBattle::kUnits ||
                          (rule.kind == TokenKind::NearestMember &&
                           (s.at(BattleState::kUnitIds + r) & kAbsentBit) != 0);
        if (none) {
            list.count() = 0;
            return;
        }
        list.single(r);
        s.at(BattleState::kActionTargetCount) = 1;
        return;
    }
    // Members with 0 HP are passed over and a tie keeps the earlier one: HP 120, 0, 80 gives
    // member 2. If all three are at 0, member 0 is the result, so the list is never empty.
    case TokenKind::LowestHpMember: {
        int best = -1;
        for (int m = 0; m < kPartyUnits; ++m) {
            const int hp = unitHp(w, m);
            if (hp != 0 && (best < 0 || hp < unitHp(w, best))) best = m;
        }
        list.single(best < 0 ? 0 : best);
        return;
    }
    case TokenKind::MemberStatus:
    case TokenKind::MonsterStatus: {
        list.count() = 0;
        s.at(BattleState::kTokenMark40Count) = 0;
        s.at(BattleState::kTokenMark80Count) = 0;
        // testTokenCandidate takes the byte offset and the mask from these two places, so both
        // must be set before the first candidate is tested, and the mark counts must be zeroed.
        sb.wr16(kWorkWordA, rule.a);
        s.at(BattleState::kTokenTestMask) = rule.b;
        if (rule.kind == TokenKind::MemberStatus && rule.b == 0xFF) {
            battleai::collectMarkedMembers(sb);
        } else {
            const bool members = rule.kind == TokenKind::MemberStatus;
            for (int u = members ? 0 : kPartyUnits; u < (members ? kPartyUnits : SceneBattle::kUnits); ++u) {
                // Rules with c = 1 keep the acting unit out of the candidates, so a monster
                // looking for a unit with some status does not find itself.
                if (rule.c != 0 && u == acting) continue;
                if (!members) sb.wr8(kWorkCandidate, static_cast<uint32_t>(u));
                s.at(BattleState::kTokenCandidate) = u;
                battleai::testTokenCandidate(sb);
            }
        }
        // The loops above only collect; this call reduces the candidates to a single unmarked
        // unit.
        battleai::pickTokenTarget(sb);
        return;
    }
    case TokenKind::OtherMonsters:
    case TokenKind::PresentMonsters:
        list.count() = 0;
        for (int u = kPartyUnits; u < SceneBattle::kUnits; ++u) {
            if (rule.kind == TokenKind::OtherMonsters && u == self) continue;
            if (unitPresent(s, u)) list.append(u);
        }
        return;
    case TokenKind::RangeMonster:
        sb.work->rangeMode = rule.a;
        sb.work->rangeUnit = self;
        sb.runRangeSelection();
        // The monster's own number as the result means no other monster was found: the list is
        // emptied.
        if (sb.work->rangeResult == self) {
            list.at(0) = kNoEntry;
            list.count() = 0;
            return;
        }
        list.single(sb.work->rangeResult);
        return;
    case TokenKind::LowestHpMonster: {
        // The count is 1 from the start, so when no monster qualifies the list holds one kNoEntry
        // instead of being empty; firstTargetMask has its own case for that.
        list.single(kNoEntry);
        int bestHp = 0;
        for (int u = kPartyUnits; u < SceneBattle::kUnits; ++u) {
            if (rule.a != 0 && u == acting) continue;
            sb.wr8(kWorkCandidate, static_cast<uint32_t>(u));
            const int hp = unitHp(w, u);
            if (!unitPresent(s, u) || hp == 0) continue;
            // The first candidate is taken whatever its HP, later ones only if strictly lower, so
            // a tie keeps the lower unit number.
            if (list.at(0) == kNoEntry || hp < bestHp) {
                list.at(0) = u;
                bestHp = hp;
            }
        }
        return;
    }
    case TokenKind::FixedUnit:
        list.single(rule.a);
        return;
    case TokenKind::RandomFlaggedSlot:
    case TokenKind::RandomOtherMonster: {
        const bool slots = rule.kind == TokenKind::RandomFlaggedSlot;
        list.count() = 0;
        for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
            const int u = k + kPartyUnits;
            const bool candidate = slots ? (entry(s, BattleState::kMonsterAiFlags, k) & kSlotAiFlag) != 0
                                         : u != self && unitPresent(s, u);
            // The flagged-slot token lists slot numbers 0-7, the other one unit numbers 3-10: slot
            // 2 is entered as 2 by the first and as 5 by the second.
            if (candidate) list.append(slots ? k : u);
        }
        const int n = list.count();
        // None or one candidate needs no draw: the list is already the answer, and no random
        // number is used up.
        if (n < 2) return;
        const int i = bflow::random(sb, n, 0);
        list.single(list.at(i >= 0 && i < n ? i : 0));
        if (slots) {
            for (int e = 1; e < SceneBattle::kUnits; ++e) list.at(e) = kNoEntry;
        } else {
            // One kNoEntry behind the pick is enough to stop a scan that runs to the first free
            // entry, as in pickMarkedTarget.
            list.at(1) = kNoEntry;
        }
        return;
    }
    // Member 0 is the starting pick and >= lets a later one win a tie: HP 50, 70, 70 gives member
    // 2. Neither presence nor 0 HP is tested.
    case TokenKind::HighestHpMember: {
        int best = 0;
        for (int m = 1; m < kPartyUnits; ++m) {
            if (unitHp(w, m) >= unitHp(w, best)) best = m;
        }
        list.single(best);
        return;
    }
    }
}

// Token 0x05: the presence of the members is brought up to date (which may
// play a departure and give up the frame) before every draw.
void battleai::aiRandomMember(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    AiTokenList list{s};
    int step = 0;
    // A presence update that gave up the frame is run again for the same
    // member: it continues itself (a revival shows its message after the
    // sequence) and then the updates go on.
    if (b.ai.token5Suspended != 0) {
        step = b.ai.token5State;
        b.ai.token5Suspended = 0;
    } else {
        list.count() = 0;
        if (b.rd8(kPartyWiped) != 0) return;
    }
    const auto absent = [&s](int m) { return (s.at(BattleState::kUnitIds + m) & kAbsentBit) != 0; };
    for (int draws = 0;; ++draws) {
        for (; step < kPartyUnits; ++step) {
            battleai::updateUnitPresence(b, step);
            if (b.sequencePending || b.specialWaitPending) {
                b.ai.token5State = step;
                b.ai.token5Suspended = 1;
                return;
            }
        }
        // The next draw begins with a full round of updates again, since an absent member may have
        // been drawn.
        step = 0;
        // With nobody present the count stays 0. This test also guarantees that the search for the
        // first present member below ends within 0-2.
        if (absent(0) && absent(1) && absent(2)) return;
        int member = 0;
        if (draws < kRandomMemberDraws) {
            const int r = bflow::random(b, kRandomMemberRange, 0);
            // 0-32 gives member 0, 33-65 member 1 and 66-98 member 2; a draw of 40 gives member 1.
            member = r < kThirdOfHundred ? 0 : r < 2 * kThirdOfHundred ? 1 : 2;
        } else {
            while (absent(member)) ++member;
        }
        if (!absent(member)) {
            list.single(member);
            return;
        }
    }
}

// Only the entries are reset. The count keeps its old value until a handler sets it.
void battleai::clearTargetLists(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    for (int i = 0; i < SceneBattle::kUnits; ++i) {
        b.state->at(BattleState::kTokenTargets + i) = kNoEntry;
        b.state->at(BattleState::kActionTargets + i) = kNoEntry;
    }
}

// Turns the first entry into its mask bit: unit 4 gives 0x0800. An empty list and a kNoEntry head
// both give mask 0, but scratch[0] tells them apart, 0 for the first and 0xFF for the second.
void battleai::firstTargetMask(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    s.at(BattleState::kTargetMask) = 0;
    b.scratch[0] = 0;
    b.wr16(kShiftCount, 0);
    if (s.at(BattleState::kTokenTargetCount) == 0) return;
    const int first = s.at(BattleState::kTokenTargets);
    if (first == kNoEntry) {
        b.scratch[0] = kNoEntry;
        return;
    }
    s.at(BattleState::kTargetMask) = first >= 0 && first < kMaskUnits ? kMaskTop >> first : 0;
}

// Covers the entries after the first, which firstTargetMask handles: a list of 3, 4, 6 gives
// 0x0800 | 0x0200 = 0x0A00. With a count of 0 or 1 the mask is 0.
void battleai::targetMask(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    int mask = 0;
    int count = s.at(BattleState::kTokenTargetCount);
    if (count > SceneBattle::kUnits) count = SceneBattle::kUnits;
    for (int i = count - 1; i >= 1; --i) {
        // A kNoEntry within the count is 255 and fails the range test, so it adds no bit.
        const int unit = s.at(BattleState::kTokenTargets + i) & 0xFF;
        if (unit < kMaskUnits) mask |= kMaskTop >> unit;
    }
    s.at(BattleState::kSecondTargetMask) = mask;
    b.wr16(kShiftCount, 0);
}

// Narrows a condition's list to one unit by the 0x80 marks. With two or more entries an unmarked
// one is never taken, and the condition fails if none is marked.
void battleai::pickMarkedTarget(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    AiTokenList list{s};
    const int count = list.count();
    int taken = -1;
    if (count == 0) {
        s.at(BattleState::kAiCondResult) = kResultFails;
        return;
    }
    if (count == 1) {
        // The scan runs to the first free entry, not to the count, so a marked entry behind the
        // first is preferred; without one the first entry is taken.
        for (int i = 0; i < SceneBattle::kUnits && list.at(i) != kNoEntry; ++i) {
            if ((list.at(i) & kMark80) != 0) {
                taken = list.at(i);
                break;
            }
        }
        if (taken < 0) taken = list.at(0);
    } else {
        // Going through the random unit order first makes the choice random: the marked entry
        // whose unit comes earliest in that order wins, not the earliest in the list.
        for (int o = 0; o < SceneBattle::kUnits && taken < 0; ++o) {
            const int unit = s.at(BattleState::kRandomUnitOrder + o);
            for (int i = 0; i < SceneBattle::kUnits; ++i) {
                const int e = list.at(i);
                if ((e & kUnitBits) == unit && (e & kMark80) != 0) {
                    taken = e;
                    break;
                }
            }
        }
        // One failure result, however many conditions failed before.
        if (taken < 0) {
            s.at(BattleState::kAiCondResult) = kResultFails;
            return;
        }
    }
    // Only the 0x80 mark is removed, so 0xC4 becomes 0x44; keepFirstCondTarget cuts the value down
    // to the unit bits when it stores it.
    list.single(taken & 0x7F);
}

void battleai::keepFirstCondTarget(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    const int second = s.at(BattleState::kAiSecondCond);
    // kAiSecondCond goes from 1 to 0x80 when the first condition's target is stored and from 0x80
    // to 0 on the next call. Token bytes from 0x80 on read the stored target in between.
    if ((second & kSecondPending) != 0) {
        s.at(BattleState::kAiFirstCondTarget) = s.at(BattleState::kTokenTargets) & kUnitBits;
        s.at(BattleState::kAiSecondCond) = kFirstMet;
    } else if ((second & kFirstMet) != 0) {
        s.at(BattleState::kAiSecondCond) = 0;
    }
}

// A candidate must be present, have at least one bit of the mask set in the tested byte and not be
// defeated. Mask 0xFF thus accepts any status bit, but a defeated unit stays out even when byte 29
// itself is tested.
void battleai::testTokenCandidate(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    const BattleWork& w = *b.work;
    const int unit = s.at(BattleState::kTokenCandidate);
    if (!unitPresent(s, unit)) return;
    const int offset = static_cast<int>(b.rd8(kWorkWordA));
    if ((scriptUnitByte(w, unit, offset) & s.at(BattleState::kTokenTestMask)) == 0) return;
    if ((w.unitByte(unit, kUnitDefeat) & kDefeatedBit) != 0) return;
    AiTokenList list{s};
    // The index is taken before the append moves the count, so the marks below go to the entry
    // just written.
    const int index = list.count();
    list.append(unit);
    if (index < 0 || index >= SceneBattle::kUnits) return;
    // The marks come from unit byte 32 whichever byte the token tests: unit 4 with both bits set
    // there is entered as 0xC4.
    const int marks = w.unitByte(unit, kUnitStatusB);
    if ((marks & kMark40Bit) != 0) {
        list.at(index) |= kMark40;
        ++s.at(BattleState::kTokenMark40Count);
    }
    if ((marks & kMark80Bit) != 0) {
        list.at(index) |= kMark80;
        ++s.at(BattleState::kTokenMark80Count);
    }
}

void battleai::collectMarkedMembers(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    for (int m = 0; m < kPartyUnits; ++m) {
        b.state->at(BattleState::kTokenCandidate) = m;
        battleai::testTokenCandidate(b);
    }
}

// Chooses among the candidates by the random monster order. A lone candidate is taken as it is,
// without regard to its marks.
void battleai::pickTokenTarget(SceneBattle& b) {
    using namespace battleai;
    using namespace aitokens;
    BattleState& s = *b.state;
    AiTokenList list{s};
    const int count = list.count();
    if (count == 0) return;
    if (count >= 2) {
        // As soon as one candidate has the 0x80 mark, those without it are passed over.
        const bool needMark = s.at(BattleState::kTokenMark80Count) != 0;
        int taken = -1;
        for (int o = 0; o < SceneBattle::kMonsterSlots && taken < 0; ++o) {
            const int orderSlot = s.at(BattleState::kRandomMonsterOrder + o);
            for (int i = 0; i < count && i < SceneBattle::kUnits; ++i) {
                const int e = list.at(i);
                if (!aiMatchesMonsterOrder(e & kUnitBits, orderSlot)) continue;
                if (needMark && (e & kMark80) == 0) continue;
                taken = e;
                break;
            }
        }
        if (taken >= 0) {
            list.at(0) = taken;
            if (s.at(BattleState::kTokenMark40Count) != 0 && (taken & kMark40) != 0) {
                // The farthest-member handler never calls back into this routine, so the nesting
                // ends after one level. Its unit number carries no marks, which is why the masking
                // below can be skipped.
                battleai::runTokenHandler(b, kFarthestMemberToken);
                return;
            }
        }
    }
    // If the order matched nobody, entry 0 is still the first candidate and becomes the pick. The
    // entries behind it are not cleared and may still carry marks.
    list.count() = 1;
    list.at(0) &= kUnitBits;
}
