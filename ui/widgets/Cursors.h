#pragma once

// The focus cursor and separator lines of the menu lists, nine-slices of the
// menu atlas's cursor frames (registered by registerMenuCursorFrames).

#include "engine/base/Types.h"

namespace cocos2d {
namespace ui {
class Scale9Sprite;
}
}  // namespace cocos2d

// A new nine-slice of "menu/CursorG" of the given size, not added to any
// parent; null when the frame is not registered.
cocos2d::ui::Scale9Sprite* createFocusCursor(const cocos2d::Size& size);
// A new nine-slice of "menu/Separator" filling area, whose origin is the
// area's top-left corner in the parent's coordinates: a horizontal line when
// the area is at least as wide as it is high, otherwise the line turned by
// -90 degrees. Not added to any parent; null when the frame is not
// registered.
cocos2d::ui::Scale9Sprite* createSeparator(const cocos2d::Rect& area);
