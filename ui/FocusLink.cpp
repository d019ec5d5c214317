/*
 * Works in two passes: the first makes sure that every non-null button has a state, the second
 * joins neighbours, so both ends of a transition exist when it is added.
 */
#include "ui/FocusLink.h"

#include "ui/FocusableState.h"

namespace nsMenu {

void linkFocusStates(nsStateMachine::StateContainer& container, const std::vector<CustomButton*>& buttons,
                     int firstId, nsInput::KeyEvent prevEvent, nsInput::KeyEvent nextEvent, bool wrap) {
    // Holds only the ids in use: buttons A, null, C with firstId 10 give 10 and 12, which become
    // direct neighbours.
    std::vector<int> ids;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == nullptr) continue;
        const int id = firstId + static_cast<int>(i);
        ids.push_back(id);
        if (container.find(id) == container.end()) container.emplace(id, std::make_unique<FocusableState>(buttons[i]));
    }
    const size_t count = ids.size();
    for (size_t k = 0; k < count; ++k) {
        nsStateMachine::State& state = *container[ids[k]];
        if (k > 0 || wrap) {
            // Adding count before subtracting keeps the unsigned index from wrapping below zero:
            // for k 0 of 3 the target is index 2.
            state.addTransition(
                std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(prevEvent), ids[(k + count - 1) % count]));
        }
        if (k + 1 < count || wrap) {
            state.addTransition(std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(nextEvent), ids[(k + 1) % count]));
        }
    }
}

void linkVerticalFocusStates(nsStateMachine::StateContainer& container, const std::vector<CustomButton*>& buttons,
                             int firstId, bool wrap) {
    linkFocusStates(container, buttons, firstId, nsInput::KeyEvent::Up, nsInput::KeyEvent::Down, wrap);
}

}  // namespace nsMenu
