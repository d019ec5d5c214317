// Focus states of a menu page: one state per focus target under an int id,
// each with an ordered list of transitions keyed by a key event. The input
// manager owns the container and follows the transitions.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace nsMenu {
class CustomButton;
}

namespace nsStateMachine {

// kind 0 is a key event; event is an nsMenu::nsInput::KeyEvent.
struct Key {
    int kind = 0;
    int event = 0;
};

class TransBase {
public:
    explicit TransBase(Key key) : kind(key.kind), event(key.event) {}
    virtual ~TransBase() = default;
    TransBase(const TransBase&) = delete;
    TransBase& operator=(const TransBase&) = delete;

    virtual bool canTransit() const { return true; }
    // The id the focus goes to.
    virtual int target() = 0;
    // Only kind-0 transitions match, and only their own event.
    bool matches(Key key) const { return kind == 0 && key.kind == kind && key.event == event; }

    int kind;
    int event;
};

// A fixed target.
class Trans : public TransBase {
public:
    Trans(Key key, int targetId) : TransBase(key), targetId(targetId) {}
    int target() override { return targetId; }

    int targetId;
};

// A target computed when the transition is followed.
class TransBranch : public TransBase {
public:
    TransBranch(Key key, std::function<int()> function) : TransBase(key), function(std::move(function)) {}
    // An empty function can never be followed.
    bool canTransit() const override { return static_cast<bool>(function); }
    int target() override { return function ? function() : 0; }

    std::function<int()> function;
};

class State {
public:
    State() = default;
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The button that stands for the state; none here.
    virtual nsMenu::CustomButton* getWidget() { return nullptr; }
    virtual void setPressed(bool) {}
    virtual void setFocused(bool) {}

    // Takes ownership; null is ignored.
    void addTransition(std::unique_ptr<TransBase> transition);
    // The first transition that matches key, or null; canTransit is not asked.
    TransBase* findTransition(Key key) const;

    std::vector<std::unique_ptr<TransBase>> transitions;
    // A tap on the state's widget may move the focus to it.
    bool focusable = true;
    // Navigation never stops here: the key is applied again from this state.
    bool skip = false;
};

// Ids are any int but the smallest, which means no focus.
using StateContainer = std::unordered_map<int, std::unique_ptr<State>>;

// A state without widget or transitions, stored in holder.
void makeState(std::unique_ptr<State>& holder);

}  // namespace nsStateMachine
