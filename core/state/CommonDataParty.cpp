// The party, characters and inventory of the common data.
#include <algorithm>

#include "core/MsgData.h"
#include "core/NameShortForm.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "core/tables/PartyTables.h"

namespace {

// Builds the characters from their start values, derives their status from stats and gear, raises
// levels and keeps the inventory. A change of gear or level goes through calcEquipStatus, which
// fills a status block, and then applyStatus, which stores it in the character; statusWork is the
// shared scratch block between the two, so its content lasts only until the next calculation. The
// inventory is split into one run of slots per item kind, and a newly held item also sets its bit
// in the item-obtained words of commonRecord.
constexpr int kPartyPlayerSlot = 56;
constexpr int kPartyNameCount = 10;
// The record takes words 31 to 74 of commonRecord with eight bits used in each, so it has room for
// bits 0 to 351.
constexpr int kItemObtainedFirstWord = 31;
constexpr int kItemObtainedWords = 44;
constexpr int kMaxCount = 99;
constexpr int kComboGroups = 5;

bool isCharacter(int c) { return c >= 0 && c < CommonData::kCharacters; }

// Kinds 0-5 have slot runs; index 0 of each kind is "no item".
bool hasSlotRun(int32_t id) { return id >= 0 && itemKind(id) < kItemKindCount; }
bool isNoItem(int32_t id) { return hasSlotRun(id) && itemIndex(id) == 0; }

// The bit of an item in the item-obtained record; -1 for kinds above 5.
int itemObtainedBit(int32_t id) {
    if (!hasSlotRun(id)) return -1;
    // Bits are laid out like the slot runs: the kind's first slot plus the item's index. Indexes
    // must stay below the kind's slot count, or they would run into the bits of the next kind.
    return kItemKindFirstSlot[itemKind(id)] + itemIndex(id);
}

// Keeps a level inside the per-level tables, which are indexed from 0 to kMaxLevel.
int levelIndex(int32_t level) { return std::clamp<int32_t>(level, 0, kMaxLevel); }

// The first slot with count 0 in the run of the id's kind; -1 when the run
// is full.
int firstEmptySlot(const ItemSlot* inventory, int32_t id) {
    // The id must belong to a kind with a slot run, as there is no check here; addItem and
    // setItemCount test that first.
    const int first = kItemKindFirstSlot[itemKind(id)];
    const int end = first + kItemKindSlotCount[itemKind(id)];
    for (int s = first; s < end; ++s) {
        if (inventory[s].count == 0) return s;
    }
    return -1;
}

// Adds value to a block word, capped.
void addCapped(int32_t& word, int32_t value, int32_t cap) { word = std::min(word + value, cap); }

}  // namespace

// Stores id in the equipment word of c, then computes and stores the status.
static void equipInSlot(CommonData& common, int c, int word, int32_t id) {
    if (!isCharacter(c)) return;
    // The word is stored before the calculation. Inventory counts are not touched, so moving the
    // pieces in and out of stock is up to the caller.
    common.characters[c].v[word] = id;
    common.calcEquipStatus(c, id, common.statusWork, false);
    common.applyStatus(c, common.statusWork);
}

// Restores the default of one name; numbers outside 0 to 9 are ignored. Without message data the
// first eight defaults are empty strings.
void CommonData::setName(int n, int /*unused*/) {
    if (n < 0 || n >= kPartyNameCount) return;
    std::string defaults[kPartyNameCount];
    for (int i = 0; i < 8; ++i) defaults[i] = msgData ? msgData->getLineAt(kPartyPlayerSlot, i) : std::string();
    // Names 8 and 9 are short forms of the defaults of names 0 and 1, not of what those names
    // currently hold.
    defaults[8] = makeNameShortForm(0, defaults[0]);
    defaults[9] = makeNameShortForm(1, defaults[1]);
    names.names[n] = defaults[n];
}

