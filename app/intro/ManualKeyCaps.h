// The manual's rows for a keyboard player: in place of a pad button's
// glyph, a key cap with the name of the key bound to the same function.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/intro/OpeManualScene.h"

namespace cocos2d {
class Node;
}

// The binding slot (of the settings record's eleven keys) of each glyph row.
std::array<int, OpeManualScene::kGlyphRows> manualKeySlots();
// The key names of the glyph rows: the names (lines of "keyboard.txt") of
// the keys bound in keyBindings (null: every name empty).
std::array<std::string, OpeManualScene::kGlyphRows> manualKeyNames(const int32_t* keyBindings,
                                                                   const std::vector<std::string>& names);
// A key cap showing name, its left edge and middle at the node's origin;
// as wide as the name needs, never narrower than a pad glyph.
cocos2d::Node* createManualKeyCap(const std::string& name);
