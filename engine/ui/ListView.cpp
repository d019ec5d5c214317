/*
 * Keeps an ordered list of widgets in step with the children of a scroll view's inner container
 * and stacks them from the top down. Adding, removing, or changing the margin, gravity or size
 * ends in doLayout, which sizes the container and positions every item. The addChild overloads
 * turn parentless widgets into items and leave other nodes to ScrollView. Jumping and scrolling
 * read the item boxes that the last layout left.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace cocos2d {
namespace ui {

ListView* ListView::create() {
    auto* view = new (std::nothrow) ListView();
    if (view != nullptr && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, _items.size()); }

// An item that already has a parent is ignored, so a widget cannot be listed twice this way.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (item == nullptr || item->getParent() != nullptr) return;
    index = std::clamp<ssize_t>(index, 0, _items.size());
    // Looked up before the insert, while index still names the item to be pushed back. With items
    // A, B and index 1 it is B; index 9 is clamped to 2 and gives null, which appends.
    Node* before = index < _items.size() ? _items[index] : nullptr;
    _items.insert(index, item);
    _innerContainer->insertChildBefore(item, before);
    doLayout();
}

void ListView::removeItem(ssize_t index) {
    if (index < 0 || index >= _items.size()) return;
    Widget* item = _items[index];
    // Both the list and the container let go of the item below; this reference keeps the pointer
    // valid between the two steps.
    item->retain();
    _items.erase(index);
    _innerContainer->removeChild(item, true);
    item->release();
    doLayout();
}

// On an empty list the index is -1, which removeItem ignores.
void ListView::removeLastItem() { removeItem(_items.size() - 1); }

void ListView::removeAllItems() {
    _items.clear();
    _innerContainer->removeAllChildren();
    doLayout();
}

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items[index];
}

ssize_t ListView::getIndex(Widget* item) const { return _items.getIndex(item); }

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    // The base goes first because doLayout takes the container's width from _contentSize.
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::addChild(Node* child) { addChild(child, child != nullptr ? child->getLocalZOrder() : 0); }

void ListView::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child != nullptr ? child->getTag() : INVALID_TAG);
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    auto* item = dynamic_cast<Widget*>(child);
    // Null, a node that is no Widget and a widget with a parent are left to ScrollView.
    if (item == nullptr || item->getParent() != nullptr) {
        ScrollView::addChild(child, localZOrder, tag);
        return;
    }
    item->setLocalZOrder(localZOrder);
    item->setTag(tag);
    pushBackCustomItem(item);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr) return;
    child->setName(name);
    addChild(child, localZOrder, child->getTag());
}

void ListView::removeChild(Node* child, bool cleanup) {
    // A node that is no Widget becomes null here and is not found among the items, so it takes the
    // plain path below.
    const ssize_t index = _items.getIndex(dynamic_cast<Widget*>(child));
    if (index >= 0) {
        _items.erase(index);
        ScrollView::removeChild(child, cleanup);
        doLayout();
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    _items.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    doLayout();
}

// Must be called by hand after an item's size, scale or anchor changes, or after the vector from
// getItems is edited, as none of these reach it.
void ListView::doLayout() {
    if (_innerContainer == nullptr) return;
    float total = 0.0f;
    for (ssize_t i = 0; i < _items.size(); ++i) {
        const Widget* item = _items[i];
        total += item->getContentSize().height * std::fabs(item->getScaleY());
        if (i > 0) total += _itemsMargin;
    }
    setInnerContainerSize(Size(_contentSize.width, total));
    // The size is read back, not assumed to be total, so the stack starts from the container's
    // real top edge.
    const Size inner = _innerContainer->getContentSize();
    float top = inner.height;
    for (Widget* item : _items) {
        const float w = item->getContentSize().width * std::fabs(item->getScaleX());
        const float h = item->getContentSize().height * std::fabs(item->getScaleY());
        const Vec2 anchor = item->getAnchorPoint();
        float left = 0.0f;
        // LEFT and the vertical gravities keep left at 0. In a container 300 wide, an item 100
        // wide gets 200 for RIGHT and 100 for CENTER_HORIZONTAL.
        switch (_gravity) {
            case Gravity::RIGHT: left = inner.width - w; break;
            case Gravity::CENTER_HORIZONTAL: left = (inner.width - w) * 0.5f; break;
            default: break;
        }
        // The position is where the anchor point goes, hence the anchor terms. With a top of 200,
        // a height of 40 and anchor y 0.5, y is 200 - 40 + 20 = 180; with a margin of 10 the next
        // item's top is 150.
        item->setPosition(Vec2(left + anchor.x * w, top - h + anchor.y * h));
        top -= h + _itemsMargin;
    }
}

// Finds the container position that brings a point of the item to a point of the view. For a view
// 200 high, an item box from y 300 to 340 and 0.5 for both ratio and anchor, the points are 320
// and 100, so y becomes -220 before clampToRange. Along an axis the list does not scroll, the
// present position is kept.
Vec2 ListView::itemDestination(ssize_t index, const Vec2& ratio, const Vec2& anchor) const {
    const Widget* item = getItem(index);
    Vec2 position = _innerContainer->getPosition();
    if (item == nullptr) return position;
    const Rect box = item->getBoundingBox();
    const Vec2 point(box.getMinX() + anchor.x * box.size.width, box.getMinY() + anchor.y * box.size.height);
    const Vec2 inView(ratio.x * _contentSize.width, ratio.y * _contentSize.height);
    const Vec2 wanted = inView - point;
    if (getDirection() != Direction::VERTICAL) position.x = wanted.x;
    if (getDirection() != Direction::HORIZONTAL) position.y = wanted.y;
    return clampToRange(position);
}

void ListView::jumpToItem(ssize_t index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
    if (getItem(index) == nullptr) return;
    // Stopped first so that a scroll under way does not carry the container off the new spot.
    stopAutoScroll();
    moveContainer(itemDestination(index, positionRatioInView, itemAnchorPoint), true);
}

void ListView::scrollToItem(ssize_t index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                            float time) {
    if (getItem(index) == nullptr) return;
    // The destination is worked out once, from the present layout; items added or resized during
    // the scroll do not alter it.
    scrollToPosition(itemDestination(index, positionRatioInView, itemAnchorPoint), time);
}

}  // namespace ui
}  // namespace cocos2d
