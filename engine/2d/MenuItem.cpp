/*
 * Implements the plain menu item, the image item and the toggle. Creation runs through finish(),
 * so a caller gets either an autoreleased item or null. The base class only keeps the enabled and
 * selected flags and calls the callback; the image item turns those flags into which child is
 * visible, and the toggle forwards them to its sub-items. The toggle keeps just one sub-item
 * attached as a child and swaps it before the callback runs, so the callback already sees the new
 * index.
 */
#include "engine/2d/MenuItem.h"

#include <cstdarg>
#include <new>

namespace cocos2d {

namespace {
// Autoreleases object when init succeeded, else deletes it.
template <class T>
T* finish(T* object, bool ok) {
    if (object != nullptr && ok) {
        object->autorelease();
        return object;
    }
    // Reached with null after a failed allocation, where delete does nothing, or with an object
    // whose init failed.
    delete object;
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem() {
    _anchorPoint = Vec2(0.5f, 0.5f);
    _cascadeColorEnabled = true;
    _cascadeOpacityEnabled = true;
}

MenuItem* MenuItem::create() { return create(ccMenuCallback()); }

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItem();
    // The null test comes first so that init is not called on a failed allocation.
    return finish(item, item != nullptr && item->initWithCallback(callback));
}

bool MenuItem::init() { return initWithCallback(ccMenuCallback()); }

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    if (!Node::init()) return false;
    // Goes through the setter so that the anchor in points and the transform follow the current
    // content size.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may remove this item and drop its last reference; this one keeps it alive until
    // the call returns.
    retain();
    const ccMenuCallback callback = _callback;  // may replace itself
    callback(this);
    release();
}

void MenuItem::selected() { _selected = true; }
void MenuItem::unselected() { _selected = false; }
void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

// ---------------------------------------------------------------- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const ccMenuCallback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const ccMenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    return finish(item, item != nullptr && item->initWithNormalSprite(normalImage, selectedImage, disabledImage, callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          const ccMenuCallback& callback) {
    if (!initWithCallback(callback)) return false;
    // The base init has already set the flags, which each setter reads to choose the visible
    // image.
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

// Slot is one of the three image members, changed in place. The old image leaves with cleanup, so
// its actions and schedules end. A new image that has a parent is taken from it first, because
// addChild refuses such a node; that removal skips cleanup, so its actions survive the move.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot != nullptr) removeChild(slot, true);
    slot = nullptr;
    if (image == nullptr) return;
    if (image->getParent() != nullptr) image->removeFromParentAndCleanup(false);
    addChild(image);
    image->setAnchorPoint(Vec2::ZERO);
    image->setPosition(Vec2::ZERO);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image);
    // A null normal image leaves the content size as it was.
    if (_normalImage != nullptr) setContentSize(_normalImage->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabledImage, image);
    updateImagesVisibility();
}

// Disabled wins over selected: a disabled item that is also selected shows the disabled image, or
// the normal one if there is none. An enabled, selected item without a selected image also falls
// back to the normal one.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = _normalImage;
    if (!_enabled) {
        if (_disabledImage != nullptr) shown = _disabledImage;
    } else if (_selected && _selectedImage != nullptr) {
        shown = _selectedImage;
    }
    for (Node* image : {_normalImage, _selectedImage, _disabledImage}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// ---------------------------------------------------------------- MenuItemToggle

MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback, MenuItem* item, ...) {
    Vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // Stops at the first null, so a null first item gives an empty toggle. Without the closing
    // nullptr, va_arg would read past the arguments.
    for (MenuItem* i = item; i != nullptr; i = va_arg(args, MenuItem*)) items.pushBack(i);
    va_end(args);
    return createWithCallback(callback, items);
}

MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback, const Vector<MenuItem*>& items) {
    auto* toggle = new (std::nothrow) MenuItemToggle();
    return finish(toggle, toggle != nullptr && toggle->initWithCallback(callback, items));
}

bool MenuItemToggle::initWithCallback(const ccMenuCallback& callback, const Vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    _subItems = items;
    // An index no sub-item has; otherwise showSelected(0) would take item 0 for the one already
    // shown and return. It stays in place while the list is empty.
    _selectedIndex = 0xFFFFFFFFu;
    showSelected(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item == nullptr) return;
    _subItems.pushBack(item);
    // Only the first item added to an empty toggle is shown at once.
    if (_shown == nullptr) showSelected(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    if (_selectedIndex >= static_cast<unsigned int>(_subItems.size())) return nullptr;
    return _subItems[static_cast<ssize_t>(_selectedIndex)];
}

// Ignores an index that is out of range or already shown. The old sub-item is detached without
// cleanup, and _subItems still holds it, so it can come back later. A highlight in progress moves
// from the old item to the new one.
void MenuItemToggle::showSelected(unsigned int index) {
    if (index >= static_cast<unsigned int>(_subItems.size()) || index == _selectedIndex) return;
    _selectedIndex = index;
    if (_shown != nullptr) {
        if (_selected) _shown->unselected();
        removeChild(_shown, false);
    }
    _shown = _subItems[static_cast<ssize_t>(index)];
    if (_shown->getParent() != nullptr) _shown->removeFromParentAndCleanup(false);
    addChild(_shown);
    const Size size = _shown->getContentSize();
    setContentSize(size);
    // Centres the sub-item: with size 80 x 40 it sits at (40, 20), which fills the toggle's box
    // when its anchor is (0.5, 0.5).
    _shown->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    if (_selected) _shown->selected();
}

void MenuItemToggle::setSelectedIndex(unsigned int index) { showSelected(index); }

void MenuItemToggle::activate() {
    if (!_enabled) return;
    if (!_subItems.empty()) {
        // Wraps round: with three items, index 2 gives (2 + 1) % 3 = 0. With one item the index
        // stays 0 and nothing is swapped, but the callback still runs.
        showSelected((_selectedIndex + 1) % static_cast<unsigned int>(_subItems.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (_shown != nullptr) _shown->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (_shown != nullptr) _shown->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Reaches the hidden sub-items too, so one shown later already has the right state.
    for (MenuItem* item : _subItems) item->setEnabled(enabled);
}

}  // namespace cocos2d
