#pragma once

// Menu items: a node with a callback that a Menu selects while a touch is
// down on it and activates when the touch ends on it. MenuItemSprite shows a
// normal, selected or disabled image; MenuItemToggle cycles through
// sub-items, showing the one of the selected index.

#include <functional>

#include "engine/2d/Node.h"
#include "engine/base/Vector.h"

namespace cocos2d {

using ccMenuCallback = std::function<void(Ref*)>;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);
    bool init() override;
    bool initWithCallback(const ccMenuCallback& callback);

    // Calls the callback with this item as sender (enabled items only).
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setCallback(const ccMenuCallback& callback) { _callback = callback; }
    // The item's box in its parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem();

    bool _selected = false;
    bool _enabled = true;
    ccMenuCallback _callback;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const ccMenuCallback& callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const ccMenuCallback& callback);
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                              const ccMenuCallback& callback);

    // Each image becomes a child anchored at its bottom-left at (0, 0); the
    // normal image gives the content size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

class MenuItemToggle : public MenuItem {
public:
    // The sub-items end with nullptr.
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback, MenuItem* item, ...);
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback, const Vector<MenuItem*>& items);
    bool initWithCallback(const ccMenuCallback& callback, const Vector<MenuItem*>& items);

    // Does not call the callback.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return _selectedIndex; }
    MenuItem* getSelectedItem() const;
    const Vector<MenuItem*>& getSubItems() const { return _subItems; }
    void addSubItem(MenuItem* item);

    // Advances to the next sub-item, then calls the callback.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    void showSelected(unsigned int index);

    Vector<MenuItem*> _subItems;
    unsigned int _selectedIndex = 0;
    MenuItem* _shown = nullptr;
};

}  // namespace cocos2d
