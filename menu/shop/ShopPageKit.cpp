/*
 * Supplies the small building blocks of the shop pages: labels, pictures, windows, input managers,
 * and the power and icon lookups for an item. The drawing helpers put a blank node of the
 * requested size where a picture cannot be made, so the layout around it holds. The item lookups
 * read the global game state and fall back to a plain result while there is none.
 */
#include "menu/shop/ShopPageKit.h"

#include <utility>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "menu/pages/EquipRules.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/menu/MenuNodeBase.h"
#include "ui/widgets/UiHelpers.h"

namespace nsShop {

namespace {

// Window bars keep 36 texels of each end.
constexpr float kShopWindowCapTexels = 36.0f;
// Item kinds and their icons in the classic rows.
constexpr int kShopIconNobody = 1;
constexpr int kShopIconArmour = 9;
constexpr int kShopIconHelmet = 8;
constexpr int kShopIconAccessory = 11;
constexpr int kShopIconItem = 10;

}  // namespace

// With a null parent the label is still returned, and the caller has to add it.
cocos2d::Label* addShopLabel(cocos2d::Node* parent, const cocos2d::Vec2& position, const std::string& text,
                             const cocos2d::Vec2& anchor) {
    cocos2d::Label* label = createShadowLabel(position, text, anchor, kShopFontSize);
    if (label != nullptr && parent != nullptr) parent->addChild(label);
    return label;
}

cocos2d::Node* createShopPicture(const std::string& name, const cocos2d::Size& fallback,
                                 const cocos2d::Vec2& position) {
    cocos2d::Node* node = nullptr;
    if (cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr) {
        node = cocos2d::Sprite::createWithSpriteFrameName(name);
    }
    // Catches both a frame missing from the cache and a sprite that could not be created. The
    // fallback size applies to the blank node alone; a sprite keeps its own size.
    if (node == nullptr) {
        node = cocos2d::Node::create();
        node->setContentSize(fallback);
    }
    node->setAnchorPoint(cocos2d::Vec2(0, 1));
    node->setPosition(position);
    return node;
}

cocos2d::Layer* addShopWindow(cocos2d::Node* parent, const std::string& frame, const cocos2d::Size& size,
                              const cocos2d::Vec2& position) {
    cocos2d::Layer* bar = nsMenu::addFrameBar(parent, frame, cocos2d::Rect(position.x, position.y, size.width, size.height),
                                              kShopWindowCapTexels, kShopWindowCapTexels);
    if (bar != nullptr) return bar;
    // The blank layer has to be added here, and it gives the caller a parent for the window's
    // labels.
    bar = cocos2d::Layer::create();
    bar->setContentSize(size);
    bar->setPosition(position);
    if (parent != nullptr) parent->addChild(bar);
    return bar;
}

nsMenu::nsInput::Manager* pushShopManager(nsMenu::MenuNodeBase& page,
                                          std::unique_ptr<nsStateMachine::StateContainer> states, int focus,
                                          bool alwaysShowFocus, const nsMenu::nsInput::Manager::Callback& callback) {
    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) return nullptr;
    // Takes over the states, so the caller's pointer is empty afterwards. The first focus is set
    // before the callback is installed, so it cannot report through that callback.
    manager->setStates(std::move(states));
    manager->alwaysShowFocus = alwaysShowFocus;
    manager->setFocus(focus);
    manager->setCallback(callback);
    page.getManagerStack().push(manager);
    page.getContent()->addChild(manager);
    return manager;
}

int32_t shopItemPower(int32_t itemId) {
    if (gameWork == nullptr) return 0;
    return nsEquip::equipPower(gameWork->commonData, itemId);
}

int shopItemIcon(int32_t itemId) {
    switch (itemKind(itemId)) {
    case 0:
        if (gameWork != nullptr) {
            // The lowest character number wins: if characters 2 and 4 can wield the weapon, the
            // icon is 1 + 2 = 3. Character 0 gives 1, the same number as for nobody.
            for (int c = 0; c < CommonData::kCharacters; ++c) {
                if (gameWork->commonData.canEquip(c, itemId)) return kShopIconNobody + c;
            }
        }
        return kShopIconNobody;
    case 1: return kShopIconArmour;
    case 2: return kShopIconHelmet;
    case 3: return kShopIconAccessory;
    default: return kShopIconItem;
    }
}

}  // namespace nsShop
