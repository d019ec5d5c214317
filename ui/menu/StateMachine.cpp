/*
 * Keeps a state's transitions in the order they were added, so that the earliest one wins when
 * several match the same key.
 */
#include "ui/menu/StateMachine.h"

namespace nsStateMachine {

void State::addTransition(std::unique_ptr<TransBase> transition) {
    if (transition != nullptr) transitions.push_back(std::move(transition));
}

TransBase* State::findTransition(Key key) const {
    for (const auto& transition : transitions) {
        if (transition->matches(key)) return transition.get();
    }
    return nullptr;
}

void makeState(std::unique_ptr<State>& holder) { holder = std::make_unique<State>(); }

}  // namespace nsStateMachine