void CommonData::initCharacters() {
    for (int n = 0; n < kPartyNameCount; ++n) setName(n);
    for (CharaData& chara : characters) chara.clear();
    for (int c = 0; c < kCharacters; ++c) {
        const CharaStartValues& start = kCharaStartValues[c];
        CharaData& chara = characters[c];
        chara.id() = c;
        chara.attributeFlags() = start.word1;
        chara.elementFlags() = start.elementFlags;
        chara.v[3] = start.word3;
        // baseMaxHp is the figure without accessory bonuses. calcEquipStatus starts from it each
        // time, and applyStatus then overwrites maxHp with the result.
        chara.maxHp() = chara.hp() = chara.baseMaxHp() = start.hp;
        chara.maxMp() = chara.mp() = start.mp;
        std::copy(start.stats, start.stats + 7, chara.stats());
        chara.level() = start.level;
        chara.experience() = start.experience;
        chara.pointTotal() = start.pointTotal;
        chara.weapon() = start.equipment[0];
        chara.armor() = start.equipment[1];
        chara.helmet() = start.equipment[2];
        chara.accessory() = start.equipment[3];
        chara.expToNext() = start.expToNext;
        chara.pointsToNext() = start.pointsToNext;
        std::copy(start.growthBase, start.growthBase + 6, chara.growthBase());
        // Must come last in the loop: it reads the stats, base HP, level and four equipment words
        // stored above.
        calcEquipStatus(c, chara.weapon(), statusWork, false);
        applyStatus(c, statusWork);
    }
}

void CommonData::setHp(int c, int value) {
    if (!isCharacter(c)) return;
    CharaData& chara = characters[c];
    // The inner maximum keeps the upper bound from falling below 0, since std::clamp requires its
    // bounds in order.
    chara.hp() = std::clamp<int32_t>(value, 0, std::max<int32_t>(chara.maxHp(), 0));
}

void CommonData::equipWeapon(int c, int32_t id) { equipInSlot(*this, c, 33, id); }

void CommonData::equipArmor(int c, int32_t id) { equipInSlot(*this, c, 34, id); }

void CommonData::equipHelmet(int c, int32_t id) { equipInSlot(*this, c, 35, id); }

void CommonData::equipAccessory(int c, int32_t id) { equipInSlot(*this, c, 36, id); }

// Works out the status c would have with id in place of the worn piece of the same kind, without
// storing it in the character, so it also serves for previews. Block word 0 is maximum HP, 1 to 7
// are the stats, 8 is attack, 9 is defense and 10 to 13 are the element words. The one lasting
// side effect is marking items as obtained, which noMark turns off.
void CommonData::calcEquipStatus(int c, int32_t id, StatusBlock& out, bool noMark) {
    if (!isCharacter(c)) return;
    CharaData& chara = characters[c];
    out = StatusBlock();
    out.v[0] = chara.baseMaxHp();
    for (int k = 0; k < 7; ++k) out.v[1 + k] = chara.stats()[k];
    for (int k = 10; k < 14; ++k) out.v[k] = 4;

    // The element words start at 4, and the first matching flag raises its word to 5. The break
    // means that a character with several flags still gets only one.
    static constexpr int32_t kElementBits[4] = {0x80, 0x40, 0x20, 0x10};
    for (int k = 0; k < 4; ++k) {
        if (chara.elementFlags() & kElementBits[k]) {
            out.v[10 + k] = 5;
            break;
        }
    }

    // A negative id, or one of a kind above 3, replaces nothing, so the four worn pieces are used.
    const int kind = id >= 0 ? itemKind(id) : -1;
    const int32_t weapon = kind == 0 ? id : chara.weapon();
    const int32_t armor = kind == 1 ? id : chara.armor();
    const int32_t helmet = kind == 2 ? id : chara.helmet();
    const int32_t accessory = kind == 3 ? id : chara.accessory();
    const int32_t items[4] = {weapon, armor, helmet, accessory};

    // Gear counts as obtained only when c's bit is in the character mask; for character 2 that is
    // 0x20.
    if (!noMark && (names.characterMask() & (0x80 >> c))) {
        for (int32_t item : items) markItemObtained(itemObtainedBit(item));
    }
    // Comes before the accessory and attack steps, which build on the raised stats.
    for (int32_t item : items) applyItemEffect(item, out);

    // The additions are fractions of base HP: 500 becomes 625 with 0x300C or 750 with 0x300D. 700
    // with 0x300D would give 1050 and is held at 999 below.
    if (accessory == 0x300C) out.v[0] += out.v[0] / 4;
    if (accessory == 0x300D) out.v[0] += out.v[0] / 2;
    // Doubles the stat with its item bonuses included: 30 becomes 60, while 60 stops at 99.
    if (accessory == 0x3014) out.v[6] = std::min(2 * out.v[6], 99);
    out.v[0] = std::min(out.v[0], 999);

    const int32_t w = itemTables.weaponData.row(static_cast<size_t>(itemIndex(weapon)))[0];
    int32_t attack = 0;
    // Characters 1 and 2 attack with block word 5, the others with word 1, and character 5 uses
    // the level instead of the weapon's value. Multiplying before dividing keeps precision: a
    // weapon value of 30 and a word 1 of 20 give (150 + 240) / 9 = 43.
    switch (c) {
    case 1:
    case 2: attack = 2 * (out.v[5] + w) / 3; break;
    case 5: attack = (16 * out.v[1] + kCharacter5AttackBonus[levelIndex(chara.level())]) / 9; break;
    default: attack = (5 * w + 12 * out.v[1]) / 9; break;
    }
    out.v[8] = std::min(attack, 255);
    const int32_t defense = itemTables.armorData.row(static_cast<size_t>(itemIndex(armor)))[0] +
                            itemTables.helmetData.row(static_cast<size_t>(itemIndex(helmet)))[0] + out.v[2];
    out.v[9] = std::min(defense, 255);
    // Stands after the item effects so that it overrides whatever they added to the element words.
    if (armor == 0x1026) {
        for (int k = 10; k < 14; ++k) out.v[k] = 0;
    }
}

