/*
 * Holds the shop's rules without any display: prices, what may be sold, how many pieces fit, the
 * lists and the trades themselves. The list builders turn a shop's id row or the inventory into
 * entries with price and owned count. A trade then works on such an entry, so it uses the price
 * stored when the list was built. Trades measure how far the inventory count really changed and
 * move gold for that many pieces. Both of them update the entry's owned count as well.
 */
#include "menu/shop/ShopTradingRules.h"

#include <algorithm>

#include "core/state/CommonData.h"
#include "core/state/ItemSlot.h"
#include "core/state/PlayData.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsShop {

namespace {

// Ids from this value on (low 16 bits) have no menu record.
constexpr int32_t kShopFirstUnpricedId = 0x5000;
// Word 0 of a menu record holds the flags, word 1 the price.
constexpr size_t kShopFlagsWord = 0;
constexpr size_t kShopPriceWord = 1;
// Menu flag: the item cannot be sold.
constexpr int32_t kShopNotSellable = 0x04;
// Play variables of the price rate, in 256ths.
constexpr int kShopRateLowVar = 461;
constexpr int kShopRateHighVar = 462;
// A rate of 256 leaves the price as it is; 128 would halve it.
constexpr int32_t kShopListRate = 256;
// A scaled price with any of these bits set is out of range.
constexpr uint32_t kShopOverflowBits = 0xFF000000u;

// The page of a kind on the standard lists; -1 for kinds not traded there.
int standardPageOfKind(int kind) {
    switch (kind) {
    case kShopKindItem: return kShopPageItems;
    case kShopKindWeapon: return kShopPageWeapons;
    case kShopKindHelmet: return kShopPageHelmets;
    case kShopKindArmour: return kShopPageArmour;
    default: return -1;
    }
}

// The menu record word of an item of a priced kind; 0 for others.
int32_t menuWord(const CommonData& common, int32_t itemId, size_t word) {
    const auto& t = common.itemTables;
    // The row is not checked against the table size here, so the id must have a record.
    const size_t row = static_cast<size_t>(itemIndex(itemId));
    switch (itemKind(itemId)) {
    case kShopKindWeapon: return t.weaponMenuData.row(row)[word];
    case kShopKindArmour: return t.armorMenuData.row(row)[word];
    case kShopKindHelmet: return t.helmetMenuData.row(row)[word];
    case kShopKindItem: return t.itemMenuData.row(row)[word];
    default: return 0;
    }
}

bool isPricedKind(int32_t itemId) {
    // Negative ids are turned away before a kind is taken from them.
    if (itemId < 0) return false;
    const int kind = itemKind(itemId);
    return kind == kShopKindWeapon || kind == kShopKindArmour || kind == kShopKindHelmet || kind == kShopKindItem;
}

// The sell ranges in list order: items, weapons, helmets, armour.
constexpr int kShopSellKinds[kShopPageCount] = {kShopKindItem, kShopKindWeapon, kShopKindHelmet, kShopKindArmour};

}  // namespace

int32_t getShopBasePrice(const CommonData& common, int32_t itemId) {
    // The result -1 means no price. shopBuyPrice and shopSellPrice build on it.
    if ((itemId & 0xFFFF) >= kShopFirstUnpricedId || !isPricedKind(itemId)) return -1;
    return menuWord(common, itemId, kShopPriceWord);
}

int32_t shopPriceRate(const CommonData& common) {
    if (common.playData == nullptr) return kShopListRate;
    // One variable gives the high byte and the other the low byte: high 1 and low 128 make 256 +
    // 128 = 384, one and a half times the list price.
    const int32_t rate = ((common.playData->vars[kShopRateHighVar] & 0xFF) << 8) |
                         (common.playData->vars[kShopRateLowVar] & 0xFF);
    // Zero, as when neither variable is set, means the plain list price and not free goods.
    return rate == 0 ? kShopListRate : rate;
}

int32_t shopBuyPrice(const CommonData& common, int32_t itemId) {
    // The console multiplies in 32 bits; the product is taken as its bit
    // pattern, so a negative base (no price) has the top bits set.
    const int64_t wide = static_cast<int64_t>(getShopBasePrice(common, itemId)) * shopPriceRate(common);
    const uint32_t product = static_cast<uint32_t>(wide);
    // At the plain rate of 256 a base of 65535 still passes, while 65536 gives 0x1000000 and the
    // overflow price.
    if ((product & kShopOverflowBits) != 0 || wide < 0 || wide > INT32_MAX) return kShopOverflowPrice;
    // Fractions round up: 101 at rate 384 is 38784, which is 151 with 128 left over, so the price
    // is 152.
    const int32_t rounded = static_cast<int32_t>((product >> 8) + ((product & 0xFF) != 0 ? 1 : 0));
    return std::clamp(rounded, kShopMinPrice, kShopMaxPrice);
}

// Half the base price, rounded down and without the shop's rate: 101 sells for 50. The shift keeps
// -1 at -1, so an item without a price stays negative.
int32_t shopSellPrice(const CommonData& common, int32_t itemId) { return getShopBasePrice(common, itemId) >> 1; }

bool isSellable(const CommonData& common, int32_t itemId) {
    // Other kinds have no menu record to carry the flag, so they pass.
    if (!isPricedKind(itemId)) return true;
    return (menuWord(common, itemId, kShopFlagsWord) & kShopNotSellable) == 0;
}

