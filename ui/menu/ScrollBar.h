#pragma once

// The scroll bar of the menu lists: a track of "menu/ScrollArea" with a thumb
// of "menu/ScrollBox" that follows a scroll view.

#include "engine/base/Types.h"
#include "engine/ui/ScrollView.h"

namespace cocos2d {
class Node;
namespace ui {
class Scale9Sprite;
}
}  // namespace cocos2d

// Adds a bar of size with its top-left corner at topLeft to parent and makes
// it follow view: the view's own bar is switched off and the bar's listener
// becomes the view's event callback, passing every event on to onEvent (may
// be empty) after updating the thumb. Returns the track.
cocos2d::ui::Scale9Sprite* attachScrollBar(cocos2d::ui::ScrollView* view, cocos2d::Node* parent,
                                           const cocos2d::Vec2& topLeft, const cocos2d::Size& size,
                                           const cocos2d::ui::ScrollView::ccScrollViewCallback& onEvent);
