// The ranges a loaded save's values must lie in. The save file has no
// integrity check, so a file with bytes changed still opens and parses; what
// tells it from a save the game wrote is a value the game never keeps: an
// item of another kind in a slot, a level of 200, more money than the party
// can hold, an option the settings do not offer. Such a save is treated as
// damaged (SaveFiles.cpp). Each bound is the game's own (the caps of the
// party operations, the choices of the settings pages); the cleared state of
// a record (all words 0, as a record holds before a new game fills it) lies
// in range everywhere.
#include <cstdint>
#include <string>

#include "core/save/SaveData.h"
#include "core/state/CommonData.h"
#include "engine/base/StringUtils.h"

namespace {

// Map numbers are ten bits wide everywhere the game keeps one.
constexpr int32_t kMapNumberLimit = 0x400;
// A party slot with this bit is empty (the low bits may still name who
// left it).
constexpr int32_t kEmptyPartySlot = 0x80;
constexpr int kPartySlots = 9;

// The caps the party operations keep the characters' words under.
constexpr int32_t kLevelCap = 99;
constexpr int32_t kHpCap = 999;
constexpr int32_t kMpCap = 99;
constexpr int32_t kStatisticCap = 99;
constexpr int kStatistics = 7;
// Experience and the second total stop at the money's cap.
constexpr int32_t kCounterCap = NameData::kMoneyCap;
// The equipment words 33-36 hold items of kinds 0-3 in this order.
constexpr int kEquipmentWords[] = {33, 34, 35, 36};

// The settings pages' choices: two for each switch, eight speeds, four
// cursor-memory modes, volumes from 0 to 100 percent.
constexpr int32_t kSwitchLast = 1;
constexpr int32_t kSpeedLast = 7;
constexpr int32_t kCursorMemoryLast = 3;
constexpr int32_t kVolumeLast = 100;

// The menus' slot: one of the numbered slots, or none yet (a new game's).
constexpr int32_t kLastMenuSlot = 19;
constexpr int32_t kNoMenuSlot = 255;

bool within(int32_t value, int32_t first, int32_t last) { return value >= first && value <= last; }

// The number of known items of a kind; 0 when the table is not loaded.
size_t knownItems(const CommonData* common, int kind) {
    if (common == nullptr) return 0;
    const ItemDataTables& t = common->itemTables;
    switch (kind) {
    case 0: return t.weaponMenuData.count();
    case 1: return t.armorMenuData.count();
    case 2: return t.helmetMenuData.count();
    case 3: return t.accessoryMenuData.count();
    case 4: return t.itemMenuData.count();
    case 5: return t.importantItemMenuData.count();
    default: return 0;
    }
}

// An item id of the given kind whose index the loaded table knows.
bool isItemOfKind(int32_t id, int kind, const CommonData* common) {
    if (id < 0 || itemKind(id) != kind) return false;
    const size_t known = knownItems(common, kind);
    return known == 0 || static_cast<size_t>(itemIndex(id)) < known;
}

// The kind whose run of inventory slots holds slot s.
int kindOfSlot(int s) {
    for (int kind = kItemKindCount - 1; kind >= 0; --kind) {
        if (s >= kItemKindFirstSlot[kind]) return kind;
    }
    return 0;
}

// A slot holding items holds a real item (not a kind's "no item") of the
// kind its run belongs to.
bool inventoryInRange(const SaveData& r, const CommonData* common) {
    for (int s = 0; s < kInventorySlots; ++s) {
        const ItemSlot& slot = r.inventory[s];
        if (slot.count == 0) continue;
        if (!isItemOfKind(slot.id, kindOfSlot(s), common) || itemIndex(slot.id) == 0) return false;
    }
    return true;
}

// Each equipment word holds nothing (0, as cleared) or an item of its kind.
bool equipmentInRange(const CharaData& c, const CommonData* common) {
    for (int k = 0; k < static_cast<int>(std::size(kEquipmentWords)); ++k) {
        const int32_t id = c.v[kEquipmentWords[k]];
        if (id != 0 && !isItemOfKind(id, k, common)) return false;
    }
    return true;
}

bool characterInRange(const CharaData& w) {
    if (!within(w.id(), 0, CommonData::kCharacters - 1) || !within(w.level(), 0, kLevelCap)) return false;
    if (!within(w.maxHp(), 0, kHpCap) || !within(w.hp(), 0, w.maxHp()) || !within(w.baseMaxHp(), 0, kHpCap)) {
        return false;
    }
    if (!within(w.maxMp(), 0, kMpCap) || !within(w.mp(), 0, kMpCap)) return false;
    for (int k = 0; k < kStatistics; ++k) {
        if (!within(w.stats()[k], 0, kStatisticCap)) return false;
    }
    return within(w.experience(), 0, kCounterCap) && within(w.pointTotal(), 0, kCounterCap);
}

// Bit 7 marks an empty place; anything else must name a character (a
// negative word without bit 7 would index before the records).
bool partyInRange(const SaveData& r) {
    for (int k = 0; k < kPartySlots; ++k) {
        const int32_t member = r.names.w[k];
        if ((member & kEmptyPartySlot) == 0 && !within(member, 0, CommonData::kCharacters - 1)) return false;
    }
    return true;
}

bool mapInRange(const SaveData& r, const CommonData* common) {
    const int32_t map = r.location[0];
    if (!within(map, 0, kMapNumberLimit - 1)) return false;
    const size_t known = common != nullptr ? common->menuTables.mapMessages.count() : 0;
    return known == 0 || static_cast<size_t>(map) < known;
}

bool optionsInRange(const SaveData& r) {
    const OptionData& o = r.options;
    for (int32_t flag : {o.battleMode, o.cursorMemoryBit0, o.cursorMemoryBit1, o.moveMode, o.gaugeOption,
                         o.graphicMode, o.classicUi, r.japaneseFlag}) {
        if (!within(flag, 0, kSwitchLast)) return false;
    }
    return within(o.battleSpeed, 0, kSpeedLast) && within(o.messageSpeed, 0, kSpeedLast) &&
           within(o.cursorMemory, 0, kCursorMemoryLast) && within(r.bgmVolume, 0, kVolumeLast) &&
           within(r.seVolume, 0, kVolumeLast);
}

bool namesAreText(const SaveData& r) {
    std::u16string units;
    for (const std::string& name : r.names.names) {
        if (!name.empty() && !cocos2d::StringUtils::UTF8ToUTF16(name, units)) return false;
    }
    return true;
}

}  // namespace

const char* saveValueOutOfRange(const SaveData& record, const CommonData* common) {
    if (!inventoryInRange(record, common)) return "the inventory";
    for (const CharaData& c : record.characters) {
        if (!equipmentInRange(c, common)) return "a character's equipment";
        if (!characterInRange(c)) return "a character's level, HP, MP, statistics or experience";
    }
    if (!partyInRange(record)) return "the party order";
    if (!mapInRange(record, common)) return "the map number";
    if (!within(record.names.money(), 0, NameData::kMoneyCap)) return "the money";
    if (!optionsInRange(record)) return "the options";
    const int32_t slot = record.menuSlot();
    if (!within(slot, 0, kLastMenuSlot) && slot != kNoMenuSlot) return "the menus' slot";
    if (!namesAreText(record)) return "the names";
    return nullptr;
}
