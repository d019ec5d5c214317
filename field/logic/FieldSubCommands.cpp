// The field sub-commands (party membership, HP and MP, equipment, item
// counts) and the item and gold routine that event scripts and the chests
// call.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/ItemSlot.h"
#include "core/state/PlayData.h"
#include "core/tables/ItemTexts.h"
#include "field/context/FieldContext.h"
#include "field/context/ItemGoldModes.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "ui/message/MsgWindow.h"

namespace {

constexpr int kSubActive = 3;       // party order entries 0-2 are the active party
constexpr int kSubPartyEntries = 9;
constexpr int32_t kSubEmptyBit = 0x80;
constexpr int kSubNotFound = 255;
constexpr int kSubCharacterMaskWord = 9;  // NameData word: bit 0x80 >> c for every character who joined
constexpr int kSubEndingValueFlag = 66;   // flag entry: the ending value, low 6 bits
constexpr int32_t kSubEndingMask = 0x3F;
constexpr int kSubCharacterNoWeapon = 5;  // the one character whose weapon stays when stripped
// The empty equipment ids of weapon, armour, helmet and accessory.
constexpr int32_t kSubEmptyEquipment[4] = {0x0000, 0x1000, 0x2000, 0x3000};
constexpr int kSubEquipKinds = 4;
constexpr int kSubItemCap = 98;  // an item held more than this often is not added
constexpr int32_t kSubGoldCap = NameData::kMoneyCap;
// Line of message file item where the texts of item kind k start.
constexpr int kSubItemTextBase[6] = {0, 111, 161, 200, 259, 302};
constexpr int32_t kSubItemNumberMask = 0xFFF;

enum SubCommand : int {
    kSubFindActive = 0,
    kSubJoinActive = 1,
    kSubLeaveActive = 2,
    kSubFindParty = 3,
    kSubJoinReserve = 4,
    kSubRemove = 5,
    kSubRestoreHp = 6,
    kSubRestoreMp = 7,
    kSubNothing = 8,
    kSubEquipment = 10,
    kSubStartUp = 11,
    kSubItemCount = 12,
};

bool subIsEmpty(int32_t entry) { return (entry & kSubEmptyBit) != 0; }

// Puts `value` at reserve entry 3, moving the reserve down by one up to the
// first empty entry; the entry that fell out of the shift.
int32_t subPushReserve(int32_t* order, int32_t value) {
    int32_t carry = value;
    for (int e = kSubActive; e < kSubPartyEntries; ++e) {
        std::swap(carry, order[e]);
        if (subIsEmpty(carry)) break;
    }
    return carry;
}

void subMarkJoined(CommonData& common, int c) {
    if ((common.flagEntry(kSubEndingValueFlag) & kSubEndingMask) != 0) return;
    if (c >= 0 && c < 8) common.names.w[kSubCharacterMaskWord] |= 0x80 >> c;
}

int32_t subEquipped(CommonData& common, int c, int kind) {
    CharaData& chara = common.characters[c];
    switch (kind) {
    case 0: return chara.weapon();
    case 1: return chara.armor();
    case 2: return chara.helmet();
    default: return chara.accessory();
    }
}

void subEquip(CommonData& common, int c, int kind, int32_t id) {
    switch (kind) {
    case 0: common.equipWeapon(c, id); break;
    case 1: common.equipArmor(c, id); break;
    case 2: common.equipHelmet(c, id); break;
    default: common.equipAccessory(c, id); break;
    }
}

// A piece taken off character c goes back into the inventory; one that
// finds no room (99 held, or no free slot) is logged.
void subReturnPiece(CommonData& common, int c, int32_t piece) {
    const int before = common.getItemCount(piece);
    common.addItem(piece, 1);
    if (common.getItemCount(piece) == before) {
        std::fprintf(stderr, "field: no room for item 0x%04X taken off character %d; it is lost\n",
                     static_cast<unsigned>(piece), c);
    }
}

void subEquipment(CommonData& common, int c, int32_t w) {
    if (c < 0 || c >= CommonData::kCharacters) return;
    // Taking everything off puts the pieces back into the inventory, as a
    // swap does with the piece it replaces: nothing the party owns is lost.
    if (w == 0) {
        for (int kind = 0; kind < kSubEquipKinds; ++kind) {
            if (kind == 0 && c == kSubCharacterNoWeapon) continue;
            const int32_t piece = subEquipped(common, c, kind);
            subEquip(common, c, kind, kSubEmptyEquipment[kind]);
            if (piece != kSubEmptyEquipment[kind]) subReturnPiece(common, c, piece);
        }
        return;
    }
    const int kind = itemKind(w);
    if (kind < 0 || kind >= kSubEquipKinds) {
        common.removeItem(w, 1);
        return;
    }
    const int32_t previous = subEquipped(common, c, kind);
    subEquip(common, c, kind, w);
    common.removeItem(w, 1);
    if (previous != kSubEmptyEquipment[kind]) subReturnPiece(common, c, previous);
}

}  // namespace

