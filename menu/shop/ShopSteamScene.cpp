/*
 * Hosts the classic shop, where the action page, the list and the windows stay built together and
 * input is handed from one to the other. Pages report through callbacks that drop results arriving
 * in the wrong state and relay the rest to the handlers here. Three flags hold that state: the
 * list has the input, a count is being asked, or the equipment page is open. The per-frame update
 * reads the first two to decide which page places the finger. The layout must exist before the
 * action page opens, since it creates the finger and the content node.
 */
#include "menu/shop/ShopSteamScene.h"

#include <new>

#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "menu/pages/classic/ClassicMenuNodeEquip.h"
#include "menu/shop/ShopCharaStatusManager.h"
#include "menu/shop/ShopChooseActionNode.h"
#include "menu/shop/ShopChooseCountNode.h"
#include "menu/shop/ShopChooseItemNode.h"
#include "menu/shop/ShopInfoNode.h"
#include "menu/shop/ShopPageKit.h"
#include "shell/SceneFlow.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace {

using cocos2d::Size;
using cocos2d::Vec2;

constexpr int kSteamEquipBack = 0;
constexpr int kSteamEquipClose = 1;
// The classic windows (top-left corners in the content node).
const Size kSteamActionPiece(130, 36);
const Vec2 kSteamActionAt(0, -30);
// Centre and bottom offsets are relative to the top piece, which is their parent, not to the
// content node.
const Vec2 kSteamActionCentreAt(0, -8);
constexpr float kSteamActionCentreScaleY = 0.9f;
const Vec2 kSteamActionBottomAt(0, -79);
const Size kSteamListPiece(350, 36);
// The list starts at x 130, where the 130-wide action window ends.
const Vec2 kSteamListAt(130, -30);
const Vec2 kSteamListCentreAt(0, -4);
constexpr float kSteamListCentreScaleY = 1.03f;
const Vec2 kSteamListBottomAt(0, -175);
const Size kSteamGoldWindow(130, 36);
const Vec2 kSteamGoldAt(0, -116);
constexpr float kSteamGoldCaptionX = 6.0f;
constexpr float kSteamGoldUnitX = 124.0f;
const Size kSteamInfoWindow(130, 130);
const Vec2 kSteamInfoAt(0, -150);
const Size kSteamDescriptionWindow(480, 64);
const Vec2 kSteamDescriptionAt(0, -211);
const Vec2 kSteamFingerAt(24, -44);

// A window of three pieces: top, centre (scaled in y) and bottom.
void addThreePieceWindow(cocos2d::Node* parent, const char* top, const char* centre, const char* bottom,
                         const Size& piece, const Vec2& at, const Vec2& centreAt, float centreScaleY,
                         const Vec2& bottomAt) {
    cocos2d::Layer* window = nsShop::addShopWindow(parent, top, piece, at);
    // The bottom piece hangs on the top one, not on the centre, so the centre's scale does not
    // stretch it.
    if (cocos2d::Layer* middle = nsShop::addShopWindow(window, centre, piece, centreAt)) middle->setScaleY(centreScaleY);
    nsShop::addShopWindow(window, bottom, piece, bottomAt);
}

}  // namespace

