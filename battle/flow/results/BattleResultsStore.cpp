// The battle's records kept in step with the units and with the game's
// records: a unit's statuses mirrored into its timer flags, a member's
// double techs entered in its tech list at the start, and at the end the
// members' values and the battle item list written back.
#include <algorithm>

#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/results/BattleResultsStore.h"
#include "core/map/Work23000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"

namespace bstore {

constexpr int kPartyUnits = SceneBattle::kPartySlots;  // units 0-2; monster slot k is unit k + 3
constexpr int kTurnKind = 12;            // the turn timer
constexpr int kTurnEntries = kTurnKind * SceneBattle::kUnits;
constexpr int kUnitDefeat = bunitrule::kUnitStatus;  // unit byte +29, bit 7: absent
constexpr int kNoId = bunitrule::kNoUnit;  // unit id of an empty place
constexpr int kNoneMatched = 255;        // aiChosenBlock: no block chosen
constexpr int kFlagBit = 0x01;           // timer flag bit 0: the status is present
constexpr int kAbsent = 0x80;            // unit byte +29
constexpr int kStatusA = 30;
constexpr int kStoppedBit = 0x02;        // unit byte +30: the turn timer stands still
constexpr int kNoComboBit = 0x08;        // unit byte +30: a member cannot join a combination
constexpr int kConfusedBit = 0x04;       // unit byte +30
constexpr int kSleepBit = 0x80;          // unit byte +30: a monster's wait mode becomes 4
constexpr int kConfusionSeenMark = 4;
constexpr int kSleepWaitMode = 4;
constexpr int kStoppedWaitMode = 0;

// Timer kinds whose flag bit 0 mirrors a status: the unit bytes (one or
// two, either counts) and the bit.
struct StatusTimer {
    int kind;
    int byteA;
    int byteB;
    int bit;
};
constexpr StatusTimer kStatusTimers[] = {
    {0, 30, 30, 0x80}, {1, 30, 30, 0x40}, {2, 30, 30, 0x20}, {3, 32, 37, 0x80}, {4, 32, 37, 0x40},
    {5, 33, 38, 0x40}, {8, 30, 30, 0x10}, {9, 33, 38, 0x20}, {10, 33, 38, 0x04}, {11, 32, 37, 0x02},
};

// Double techs: the learned flags, three techs to a start-record word.
constexpr int kDoubleTechFirst = 57;
constexpr int kDoubleTechLast = 101;
constexpr int kDoubleTechWords = 14;     // startRecord word of techs 57-59
constexpr int kTechsPerWord = 3;
constexpr int kFirstDoubleRecord = 10;   // the member's tech records 10-15 take them
constexpr int kMaxDoubleTechs = 6;
constexpr int kBaseMemberRow = 0;        // tech base byte 0: the participants' row
constexpr int kBaseMpIndex = 5;          // tech base bytes 5-7: the participants' MP indices
constexpr int kIndexMask = 0x7F;
constexpr int kAreaMask = 0x3F;
constexpr int kNoParticipant = 255;
constexpr int kNotInParty = 0x80;        // memberSlotOfChar bit: the character sits out
constexpr int kNoCost = 255;
constexpr int kPartnerBase = 0xF0;
constexpr int kParticipants = 2;
constexpr int kCharacters = 7;

// The write-back.
constexpr int kEmptyPartySlot = 0x80;
constexpr int kUnitHpOffset = 3;
using bunitnum::kUnitMp;
constexpr int kUnitStatusByte = 2;
constexpr int kUnitTechPoints = 22;      // 24 bits, high byte first
constexpr int kUnitPointsToNext = 45;
constexpr int kTechPointCap = 9999999;

// The battle item list and the command bits.
constexpr int kItemCountWord = 3;
constexpr int kRecordCommand = 1;
constexpr int kRecordAction = 6;
constexpr int32_t kItemReserved = 0x40;

bool statusPresent(const BattleWork& w, int u, const StatusTimer& t) {
    return ((w.unitByte(u, t.byteA) | w.unitByte(u, t.byteB)) & t.bit) != 0;
}

}  // namespace bstore

