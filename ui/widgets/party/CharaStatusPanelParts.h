#pragma once

// Small pieces shared by the status panel builders, their party forms and
// their touch-and-focus buttons.

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Label;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace cocos2d

namespace nsStatusPanel {

// The frame named name in the sprite-frame cache, or null.
cocos2d::SpriteFrame* findFrame(const std::string& name);
// "menu/CharaStatusFrame", or null.
cocos2d::SpriteFrame* statusFrame();
// A new sprite of the frame named name with the anchor and position; null
// when the frame is missing.
cocos2d::Sprite* createFrameSprite(const std::string& name, const cocos2d::Vec2& anchor,
                                   const cocos2d::Vec2& position);
// A sprite of the frame named name with the anchor and position, added to
// parent; null (nothing added) when the frame is missing.
cocos2d::Sprite* addFrameSprite(cocos2d::Node* parent, const std::string& name, const cocos2d::Vec2& anchor,
                                const cocos2d::Vec2& position);
// A shadow label of font size 12, added to parent.
cocos2d::Label* addShadowText(cocos2d::Node* parent, const cocos2d::Vec2& position, const std::string& text,
                              const cocos2d::Vec2& anchor);
// The name of character c (0-6), "" outside or without a game-work object.
std::string charaNameOf(int c);
// Moves the row nodes "lv" to levelTo and "hp" and "mp" to valuesTo.
void moveStatusRows(cocos2d::Node* node, const cocos2d::Vec2& levelTo, const cocos2d::Vec2& valuesTo);

}  // namespace nsStatusPanel
