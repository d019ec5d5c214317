// What a keyboard player sees where the screens show a pad button: a key
// cap with the name of the key bound to the same function.
#pragma once

#include <cstdint>
#include <string>

namespace cocos2d {
class Node;
}

// The slot of the settings record's eleven key bindings that carries the
// function of the button-word bit (decide, cancel, 0x01, 0x40, L, R, start,
// up, left, right, down); -1 for a bit no key is bound to.
int keyBindingSlotOfButton(uint32_t button);
// The name (a line of "keyboard.txt") of the key bound to the function of
// the button-word bit in the running game's settings; empty when the game
// has none, the bit has no key or the key no name.
std::string boundKeyName(uint32_t button);
// A key cap showing name: its left edge and middle at the node's origin,
// as wide as the name needs and never narrower than a pad glyph.
cocos2d::Node* createKeyCap(const std::string& name);
// The key cap of the key bound to the button's function, centred on the
// node's top edge as a button glyph is, tagged with tag; null (nothing
// added) without a node.
cocos2d::Node* addKeyCapGlyph(cocos2d::Node* node, uint32_t button, int tag);
