/*
 * Hosts menu items and turns a touch into selection and activation. One listener feeds the touch
 * handlers: a touch that begins on an item starts tracking, moves shift the highlight to whatever
 * item is under the finger, and the end activates the item found there. _selectedItem is a counted
 * reference changed through select(), apart from removal and destruction, which release it
 * directly.
 */
#include "engine/2d/Menu.h"

#include <cstdarg>
#include <new>

#include "engine/2d/MenuItem.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace cocos2d {

Menu::~Menu() { CC_SAFE_RELEASE(_selectedItem); }

Menu* Menu::create() { return createWithArray(Vector<MenuItem*>()); }

// The argument list must end with a null MenuItem pointer, since that is what stops the loop. A
// null first argument gives an empty menu.
Menu* Menu::create(MenuItem* item, ...) {
    Vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    for (MenuItem* i = item; i != nullptr; i = va_arg(args, MenuItem*)) items.pushBack(i);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    auto* menu = new (std::nothrow) Menu();
    if (menu != nullptr && menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() { return initWithArray(Vector<MenuItem*>()); }

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    _enabled = true;
    _cascadeColorEnabled = true;
    _cascadeOpacityEnabled = true;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size win = Director::getInstance()->getWinSize();
    // Puts the menu's origin at the window centre, so item positions count from there when the
    // parent sits at the origin.
    setPosition(Vec2(win.width * 0.5f, win.height * 0.5f));
    for (MenuItem* item : items) addChild(item, 0);

    auto* listener = EventListenerTouchOneByOne::create();
    // A touch accepted by the menu is kept from listeners behind it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // Goes backwards because later children are drawn on top, so the uppermost of overlapping
    // items wins. Hidden and disabled items are passed over, letting one beneath them be hit.
    for (ssize_t i = _children.size() - 1; i >= 0; --i) {
        auto* item = dynamic_cast<MenuItem*>(_children[i]);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == _selectedItem) return;
    MenuItem* old = _selectedItem;
    // Updated before the callbacks, so code they run already sees the new selection. The old
    // item's reference is held until unselected() has returned.
    _selectedItem = item;
    if (item != nullptr) {
        item->retain();
        item->selected();
    }
    if (old != nullptr) {
        old->unselected();
        old->release();
    }
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // One touch at a time: a second finger is refused while the first is tracked.
    if (_tracking || !_enabled || !_visible) return false;
    // The menu's own flag says nothing about its ancestors, so a menu inside a hidden parent is
    // ruled out here.
    for (Node* p = getParent(); p != nullptr; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    MenuItem* item = getItemForTouch(touch);
    if (item == nullptr) return false;
    _tracking = true;
    // Item callbacks may drop the last outside reference to the menu; this one keeps it alive
    // until the handler is done.
    retain();
    select(item);
    release();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) return;
    retain();
    // Moving off the items passes null, which clears the highlight but keeps tracking, so sliding
    // back selects again.
    select(getItemForTouch(touch));
    release();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!_tracking) return;
    // Cleared before activate(), so the menu can accept a new touch even if the callback runs for
    // long or opens something else.
    _tracking = false;
    retain();
    MenuItem* item = getItemForTouch(touch);
    // Needed because select(nullptr) gives up the menu's own reference and activate() may remove
    // the item from the menu.
    if (item != nullptr) item->retain();
    select(nullptr);
    if (item != nullptr) {
        item->activate();
        item->release();
    }
    release();
}

// Drops the highlight as onTouchEnded does, but activates nothing.
void Menu::onTouchCancelled(Touch*, Event*) {
    if (!_tracking) return;
    _tracking = false;
    retain();
    select(nullptr);
    release();
}

// Lets go of a selected child before removal; otherwise the extra reference would keep it alive
// and highlighted after it left the menu.
void Menu::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child == _selectedItem) {
        _selectedItem->unselected();
        CC_SAFE_RELEASE_NULL(_selectedItem);
    }
    Layer::removeChild(child, cleanup);
}

}  // namespace cocos2d