void bflow::refreshUnitStatus(SceneBattle& b, int unit) {
    using namespace bstore;
    if (unit < 0 || unit >= SceneBattle::kUnits) return;
    BattleState& s = *b.state;
    const BattleWork& w = *b.work;
    const bool present = (w.unitByte(unit, kUnitDefeat) & kAbsent) == 0;
    const uint32_t waitMode = turnimage::kWaitMode + static_cast<uint32_t>(unit);
    if (present) {
        if ((w.unitByte(unit, kStatusA) & kStoppedBit) != 0) {
            s.at(BattleState::kUnitTimerFlags + kTurnEntries + unit) = 0;
            if (unit >= kPartyUnits) b.wr8(waitMode, kStoppedWaitMode);
        }
        for (const StatusTimer& t : kStatusTimers) {
            int32_t& flag = s.at(BattleState::kUnitTimerFlags + t.kind * SceneBattle::kUnits + unit);
            flag = statusPresent(w, unit, t) ? flag | kFlagBit : flag & ~kFlagBit;
        }
    }
    if (unit < kPartyUnits) {
        b.work->techLocks[unit] = present && (w.unitByte(unit, kStatusA) & kNoComboBit) != 0 ? 1 : 0;
        return;
    }
    const int k = unit - kPartyUnits;
    int32_t& seen = s.at(BattleState::kConfusionSeen + k);
    if ((w.unitByte(unit, kStatusA) & kConfusedBit) != 0) {
        if (seen != kConfusionSeenMark) {
            seen = kConfusionSeenMark;
            s.at(BattleState::kAiChosenBlock + k) = kNoneMatched;
        }
    } else if ((seen & kConfusionSeenMark) != 0) {
        s.at(BattleState::kAiChosenBlock + k) = kNoneMatched;
        seen = 0;
    }
    if ((w.unitByte(unit, kStatusA) & kSleepBit) != 0) b.wr8(waitMode, kSleepWaitMode);
}

void bflow::buildMemberTechList(SceneBattle& b, int slot) {
    using namespace bstore;
    if (slot < 0 || slot >= kPartyUnits) return;
    BattleState& s = *b.state;
    if ((s.at(BattleState::kUnitIds + slot) & kNoId) == kNoId) return;
    const CommonData& common = b.gameWork->commonData;
    const TechnicDataTables& t = common.technicTables;
    int record = kFirstDoubleRecord;
    for (int tech = kDoubleTechFirst; tech <= kDoubleTechLast && record < kFirstDoubleRecord + kMaxDoubleTechs; ++tech) {
        const int k = tech - kDoubleTechFirst;
        const int32_t flags = common.startRecord[kDoubleTechWords + k / kTechsPerWord];
        if ((flags & (0x80 >> (k % kTechsPerWord))) == 0) continue;
        const auto& base = t.technicBase.row(static_cast<size_t>(tech));
        const auto& members = t.technicMembers[static_cast<size_t>(base[kBaseMemberRow] & kIndexMask)];
        for (int i = 0; i < 3; ++i) s.at(BattleState::kTechFirstId + i) = members[static_cast<size_t>(i)];
        const int ids[kParticipants] = {members[0], members[1]};
        if (ids[0] == kNoParticipant || ids[1] == kNoParticipant || ids[0] >= kCharacters || ids[1] >= kCharacters) continue;
        int slots[kParticipants];
        bool inParty = true;
        for (int i = 0; i < kParticipants; ++i) {
            slots[i] = s.at(BattleState::kMemberSlotOfChar + ids[i]);
            inParty = inParty && (slots[i] & kNotInParty) == 0 && slots[i] >= 0 && slots[i] < kPartyUnits;
        }
        if (!inParty || (slots[0] != slot && slots[1] != slot)) continue;
        // The next free record from record 10 on.
        while (record < kFirstDoubleRecord + kMaxDoubleTechs &&
               b.gameWork->battleData.techEntry(slot, record)[0] != BattleData::kEmptyTechEntry) {
            ++record;
        }
        if (record >= kFirstDoubleRecord + kMaxDoubleTechs) break;
        int32_t* e = b.gameWork->battleData.techEntry(slot, record);
        const auto& data = t.technicData1.row(static_cast<size_t>(tech));
        e[0] = tech;
        e[1] = data[0];
        e[2] = data[1] & kAreaMask;
        e[3] = e[4] = e[5] = kNoCost;
        for (int i = 0; i < kParticipants; ++i) {
            const int32_t cost = t.mpOf(static_cast<size_t>(base[static_cast<size_t>(kBaseMpIndex + i)] & kIndexMask));
            e[3 + slots[i]] = bunitrule::reducedMpCost(cost, bunitrule::unitAccessory(s, slots[i]));
        }
        e[6] = kPartnerBase + (slots[0] == slot ? slots[1] : slots[0]);
        e[7] = kParticipants;
        ++record;
    }
}

