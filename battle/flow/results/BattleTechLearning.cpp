// Tech learning after a won battle: each member's single techs are bought in
// a fixed order with the battle's tech points, then every pair and the trio
// of the party learns the combination techs whose single-tech requirements
// its members now meet. The learned bits live in the common data's start
// record: per character the single-tech count (words 0-6) and bits (words
// 7-13), the pair techs three to a word from word 14, one trio tech a word
// from word 29.
#include <algorithm>
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/results/BattleTechLearning.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"

namespace blearn {

constexpr int32_t kNoId = 0xFFFF;
constexpr int32_t kEmpty = 0xFF;
constexpr int kSinglesPerCharacter = 8;
constexpr int kLearnCharacters = 7;
// Unit record bytes of a member.
constexpr int kUnitCharacter = 0;
constexpr int kUnitLearnState = 2;
constexpr uint8_t kAllSinglesLearned = 0x10;
constexpr int kUnitPointTotal = 22;  // 3 bytes, highest first
constexpr int kUnitPointsToNext = 45;
constexpr int32_t kPointTotalCap = 9999999;
constexpr int32_t kPoolMask = 0xFFFF;
// Flags.
constexpr int32_t kTechPointsGiven = 0x10;  // result flag
constexpr int32_t kSingleLearned = 0x08;    // tech flags
constexpr int32_t kPairLearned = 0x04;
constexpr int32_t kTrioLearned = 0x02;
constexpr uint8_t kConditionalTech = 0x80;  // TechnicBaseDataTable byte 0
constexpr int kOpenTechsVar = 480;          // play variable: bit 1 << c opens c's conditional tech
// Start-record layout of the learned techs.
constexpr int kSingleCountWord = 0;
constexpr int kSingleBitsWord = 7;
constexpr int kPairBitsWord = 14;
constexpr int32_t kFirstPairTech = 57;
constexpr int kPairsPerWord = 3;
constexpr int kTrioBitsWord = 29;
constexpr int32_t kFirstTrioTech = 102;
constexpr int kStartRecordWords = 45;
constexpr int kGroups = 4;
constexpr int32_t kIndexEnd = 0xFF;

// Points single tech n of character c costs (row c, column n); a cost of 0
// learns the tech together with the one before. Column 0 is never read: the
// first tech's points come with the character's starting data.
constexpr int32_t kTechPointCosts[kLearnCharacters][kSinglesPerCharacter] = {
    {5, 90, 0, 200, 500, 400, 800, 1000},   {10, 50, 0, 150, 250, 400, 600, 900},
    {10, 60, 0, 160, 250, 400, 600, 1000},  {0, 0, 5, 150, 400, 600, 800, 1000},
    {10, 15, 0, 160, 250, 400, 600, 1000},  {10, 60, 100, 200, 400, 600, 800, 1000},
    {0, 0, 0, 400, 400, 400, 900, 900},
};

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
int32_t& startWord(SceneBattle& b, int i) {
    static int32_t sink = 0;
    if (i < 0 || i >= kStartRecordWords) return sink = 0;
    return b.gameWork->commonData.startRecord[i];
}
bool isCharacter(int32_t c) { return c >= 0 && c < kLearnCharacters; }
int32_t singleTechId(int c, int n) { return kSinglesPerCharacter * c + n + 1; }
bool conditional(SceneBattle& b, int32_t tech) {
    return (b.gameWork->commonData.technicTables.technicBase.row(static_cast<size_t>(tech & 0xFF))[0] & kConditionalTech) != 0;
}
int slotOf(SceneBattle& b) { return std::clamp<int>(word(b, BattleState::kLearnSlot), 0, SceneBattle::kPartySlots - 1); }

// The start-record word and bit that hold combination tech t; false for a
// tech outside the two combination ranges (it has nowhere to be kept).
bool comboBit(int32_t t, int& at, int32_t& bit) {
    if (t >= kFirstPairTech && t < kFirstTrioTech) {
        at = kPairBitsWord + (t - kFirstPairTech) / kPairsPerWord;
        bit = 0x80 >> ((t - kFirstPairTech) % kPairsPerWord);
        return true;
    }
    if (t >= kFirstTrioTech && t < kFirstTrioTech + (kStartRecordWords - 1 - kTrioBitsWord)) {
        at = kTrioBitsWord + (t - kFirstTrioTech);
        bit = 0x80;
        return true;
    }
    return false;
}

}  // namespace blearn

