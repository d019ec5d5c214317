/*
 * Runs the shop as a chain of pages: an action page leads to a buy or sell list, to the equipment
 * page or out of the shop, and a list leads to a count page. Each page reports a result through
 * its callback, and the scene acts on it after a short delay, then opens the next page and removes
 * the old one. The item lists belong to the scene and are shared with the item page by pointer. A
 * confirmed trade changes the common data first, then the gold text, a floating label and, for a
 * sold-out entry, the list.
 */
#include "menu/shop/ShopScene.h"

#include <new>
#include <string>

#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/MoveTo.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "menu/MenuHost.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/pages/standard/MenuNodeEquip.h"
#include "menu/shop/ShopCharaStatusManager.h"
#include "menu/shop/ShopChooseActionNode.h"
#include "menu/shop/ShopChooseCountNode.h"
#include "menu/shop/ShopChooseItemNode.h"
#include "menu/shop/ShopInfoNode.h"
#include "menu/shop/ShopPageKit.h"
#include "menu/shop/ShopSpriteFrames.h"
#include "menu/shop/ShopSteamScene.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsShop::ShopEntry;

// The action types of the standard action page's cursor.
constexpr int kShopTypeBuy = 1;
constexpr int kShopTypeSell = 2;
constexpr int kShopTypeEquip = 4;
// The equipment page's results: back to the shop, or close (leave).
constexpr int kShopEquipBack = 0;
constexpr int kShopEquipClose = 1;
// The standard gold window and price frame.
const Size kShopStdGoldWindow(133, 36);
const Vec2 kShopStdGoldAt(162, -34);
constexpr float kShopStdCaptionX = 10.0f;
constexpr float kShopStdUnitX = 128.0f;
constexpr float kShopGoldValueX = 112.0f;
constexpr float kShopGoldRowY = -18.0f;
const Vec2 kShopPriceFrameAt(162, -70);
// The top node takes the floating labels above everything else.
constexpr int kShopTopZ = 100;
// The floating count label: rises from 16 below its place to 2 above,
// settles, waits and leaves.
constexpr float kShopLabelStartDrop = 16.0f;
constexpr float kShopLabelRise = 2.0f;
constexpr float kShopLabelRiseSeconds = 0.2f;
constexpr float kShopLabelHoldSeconds = 0.23333333f;
constexpr float kShopLabelSettleSeconds = 0.033333335f;
constexpr float kShopLabelStaySeconds = 0.46666667f;
const cocos2d::Color3B kShopSaleColour(255, 255, 255);
const cocos2d::Color3B kShopPurchaseColour(0, 230, 0);

CommonData* shopCommon() { return gameWork != nullptr ? &gameWork->commonData : nullptr; }

}  // namespace

cocos2d::Scene* ShopScene::createScene(int shopNumber) {
    const bool classic = gameWork == nullptr || gameWork->optionData.classicUi != 0;
    cocos2d::Layer* layer =
        classic ? static_cast<cocos2d::Layer*>(ShopSteamScene::create(shopNumber)) : create(shopNumber);
    return sceneWithLayer(layer);
}

ShopScene* ShopScene::create(int shopNumber) {
    auto* layer = new (std::nothrow) ShopScene(shopNumber);
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Reached after a failed init or a failed allocation; deleting a null pointer does nothing.
    // The layer is not yet autoreleased here, so it is deleted directly.
    delete layer;
    return nullptr;
}

ShopScene::ShopScene(int number) : shopNumber(number) {}

void ShopScene::registerFrames() {
    registerMenuSpriteFrames();
    nsShop::registerShopSpriteFrames();
}

bool ShopScene::init() {
    if (!cocos2d::Layer::init() || gameWork == nullptr) return false;
    // The frames come before the layout, since a picture whose frame is missing is replaced by a
    // blank node.
    registerFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    createLayout();
    openActionPage(kShopTypeBuy);
    // Without an action page there would be nothing to operate, so the whole scene fails and
    // create() deletes it.
    return actionPage != nullptr;
}

// The handler runs after the page's callback has returned, so it may remove the page that
// reported. The action runs on the scene rather than on the page, so removing a page does not
// cancel it.
void ShopScene::relay(const std::function<void()>& handler) {
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(MenuHost::kRelayDelay),
                                        cocos2d::CallFunc::create(handler), nullptr));
}

