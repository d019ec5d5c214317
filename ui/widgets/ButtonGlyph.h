// The picture of the pad button or keyboard key that activates a button,
// centred on the button's top edge.
#pragma once

namespace cocos2d {
class Node;
class Sprite;
}  // namespace cocos2d

// Pad glyphs while a controller is connected or forcePad is set, keyboard
// glyphs otherwise. The sprite is tagged with keyEvent and added to node;
// null (nothing added) when keyEvent is not 5 to 10 or the frame is missing.
cocos2d::Sprite* addButtonGlyph(cocos2d::Node* node, int keyEvent, bool forcePad);
// The glyph frame name of keyEvent, or null when it has none.
const char* buttonGlyphFrame(int keyEvent, bool pad);