void bflow::learnTechsAfterBattle(SceneBattle& b) {
    using namespace blearn;
    for (int i = 0; i < BattleState::kPairListSize; ++i) word(b, BattleState::kPairList + i) = kEmpty;
    word(b, BattleState::kTrioTech) = kEmpty;
    word(b, BattleState::kPairCount) = 0;
    for (int k = 0; k < SceneBattle::kPartySlots; ++k) {
        if (word(b, BattleState::kUnitIds + k) == kNoId) continue;
        word(b, BattleState::kLearnedWritePos) = kSinglesPerCharacter * k;
        word(b, BattleState::kLearnSlot) = k;
        if ((b.work->unitByte(k, kUnitLearnState) & kAllSinglesLearned) != 0) continue;
        word(b, BattleState::kLearnCharacter) = b.work->unitByte(k, kUnitCharacter);
        bflow::learnSingleTechs(b);
    }
    bflow::buildPartyGroupMasks(b);
    const auto& index = b.gameWork->battleData.playerTables.comboIndex;
    for (int g = 0; g < kGroups; ++g) {
        const int32_t mask = word(b, BattleState::kGroupMasks + g) & 0xFF;
        for (size_t j = 0; j < index.count(); ++j) {
            const TechComboIndexEntry& record = index.row(j);
            if ((record.bytes[0] & 0xFF) == kIndexEnd) break;
            if ((record.bytes[0] & 0xFF) != mask) continue;
            if ((record.bytes[1] & 0xFF) != kEmpty) bflow::learnComboTechs(b, static_cast<int>(j), mask);
            break;
        }
    }
    // The accessory-borne trio techs follow the singles just learned.
    b.gameWork->commonData.updateComboTechAvailability();
}

void bflow::learnSingleTechs(SceneBattle& b) {
    using namespace blearn;
    const int k = slotOf(b);
    const int c = word(b, BattleState::kLearnCharacter);
    int32_t& points = word(b, BattleState::kBattleTechPoints);
    const int32_t pool = points & kPoolMask;
    word(b, BattleState::kLearnableMarker) = kEmpty;
    bflow::applyTechPoints(b);
    // Each pass learns one tech; eight passes learn them all.
    for (int pass = 0; word(b, BattleState::kLearnableMarker) == 0 && pass <= kSinglesPerCharacter; ++pass) {
        if ((b.work->unitByte(k, kUnitLearnState) & kAllSinglesLearned) != 0) break;
        bflow::learnNextSingleTech(b);
        const int n = startWord(b, kSingleCountWord + c);
        if (n >= kSinglesPerCharacter || !isCharacter(c)) {
            points = (points & ~kPoolMask) | pool;
            return;
        }
        const int32_t cost = kTechPointCosts[c][std::max(n, 0)];
        const int32_t left = b.work->unitWord(k, kUnitPointsToNext);
        int32_t next = 0;
        if (cost < left) {
            next = left;
            b.work->setUnitWord(k, kUnitPointsToNext, static_cast<uint16_t>(cost));
        } else {
            b.work->setUnitWord(k, kUnitPointsToNext, static_cast<uint16_t>(cost - left));
        }
        points = (points & ~kPoolMask) | (next & kPoolMask);
        word(b, BattleState::kLearnableMarker) = kEmpty;
        bflow::applyTechPoints(b);
    }
    points = (points & ~kPoolMask) | pool;
    int32_t total = 0;
    for (int i = 0; i < 3; ++i) total = total << 8 | b.work->unitByte(k, kUnitPointTotal + i);
    total = std::min(total + pool, kPointTotalCap);
    for (int i = 2; i >= 0; --i) {
        b.work->setUnitByte(k, kUnitPointTotal + i, static_cast<uint8_t>(total));
        total >>= 8;
    }
}

void bflow::applyTechPoints(SceneBattle& b) {
    using namespace blearn;
    const int k = slotOf(b);
    const int c = word(b, BattleState::kLearnCharacter);
    if (!isCharacter(c)) return;
    const int n = startWord(b, kSingleCountWord + c);
    if (n > kSinglesPerCharacter - 1) return;
    const int32_t open = b.play != nullptr ? b.play->vars[kOpenTechsVar] & 0xFF : 0;
    if (conditional(b, singleTechId(c, n)) && (open & (1 << c)) == 0) return;
    word(b, BattleState::kResultFlags) |= kTechPointsGiven;
    const int32_t pool = word(b, BattleState::kBattleTechPoints) & kPoolMask;
    const int32_t needed = b.work->unitWord(k, kUnitPointsToNext);
    if (needed > pool) {
        b.work->setUnitWord(k, kUnitPointsToNext, static_cast<uint16_t>(needed - pool));
    } else {
        b.work->setUnitWord(k, kUnitPointsToNext, static_cast<uint16_t>(pool - needed));
        word(b, BattleState::kLearnableMarker) = 0;
    }
}

