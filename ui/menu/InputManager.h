// The input engine of a menu page or dialog: an invisible layer that reads
// the active virtual controller once a frame, turns the button words into one
// key event, moves the focus along its focus states and reports decide,
// focus moves, cancel and other keys through one callback. Taps on the
// buttons of its states report decide and focus them.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/2d/Layer.h"
#include "ui/menu/StateMachine.h"

namespace nsMenu::nsInput {

enum class KeyEvent : int { None = 0, Up, Down, Left, Right, Decide, Cancel, L, R, Y, X };

enum class EventType : int { Decide = 0, FocusMoved = 1, Cancel = 2, OtherKey = 3 };

// The id that means no focus.
inline constexpr int kNoFocus = INT_MIN;

// The key of a transition fired by event.
inline nsStateMachine::Key keyOf(KeyEvent event) { return {0, static_cast<int>(event)}; }

// The key event of a button word: the first of Decide, Cancel, Up, Down,
// Left, Right, L, R, Y that is present; None for anything else.
KeyEvent toKeyEvent(uint32_t buttons);

class Manager : public cocos2d::Layer {
public:
    using Callback = std::function<void(EventType, int)>;

    static Manager* create();
    bool init() override;
    void update(float dt) override;

    // Takes ownership (the previous container is destroyed) and binds the
    // buttons of the states.
    void setStates(std::unique_ptr<nsStateMachine::StateContainer> container);
    // Gives the state's button this manager's touch and click listeners.
    void bindWidget(nsStateMachine::State* state, int id);
    void setCallback(const Callback& function) { callback = function; }
    // Moves the focus without notifying.
    void setFocus(int id);
    int getFocus() const { return focus; }
    nsStateMachine::State* getState(int id) const;
    // Ends the manager's input for good.
    void deactivate();
    void notify(EventType type, int value);

    // Applies key event e from the state under id.
    void dispatch(KeyEvent e, int id);

    bool paused = false;
    bool stopped = false;
    std::unique_ptr<nsStateMachine::StateContainer> states;
    Callback callback;
    bool alwaysShowFocus = false;
    int focus = kNoFocus;
    // D-pad bits reported once on release instead of on press and repeat.
    uint32_t releaseDirections = 0;
    bool focusChanged = false;
    // Buttons whose release counts only after they were once seen up.
    uint32_t heldAtStart = 0xF9;
    int pressedFocus = kNoFocus;
    bool touching = false;

protected:
    Manager() = default;
    ~Manager() override;

private:
    void onButtonTouch(cocos2d::Ref* sender, int type);
    void onButtonClick(int id);

    // Cleared at destruction; the buttons' listeners check it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace nsMenu::nsInput
