// The focus state of one button: forwards the pressed and focused looks to
// it. The button belongs to the page's scene graph, not to the state.
#pragma once

#include "ui/menu/StateMachine.h"

namespace nsMenu {

class FocusableState : public nsStateMachine::State {
public:
    explicit FocusableState(CustomButton* button) : button(button) {}

    CustomButton* getWidget() override { return button; }
    void setPressed(bool pressed) override;
    void setFocused(bool focused) override;

    CustomButton* button;
};

}  // namespace nsMenu
