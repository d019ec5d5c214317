// The battle start: the translated battle reset run at set-up and the
// participant set-up that builds the eleven unit records, the unit timers,
// the members' technique lists and the battle item list.
#include <algorithm>
#include <utility>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleComboEntry.h"
#include "battle/BattleStart.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventStart.h"
#include "battle/flow/effects/BattleTargetRoutines.h"
#include "battle/flow/results/BattleResultsStore.h"
#include "battle/flow/results/BattleRewards.h"
#include "core/map/Work20000.h"
#include "core/map/Work28000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"

namespace {

constexpr int32_t kNoUnit = 0xFFFF;            // unit id of an empty unit
constexpr int32_t kEmptyPartySlot = 0x80;      // party-order bit of an empty slot
constexpr int32_t kNoMonsterRecord = 0x8000;   // monster-record id bit of an empty record
constexpr int32_t kReservedMonsterId = 259;    // a record that keeps its slot empty
constexpr int32_t kHeldBack = 0x80;            // monster flag: not on the field at the start
constexpr int32_t kAiFlag = 0x40;              // monster flag: set by the AI (and with kHeldBack)
constexpr int kStartingKinds = 3;              // at most three kinds of monster start a fight
constexpr int32_t kEndMark = 0xFF;
constexpr int32_t kStartFlagSpecialFight = 0x20;
constexpr int32_t kStartFlagImageCopy = 0x02;  // copied to image 0x2E0EC
constexpr int32_t kStartFlagHigh = 0x10;       // copied to image 0x285E3 together with 0x20
constexpr int32_t kStartFlagsHighBase = 0x20;
constexpr int kExclusionVariable = 186;        // bit 0: party exclusion on; bit 1 inverted: command locks
constexpr int kExcludedCharacterVariables = 180;  // 180-187, one per character
constexpr int kCharacters = 7;
constexpr int kMonsterSlotsAlways = 8;
constexpr uint8_t kResetFifteenValue = 0x0F;

// Special fights: every member 800 HP and 80 MP, every monster 1 HP.
constexpr int32_t kSpecialHpHighBits = 3;      // ORed into max HP's high byte
constexpr int32_t kSpecialHpLow = 0x20;
constexpr int32_t kSpecialMp = 80;
constexpr uint8_t kSpecialStatA = 35;          // unit bytes 11 and 14
constexpr uint8_t kSpecialStatB = 128;         // unit byte 12
constexpr int kVariantLowHpMember = 2;         // special fight 2: character 4 starts low
constexpr int32_t kLowHpCharacter = 4;
constexpr uint8_t kLowHpValue = 0x32;
constexpr int kVariantNoHpFirstMonster = 1;    // special fight 1: monster slot 0 starts at 0 HP

// The monster record's bytes start after its 32-bit HP value.
constexpr int kMonsterRecordBytesFirst = 4;

// Unit record bytes (little-endian words unless noted).
constexpr int kUnitId = 0;
using bunitnum::kUnitHp;
using bunitnum::kUnitMaxHp;
using bunitnum::kUnitMp;
using bunitnum::kUnitMaxMp;
constexpr int kUnitStats = 11;       // 11-17
constexpr int kUnitLevel = 18;
constexpr int kUnitExperience = 19;  // 24 bits
constexpr int kUnitTechPoints = 22;  // 24 bits, high byte first
constexpr int kUnitSpeed = 56;
constexpr int kUnitMonsterFlags = 25;  // bit 0: the monster starts with the AI flag
constexpr int kUnitLowBits = 26;
constexpr int kUnitStatus = 29;
constexpr int kUnitStatBonus = 54;   // 54-60 from 11-17
constexpr int kUnitReach = 61;
constexpr int kUnitWeaponValues = 67;   // 67-71
constexpr int kUnitHitBonus = 69;
constexpr int kUnitArmourValues = 72;   // 72-74
constexpr int kUnitAccessoryValues = 75;  // 75-78
// Accessory flags: bit 7 a status at the start (byte 77 where, 78 which
// bits); bit 6 byte 77 names a bonus record.
constexpr int kUnitAccessoryFlags = 76;
constexpr int kUnitAccessoryParam = 77;
constexpr int kUnitAccessoryBits = 78;
constexpr int kUnitHelmetValues = 112;  // 112-114

// Item ids the start looks for.
constexpr int32_t kAccessoryCountedAtStart = 0x3015;
constexpr int32_t kAccessorySubstituteGuard = 0x3017;
constexpr int32_t kHelmetStatusGuard = 0x201C;  // sets bit 7 of unit byte 37
constexpr int32_t kAccessoryAimA = 0x301F;
constexpr int32_t kAccessoryAimB = 0x3029;
constexpr int32_t kWeaponAimA = 0x003D;
constexpr int32_t kWeaponAimB = 0x0042;
constexpr uint8_t kAimHitValue = 50;
constexpr int32_t kAccessoryHitPlusA = 0x3028;
constexpr int32_t kAccessoryHitPlusB = 0x302A;
constexpr int kAccessoryHitPlus = 20;
constexpr int kHitCap = 95;

// Armour and helmet data records: when the third int is set, the second
// names a special record (unit byte position, bits) whose bits the wearer
// starts the fight with.
constexpr int kEquipSpecialRecord = 1;
constexpr int kEquipHasSpecial = 2;
constexpr int kSpecialUnitByte = 0;
constexpr int kSpecialBits = 1;

// Reach added per party slot to the member's base statistic.
constexpr int kSlotReach[3] = {200, 46, 173};

// Initial timer base and counter of every unit, by kind (kind 12, the
// turn, only gets its base here).
constexpr int32_t kTimerStart[13] = {120, 44, 180, 220, 180, 120, 120, 120, 60, 50, 120, 240, 210};
constexpr int kTurnKind = 12;
constexpr int32_t kTimerStepStart = 10;
// Turn counter = A - B x speed, by the battle-speed setting.
constexpr int32_t kTurnA[8] = {50, 75, 100, 125, 200, 225, 250, 275};
constexpr int32_t kTurnB[8] = {2, 3, 4, 5, 8, 9, 10, 11};
constexpr int kSpeedCap = 16;

// Equipment bonus records (flags, amount): each flag adds the amount to one
// of the unit's battle statistics, most capped at 99, the speed at 16 and
// one not capped at all.
constexpr struct {
    int32_t flag;
    int unitByte;
    int cap;  // 0: not capped, the byte keeps the low eight bits of the sum
} kBonusTargets[] = {
    {0x80, 54, 99}, {0x20, 55, 99}, {0x10, 58, 99}, {0x04, 57, 99}, {0x02, 60, 99}, {0x40, 56, 16}, {0x08, 59, 0},
};
constexpr int kMenuBonusRecord = 3;  // int of an equipment menu record naming its bonus record
constexpr uint8_t kAccessoryHasBonus = 0x40;
constexpr uint8_t kAccessoryStartStatus = 0x80;

// A member's partner link in its command record; 0xFF: no partners.
constexpr int kCommandPartnerLink = 5;
constexpr int32_t kCommandNoPartners = 0xFF;
// The member rotation of the monster turn counts 2, 1, 0; it starts above.
constexpr int32_t kMemberRotationStart = 3;

// Inventory run offered in the battle item list (the items kind).
constexpr int kBattleItemFirstSlot = 259;
constexpr int kBattleItemLastSlot = 301;
constexpr int32_t kUsableInBattle = 0x80;  // item record flag

// Adds bonus record `row` of the common equipment bonus table to the
// statistics of unit u; row 0 and rows past the table add nothing.
void applyEquipmentBonus(BattleWork& work, const CommonData& common, int u, int32_t row) {
    if (row <= 0) return;
    const auto& bonus = common.menuTables.equipParamAdd.row(static_cast<size_t>(row));
    const int32_t flags = bonus[0];
    const int32_t amount = bonus[1];
    for (const auto& target : kBonusTargets) {
        if ((flags & target.flag) == 0) continue;
        int32_t value = work.unitByte(u, target.unitByte) + amount;
        if (target.cap != 0) value = std::min(value, target.cap);
        work.setUnitByte(u, target.unitByte, static_cast<uint8_t>(value));
    }
}

}  // namespace