FieldContext::SubCommandResult FieldContext::runSubCommand(int n, int c, int w) {
    CommonData& common = *commonData;
    int32_t* order = playData->partyOrder;
    c &= 0xFF;
    image->write8(serviceimage::kSubCommandCharacter, static_cast<uint8_t>(c));
    if ((n & 0x80) != 0) {
        p |= kCarry;
    } else {
        p &= static_cast<uint8_t>(~kCarry);
    }
    SubCommandResult out{image->read8(serviceimage::kSubCommandResult), 0};
    auto find = [&](int entries) {
        for (int e = 0; e < entries; ++e) {
            if (order[e] == c) return e;
        }
        return -1;
    };
    switch (n & 0x7F) {
    case kSubFindActive: {
        const int e = find(kSubActive);
        out = e >= 0 ? SubCommandResult{0, e} : SubCommandResult{kSubNotFound, kSubActive};
        break;
    }
    case kSubJoinActive: {
        const int was = find(kSubPartyEntries);
        if (was >= 0) order[was] = c | kSubEmptyBit;
        subMarkJoined(common, c);
        int d = 0;
        while (d < kSubActive && !subIsEmpty(order[d])) ++d;
        if (d < kSubActive) {
            order[d] = c;
            out = {c, d};
        } else {
            const int32_t third = order[kSubActive - 1];
            order[kSubActive - 1] = c;
            out = {c, subPushReserve(order, third)};
        }
        break;
    }
    case kSubLeaveActive: {
        const int k = find(kSubActive);
        if (k < 0) {
            out = {kSubNotFound, out.i};
            break;
        }
        for (int j = k; j < kSubActive - 1; ++j) order[j] = order[j + 1];
        order[kSubActive - 1] = PlayData::kEmptySlot;
        out = {subPushReserve(order, c), k};
        break;
    }
    case kSubFindParty: {
        const int e = find(kSubPartyEntries);
        out = e >= 0 ? SubCommandResult{0, e} : SubCommandResult{kSubNotFound, kSubPartyEntries};
        break;
    }
    case kSubJoinReserve: {
        if (find(kSubPartyEntries) >= 0) {
            out = {0, 0};
            break;
        }
        out.i = kSubPartyEntries;
        for (int e = kSubActive; e < kSubPartyEntries; ++e) {
            if (!subIsEmpty(order[e])) continue;
            order[e] = c;
            subMarkJoined(common, c);
            out = {c, e};
            break;
        }
        break;
    }
    case kSubRemove: {
        const int e = find(kSubPartyEntries);
        if (e >= 0) {
            order[e] |= kSubEmptyBit;
            out = {order[e], e};
        } else {
            out.i = kSubPartyEntries;
        }
        break;
    }
    case kSubRestoreHp:
        for (CharaData& chara : common.characters) chara.hp() = std::max(chara.maxHp(), 0);
        out = {0, 0};
        break;
    case kSubRestoreMp:
        for (CharaData& chara : common.characters) chara.mp() = std::max(chara.maxMp(), 0);
        out = {0, 0};
        break;
    case kSubNothing: out.r = kSubNotFound; break;
    case kSubEquipment:
        subEquipment(common, c, w);
        out = {0, 0};
        break;
    case kSubStartUp: out.r = n; break;
    case kSubItemCount: out = {common.getItemCount(w), 0}; break;
    default: break;
    }
    image->write8(serviceimage::kSubCommandResult, static_cast<uint8_t>(out.r));
    a = out.r;
    x = out.i;
    return out;
}

int FieldContext::changeItemOrGold(int m, int32_t v) {
    using namespace itemgold;
    CommonData& common = *commonData;
    int32_t& gold = common.names.money();
    switch (m) {
    case kItemCount: return v == 0 ? 0 : common.getItemCount(v);
    case kItemAdd: {
        if (v == 0 || common.getItemCount(v) > kSubItemCap) return 0;
        common.addItem(v, 1);
        const int held = common.getItemCount(v);
        const int kind = itemKind(v);
        if (held != 0 && msgWindow != nullptr && kind >= 0 && kind < 6) {
            msgWindow->itemId = (v & kSubItemNumberMask) + kSubItemTextBase[kind];
            msgWindow->itemName = getItemText(msgWindow->itemId);
        }
        return held;
    }
    case kItemRemove: {
        if (v == 0 || common.getItemCount(v) == 0) return 0;
        common.removeItem(v, 1);
        const int left = common.getItemCount(v);
        return left == 0 ? kYes : left;
    }
    case kGoldCompare: return gold < v ? 0 : kYes;
    case kGoldAdd: {
        const int64_t sum = static_cast<int64_t>(gold) + v;
        if (sum > kSubGoldCap) {
            gold = kSubGoldCap;
            return 0;
        }
        gold = static_cast<int32_t>(sum);
        return kYes;
    }
    case kGoldSubtract:
        if (gold < v) {
            gold = 0;
            return 0;
        }
        gold -= v;
        return kYes;
    default: return 0;
    }
}