// Adds one item's bonuses to the block. Ids outside 0 to 0x3FFF fall through to effect row 255
// with no element bonus.
void CommonData::applyItemEffect(int32_t id, StatusBlock& block) const {
    size_t effectRow = 255;
    int32_t element = 0;
    const size_t index = static_cast<size_t>(itemIndex(id));
    if (id >= 0 && id <= 0x3FFF) {
        switch (itemKind(id)) {
        case 0:
            effectRow = static_cast<size_t>(itemTables.weaponMenuData.row(index)[3]);
            element = itemTables.weaponMenuData.row(index)[4];
            break;
        case 1:
            effectRow = static_cast<size_t>(itemTables.armorMenuData.row(index)[3]);
            element = itemTables.armorMenuData.row(index)[4];
            break;
        case 2:
            effectRow = static_cast<size_t>(itemTables.helmetMenuData.row(index)[3]);
            element = itemTables.helmetMenuData.row(index)[4];
            break;
        default: {
            const auto& row = itemTables.accessoryData.row(index);
            // An accessory without flag 0x40 adds nothing to the status.
            if (!(row[1] & 0x40)) return;
            effectRow = static_cast<size_t>(row[8]);
            break;
        }
        }
    }

    const auto& effect = menuTables.equipParamAdd.row(effectRow);
    const int32_t flags = effect[0];
    const int32_t value = effect[1];
    static constexpr struct { int32_t flag; int word; int32_t cap; } kEffects[] = {
        {0x80, 1, 99}, {0x40, 3, 16}, {0x20, 2, 99}, {0x10, 5, 99}, {0x08, 6, 99}, {0x04, 4, 99}, {0x02, 7, 99},
    };
    // One value serves every flagged stat: flags 0x90 with value 5 add 5 to words 1 and 5. The cap
    // of 16 applies to word 3 alone.
    for (const auto& e : kEffects) {
        if (flags & e.flag) addCapped(block.v[e.word], value, e.cap);
    }

    // The low four bits are the amount and the high four choose the words: 0xC2 adds 2 to words 10
    // and 11. Accessories leave element at 0, so they change none of them.
    const int32_t n = element & 0x0F;
    if (element & 0x80) block.v[10] += n;
    if (element & 0x40) block.v[11] += n;
    if (element & 0x20) block.v[12] += n;
    if (element & 0x10) block.v[13] += n;
}

