/*
 * Writes the flag onto the button and then calls updateVisual() to show it; a state without a
 * button ignores both calls.
 */
#include "ui/menu/FocusableState.h"

#include "ui/widgets/CustomButton.h"

namespace nsMenu {

void FocusableState::setPressed(bool pressed) {
    if (button == nullptr) return;
    button->pressed = pressed;
    button->updateVisual();
}

void FocusableState::setFocused(bool focused) {
    if (button == nullptr) return;
    button->focused = focused;
    button->updateVisual();
}

}  // namespace nsMenu