// The pointer goes into a vector: it is invalid once the list is erased from or built again, so
// fetch it anew after such a step.
nsShop::ShopEntry* ShopScene::entryAt(int page, int index) {
    if (page < 0 || page >= nsShop::kShopPageCount) return nullptr;
    auto& list = lists[static_cast<size_t>(page)];
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// A Node*& cannot bind to a member of a derived pointer type. Callers therefore copy such a member
// into a Node*, clear the member themselves and pass the copy.
void ShopScene::removeNode(cocos2d::Node*& node) {
    if (node != nullptr) node->removeFromParent();
    node = nullptr;
}

void ShopScene::createFitLayout() {
    cocos2d::Layer* fit = createFitLayer(menuDesignSize);
    addChild(fit);
    fitLayer = fit;
    const Size size = fit->getContentSize();
    // Both nodes get the same origin near the top edge of the fit layer, so children are placed
    // with negative y. Sharing it also lets a position in content's coordinates be used unchanged
    // in topNode.
    for (cocos2d::Node** node : {&topNode, &content}) {
        *node = cocos2d::Node::create();
        (*node)->setContentSize(size);
        (*node)->setPosition(Vec2(0, size.height + nsMenu::kMenuContentTopMargin));
    }
    fit->addChild(topNode, kShopTopZ);
    fit->addChild(content);
    statusStrip = nsShop::CharaStatusManager::create(classic);
    if (statusStrip != nullptr) content->addChild(statusStrip);
}

void ShopScene::addGoldWindow(const char* frame, const Size& size, const Vec2& at, float captionX, float unitX) {
    cocos2d::Layer* window = nsShop::addShopWindow(content, frame, size, at);
    nsShop::addShopLabel(window, Vec2(captionX, kShopGoldRowY), nsMenu::menuLine(nsShop::kShopGoldCaptionLine),
                         Vec2(0, 0.5f));
    nsShop::addShopLabel(window, Vec2(unitX, kShopGoldRowY), nsMenu::smallText(nsShop::kShopGoldUnitLine),
                         Vec2(1, 0.5f));
    // Right-aligned, so a growing sum extends towards the caption and not into the unit. It starts
    // empty and refreshGold() fills it.
    goldLabel = nsShop::addShopLabel(window, Vec2(kShopGoldValueX, kShopGoldRowY), "", Vec2(1, 0.5f));
    refreshGold();
}

void ShopScene::refreshGold() {
    // goldLabel is null while the equipment page is open, because its window went with the fit
    // layer.
    if (goldLabel != nullptr && gameWork != nullptr) goldLabel->setString(std::to_string(gameWork->commonData.names.money()));
}

void ShopScene::createLayout() {
    createFitLayout();
    addGoldWindow("menu/Win1", kShopStdGoldWindow, kShopStdGoldAt, kShopStdCaptionX, kShopStdUnitX);
    content->addChild(nsShop::createShopPicture("shop/priceFrame", Size(133, 130), kShopPriceFrameAt));
}

void ShopScene::openActionPage(int type) {
    // Any type other than sell and equip puts the cursor on buy.
    const int cursor = type == kShopTypeSell ? nsShop::kShopActionSell
                       : type == kShopTypeEquip ? nsShop::kShopActionEquip
                                                : nsShop::kShopActionBuy;
    actionPage = nsShop::ChooseActionNode::create(cursor, false);
    // A failure shows only as a null actionPage, which callers have to test after this call.
    if (actionPage == nullptr) return;
    actionPage->resultCallback = [this](int choice) { relay([this, choice]() { onActionChosen(choice); }); };
    addChild(actionPage);
    if (statusStrip != nullptr) statusStrip->reset();
}

void ShopScene::onActionChosen(int choice) {
    switch (choice) {
    case nsShop::kShopActionBuy:
    case nsShop::kShopActionSell: {
        cocos2d::Node* page = actionPage;
        actionPage = nullptr;
        // The item page is opened before the action page is removed, so that a failure can put the
        // action page back.
        openItemPage(choice == nsShop::kShopActionSell);
        if (itemPage == nullptr) {
            // No item page: the action page stays.
            actionPage = static_cast<nsShop::ChooseActionNode*>(page);
            return;
        }
        removeNode(page);
        return;
    }
    case nsShop::kShopActionEquip: {
        cocos2d::Node* page = actionPage;
        actionPage = nullptr;
        removeNode(page);
        // Removing the fit layer takes the whole layout with it. The four pointers below refer to
        // nodes inside it and must be cleared, or later calls would use freed nodes;
        // onEquipClosed() builds them again.
        removeNode(fitLayer);
        content = nullptr;
        topNode = nullptr;
        statusStrip = nullptr;
        goldLabel = nullptr;
        openEquipPage();
        return;
    }
    case nsShop::kShopActionLeave: SceneFlow::advance(-1); return;
    default: return;
    }
}

nsShop::ChooseItemNode* ShopScene::makeItemPage(bool sell, const std::function<void(int)>& relayResult) {
    CommonData* common = shopCommon();
    if (common == nullptr) return nullptr;
    // The lists are filled before the page is made, because the page reads them through the
    // pointer it is given.
    if (sell) {
        nsShop::buildShopSellList(*common, lists, classic);
    } else {
        nsShop::buildShopBuyList(*common, shopNumber, lists, classic);
    }
    auto* page = new (std::nothrow) nsShop::ChooseItemNode(&lists, sell);
    if (page == nullptr) return nullptr;
    if (!page->setup(content, statusStrip, classic)) {
        // Still owned by this function alone, as autorelease comes later, so a plain delete is
        // right.
        delete page;
        return nullptr;
    }
    page->autorelease();
    page->resultCallback = relayResult;
    return page;
}

bool ShopScene::openItemPage(bool sell) {
    sellList = sell;
    itemPage = makeItemPage(sell, [this](int result) {
        // Locked at once, so that no second result is queued during the relay delay. Each path
        // that keeps the page open has to unlock it again.
        if (itemPage != nullptr) itemPage->setInputLocked(true);
        relay([this, result]() { onItemChosen(result); });
    });
    if (itemPage == nullptr) return false;
    addChild(itemPage);
    // False also when the page did open but all its lists are empty. onActionChosen() therefore
    // tests itemPage instead, and an empty shop list is still shown.
    for (const auto& page : lists) {
        if (!page.empty()) return true;
    }
    return false;
}

void ShopScene::chooseCount() {
    CommonData* common = shopCommon();
    ShopEntry* e = itemPage != nullptr ? entryAt(itemPage->getPage(), itemPage->getSelected()) : nullptr;
    // No entry, as on an empty page, counts as 0 and is refused below. Selling is limited by the
    // owned number in the entry, buying by what getMaxBuyCount allows at its price.
    const int maximum = e == nullptr || common == nullptr ? 0
                        : sellList                     ? e->owned
                                                       : nsShop::getMaxBuyCount(*common, e->itemId, e->price);
    if (maximum < 1) {
        playMenuSound(nsShop::kShopRefuseSound);
        if (itemPage != nullptr) itemPage->setInputLocked(false);
        return;
    }
    playMenuSound(nsShop::kShopCursorSound);
    // itemPage is not null here: a maximum of at least 1 needs an entry, and the entry was found
    // through the page.
    openCountPage(sellList, itemPage->getPage(), itemPage->getSelected(), itemPage->getInfo(), maximum);
    if (countPage == nullptr) itemPage->setInputLocked(false);
}

void ShopScene::onItemChosen(int result) {
    if (result == nsShop::kShopItemDecide) {
        chooseCount();
        // Only hidden, not removed: finishCount() still reads the page and the selected index from
        // it.
        if (countPage != nullptr && itemPage != nullptr) itemPage->setVisible(false);
        return;
    }
    if (result != nsShop::kShopItemBack) return;
    cocos2d::Node* page = itemPage;
    itemPage = nullptr;
    removeNode(page);
    // The cursor returns to the action whose list was just left. If no action page can be made,
    // the shop is left, as nothing could take input.
    openActionPage(sellList ? kShopTypeSell : kShopTypeBuy);
    if (actionPage == nullptr) SceneFlow::advance(-1);
}

// Each early return leaves countPage as it was, null, and chooseCount() takes that as the sign to
// unlock the item page.
void ShopScene::openCountPage(bool sell, int page, int index, nsShop::InfoNode* info, int maximum) {
    const ShopEntry* e = entryAt(page, index);
    if (e == nullptr) return;
    auto* node = new (std::nothrow) nsShop::ChooseCountNode();
    if (node == nullptr) return;
    if (!node->setup(sell, e->itemId, e->price, maximum, info, classic)) {
        delete node;
        return;
    }
    node->autorelease();
    node->resultCallback = [this, node](int result) {
        node->setInputLocked(true);
        relay([this, result]() { onCountChosen(result); });
    };
    countPage = node;
    addChild(node);
}

void ShopScene::finishCount(int result) {
    // Confirm and back both go on to close the count page. Anything else, or a confirm with one of
    // the pages gone, only unlocks the count page and keeps it open.
    if (result == nsShop::kShopCountConfirm && countPage != nullptr && itemPage != nullptr) {
        playMenuSound(nsShop::kShopPurchaseSound);
        const int count = countPage->getCount();
        const int page = itemPage->getPage();
        const int index = itemPage->getSelected();
        if (sellList) {
            sellShopEntry(page, index, count);
            // Fetched after the sale to see what is left: with 1 remaining the row stays, with 0
            // it goes. The entry is erased before the rebuild, since the item page builds its rows
            // from this list, and e must not be used after the erase.
            const ShopEntry* e = entryAt(page, index);
            if (e != nullptr && shopCommon() != nullptr && nsShop::getOwnedItemCount(*shopCommon(), e->itemId) < 1) {
                auto& list = lists[static_cast<size_t>(page)];
                list.erase(list.begin() + index);
                itemPage->rebuildAfterRemoval();
            }
        } else {
            buyShopEntry(page, index, count);
        }
    } else if (result != nsShop::kShopCountBack) {
        if (countPage != nullptr) countPage->setInputLocked(false);
        return;
    }
    // The item page is shown and unlocked only once the count page is gone, so the two do not take
    // input together. This happens after a refused purchase as well.
    cocos2d::Node* node = countPage;
    countPage = nullptr;
    removeNode(node);
    if (itemPage != nullptr) {
        itemPage->setInputLocked(false);
        itemPage->setVisible(true);
    }
}

void ShopScene::onCountChosen(int result) { finishCount(result); }

void ShopScene::openEquipPage() {
    nsMenu::MenuNodeEquip* page = nsMenu::MenuNodeEquip::create();
    if (page == nullptr) {
        // No equipment page: the shop comes back as it was left.
        onEquipClosed(kShopEquipBack);
        return;
    }
    page->resultCallback = [this](int result) { relay([this, result]() { onEquipClosed(result); }); };
    equipPage = page;
    addChild(page);
}

// Expects the layout to be gone, as onActionChosen() leaves it; it is built anew before the action
// page opens, which resets the new status strip.
void ShopScene::onEquipClosed(int result) {
    if (result == kShopEquipClose) {
        SceneFlow::advance(-1);
        return;
    }
    if (result != kShopEquipBack) return;
    cocos2d::Node* page = equipPage;
    equipPage = nullptr;
    // equipPage is null when the equipment page could not be made, and removeNode() accepts that.
    removeNode(page);
    createLayout();
    openActionPage(kShopTypeEquip);
    if (actionPage == nullptr) SceneFlow::advance(-1);
}

void ShopScene::buyShopEntry(int page, int index, int count) {
    ShopEntry* e = entryAt(page, index);
    CommonData* common = shopCommon();
    if (e == nullptr || common == nullptr) return;
    // A refusal skips the gold text and the floating label, so nothing on screen suggests a trade.
    if (!nsShop::applyShopPurchase(*common, *e, count)) {
        playMenuSound(nsShop::kShopRefuseSound);
        return;
    }
    refreshGold();
    showCountChangeLabel(false, count, topNode);
}

void ShopScene::sellShopEntry(int page, int index, int count) {
    ShopEntry* e = entryAt(page, index);
    CommonData* common = shopCommon();
    if (e == nullptr || common == nullptr) return;
    const int sold = nsShop::applyShopSale(*common, *e, count);
    if (sold < 1) return;
    refreshGold();
    // Shows the number applyShopSale reports as sold, not the number asked for.
    showCountChangeLabel(true, sold, topNode);
}

void ShopScene::showCountChangeLabel(bool sale, int count, cocos2d::Node* parent) {
    if (parent == nullptr) return;
    // Appended rather than "-" + number: GCC 12 misreads that one-letter
    // concatenation as an overlapping copy when optimising.
    std::string text = sale ? "-" : "+";
    text += std::to_string(count);
    cocos2d::Node* label = createOutlinedLabel(text, sale ? kShopSaleColour : kShopPurchaseColour, Vec2(0.5f, 1));
    if (label == nullptr) return;
    // The base comes from the info node, so the label appears beside the owned count of the form
    // in use; without an info node it falls back to the origin.
    const Vec2 base = itemPage != nullptr && itemPage->getInfo() != nullptr ? itemPage->getInfo()->countLabelBase()
                                                                             : Vec2(0, 0);
    label->setPosition(base + Vec2(0, -kShopLabelStartDrop));
    parent->addChild(label, kShopTopZ);
    // In the classic form, with its base at y -156, the label starts at -172, rises to -154,
    // holds, settles at -156 and waits. The steps add up to about 0.93 seconds, and RemoveSelf
    // then takes the label out, so no pointer to it has to be kept.
    label->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(kShopLabelRiseSeconds, base + Vec2(0, kShopLabelRise)),
                                               cocos2d::DelayTime::create(kShopLabelHoldSeconds),
                                               cocos2d::MoveTo::create(kShopLabelSettleSeconds, base),
                                               cocos2d::DelayTime::create(kShopLabelStaySeconds),
                                               cocos2d::RemoveSelf::create(), nullptr));
}
