#pragma once

// A layer of menu items with one touch listener (scene-graph priority,
// swallowing). A touch that begins on the topmost visible, enabled item
// (last child first) selects it; moving selects the item under the touch;
// ending unselects and activates the item under the touch; cancelling
// unselects. One touch at a time. Placed at the centre of the win size,
// anchor ignored, colour and opacity cascade to the items.

#include "engine/2d/Layer.h"
#include "engine/base/Vector.h"

namespace cocos2d {

class EventListenerTouchOneByOne;
class MenuItem;

class Menu : public Layer {
public:
    static Menu* create();
    // The items end with nullptr.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    // Disabled: ignores touches.
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Menu() = default;
    ~Menu() override;

    // The topmost visible, enabled item under the touch; null when none.
    MenuItem* getItemForTouch(Touch* touch) const;

private:
    void select(MenuItem* item);

    bool _enabled = true;
    bool _tracking = false;
    MenuItem* _selectedItem = nullptr;  // retained while selected
};

}  // namespace cocos2d
