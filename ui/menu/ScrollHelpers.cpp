/*
 * Finds how far a scroll view's inner container must move to show one of its nodes, and moves it.
 * computeScrollIntoView works in the view's own coordinates and only measures; scrollIntoView
 * subtracts its result from the container's position, while scrollByRows moves by a node's size
 * without measuring what is visible.
 */
#include "ui/menu/ScrollHelpers.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using cocos2d::Rect;
using cocos2d::Vec2;
using cocos2d::ui::ScrollView;

cocos2d::ui::Layout* createColorLayout(const cocos2d::Color4B& colour) {
    cocos2d::ui::Layout* layout = cocos2d::ui::Layout::create();
    if (layout == nullptr) return nullptr;
    layout->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    // Color3B holds no alpha, so the alpha is set separately as the opacity.
    layout->setBackGroundColor(cocos2d::Color3B(colour.r, colour.g, colour.b));
    layout->setBackGroundColorOpacity(colour.a);
    return layout;
}

namespace {

bool scrollsVertically(const ScrollView* view) {
    return view->getDirection() == ScrollView::Direction::VERTICAL ||
           view->getDirection() == ScrollView::Direction::BOTH;
}

}  // namespace

Vec2 computeScrollIntoView(ScrollView* view, cocos2d::Node* node, float margin) {
    Vec2 result = Vec2::ZERO;
    if (view == nullptr || node == nullptr) return result;
    const Rect box = node->getBoundingBox();
    // The box is relative to the container, so adding the container's position gives the node's
    // place in the view, where 0 to the view's size is visible.
    Vec2 origin = box.origin + view->getInnerContainerPosition();
    Vec2 far = origin + Vec2(box.size.width, box.size.height);
    if (margin > 0.0f) {
        // The margin is room kept free on both sides of the node, so that the
        // rows next to it show too whichever way the list has to move.
        const Vec2 room(box.size.width * margin, box.size.height * margin);
        origin -= room;
        far += room;
    }
    const cocos2d::Size& viewSize = view->getContentSize();
    const cocos2d::Size& innerSize = view->getInnerContainerSize();

    if (scrollsVertically(view)) {
        // The upper edge is tested first, so a node that sticks out at both ends gets its top
        // shown.
        if (far.y > viewSize.height) {
            result.y = far.y - viewSize.height;  // sticks out above
        } else if (origin.y < 0.0f) {
            // Example: view 100 high, container 300 high at y -100, node at y 40. origin.y is -60,
            // above the limit of 100 - 300 = -200, so the result is -60 and the container goes to
            // y -40, which puts the node's lower edge at 0.
            result.y = std::max(origin.y, viewSize.height - innerSize.height);  // sticks out below
        }
    } else if (view->getDirection() == ScrollView::Direction::HORIZONTAL) {
        if (far.x > viewSize.width) {
            result.x = far.x - viewSize.width;  // sticks out on the right
        } else if (origin.x < 0.0f) {
            result.x = std::max(origin.x, viewSize.width - innerSize.width);  // sticks out on the left
        }
    }
    return result;
}

void scrollIntoView(ScrollView* view, cocos2d::Node* node, float margin) {
    const Vec2 offset = computeScrollIntoView(view, node, margin);
    // A null view or node gives a zero offset too, so view is not used below in that case.
    if (offset.x == 0.0f && offset.y == 0.0f) return;
    view->setInnerContainerPosition(view->getInnerContainerPosition() - offset);
}

void scrollByRows(ScrollView* view, cocos2d::Node* referenceNode, int n) {
    if (view == nullptr || referenceNode == nullptr) return;
    const Rect box = referenceNode->getBoundingBox();
    if (scrollsVertically(view)) {
        // Later rows lie further down, so the container moves up: n = 2 with a height of 20 adds
        // 40.
        view->setInnerContainerPosition(view->getInnerContainerPosition() +
                                        Vec2(0.0f, box.size.height * static_cast<float>(n)));
    } else if (view->getDirection() == ScrollView::Direction::HORIZONTAL) {
        view->setInnerContainerPosition(view->getInnerContainerPosition() -
                                        Vec2(box.size.width * static_cast<float>(n), 0.0f));
    }
}