void bflow::storePartyResults(SceneBattle& b) {
    using namespace bstore;
    CommonData& common = b.gameWork->commonData;
    const BattleWork& w = *b.work;
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        const int32_t c = b.play->partyOrder[m];
        if ((c & kEmptyPartySlot) != 0 || c < 0 || c >= kCharacters) continue;
        CharaData& chara = common.characters[c];
        chara.v[3] = w.unitByte(m, kUnitStatusByte);
        chara.hp() = std::min<int32_t>(w.unitWord(m, kUnitHpOffset), chara.maxHp());
        chara.mp() = std::min<int32_t>(w.unitWord(m, kUnitMp), chara.maxMp());
        int32_t points = 0;
        for (int i = 0; i < 3; ++i) points = points << 8 | w.unitByte(m, kUnitTechPoints + i);
        chara.pointTotal() = std::min(points, kTechPointCap);
        chara.pointsToNext() = w.unitWord(m, kUnitPointsToNext);
    }
}

bool bflow::countBattleItemBack(SceneBattle& b, int32_t id) {
    using namespace bstore;
    for (auto& entry : b.gameWork->battleData.itemList) {
        if (entry[0] != id) continue;
        entry[kItemCountWord] += 1;
        return true;
    }
    return false;
}

void bflow::storeBattleItems(SceneBattle& b) {
    using namespace bstore;
    // A reserved item still has its entry (taking it only lowered the
    // count); a command naming an item the list never held gives nothing, so
    // a damaged command cannot add an item to the inventory.
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        int32_t& command = b.work->memberCommands[m][kRecordCommand];
        if ((command & kItemReserved) == 0) continue;
        command &= ~kItemReserved;
        bflow::countBattleItemBack(b, b.work->memberCommands[m][kRecordAction]);
    }
    CommonData& common = b.gameWork->commonData;
    for (const auto& entry : b.gameWork->battleData.itemList) {
        if (entry[0] != 0) common.setItemCount(entry[0], entry[kItemCountWord]);
    }
}

// An item taken for a command that is not carried out goes back where it
// came from: onto its entry of the battle item list; to a new entry when the
// list holds it no more (the entry went with the last one taken), with the
// words the command kept of it; and, when the list is full, straight into
// the inventory. None is lost.
void bflow::giveBattleItemBack(SceneBattle& b, int member, int32_t id) {
    using namespace bstore;
    if (id == 0 || bflow::countBattleItemBack(b, id)) return;
    for (auto& entry : b.gameWork->battleData.itemList) {
        if (entry[0] != 0) continue;
        const bool kept = member >= 0 && member < SceneBattle::kPartySlots && b.work->reservedItem[member][0] == id;
        for (int i = 0; i < 5; ++i) entry[i] = kept ? b.work->reservedItem[member][i] : 0;
        entry[0] = id;
        entry[kItemCountWord] = 1;
        return;
    }
    b.gameWork->commonData.addItem(id, 1);
}
