// What both shop scenes trade by: the buy and sell lists of a shop, prices,
// how many pieces may change hands, and what a purchase or a sale writes
// into the gold and the inventory. Pure functions of the game data given.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/state/NameData.h"

class CommonData;

namespace nsShop {

// One list row: the item, its unit price (buy price on buy lists, sell price
// on sell lists) and the count the party holds, kept up to date by trades.
struct ShopEntry {
    int32_t itemId = 0;
    int32_t price = 0;
    int32_t owned = 0;
};

// Item kinds as the shop sees them.
inline constexpr int kShopKindWeapon = 0;
inline constexpr int kShopKindArmour = 1;
inline constexpr int kShopKindHelmet = 2;
inline constexpr int kShopKindItem = 4;

// The shop's pages, the same for buying and selling.
enum ShopPage : int { kShopPageItems = 0, kShopPageWeapons = 1, kShopPageHelmets = 2, kShopPageArmour = 3 };
inline constexpr int kShopPageCount = 4;
// The four page lists of one shop visit; the classic shop uses page 0 only.
using ShopPageLists = std::array<std::vector<ShopEntry>, kShopPageCount>;

// The most gold the party can carry.
inline constexpr int32_t kShopGoldCap = NameData::kMoneyCap;
// The most pieces of one item the party may hold, worn ones included.
inline constexpr int32_t kShopPieceLimit = 99;
// The price of an item whose scaled price overflows 24 bits (or that has
// none): a price nobody pays.
inline constexpr int32_t kShopOverflowPrice = 65000;
// Buy prices stay within 1..65535 (16 bits, never 0).
inline constexpr int32_t kShopMinPrice = 1;
inline constexpr int32_t kShopMaxPrice = 65535;

// The price in the item's menu record; -1 for accessories, key items and
// ids whose low 16 bits are 0x5000 or more.
int32_t getShopBasePrice(const CommonData& common, int32_t itemId);
// The price rate in 256ths from play variables 462 (high) and 461 (low);
// a rate of 0 stands for 256 (list price).
int32_t shopPriceRate(const CommonData& common);
// Base price x rate / 256 rounded up, within 1..65535; 65000 when the
// product has any of its top eight bits set (or the item has no price).
int32_t shopBuyPrice(const CommonData& common, int32_t itemId);
// Half the base price, rounded down (no rate).
int32_t shopSellPrice(const CommonData& common, int32_t itemId);
// Off sell lists when the menu record's flags carry 0x04.
bool isSellable(const CommonData& common, int32_t itemId);
// The count in the first slot holding the item; 0 when none does.
int32_t getOwnedItemCount(const CommonData& common, int32_t itemId);
// True when the item's kind has a slot that can take it (one holding it,
// or an empty one).
bool hasInventoryRoom(const CommonData& common, int32_t itemId);
// How many pieces can be bought: the smaller of what the gold pays for and
// what the 99-piece limit leaves (pieces worn by the party count); 0 when
// the kind's slots are all taken. A price below 1 limits nothing.
int32_t getMaxBuyCount(const CommonData& common, int32_t itemId, int32_t price);

// The ids of shop shopNumber's list: up to 20, ending at the first 0; none
// for a shop the table does not hold.
std::vector<int32_t> shopListIds(const CommonData& common, int shopNumber);
// Empties lists, then fills them. Classic: every id in list order on page 0.
// Standard: items, weapons, helmets and armour on their pages in list order;
// accessories and other kinds left out.
void buildShopBuyList(const CommonData& common, int shopNumber, ShopPageLists& lists, bool classic);
// Empties lists, then fills them from the inventory: items, weapons,
// helmets, armour, each in slot order, only held and sellable ones.
// Classic: all on page 0; standard: each kind on its page.
void buildShopSellList(const CommonData& common, ShopPageLists& lists, bool classic);

// Buys count pieces of entry: the items are added first and the gold of
// the pieces actually added is taken afterwards, so nothing is paid for a
// piece that found no room. False (nothing changed) when count is below 1,
// the gold does not cover it or no piece could be added.
bool applyShopPurchase(CommonData& common, ShopEntry& entry, int32_t count);
// Sells count pieces of entry: the pieces leave the inventory and their
// price is added to the gold, capped at 9,999,999. Returns the pieces sold
// (0 when the inventory did not hold count of them).
int32_t applyShopSale(CommonData& common, ShopEntry& entry, int32_t count);

}  // namespace nsShop
