/*
 * Drives a menu's focus from two sources: the pad, polled in update(), and touches on the bound
 * buttons. The pad's words become one KeyEvent, which dispatch() follows along the transitions of
 * the focused state or, finding none usable, reports through the callback. Taps bypass the
 * transitions and go through onButtonTouch() and onButtonClick(). The flags touching and
 * pressedFocus keep a touch and a held pad Decide from acting together. Both paths retain the
 * manager around the callback.
 */
#include "ui/menu/InputManager.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/CustomButton.h"

namespace nsMenu::nsInput {

namespace {

constexpr uint32_t kDpad = PadButton::kUp | PadButton::kDown | PadButton::kLeft | PadButton::kRight;

}  // namespace

KeyEvent toKeyEvent(uint32_t buttons) {
    static constexpr struct {
        uint32_t bit;
        KeyEvent event;
    } kOrder[] = {
        {PadButton::kDecide, KeyEvent::Decide}, {PadButton::kCancel, KeyEvent::Cancel},
        {PadButton::kUp, KeyEvent::Up},         {PadButton::kDown, KeyEvent::Down},
        {PadButton::kLeft, KeyEvent::Left},     {PadButton::kRight, KeyEvent::Right},
        {PadButton::kL, KeyEvent::L},           {PadButton::kR, KeyEvent::R},
        {PadButton::kY, KeyEvent::Y},
    };
    // The table order is the priority, and only one event comes out: Up and Left together give Up,
    // so a diagonal moves the focus one way only.
    for (const auto& entry : kOrder) {
        if ((buttons & entry.bit) != 0) return entry.event;
    }
    return KeyEvent::None;
}

Manager* Manager::create() {
    auto* manager = new (std::nothrow) Manager();
    if (manager != nullptr && manager->init()) {
        manager->autorelease();
        return manager;
    }
    delete manager;
    return nullptr;
}

Manager::~Manager() {
    stopped = true;
    *alive = false;
}

bool Manager::init() {
    if (!cocos2d::Layer::init()) return false;
    releaseDirections = 0;
    // Updates start on a later frame, so the key that opened the page is not
    // seen by it.
    runAction(cocos2d::CallFunc::create([this]() {
        // deactivate() may have run before this action does; without the test, updates would start
        // on a manager already ended.
        if (!stopped) scheduleUpdate();
    }));
    return true;
}

nsStateMachine::State* Manager::getState(int id) const {
    if (states == nullptr) return nullptr;
    auto it = states->find(id);
    return it == states->end() ? nullptr : it->second.get();
}

// Call this before setFocus(), which can draw only states already stored and returns early when
// the id is already the focus.
void Manager::setStates(std::unique_ptr<nsStateMachine::StateContainer> container) {
    states = std::move(container);
    if (states == nullptr) return;
    for (auto& [id, state] : *states) bindWidget(state.get(), id);
}

void Manager::bindWidget(nsStateMachine::State* state, int id) {
    if (state == nullptr) return;
    CustomButton* button = state->getWidget();
    if (button == nullptr) return;
    // The buttons belong to the scene graph and may outlive this manager, so the listeners test
    // the token before they touch this.
    std::weak_ptr<bool> token = alive;
    button->addTouchEventListener([this, token](cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) {
        auto live = token.lock();
        if (live && *live) onButtonTouch(sender, static_cast<int>(type));
    });
    button->addClickEventListener([this, token, id](cocos2d::Ref*) {
        auto live = token.lock();
        if (live && *live) onButtonClick(id);
    });
}

void Manager::onButtonTouch(cocos2d::Ref* sender, int type) {
    using Type = cocos2d::ui::Widget::TouchEventType;
    switch (static_cast<Type>(type)) {
    case Type::BEGAN:
        if (pressedFocus != kNoFocus) {
            // A pad Decide is held: the touch ends without a click.
            touching = false;
            if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(sender)) widget->setHighlighted(false);
        } else {
            padNavigationActive = 0;
            touching = true;
        }
        break;
    case Type::CANCELED:
        touching = false;
        break;
    // ENDED leaves touching set, because the click that follows it is accepted only while touching
    // is true.
    default:
        break;
    }
}

void Manager::onButtonClick(int id) {
    const bool wasTouching = touching;
    touching = false;
    if (stopped || !wasTouching || paused) return;
    // setFocus() raises this flag, even for the current id. If the callback picks a focus itself,
    // the tapped button does not take it back below.
    focusChanged = false;
    retain();  // the callback may remove this manager
    notify(EventType::Decide, id);
    if (!stopped && !focusChanged) {
        nsStateMachine::State* state = getState(id);
        if (state != nullptr && state->focusable) setFocus(id);
    }
    release();
}

