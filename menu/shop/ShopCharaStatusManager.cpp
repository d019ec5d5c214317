/*
 * Builds the shop's row of seven character cells and switches them between current values and the
 * preview of one item. create runs initStrip, which takes the character numbers from memberOrder
 * once and makes a cell for each place; reset and previewItem later walk the stored cells without
 * asking the party again. A stored cell may be null and a cell's character may be negative, so
 * both walks test for that.
 */
#include "menu/shop/ShopCharaStatusManager.h"

#include <new>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/ui/Layout.h"
#include "menu/shop/ShopCharaStatus.h"
#include "menu/shop/ShopPageKit.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsShop {

namespace {

using cocos2d::Vec2;

// Active members take places 0-2, the reserve places 3-6.
constexpr int kShopActivePlaces = 3;
// Standard cells: two columns of frames, 62 apart from y -34.
const Vec2 kShopStdCells[kShopStripPlaces] = {{0, -34},  {0, -96},  {0, -158}, {78, -34},
                                                  {78, -96}, {78, -158}, {78, -220}};
// Classic: a "menu/Win3" window of 480 x 99 at (0, -245), cells 66 apart.
const cocos2d::Size kShopClassicWindow(480, 99);
const Vec2 kShopClassicWindowAt(0, -245);
constexpr float kShopClassicCellX = 10.0f;
constexpr float kShopClassicCellPitch = 66.0f;

}  // namespace

CharaStatusManager* CharaStatusManager::create(bool classic) {
    auto* strip = new (std::nothrow) CharaStatusManager();
    if (strip == nullptr) return nullptr;
    if (!strip->initStrip(classic)) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

// The array starts full of -1, so unused places stay empty. With two active and three reserve
// members the result is a0, a1, -1, r0, r1, r2, -1: the reserve starts at place 3 however short
// the active party is.
std::array<int, kShopStripPlaces> CharaStatusManager::memberOrder() {
    std::array<int, kShopStripPlaces> order;
    order.fill(-1);
    const int active = getActivePartyCount();
    for (int i = 0; i < active && i < kShopActivePlaces; ++i) order[static_cast<size_t>(i)] = getActiveMemberAt(i);
    const int reserve = getReservePartyCount();
    for (int i = 0; i < reserve && kShopActivePlaces + i < kShopStripPlaces; ++i) {
        order[static_cast<size_t>(kShopActivePlaces + i)] = getReserveMemberAt(i);
    }
    return order;
}

bool CharaStatusManager::initStrip(bool isClassic) {
    if (!cocos2d::Node::init()) return false;
    classic = isClassic;
    members = memberOrder();
    cocos2d::Node* holder = this;
    if (classic) holder = addShopWindow(this, "menu/Win3", kShopClassicWindow, kShopClassicWindowAt);
    for (int k = 0; k < kShopStripPlaces; ++k) {
        CharaStatus* cell = CharaStatus::create(members[static_cast<size_t>(k)], classic);
        cells[static_cast<size_t>(k)] = cell;
        // A cell that could not be made leaves a null slot; the strip still succeeds and later
        // places keep their index.
        if (cell == nullptr) continue;
        // Classic places are computed: place 2 is at x 10 + 66 * 2 = 142 inside the window.
        cell->setPosition(classic ? Vec2(kShopClassicCellX + kShopClassicCellPitch * static_cast<float>(k), 0)
                                  : kShopStdCells[k]);
        holder->addChild(cell);
    }
    return true;
}

void CharaStatusManager::reset() {
    for (CharaStatus* cell : cells) {
        if (cell == nullptr) continue;
        if (cell->character >= 0 && cell->dimOverlay != nullptr) cell->dimOverlay->setVisible(false);
        cell->clearPreview();
        cell->showCurrentValues();
    }
}

void CharaStatusManager::previewItem(int32_t itemId) {
    std::vector<int> marks;
    countMembersEquipping(itemId, &marks);
    for (CharaStatus* cell : cells) {
        if (cell == nullptr || cell->character < 0) continue;
        // marks is indexed by character number, not by place, and a number past its end counts as
        // not wearing the item.
        const size_t c = static_cast<size_t>(cell->character);
        cell->previewItem(itemId, c < marks.size() && marks[c] != 0);
    }
}

}  // namespace nsShop