int32_t getOwnedItemCount(const CommonData& common, int32_t itemId) { return common.getItemCount(itemId); }

bool hasInventoryRoom(const CommonData& common, int32_t itemId) {
    // Must come first, because the kind is used as an index into the slot tables below.
    if (inventorySlotOfItem(itemId) < 0) return false;
    const int first = kItemKindFirstSlot[itemKind(itemId)];
    const int end = first + kItemKindSlotCount[itemKind(itemId)];
    for (int s = first; s < end; ++s) {
        const ItemSlot& slot = common.inventory[s];
        // A slot already holding the item counts as room whatever its number; the piece limit is
        // applied in getMaxBuyCount.
        if (slot.count == 0 || slot.id == itemId) return true;
    }
    return false;
}

int32_t getMaxBuyCount(const CommonData& common, int32_t itemId, int32_t price) {
    if (!hasInventoryRoom(common, itemId)) return 0;
    const int32_t worn = std::max(countMembersEquipping(itemId, nullptr), 0);
    // Worn pieces count towards the limit along with those in the inventory.
    const int32_t room = kShopPieceLimit - worn - getOwnedItemCount(common, itemId);
    // Prices below the minimum set no gold limit, which also keeps zero out of the division.
    if (price < kShopMinPrice) return room;
    const int32_t gold = std::max<int32_t>(common.names.money(), 0);
    // With 500 gold and a price of 150, three can be paid for; if there is room for two, the
    // result is 2.
    return std::min(gold / price, room);
}

std::vector<int32_t> shopListIds(const CommonData& common, int shopNumber) {
    std::vector<int32_t> ids;
    const auto& lists = common.menuTables.shopLists;
    if (shopNumber < 0 || static_cast<size_t>(shopNumber) >= lists.count()) return ids;
    for (int32_t id : lists.row(static_cast<size_t>(shopNumber))) {
        // A zero ends the list, so later ids in the row are not read.
        if (id == 0) break;
        ids.push_back(id);
    }
    return ids;
}

void buildShopBuyList(const CommonData& common, int shopNumber, ShopPageLists& lists, bool classic) {
    for (auto& page : lists) page.clear();
    for (int32_t id : shopListIds(common, shopNumber)) {
        // The classic list puts every id on one page, while the standard lists drop ids whose kind
        // has no page.
        const int page = classic ? kShopPageItems : standardPageOfKind(id < 0 ? -1 : itemKind(id));
        if (page < 0) continue;
        lists[static_cast<size_t>(page)].push_back(ShopEntry{id, shopBuyPrice(common, id), getOwnedItemCount(common, id)});
    }
}

void buildShopSellList(const CommonData& common, ShopPageLists& lists, bool classic) {
    for (auto& page : lists) page.clear();
    for (int k = 0; k < kShopPageCount; ++k) {
        // Going through the kinds in this fixed order keeps the single classic page sorted by kind
        // as well.
        const int kind = kShopSellKinds[k];
        const int page = classic ? kShopPageItems : standardPageOfKind(kind);
        const int first = kItemKindFirstSlot[kind];
        for (int s = first; s < first + kItemKindSlotCount[kind]; ++s) {
            const ItemSlot& slot = common.inventory[s];
            // Empty slots and items flagged as not sellable are left out.
            if (slot.count <= 0 || !isSellable(common, slot.id)) continue;
            lists[static_cast<size_t>(page)].push_back(ShopEntry{slot.id, shopSellPrice(common, slot.id), slot.count});
        }
    }
}

bool applyShopPurchase(CommonData& common, ShopEntry& entry, int32_t count) {
    if (count < 1 || !hasInventoryRoom(common, entry.itemId)) return false;
    // Computed in 64 bits so that a large count times the price cannot overflow; a negative price
    // costs nothing.
    const int64_t cost = static_cast<int64_t>(count) * std::max(entry.price, 0);
    if (cost > common.names.money()) return false;
    const int32_t before = getOwnedItemCount(common, entry.itemId);
    common.addItem(entry.itemId, count);
    // The gain is measured, not assumed: if 5 are asked for at 20 gold but 3 arrive, 60 is charged
    // and not 100.
    const int32_t added = getOwnedItemCount(common, entry.itemId) - before;
    if (added <= 0) return false;
    common.names.money() -= static_cast<int32_t>(static_cast<int64_t>(added) * std::max(entry.price, 0));
    entry.owned += added;
    return true;
}

int32_t applyShopSale(CommonData& common, ShopEntry& entry, int32_t count) {
    if (count < 1) return 0;
    const int32_t before = getOwnedItemCount(common, entry.itemId);
    common.removeItem(entry.itemId, count);
    // Gold is paid for the pieces that really left the inventory, which can be fewer than count.
    const int32_t sold = before - getOwnedItemCount(common, entry.itemId);
    if (sold <= 0) return 0;
    const int64_t gold = static_cast<int64_t>(common.names.money()) + static_cast<int64_t>(sold) * std::max(entry.price, 0);
    // The sum is capped in 64 bits before it is narrowed; gold above the cap is lost, though the
    // pieces are still sold.
    common.names.money() = static_cast<int32_t>(std::min<int64_t>(gold, kShopGoldCap));
    entry.owned -= sold;
    return sold;
}

}  // namespace nsShop