void bflow::learnNextSingleTech(SceneBattle& b) {
    using namespace blearn;
    const int k = slotOf(b);
    const int c = word(b, BattleState::kLearnCharacter);
    if (!isCharacter(c)) return;
    int32_t& count = startWord(b, kSingleCountWord + c);
    const int n = count;
    if (n >= 0 && n < kSinglesPerCharacter) startWord(b, kSingleBitsWord + c) |= 0x80 >> n;
    word(b, BattleState::kTechLearnFlags + k) |= kSingleLearned;
    int32_t& at = word(b, BattleState::kLearnedWritePos);
    // A member's entries are its own eight.
    if (at >= kSinglesPerCharacter * k && at < kSinglesPerCharacter * (k + 1)) {
        word(b, BattleState::kLearnedList + at) = singleTechId(c, n);
        at += 1;
    }
    count += 1;
    if (count > kSinglesPerCharacter - 1) b.work->setUnitByte(k, kUnitLearnState, b.work->unitByte(k, kUnitLearnState) | kAllSinglesLearned);
}

void bflow::buildPartyGroupMasks(SceneBattle& sb) {
    using namespace blearn;
    int32_t bits[SceneBattle::kPartySlots] = {};
    for (int k = 0; k < SceneBattle::kPartySlots; ++k) {
        const int32_t id = word(sb, BattleState::kUnitIds + k);
        bits[k] = id == kNoId || !isCharacter(id) ? 0 : 0x80 >> id;
    }
    const auto order = [](int32_t& a, int32_t& b) {
        if (a >= b) std::swap(a, b);
    };
    order(bits[0], bits[1]);
    order(bits[0], bits[2]);
    order(bits[1], bits[2]);
    word(sb, BattleState::kGroupMasks) = bits[0] | bits[1];
    word(sb, BattleState::kGroupMasks + 1) = bits[0] | bits[2];
    word(sb, BattleState::kGroupMasks + 2) = bits[1] | bits[2];
    word(sb, BattleState::kGroupMasks + 3) = bits[0] | bits[1] | bits[2];
}

void bflow::learnComboTechs(SceneBattle& b, int record, int mask) {
    using namespace blearn;
    const auto& tables = b.gameWork->battleData.playerTables;
    const TechComboIndexEntry& entry = tables.comboIndex.row(static_cast<size_t>(record));
    int32_t learned[kLearnCharacters] = {};
    int q = 0;
    for (int c = 0; c < kLearnCharacters; ++c) {
        if ((mask & (0x80 >> c)) != 0) learned[q++] = startWord(b, kSingleCountWord + c);
    }
    const auto requirement = [&tables](int at) -> int32_t {
        if (at < 0) return 0;
        return tables.comboObtain.row(static_cast<size_t>(at / 3))[static_cast<size_t>(at % 3)];
    };
    int32_t t = entry.bytes[1] & 0xFF;
    int r = entry.value;
    const int k = slotOf(b);
    for (int left = entry.bytes[2] & 0xFF; left > 0; --left, ++t, r += 3) {
        int at = 0;
        int32_t bit = 0;
        if (!comboBit(t, at, bit) || (startWord(b, at) & bit) != 0) continue;
        bool met = true;
        for (int i = 0; i < q && i < 3; ++i) met = met && learned[i] >= requirement(r + i);
        if (!met || conditional(b, t)) continue;
        startWord(b, at) |= bit;
        if (q == 2) {
            // The list holds ten; a further pair tech is learned all the same
            // but not listed for the results display.
            int32_t& count = word(b, BattleState::kPairCount);
            if (count >= 0 && count < BattleState::kPairListSize) {
                word(b, BattleState::kPairList + count) = t;
                count += 1;
            }
            word(b, BattleState::kTechLearnFlags + k) |= kPairLearned;
        } else if (q == 3) {
            word(b, BattleState::kTrioTech) = t;
            word(b, BattleState::kTechLearnFlags + k) |= kTrioLearned;
        }
    }
}
