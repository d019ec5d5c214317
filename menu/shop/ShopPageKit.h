// Pieces the shop pages share: their message lines, sounds, labels and
// window pictures that stand in blank when a frame is missing, so a page
// always builds.
#pragma once

#include <cstdint>
#include <string>

#include <memory>

#include "engine/base/Types.h"
#include "ui/menu/InputManager.h"

namespace cocos2d {
class Label;
class Layer;
class Node;
}  // namespace cocos2d

namespace nsMenu {
class MenuNodeBase;
}

namespace nsShop {

// Lines of message file "menu".
inline constexpr int kShopTitleLine = 108;       // the shop's title
inline constexpr int kShopBuyLine = 109;         // buy (also the buy confirm)
inline constexpr int kShopSellLine = 110;        // sell (also the sell confirm)
inline constexpr int kShopEquipLine = 111;       // equipment
inline constexpr int kShopGoldCaptionLine = 112;
inline constexpr int kShopPriceLine = 113;
inline constexpr int kShopEmptyBuyLine = 114;    // + page
inline constexpr int kShopEmptySellLine = 118;   // + page
inline constexpr int kShopEquippedMarkLine = 122;
inline constexpr int kShopAttackLine = 123;
inline constexpr int kShopDefenceLine = 124;
inline constexpr int kShopOwnedLine = 71;
inline constexpr int kShopEquippedLine = 78;
inline constexpr int kShopNotEquipmentLine = 8;  // the equipped row of a plain item
// The gold unit: line 24 of message file "small".
inline constexpr int kShopGoldUnitLine = 24;

// Sound kinds of the shop (playMenuSound).
inline constexpr int kShopCursorSound = 0;
inline constexpr int kShopRefuseSound = 3;
inline constexpr int kShopPurchaseSound = 4;

inline constexpr float kShopFontSize = 12.0f;

// A 12-point shadow label added to parent; returns it (null on failure).
cocos2d::Label* addShopLabel(cocos2d::Node* parent, const cocos2d::Vec2& position, const std::string& text,
                             const cocos2d::Vec2& anchor);
// A sprite of the frame named name, or a blank node of fallback's size when
// the frame is missing; anchored at its top-left corner at position.
cocos2d::Node* createShopPicture(const std::string& name, const cocos2d::Size& fallback,
                                 const cocos2d::Vec2& position);
// A window bar of the frame (cap width 36 / content scale) of size at
// position (top-left), added to parent; a blank layer without the frame.
cocos2d::Layer* addShopWindow(cocos2d::Node* parent, const std::string& frame, const cocos2d::Size& size,
                              const cocos2d::Vec2& position);
// A manager over states with the focus on focus and callback, pushed on
// page's stack and added to its content node; null when it cannot be made.
nsMenu::nsInput::Manager* pushShopManager(nsMenu::MenuNodeBase& page,
                                          std::unique_ptr<nsStateMachine::StateContainer> states, int focus,
                                          bool alwaysShowFocus, const nsMenu::nsInput::Manager::Callback& callback);
// Weapon, armour or helmet: its power (attack or defence); 0 otherwise.
int32_t shopItemPower(int32_t itemId);
// The icon number of an item in the classic rows: a weapon shows the
// first member who can wield it (1 + character, 1 when nobody can); armour
// 9, helmet 8, accessory 11, item 10.
int shopItemIcon(int32_t itemId);

}  // namespace nsShop