void CommonData::applyStatus(int c, const StatusBlock& block) {
    if (!isCharacter(c)) return;
    CharaData& chara = characters[c];
    // Maximum HP never drops below 1. Current HP is only cut down to a new maximum, so putting on
    // better gear does not heal.
    chara.maxHp() = std::clamp(block.v[0], 1, 999);
    if (chara.hp() < 0) chara.hp() = 0;
    else chara.hp() = std::min(chara.hp(), chara.maxHp());
    for (int k = 0; k < 13; ++k) chara.status()[k] = block.v[1 + k];
}

// Rebuilds the growing stats from the level and the growth base instead of adding to them, so
// running it twice gives the same result.
void CommonData::recalcLevelStats(int c) {
    if (!isCharacter(c)) return;
    CharaData& chara = characters[c];
    const int32_t levelsGained = chara.level() - 1;
    for (int k = 0; k < 6; ++k) {
        // Growth is in hundredths of a point per level, multiplied before dividing: 150 over 9
        // gained levels is 1350 / 100 = 13, added to the base.
        const int32_t grown = kStatGrowth[c][k] * levelsGained / 100 + chara.growthBase()[k];
        chara.stats()[kGrowingStatIndex[k]] = std::min(grown, 99);
    }
    // Character 5's weapon moves up by one id every 24 levels: 68 up to level 23, 69 from level
    // 24. It is set before the status is computed so that the new weapon counts.
    if (c == 5) chara.weapon() = 68 + chara.level() / 24;
    calcEquipStatus(c, chara.weapon(), statusWork, false);
    applyStatus(c, statusWork);
}

// Raises at most one level per call and leaves the unused points in the argument, so a caller
// repeats it while it returns true. With 30 needed and 100 given, the first call returns true and
// leaves 70. At the top level the points are discarded.
bool CommonData::gainExperience(int c, int32_t& points) {
    if (!isCharacter(c)) return false;
    CharaData& chara = characters[c];
    if (chara.level() >= kMaxLevel) {
        points = 0;
        return false;
    }
    // Points that exactly meet the need do not stop here; they raise the level and leave 0.
    if (chara.expToNext() > points) {
        chara.expToNext() -= points;
        points = 0;
        return false;
    }
    points -= chara.expToNext();
    chara.level() += 1;
    chara.expToNext() = kExpToNextLevel[levelIndex(chara.level())];
    // Raises only base HP and maximum MP. The other stats and the effective maximum HP follow when
    // recalcLevelStats is run.
    applyLevelGrowth(c);
    return true;
}

void CommonData::applyLevelGrowth(int c) {
    if (!isCharacter(c)) return;
    CharaData& chara = characters[c];
    const int32_t level = chara.level();
    // Brackets must be in ascending order of maxLevel, as the first one that reaches the new level
    // is used; a maxLevel of 0 ends the list.
    for (const HpGainBracket& bracket : kHpGain[c]) {
        if (bracket.maxLevel == 0) break;
        if (bracket.maxLevel >= level) {
            chara.baseMaxHp() = std::min(chara.baseMaxHp() + bracket.gain, 999);
            break;
        }
    }
    int32_t mpGain = 0;
    // The gain is 2 MP up to and including the character's threshold level, then 1. Current MP
    // does not rise with it.
    if (level <= kMpDoubleGainLevel[c]) mpGain = 2;
    else if (level <= kMaxLevel) mpGain = 1;
    if (mpGain) chara.maxMp() = std::min(chara.maxMp() + mpGain, 99);
}

