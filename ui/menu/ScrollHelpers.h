#pragma once

// Helpers over the engine's layouts and scroll views: a colour-filled layout
// and keeping a node of a list in view.

#include "engine/base/Types.h"

namespace cocos2d {
class Node;
namespace ui {
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace cocos2d

// A new layout with a solid background of colour's red, green and blue at
// colour's alpha as opacity.
cocos2d::ui::Layout* createColorLayout(const cocos2d::Color4B& colour);

// The offset by which the view's inner container must move back so that node
// (a direct child of the container) is visible; (0, 0) when it already is.
// margin > 0 widens the node's box by that share of its size on every side
// first, so that room is kept free beyond the node whichever way the view
// moves. Vertical and two-way views use the y component, horizontal views
// the x component; a view that never scrolls gives (0, 0).
cocos2d::Vec2 computeScrollIntoView(cocos2d::ui::ScrollView* view, cocos2d::Node* node, float margin);
// Moves the inner container by that offset.
void scrollIntoView(cocos2d::ui::ScrollView* view, cocos2d::Node* node, float margin);
// Moves the inner container by n times referenceNode's height (a positive n
// shows later rows); on a horizontal view by n times its width, a positive n
// showing later columns. Not clamped.
void scrollByRows(cocos2d::ui::ScrollView* view, cocos2d::Node* referenceNode, int n);
