// Pieces the standard item and equipment pages share: their message texts,
// an item's name by id, and an item's detail lines with element icons.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "ui/menu/InputManager.h"

namespace cocos2d {
class Node;
}

namespace nsMenu {

class CustomButton;
class MenuNodeBase;

// A manager of one plain focus state (no button) on parent, pushed on the
// page's stack, its events sent to callback: the input of a page part that
// only waits for decide, cancel or the shoulder keys.
nsInput::Manager* pushPlainManager(MenuNodeBase& page, cocos2d::Node* parent, const nsInput::Manager::Callback& callback);

// A button anchored top-left whose normal look is normal (its size the
// button's), pressed a fill of the pressed highlight colour, and focus
// highlight a cursor one point smaller at (0, 1); null when normal is null.
CustomButton* createWindowButton(cocos2d::Node* normal);

// Line of message file "menu", whole or after its first comma.
std::string menuLine(int line);
std::string menuText(int line);
// Text (after its first comma) of message file "small".
std::string smallText(int line);
// The separator shown beside captions ("small" 23).
std::string captionSeparator();

// The item's line in the item message files: its kind's first inventory
// slot plus its index; 0 for an id no kind holds.
int itemTextLine(int32_t id);
// The item's name (without its icon tag).
std::string itemNameOf(int32_t id);

// The detail lines of item line 'line' ("item_sub", after its first comma,
// split at backslashes) as 12-point labels anchored top-left, the first at
// position raised 6 points for each further line, each next one 12 lower;
// every element tag becomes two spaces covered by its icon at scale 0.8.
void addItemSubText(cocos2d::Node* node, const cocos2d::Vec2& position, int line);
// One such line at position.
void addIconTextLine(cocos2d::Node* node, const cocos2d::Vec2& position, const std::string& line);

}  // namespace nsMenu