ShopSteamScene* ShopSteamScene::create(int shopNumber) {
    auto* layer = new (std::nothrow) ShopSteamScene(shopNumber);
    // The layer joins the autorelease pool after init succeeds; until then it is owned here and
    // deleted on failure.
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The flag is set at construction, so it already holds when init builds the pages.
ShopSteamScene::ShopSteamScene(int number) : ShopScene(number) { classic = true; }

void ShopSteamScene::registerFrames() {
    ShopScene::registerFrames();
    registerCharaFrames();
}

bool ShopSteamScene::init() {
    // Calls the Layer's init and not the ShopScene's, so the standard host's own setup does not
    // run; the steps below take its place.
    if (!cocos2d::Layer::init() || gameWork == nullptr) return false;
    registerFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    itemPageActive = false;
    countPageOpen = false;
    equipPageOpen = false;
    createLayout();
    openClassicActionPage();
    // The action page is the one page the scene cannot do without; a list page that could not be
    // built is tolerated.
    if (actionPage == nullptr) return false;
    scheduleUpdate();
    return true;
}

void ShopSteamScene::createLayout() {
    createFitLayout();
    addThreePieceWindow(content, "menu/Win3Top", "menu/Win3Center", "menu/Win3Bottom", kSteamActionPiece,
                        kSteamActionAt, kSteamActionCentreAt, kSteamActionCentreScaleY, kSteamActionBottomAt);
    addThreePieceWindow(content, "shop/softkeywindowTop", "shop/softkeywindowCenter", "shop/softkeywindowBottom",
                        kSteamListPiece, kSteamListAt, kSteamListCentreAt, kSteamListCentreScaleY, kSteamListBottomAt);
    addGoldWindow("menu/Win2", kSteamGoldWindow, kSteamGoldAt, kSteamGoldCaptionX, kSteamGoldUnitX);
    nsShop::addShopWindow(content, "shop/chrFrame", kSteamInfoWindow, kSteamInfoAt);
    nsShop::addShopWindow(content, "menu/Win2", kSteamDescriptionWindow, kSteamDescriptionAt);
    finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    if (finger != nullptr) {
        finger->setPosition(kSteamFingerAt);
        content->addChild(finger);
    }
}

void ShopSteamScene::openClassicActionPage() {
    actionPage = nsShop::ChooseActionNode::create(0, true);
    if (actionPage == nullptr) return;
    // The state is tested when the choice is reported, before the delay, so choices made while the
    // list or the equipment page has the input are dropped.
    actionPage->resultCallback = [this](int choice) {
        if (itemPageActive || equipPageOpen) return;
        relay([this, choice]() { onActionChosen(choice); });
    };
    addChild(actionPage);
    // The buy list is a preview here: openItemPage leaves it locked and itemPageActive stays
    // false. Its info node is hidden below.
    openItemPage(false);
    if (statusStrip != nullptr) statusStrip->reset();
    actionPage->placeFinger(finger);
    if (itemPage != nullptr) {
        itemPage->resetInfo();
        if (itemPage->getInfo() != nullptr) itemPage->getInfo()->setVisible(false);
    }
}

bool ShopSteamScene::openItemPage(bool sell) {
    sellList = sell;
    if (itemPage != nullptr) {
        // The member is cleared before the old page is removed, so it does not point to a removed
        // node if the new page cannot be built.
        cocos2d::Node* old = itemPage;
        itemPage = nullptr;
        old->removeFromParent();
    }
    itemPage = makeItemPage(sell, [this](int result) {
        // Locks at once, because the result is handled later and a second input in between could
        // report another one.
        if (itemPage != nullptr) itemPage->setInputLocked(true);
        if (!itemPageActive || countPageOpen) return;
        relay([this, result]() { onItemChosen(result); });
    });
    if (itemPage == nullptr) return false;
    // A new page starts locked; onActionChosen unlocks it when the list takes over the input.
    itemPage->setInputLocked(true);
    addChild(itemPage);
    for (const auto& page : lists) {
        if (!page.empty()) return true;
    }
    return false;
}

void ShopSteamScene::onActionChosen(int choice) {
    switch (choice) {
    case nsShop::kShopActionBuy:
    case nsShop::kShopActionSell: {
        const bool sell = choice == nsShop::kShopActionSell;
        // An empty list stays on show with its message; the actions keep
        // the input.
        if (!openItemPage(sell)) return;
        // Set before the list is unlocked, since the page's callback drops results while this is
        // false. It is taken back if the page cannot be built, which leaves the input with the
        // actions.
        itemPageActive = true;
        openItemPage(sell);
        if (itemPage == nullptr) {
            itemPageActive = false;
            return;
        }
        itemPage->setInputLocked(false);
        actionPage->setInputLocked(true);
        if (finger != nullptr) finger->setVisible(false);
        return;
    }
    case nsShop::kShopActionEquip:
        actionPage->setVisible(false);
        if (content != nullptr) content->setVisible(false);
        if (itemPage != nullptr) itemPage->setVisible(false);
        // The flag and the lock must be set before openEquipPage: if that page cannot be built,
        // onEquipClosed runs inside the call and undoes both. Set afterwards, they would leave the
        // actions blocked.
        equipPageOpen = true;
        actionPage->setInputLocked(true);
        openEquipPage();
        return;
    case nsShop::kShopActionLeave: SceneFlow::advance(-1); return;
    default: return;
    }
}

void ShopSteamScene::onItemChosen(int result) {
    if (result == nsShop::kShopItemDecide) {
        chooseCount();
        // When the count page was refused the pointer is null, and the list keeps its state.
        countPageOpen = countPage != nullptr;
        return;
    }
    if (result != nsShop::kShopItemBack) return;
    if (!countPageOpen) itemPageActive = false;
    // Hands the input back to the actions; the list stays on show as a locked preview.
    if (itemPage != nullptr) itemPage->setInputLocked(true);
    actionPage->setInputLocked(false);
    if (statusStrip != nullptr) statusStrip->reset();
    if (itemPage != nullptr) {
        itemPage->resetInfo();
        if (itemPage->getInfo() != nullptr) itemPage->getInfo()->setVisible(false);
    }
}

void ShopSteamScene::onCountChosen(int result) {
    // Cleared before finishCount, because the list's callback drops results while a count is open.
    if (result == nsShop::kShopCountConfirm || result == nsShop::kShopCountBack) countPageOpen = false;
    finishCount(result);
}

void ShopSteamScene::openEquipPage() {
    nsMenu::ClassicMenuNodeEquip* page = nsMenu::ClassicMenuNodeEquip::create();
    if (page == nullptr) {
        // Runs directly, without the relay, as there is no page whose input handling could still
        // be running.
        onEquipClosed(kSteamEquipBack);
        return;
    }
    page->resultCallback = [this](int result) { relay([this, result]() { onEquipClosed(result); }); };
    equipPage = page;
    addChild(page);
}

void ShopSteamScene::onEquipClosed(int result) {
    if (result == kSteamEquipClose) {
        SceneFlow::advance(-1);
        return;
    }
    if (result != kSteamEquipBack) return;
    // removeNode takes a reference to a Node pointer, which the differently typed member cannot
    // bind to, so a local copy is passed and the member is cleared by hand.
    cocos2d::Node* page = equipPage;
    equipPage = nullptr;
    removeNode(page);
    // From here on the steps of the equipment case in onActionChosen are undone, so a step added
    // there needs its counterpart here.
    actionPage->setVisible(true);
    if (content != nullptr) content->setVisible(true);
    if (itemPage != nullptr) itemPage->setVisible(true);
    actionPage->setInputLocked(false);
    equipPageOpen = false;
    if (statusStrip != nullptr) statusStrip->reset();
}

void ShopSteamScene::update(float dt) {
    ShopScene::update(dt);
    if (!itemPageActive) {
        if (actionPage != nullptr) actionPage->placeFinger(finger);
    } else if (!countPageOpen) {
        if (itemPage != nullptr) itemPage->placeFinger(finger);
    } else {
        // The count page is polled once per frame while it is open, and the finger is kept hidden.
        if (countPage != nullptr) countPage->pollConfirm();
        if (finger != nullptr && finger->isVisible()) finger->setVisible(false);
    }
}