bool bstart::isSpecialFight(const SceneBattle& b) { return (b.gameWork->commonData.battleStartFlags & kStartFlagSpecialFight) != 0; }

void bstart::battleReset(SceneBattle& b) {
    CommonData& common = b.gameWork->commonData;
    b.a = b.x = 0;
    for (uint32_t i = 0; i < 3; ++i) b.image->write8(battleimage::kResetBytes + i, 0);
    b.image->write8(battleimage::kStartFlagCopy, common.battleStartFlags & kStartFlagImageCopy);
    bevent::battleStartInit(b);
    b.image->fill(battleimage::kWorkClearFirst, 0, battleimage::kWorkClearLast - battleimage::kWorkClearFirst + 1);
    b.work->reset();
    b.image->fill(battleimage::kScratchClearFirst, 0, battleimage::kScratchClearLast - battleimage::kScratchClearFirst + 1);
    b.image->write8(battleimage::kResetFifteen, kResetFifteenValue);
    b.image->write8(battleimage::kStartFlagsHigh, (common.battleStartFlags & kStartFlagHigh) | kStartFlagsHighBase);
    const int32_t exclusion = b.play->vars[kExclusionVariable];
    b.image->write8(battleimage::kExclusionEnabled, exclusion & 1);
    if ((exclusion & 1) != 0) {
        for (int s = SceneBattle::kPartySlots - 1; s >= 0; --s) {
            b.work->excludedMembers[s] = b.play->vars[kExcludedCharacterVariables + (b.play->partyOrder[s] & 7)];
        }
        b.work->commandLocks = ~exclusion & 2;
    }
    b.battleMain();
}

