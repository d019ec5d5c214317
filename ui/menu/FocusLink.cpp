/*
 * Makes focus states for buttons and joins them with key transitions, as a chain or as a
 * two-column grid. Both forms work in two passes: first every id gets a state, then the links are
 * added, so a link can point to a later id.
 */
#include "ui/menu/FocusLink.h"

#include <algorithm>

#include "ui/menu/FocusableState.h"

namespace nsMenu {

void linkFocusStates(nsStateMachine::StateContainer& container, const std::vector<CustomButton*>& buttons,
                     int firstId, nsInput::KeyEvent prevEvent, nsInput::KeyEvent nextEvent, bool wrap) {
    // Ids of the non-null buttons in order, so links step over the gaps: buttons A, null, B with
    // firstId 10 give ids 10 and 12, linked directly to each other.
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
            // Adding count before subtracting 1 keeps the unsigned index from going below zero at
            // k = 0. With wrap and a single button, both links lead back to that button.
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

void linkGridFocusStates(nsStateMachine::StateContainer& container, const std::vector<CustomButton*>& buttons) {
    // Signed on purpose: k - 2 goes negative in the first row before max() lifts it to 0. With 5
    // buttons, Up from 1 gives 0, Down from 3 gives min(5, 4) = 4, and Right from 1 runs on to 2
    // in the next row.
    const int count = static_cast<int>(buttons.size());
    if (count < 2) return;
    for (int k = 0; k < count; ++k) {
        if (container.find(k) == container.end()) container.emplace(k, std::make_unique<FocusableState>(buttons[k]));
    }
    auto link = [&container](int from, nsInput::KeyEvent event, int to) {
        container[from]->addTransition(std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(event), to));
    };
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            link(k, nsInput::KeyEvent::Up, std::max(k - 2, 0));
            link(k, nsInput::KeyEvent::Left, std::max(k - 1, 0));
        }
        if (k < count - 1) {
            link(k, nsInput::KeyEvent::Down, std::min(k + 2, count - 1));
            link(k, nsInput::KeyEvent::Right, std::min(k + 1, count - 1));
        }
    }
}

}  // namespace nsMenu