// Keeps one stack per id. An existing stack grows up to 99, so 95 plus 10 gives 99; otherwise the
// first free slot of the kind is taken. When the run is full the item is neither stored nor marked
// as obtained.
void CommonData::addItem(int32_t id, int count) {
    if (!hasSlotRun(id) || isNoItem(id)) return;
    const int first = kItemKindFirstSlot[itemKind(id)];
    const int end = first + kItemKindSlotCount[itemKind(id)];
    for (int s = first; s < end; ++s) {
        if (inventory[s].id == id && inventory[s].count != 0) {
            inventory[s].count = std::min(inventory[s].count + count, kMaxCount);
            return;
        }
    }
    const int free = firstEmptySlot(inventory, id);
    if (free < 0) return;
    inventory[free].id = id;
    inventory[free].count = count;
    markItemObtained(itemObtainedBit(id));
}

void CommonData::setItemCount(int32_t id, int count, int /*unused*/) {
    if (!hasSlotRun(id) || isNoItem(id)) return;
    const int first = kItemKindFirstSlot[itemKind(id)];
    const int end = first + kItemKindSlotCount[itemKind(id)];
    for (int s = first; s < end; ++s) {
        if (inventory[s].id == id) {
            // A stack set to 0 loses its id as well, which frees the slot.
            if (count == 0) inventory[s].id = 0;
            inventory[s].count = std::min(count, kMaxCount);
            return;
        }
    }
    const int free = firstEmptySlot(inventory, id);
    if (free < 0) return;
    inventory[free].id = id;
    inventory[free].count = count;
    markItemObtained(itemObtainedBit(id));
}

void CommonData::removeItem(int32_t id, int count, int /*unused*/) {
    for (ItemSlot& slot : inventory) {
        if (slot.id == id && slot.count != 0) {
            // All or nothing: asking for 5 when 3 are held leaves the 3, and the caller is not
            // told. getItemCount can check beforehand.
            if (slot.count >= count) {
                slot.count -= count;
                // The id must go with the last piece, because the inventory sort takes a non-zero
                // id as a held item.
                if (slot.count == 0) slot.id = 0;
            }
            return;
        }
    }
}

int CommonData::getItemCount(int32_t id) const {
    for (const ItemSlot& slot : inventory) {
        if (slot.id == id && slot.count != 0) return slot.count;
    }
    return 0;
}

void CommonData::markItemObtained(int bit) {
    if (bit < 0 || bit / 8 >= kItemObtainedWords) return;
    // Bit 20 is word 33 (31 + 20 / 8), value 16 (1 << 4).
    commonRecord[kItemObtainedFirstWord + bit / 8] |= 1 << (bit % 8);
}

void CommonData::updateComboTechAvailability() {
    if (!playData) return;
    // One bit per character, with 0x80 for character 0. Members found in the party are removed, so
    // characters 0 and 2 leave 0x5E.
    int32_t absent = 0xFE;
    for (int32_t member : playData->partyOrder) {
        if (!(member & 0x80) && member >= 0 && member < 8) absent &= ~(0x80 >> member);
    }
    auto learned = [this](int t) {
        // Technique numbers start at 1: number 10 is bit 0x40 of startRecord word 8.
        const int word = 7 + (t - 1) / 8;
        return (startRecord[word] & (0x80 >> ((t - 1) % 8))) != 0;
    };
    bool available[kComboGroups] = {};
    for (int g = 0; g < kComboGroups; ++g) {
        // The table opens with one byte of required characters per group, followed by three
        // technique numbers per group; group 2 reads entries 11 to 13.
        const uint8_t* techs = TechnicDataTables::comboTechBits + kComboGroups + 3 * g;
        available[g] = (TechnicDataTables::comboTechBits[g] & absent) == 0 && learned(techs[0]) &&
                       learned(techs[1]) && learned(techs[2]);
    }
    // Clearing all five words first makes a group lapse when its accessory, a member or a
    // technique is no longer there.
    for (int g = 0; g < kComboGroups; ++g) startRecord[39 + g] = 0;
    for (const CharaData& chara : characters) {
        // Accessories 0x301A to 0x301E stand for groups 0 to 4. The wearer may be any character,
        // even one outside the party.
        const int32_t g = chara.v[36] - 0x301A;
        if (g >= 0 && g < kComboGroups && available[g]) startRecord[39 + g] |= 0x80;
    }
}
