#pragma once

// A vertical scroll view of items stacked from the top of its container in
// order, with a margin between neighbours and a horizontal gravity. Layout
// happens at once on every change, so item boxes are valid right after it.

#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"

namespace cocos2d {
namespace ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    // index past the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    Vector<Widget*>& getItems() { return _items; }
    // Null when index is out of range.
    Widget* getItem(ssize_t index) const;
    // -1 when item is not in the list.
    ssize_t getIndex(Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }

    // Places the point itemAnchorPoint of item index at positionRatioInView
    // of the view (within the scroll range).
    void jumpToItem(ssize_t index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(ssize_t index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint, float time);

    void setContentSize(const Size& size) override;
    // Widgets added to the list become items.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeAllChildren() override { removeAllChildrenWithCleanup(true); }

    // Lays the items out again (after an item changed its size).
    void doLayout();

protected:
    ListView() = default;

private:
    Vec2 itemDestination(ssize_t index, const Vec2& ratio, const Vec2& anchor) const;

    Vector<Widget*> _items;
    float _itemsMargin = 0.0f;
    Gravity _gravity = Gravity::LEFT;
};

}  // namespace ui
}  // namespace cocos2d