void Manager::setFocus(int id) {
    focusChanged = true;
    if (id == focus) return;
    nsStateMachine::State* old = getState(focus);
    nsStateMachine::State* next = getState(id);
    if (old != nullptr) old->setPressed(false);
    // The focus is drawn only after pad input, or with alwaysShowFocus; after a touch it still
    // moves, but unseen.
    const bool shown = padNavigationActive == 1 || alwaysShowFocus;
    if (old != nullptr) old->setFocused(false);
    if (next != nullptr) next->setFocused(shown);
    focus = id;
}

void Manager::deactivate() {
    paused = true;
    if (nsStateMachine::State* state = getState(focus)) {
        state->setPressed(false);
        state->setFocused(false);
    }
    stopped = true;
    unscheduleUpdate();
}

void Manager::notify(EventType type, int value) {
    if (!callback) return;
    // A copy, so that a callback may replace itself.
    Callback function = callback;
    function(type, value);
}

void Manager::dispatch(KeyEvent e, int id) {
    padNavigationActive = 1;
    nsStateMachine::State* state = getState(id);
    if (state == nullptr) return;
    const nsStateMachine::Key key = keyOf(e);
    // Each skip state is passed at most once: a longer chain has come back
    // to a state it already passed and counts as no transition.
    size_t skipped = 0;
    // Follows the same key through skip states: if Down leads from 1 to 2, 2 is skipped and its
    // Down leads to 3, the focus goes from 1 straight to 3.
    for (;;) {
        nsStateMachine::TransBase* transition = state->findTransition(key);
        if (transition == nullptr || !transition->canTransit()) break;
        const int target = transition->target();
        nsStateMachine::State* next = getState(target);
        if (next != nullptr && next->skip) {
            if (++skipped > states->size()) break;
            state = next;
            continue;
        }
        setFocus(target);
        // Sent after setFocus(), so getFocus() in the callback gives the new id. It is sent even
        // when the transition leads back to the current focus.
        notify(EventType::FocusMoved, target);
        return;
    }
    switch (e) {
    case KeyEvent::Decide:
        notify(EventType::Decide, focus);
        break;
    case KeyEvent::Cancel:
        notify(EventType::Cancel, focus);
        break;
    default:
        notify(EventType::OtherKey, static_cast<int>(e));
        break;
    }
}

void Manager::update(float) {
    if (paused || touching) return;
    const VirtualController& pad = currentVirtualController();
    const uint32_t held = pad.getHeld();
    const uint32_t pressed = pad.getPressed();
    const uint32_t released = pad.getReleased();
    const uint32_t repeated = pad.getRepeated();

    // Directions that act on press and repeat. With Left and Right in releaseDirections, the mask
    // keeps Up and Down, and Left and Right join the other buttons in acting on release. The XOR
    // removes bits only while releaseDirections holds nothing but D-pad bits.
    const uint32_t repeatMask = releaseDirections ^ kDpad;
    // A held Decide blocks repeating directions, so the focus does not walk off the item being
    // pressed.
    const uint32_t fromRepeat = (held & PadButton::kDecide) != 0 ? 0 : (repeated & repeatMask);
    // The release of a button still in heldAtStart is ignored, as its press may predate the page.
    // Its bit is cleared only at the end of the frame, after this test, so the next press and
    // release count.
    const uint32_t fromRelease = released & ~heldAtStart & ~repeatMask;
    const uint32_t events = fromRepeat | fromRelease;

    if (((pressed | released) & PadButton::kDecide) != 0) {
        nsStateMachine::State* state = getState(focus);
        if (state != nullptr) {
            nsStateMachine::TransBase* decide = state->findTransition(keyOf(KeyEvent::Decide));
            if (decide == nullptr || !decide->canTransit()) {
                // A press and release within one frame leaves the button drawn as not pressed, but
                // pressedFocus is still recorded so that the release can match it.
                const bool down = (pressed & PadButton::kDecide) != 0 && (released & PadButton::kDecide) == 0;
                state->setPressed(down);
                if ((pressed & PadButton::kDecide) != 0) pressedFocus = focus;
            }
        }
    }

    if (events != 0) {
        KeyEvent e = toKeyEvent(events);
        if (e == KeyEvent::Decide) {
            // A Decide released on another item than it was pressed on, or
            // whose press this manager did not see, is dropped.
            if (pressedFocus != focus) e = KeyEvent::None;
            pressedFocus = kNoFocus;
        }
        if (e == KeyEvent::None) return;
        retain();  // the callback may remove this manager
        dispatch(e, focus);
        // Must come before release(), which may delete this manager.
        heldAtStart &= held;
        release();
        return;
    }
    heldAtStart &= held;
}

}  // namespace nsMenu::nsInput