void bstart::collectParticipants(SceneBattle& b) {
    BattleState& st = *b.state;
    std::fill(std::begin(b.work->units), std::end(b.work->units), 0);
    for (int i = 0; i < 4; ++i) b.work->participants[i] = 255;
    for (int u = 0; u < SceneBattle::kUnits; ++u) st.at(BattleState::kUnitIds + u) = st.at(BattleState::kUnitBaseIds + u) = kNoUnit;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) st.at(BattleState::kMonsterAiFlags + k) = 0;
    st.at(BattleState::kPartyCount) = 0;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        const int32_t c = b.play->partyOrder[s];
        if ((c & kEmptyPartySlot) != 0) continue;
        st.at(BattleState::kUnitIds + s) = st.at(BattleState::kUnitBaseIds + s) = c;
        st.at(BattleState::kPartyCount) += 1;
    }
    b.image->write8(battleimage::kParticipantScratch, 0);
    for (int c = 0; c < kCharacters; ++c) st.at(BattleState::kMemberSlotOfChar + c) = 255;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        const int32_t c = b.play->partyOrder[s];
        if ((c & kEmptyPartySlot) == 0 && c >= 0 && c < kCharacters) st.at(BattleState::kMemberSlotOfChar + c) = s;
    }
    // Only the first three kinds of monster start the fight; the records of
    // any later kind are held back. A reserved record keeps a slot, not a
    // kind, so it never holds back a real third kind.
    int32_t kinds[SceneBattle::kMonsterSlots];
    int kindCount = 0;
    for (SnapshotMonsterRecord& record : b.shared->monsterRecords) {
        const int32_t id = record.monsterId;
        if ((id & kNoMonsterRecord) != 0 || id == kReservedMonsterId) continue;
        int kind = 0;
        while (kind < kindCount && kinds[kind] != id) ++kind;
        if (kind == kindCount) kinds[kindCount++] = id;
        if (kind >= kStartingKinds) record.flags |= kHeldBack | kAiFlag;
    }
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        const SnapshotMonsterRecord& record = b.shared->monsterRecords[k];
        const int32_t id = record.monsterId;
        if ((id & kNoMonsterRecord) != 0) continue;
        if (id == kReservedMonsterId) {
            b.work->reservedMonsterSlots[k] = 1;
            continue;
        }
        st.at(BattleState::kUnitIds + 3 + k) = st.at(BattleState::kUnitBaseIds + 3 + k) = id;
        if ((record.flags & kHeldBack) != 0) {
            st.at(BattleState::kUnitIds + 3 + k) = kNoUnit;
            st.at(BattleState::kMonsterAiFlags + k) |= kHeldBack;
        }
    }
    st.at(BattleState::kMonsterSlotCount) = kMonsterSlotsAlways;
}

