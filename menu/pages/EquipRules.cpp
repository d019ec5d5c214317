#include "menu/pages/EquipRules.h"

#include <algorithm>
#include <array>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"

namespace nsEquip {

namespace {

// Item kind of each screen slot: weapon, helmet, armour, accessory.
constexpr int kEquipScreenSlotKinds[kScreenSlots] = {0, 2, 1, 3};
// Per screen slot: the first line of its kind in the item message files,
// and its icon (the weapon's is the character's own: character + 1).
constexpr int kEquipSlotTextBase[kScreenSlots] = {0, 161, 111, 200};
constexpr int kEquipSlotIcons[kScreenSlots] = {0, 8, 9, 11};
constexpr int kEquipWeaponSlot = 0;
constexpr int kEquipAccessoryKind = 3;
// This character never changes weapons.
constexpr int kEquipFixedWeaponCharacter = 5;
// The story variable whose low two bits equal to 1 hide the inventory.
constexpr int kEquipHideVar = 186;
constexpr int32_t kEquipHideMask = 0x03;
constexpr int32_t kEquipHideValue = 1;
// Characters 1-4 taking a weapon into an empty weapon slot clear bit 0 of
// play variable 180 + character.
constexpr int kEquipBareHandsVarBase = 180;
constexpr int kEquipBareHandsFirst = 1;
constexpr int kEquipBareHandsLast = 4;
// Equipment slots of a character start at this word (by kind).
constexpr int kEquipFirstWord = 33;
// The weapons' run of slots is the largest of the four equipment kinds.
constexpr int kEquipLargestRun = 111;
static_assert(kItemKindSlotCount[0] == kEquipLargestRun && kItemKindSlotCount[1] <= kEquipLargestRun &&
              kItemKindSlotCount[2] <= kEquipLargestRun && kItemKindSlotCount[3] <= kEquipLargestRun);

}  // namespace

int32_t equipPower(const CommonData& common, int32_t id) {
    const size_t row = static_cast<size_t>(itemIndex(id));
    switch (itemKind(id)) {
    case 0: return common.itemTables.weaponData.row(row)[0];
    case 1: return common.itemTables.armorData.row(row)[0];
    case 2: return common.itemTables.helmetData.row(row)[0];
    default: return 0;
    }
}

int itemKindOfScreenSlot(int screenSlot) {
    return screenSlot >= 0 && screenSlot < kScreenSlots ? kEquipScreenSlotKinds[screenSlot] : -1;
}

int slotTextLine(int screenSlot, int32_t id) {
    return screenSlot >= 0 && screenSlot < kScreenSlots ? kEquipSlotTextBase[screenSlot] + itemIndex(id) : 0;
}

int slotIcon(int screenSlot, int c) {
    if (screenSlot == kEquipWeaponSlot) return c + 1;
    return screenSlot > 0 && screenSlot < kScreenSlots ? kEquipSlotIcons[screenSlot] : 0;
}

std::vector<ItemSlot> makeEquipCandidates(const CommonData& common, int c, int screenSlot) {
    std::vector<ItemSlot> out;
    const int kind = itemKindOfScreenSlot(screenSlot);
    if (kind < 0 || c < 0 || c >= CommonData::kCharacters) return out;
    if (common.playData && (common.playData->vars[kEquipHideVar] & kEquipHideMask) == kEquipHideValue) return out;
    if (screenSlot == kEquipWeaponSlot && c == kEquipFixedWeaponCharacter) return out;
    const int32_t current = common.characters[c].v[kEquipFirstWord + kind];
    for (const ItemSlot& slot : common.inventory) {
        if (itemKind(slot.id) != kind || slot.count <= 0 || slot.id == current) continue;
        if (common.canEquip(c, slot.id)) out.push_back(slot);
    }
    std::reverse(out.begin(), out.end());
    if (kind != kEquipAccessoryKind) {
        std::stable_sort(out.begin(), out.end(), [&](const ItemSlot& a, const ItemSlot& b) {
            return equipPower(common, a.id) > equipPower(common, b.id);
        });
    }
    return out;
}

bool commitEquip(CommonData& common, int c, int screenSlot, int32_t item) {
    const int kind = itemKindOfScreenSlot(screenSlot);
    if (kind < 0 || c < 0 || c >= CommonData::kCharacters) return false;
    const int32_t old = common.characters[c].v[kEquipFirstWord + kind];
    // Inventory first, on a copy of the kind's run kept to undo: the piece
    // taken off must land before anything changes.
    const int first = kItemKindFirstSlot[kind];
    const int count = kItemKindSlotCount[kind];
    std::array<ItemSlot, kEquipLargestRun> kept{};
    std::copy(common.inventory + first, common.inventory + first + count, kept.begin());
    common.removeItem(item, 1);
    if (itemIndex(old) != 0) {
        const int before = common.getItemCount(old);
        common.addItem(old, 1);
        if (common.getItemCount(old) != before + 1) {
            std::copy(kept.begin(), kept.begin() + count, common.inventory + first);
            return false;
        }
    }
    switch (kind) {
    case 0: common.equipWeapon(c, item); break;
    case 1: common.equipArmor(c, item); break;
    case 2: common.equipHelmet(c, item); break;
    default: common.equipAccessory(c, item); break;
    }
    if (itemIndex(old) == 0 && screenSlot == kEquipWeaponSlot && c >= kEquipBareHandsFirst &&
        c <= kEquipBareHandsLast && common.playData) {
        common.playData->vars[kEquipBareHandsVarBase + c] &= ~1;
    }
    return true;
}

}  // namespace nsEquip