void bstart::setupMonsterUnit(SceneBattle& b, int slot) {
    if (slot < 0 || slot >= SceneBattle::kMonsterSlots) return;
    const int u = slot + SceneBattle::kPartySlots;
    std::fill_n(b.work->units + u * BattleWork::kUnitBytes, BattleWork::kUnitBytes, 0);
    const int32_t id = b.state->at(BattleState::kMonsterBaseIds + slot);
    b.work->setUnitByte(u, kUnitId, static_cast<uint8_t>(id));
    if (id == kNoUnit) return;
    const TechnicDataTables::MonsterRow& row = b.gameWork->commonData.technicTables.monsterData.row(static_cast<size_t>(id));
    // Record byte n of the monster's 28-byte record as the battle has it in
    // memory: the HP value as a 32-bit int (bytes 0-3), then the 21 bytes of
    // the file row (bytes 4-24), then three bytes of padding that read 0.
    auto recordByte = [&row](int n) -> uint8_t {
        if (n < kMonsterRecordBytesFirst) return static_cast<uint8_t>(static_cast<uint32_t>(row.value) >> (8 * n));
        const int i = n - kMonsterRecordBytesFirst;
        return i < static_cast<int>(sizeof row.bytes) ? row.bytes[i] : 0;
    };
    b.work->setUnitWord(u, kUnitHp, static_cast<uint16_t>(row.value));
    b.work->setUnitWord(u, kUnitMaxHp, static_cast<uint16_t>(row.value));
    b.work->setUnitByte(u, kUnitLevel, recordByte(4));
    for (int i = 0; i < 5; ++i) b.work->setUnitByte(u, 34 + i, recordByte(5 + i));
    b.work->setUnitByte(u, 32, b.work->unitByte(u, 37));
    b.work->setUnitByte(u, 33, b.work->unitByte(u, 38));
    for (int i = 0; i < 12; ++i) b.work->setUnitByte(u, 55 + i, recordByte(10 + i));
    for (int i = 0; i < 3; ++i) b.work->setUnitByte(u, kUnitMonsterFlags + i, recordByte(22 + i));
}

void bstart::loadPartyUnit(SceneBattle& b, int slot) {
    if (slot < 0 || slot >= SceneBattle::kPartySlots) return;
    const int32_t id = b.state->at(BattleState::kUnitIds + slot);
    if ((id & kEmptyPartySlot) != 0 || id < 0 || id >= kCharacters) return;
    const int u = slot;
    std::fill_n(b.work->units + u * BattleWork::kUnitBytes, BattleWork::kUnitBytes, 0);
    const int32_t* v = b.gameWork->commonData.characters[id].v;
    auto byte = [&](int offset, int32_t value) { b.work->setUnitByte(u, offset, static_cast<uint8_t>(value)); };
    auto word = [&](int offset, int32_t value) { b.work->setUnitWord(u, offset, static_cast<uint16_t>(value)); };
    byte(kUnitId, v[0]);
    byte(1, v[2]);
    byte(2, v[3]);
    word(kUnitHp, v[5]);
    word(kUnitMaxHp, v[4]);
    word(kUnitMp, v[7]);
    word(kUnitMaxMp, v[6]);
    for (int i = 0; i < 7; ++i) byte(kUnitStats + i, v[9 + i]);
    byte(kUnitLevel, v[16]);
    for (int i = 0; i < 3; ++i) byte(kUnitExperience + i, v[17] >> (8 * i));
    // The technique-point total is kept high byte first, the order the
    // learning after the battle and the store back read it in.
    for (int i = 0; i < 3; ++i) byte(kUnitTechPoints + i, v[18] >> (8 * (2 - i)));
    for (int i = 0; i < 14; ++i) byte(25 + i, v[19 + i]);
    byte(39, 0xFF);
    byte(40, 0xFF);
    byte(41, v[33]);
    byte(42, 0xFF);
    word(43, v[37]);
    word(45, v[38]);
    byte(47, v[39]);
    byte(48, v[40]);
    byte(50, v[43]);
    byte(51, v[41]);
    byte(52, v[42]);
    for (int i = 0; i < 14; ++i) byte(53 + i, v[44 + i]);
    if (!bstart::isSpecialFight(b)) return;
    const int32_t maxHp = ((b.work->unitWord(u, kUnitMaxHp) >> 8) | kSpecialHpHighBits) * 256 + kSpecialHpLow;
    word(kUnitMaxHp, maxHp);
    if (b.image->read8(battleimage::kSpecialFightVariant) == kVariantLowHpMember && id == kLowHpCharacter) {
        byte(kUnitHp, kLowHpValue);
    } else {
        word(kUnitHp, maxHp);
    }
    byte(kUnitMp, kSpecialMp);
    byte(kUnitMaxMp, kSpecialMp);
    byte(11, kSpecialStatA);
    byte(14, kSpecialStatA);
    byte(12, kSpecialStatB);
}

void bstart::setupParticipants(SceneBattle& b) {
    BattleState& st = *b.state;
    CommonData& common = b.gameWork->commonData;
    const ItemDataTables& items = common.itemTables;
    bstart::collectParticipants(b);
    std::fill(b.work->units + SceneBattle::kPartySlots * BattleWork::kUnitBytes, std::end(b.work->units), 0);
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        bstart::setupMonsterUnit(b, k);
        if (bstart::isSpecialFight(b)) {
            const bool noHp = k == 0 && b.image->read8(battleimage::kSpecialFightVariant) == kVariantNoHpFirstMonster;
            b.work->setUnitWord(k + SceneBattle::kPartySlots, kUnitHp, noHp ? 0 : 1);
        }
        b.image->write8(battleimage::kMonsterLowBits + k, b.work->unitByte(k + SceneBattle::kPartySlots, kUnitLowBits) & 3);
    }
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) bstart::loadPartyUnit(b, s);
    int partyCount = 0;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        const int32_t c = b.play->partyOrder[s];
        const bool present = b.work->excludedMembers[s] == 0 && (c & kEmptyPartySlot) == 0;
        st.at(BattleState::kUnitIds + s) = present ? c : kNoUnit;
        if (present) ++partyCount;
    }
    st.at(BattleState::kPartyCount) = partyCount;
    st.at(BattleState::kUnitCount) = partyCount + kMonsterSlotsAlways;
    // The character of each present party slot; null for an empty one.
    auto member = [&](int s) -> CharaData* {
        const int32_t c = st.at(BattleState::kUnitIds + s);
        return c >= 0 && c < kCharacters ? &common.characters[c] : nullptr;
    };
    int wearing = 0;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        CharaData* chara = member(s);
        if (chara == nullptr) continue;
        st.at(BattleState::kMemberAccessory + s) = chara->accessory();
        st.at(BattleState::kUnitAccessory + s) = chara->accessory();
        if (chara->accessory() == kAccessoryCountedAtStart) ++wearing;
    }
    st.at(BattleState::kAccessoryWearCount) = wearing;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        bflow::buildSingleTechList(b, s);
        bflow::buildMemberTechList(b, s);
        bstart::buildComboEntry(b, s);
    }
    bstart::buildBattleItemList(b);
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        for (int32_t& w : b.work->memberCommands[m]) w = 0;
        st.at(BattleState::kMemberReadyMarks + m) = 0;
    }
    st.at(BattleState::kTargetCount) = 0;
    for (int i = 0; i < 12; ++i) st.at(BattleState::kTargetList + i) = kEndMark;
    for (int i = BattleState::kResultSelector; i < BattleState::kHitRecords; ++i) st.at(i) = 0;
    for (int i = BattleState::kActionWordsFirst; i < BattleState::kReserve; ++i) st.at(i) = 0;
    st.at(BattleState::kPendingTimerKinds) = 0;
    for (int i = 0; i < BattleState::kTimerSlots; ++i) {
        st.at(BattleState::kUnitTimerCount + i) = 0;
        st.at(BattleState::kUnitTimerFlags + i) = 0;
    }
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        st.at(BattleState::kRandomUnitOrder + u) = kEndMark;
        st.at(BattleState::kRandomWorkList + u) = kEndMark;
        st.at(BattleState::kUnitTimerBase + kTurnKind * SceneBattle::kUnits + u) = kEndMark;
        st.at(BattleState::kUnitTimerCount + kTurnKind * SceneBattle::kUnits + u) = kEndMark;
    }
    for (int k = 0; k < BattleState::kTimerKinds; ++k) st.at(BattleState::kUnitTimerCursor + k) = 0;
    // Equipment: the statistics the bonuses start from, then the values of
    // the weapon, armour, helmet and accessory records.
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        CharaData* chara = member(s);
        if (chara == nullptr) continue;
        for (int i = 0; i < 7; ++i) b.work->setUnitByte(s, kUnitStatBonus + i, b.work->unitByte(s, kUnitStats + i));
        // The weapon's, armour's and helmet's menu records name their bonus records.
        for (const auto& [menu, id] : {std::pair{&items.weaponMenuData, chara->weapon()},
                                       std::pair{&items.armorMenuData, chara->armor()},
                                       std::pair{&items.helmetMenuData, chara->helmet()}}) {
            applyEquipmentBonus(*b.work, common, s, menu->row(static_cast<size_t>(itemIndex(id)))[kMenuBonusRecord]);
        }
        const auto& weapon = items.weaponData.row(static_cast<size_t>(itemIndex(chara->weapon())));
        const auto& armour = items.armorData.row(static_cast<size_t>(itemIndex(chara->armor())));
        const auto& helmet = items.helmetData.row(static_cast<size_t>(itemIndex(chara->helmet())));
        const auto& accessory = items.accessoryData.row(static_cast<size_t>(itemIndex(chara->accessory())));
        for (int i = 0; i < 5; ++i) b.work->setUnitByte(s, kUnitWeaponValues + i, static_cast<uint8_t>(weapon[i]));
        for (int i = 0; i < 3; ++i) b.work->setUnitByte(s, kUnitArmourValues + i, static_cast<uint8_t>(armour[i]));
        for (int i = 0; i < 3; ++i) b.work->setUnitByte(s, kUnitHelmetValues + i, static_cast<uint8_t>(helmet[i]));
        for (int i = 0; i < 4; ++i) b.work->setUnitByte(s, kUnitAccessoryValues + i, static_cast<uint8_t>(accessory[i]));
        if ((b.work->unitByte(s, kUnitAccessoryFlags) & kAccessoryHasBonus) != 0) {
            applyEquipmentBonus(*b.work, common, s, b.work->unitByte(s, kUnitAccessoryParam));
        }
        const int32_t c = st.at(BattleState::kUnitIds + s);
        const int base = (c == 1 || c == 2) ? b.work->unitByte(s, 58) : b.work->unitByte(s, kUnitStatBonus);
        b.work->setUnitByte(s, kUnitReach, static_cast<uint8_t>(std::min(255, base + kSlotReach[s])));
    }
    for (int i = 0; i < BattleState::kTimerSlots; ++i) st.at(BattleState::kUnitTimerRepeats + i) = kTimerStepStart;
    for (int k = 0; k < BattleState::kTimerKinds; ++k) {
        for (int u = 0; u < SceneBattle::kUnits; ++u) {
            st.at(BattleState::kUnitTimerBase + k * SceneBattle::kUnits + u) = kTimerStart[k];
            if (k != kTurnKind) st.at(BattleState::kUnitTimerCount + k * SceneBattle::kUnits + u) = kTimerStart[k];
        }
    }
    bstart::setupTurnCounters(b);
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        CharaData* chara = member(s);
        if (chara == nullptr) continue;
        for (const auto* record : {&items.armorData.row(static_cast<size_t>(itemIndex(chara->armor()))),
                                   &items.helmetData.row(static_cast<size_t>(itemIndex(chara->helmet())))}) {
            if ((*record)[kEquipHasSpecial] == 0) continue;
            const auto& special = common.menuTables.equipParamAdv.row(static_cast<size_t>((*record)[kEquipSpecialRecord]));
            const int at = special[kSpecialUnitByte];
            if (at < 0 || at >= BattleWork::kUnitBytes) continue;
            b.work->setUnitByte(s, at, static_cast<uint8_t>(b.work->unitByte(s, at) | special[kSpecialBits]));
        }
        if (chara->helmet() == kHelmetStatusGuard) b.work->setUnitByte(s, 37, b.work->unitByte(s, 37) | 0x80);
        const int32_t acc = chara->accessory();
        const int32_t weapon = chara->weapon();
        if ((acc == kAccessoryAimA || acc == kAccessoryAimB) && (weapon == kWeaponAimA || weapon == kWeaponAimB)) {
            b.work->setUnitByte(s, kUnitHitBonus, kAimHitValue);
        }
        if (acc == kAccessoryHitPlusA || acc == kAccessoryHitPlusB) {
            b.work->setUnitByte(s, kUnitHitBonus, static_cast<uint8_t>(std::min(kHitCap, b.work->unitByte(s, kUnitHitBonus) + kAccessoryHitPlus)));
        }
    }
    st.at(BattleState::kGoldWon) = 0;
    st.at(BattleState::kBonusGold) = 0;
    for (int i = 0; i < 6; ++i) st.at(BattleState::kWonItems + i) = 0;
    st.at(BattleState::kResultFlags) = 0;
    bflow::clearBattleResults(b);
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) b.work->memberCommands[m][kCommandPartnerLink] = kCommandNoPartners;
    // No unit has been affected by an action yet, and no target token taken.
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        st.at(BattleState::kActionTargets + u) = kEndMark;
        st.at(BattleState::kReactionUnits + u) = kEndMark;
        st.at(BattleState::kTokenTargets + u) = kEndMark;
    }
    st.at(BattleState::kMemberRotation) = kMemberRotationStart;
    b.image->fill(battleimage::kActionDescriptorFirst, 0, battleimage::kActionDescriptorLast - battleimage::kActionDescriptorFirst + 1);
    b.image->fill(battleimage::kActionScratchFirst, 0, battleimage::kActionScratchLast - battleimage::kActionScratchFirst + 1);
    for (int i = 0; i < 132; ++i) st.at(BattleState::kHitRecords + i) = 0;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        if (member(s) == nullptr) continue;
        const bool low = b.work->unitWord(s, kUnitHp) < b.work->unitWord(s, kUnitMaxHp) / 8;
        b.work->setUnitByte(s, 2, static_cast<uint8_t>((b.work->unitByte(s, 2) & ~1) | (low ? 1 : 0)));
        if ((b.work->unitByte(s, kUnitAccessoryFlags) & kAccessoryStartStatus) != 0) {
            const int where = kUnitStatus + b.work->unitByte(s, kUnitAccessoryParam);
            b.work->setUnitByte(s, where, b.work->unitByte(s, where) | b.work->unitByte(s, kUnitAccessoryBits));
        }
    }
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        const int32_t id = st.at(BattleState::kUnitIds + SceneBattle::kPartySlots + k);
        if (id == kNoUnit) continue;
        const auto& gain = common.technicTables.monsterGain.row(static_cast<size_t>(id));
        st.at(BattleState::kMonsterRewardFlags + k) = (gain.values[3] != 0 ? 0x80 : 0) | (gain.values[2] != 0 ? 0x40 : 0);
    }
    for (int u = 0; u < SceneBattle::kUnits; ++u) st.at(BattleState::kSubstituteUnits + u) = u;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        CharaData* chara = member(s);
        if (chara != nullptr && chara->accessory() == kAccessorySubstituteGuard) {
            b.work->setUnitByte(s, 35, b.work->unitByte(s, 35) | 4);
        }
    }
}

void bstart::setupTurnCounters(SceneBattle& b) {
    BattleState& st = *b.state;
    const int c = std::clamp(b.gameWork->optionData.battleSpeed, 0, 7);
    const int turnBase = BattleState::kUnitTimerBase + kTurnKind * SceneBattle::kUnits;
    const int turnCount = BattleState::kUnitTimerCount + kTurnKind * SceneBattle::kUnits;
    const int turnFlags = BattleState::kUnitTimerFlags + kTurnKind * SceneBattle::kUnits;
    bool present[SceneBattle::kUnits] = {};
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        const bool party = u < SceneBattle::kPartySlots;
        const int k = u - SceneBattle::kPartySlots;
        present[u] = party ? st.at(BattleState::kUnitIds + u) != kNoUnit : st.at(BattleState::kMonsterBaseIds + k) != kNoUnit;
        if (!present[u]) continue;
        int speed = std::min<int>(b.work->unitByte(u, kUnitSpeed), kSpeedCap);
        b.work->setUnitByte(u, kUnitSpeed, static_cast<uint8_t>(speed));
        if (speed == 0) speed = 1;
        const int32_t v = kTurnA[c] - kTurnB[c] * speed;
        st.at(turnBase + u) = st.at(turnCount + u) = v;
        if (party || st.at(BattleState::kUnitIds + u) != kNoUnit) st.at(turnFlags + u) = 1;
        if (!party && (b.work->unitByte(u, kUnitMonsterFlags) & 1) != 0) st.at(BattleState::kMonsterAiFlags + k) |= kAiFlag;
    }
    // The fastest unit starts at 1.
    int32_t m = st.at(turnCount);
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        const int32_t counter = st.at(turnCount + u);
        if (present[u] && counter != 0 && counter < m) m = counter;
    }
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        if (present[u] && st.at(turnCount + u) != 0) st.at(turnCount + u) = st.at(turnCount + u) - m + 1;
    }
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) b.work->partyGauges[s] = b.work->partyGaugeCopies[s] = st.at(turnCount + s);
}

void bstart::buildBattleItemList(SceneBattle& b) {
    CommonData& common = b.gameWork->commonData;
    int32_t (*list)[5] = b.gameWork->battleData.itemList;
    int n = 0;
    int count = 0;
    for (int i = kBattleItemFirstSlot; i <= kBattleItemLastSlot && n < BattleData::kItemListEntries; ++i) {
        const ItemSlot& slot = common.inventory[i];
        if (slot.id == 0) {
            ++n;
            continue;
        }
        const int kind = itemKind(slot.id);
        const auto& table = kind == 4 ? common.itemTables.itemMenuData : common.itemTables.importantItemMenuData;
        if (kind != 4 && kind != 5) continue;
        const auto& record = table.row(static_cast<size_t>(itemIndex(slot.id)));
        if ((record[0] & kUsableInBattle) == 0) continue;
        list[n][0] = slot.id;
        list[n][1] = record[2];
        list[n][2] = record[0] & 0x7F;
        list[n][3] = slot.count;
        ++n;
        count = n;
    }
    b.work->battleItemCount = count;
}
