/*
 * Tests the menu's navigation model: states hold transitions keyed by input, and the input manager
 * follows them to move the focus or else reports the key. The first tests use states and
 * transitions alone; MadeStateTest then runs two states inside a real manager and reads the events
 * it records. The last ones check how a focusable state drives its button and how a word of pad
 * button bits is reduced to a single key event.
 */
#include "ui/menu/StateMachine.h"

#include <gtest/gtest.h>

#include "tests/ui/MenuFixture.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/InputManager.h"
#include "ui/widgets/CustomButton.h"

namespace {

using nsStateMachine::Key;
using nsStateMachine::State;
using nsStateMachine::Trans;
using nsStateMachine::TransBranch;

TEST(StateMachineTest, FirstMatchingTransitionWins) {
    State state;
    // Transitions are searched in the order they were added, so the second one for the same key is
    // never reached: target 3 hides 5.
    state.addTransition(std::make_unique<Trans>(Key{0, 2}, 3));
    state.addTransition(std::make_unique<Trans>(Key{0, 2}, 5));
    state.addTransition(std::make_unique<Trans>(Key{0, 1}, 7));
    ASSERT_NE(state.findTransition(Key{0, 2}), nullptr);
    EXPECT_EQ(state.findTransition(Key{0, 2})->target(), 3);
    EXPECT_EQ(state.findTransition(Key{0, 1})->target(), 7);
    EXPECT_EQ(state.findTransition(Key{0, 4}), nullptr);
}

TEST(StateMachineTest, TransitionsOfAnotherKindNeverMatch) {
    State state;
    // A kind other than 0 in the transition's key rules it out, even when the searched key is
    // identical.
    state.addTransition(std::make_unique<Trans>(Key{1, 2}, 3));
    EXPECT_EQ(state.findTransition(Key{1, 2}), nullptr);
    EXPECT_EQ(state.findTransition(Key{0, 2}), nullptr);
}

TEST(StateMachineTest, BranchTargetIsComputedWhenFollowed) {
    int next = 4;
    State state;
    state.addTransition(std::make_unique<TransBranch>(Key{0, 2}, [&next] { return next++; }));
    nsStateMachine::TransBase* t = state.findTransition(Key{0, 2});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->canTransit());
    // Each call to target() runs the function again, 4 and then 5, so code following a branch
    // should call it once and keep the result.
    EXPECT_EQ(t->target(), 4);
    EXPECT_EQ(t->target(), 5);
}

TEST(StateMachineTest, BranchWithoutFunctionCannotBeTaken) {
    TransBranch branch(Key{0, 2}, nullptr);
    EXPECT_FALSE(branch.canTransit());
    // The fallback of 0 is also a usable state index, so canTransit() must be asked before
    // target() is relied on.
    EXPECT_EQ(branch.target(), 0);
}

// A made state is a plain stop without a button: a key from a neighbour
// lands on it rather than passing through, and with no transitions of its
// own a key from it is reported rather than followed.
class MadeStateTest : public menutest::MenuTest {};

TEST_F(MadeStateTest, NavigationStopsOnItAndItsKeysAreReported) {
    using nsMenu::nsInput::KeyEvent;
    using nsMenu::nsInput::keyOf;
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    (*states)[0] = std::make_unique<State>();
    (*states)[0]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Down), 1));
    // makeState fills the slot it is given by reference. Only state 0 has a transition, so the
    // focus can reach state 1 but not leave it by key.
    nsStateMachine::makeState((*states)[1]);
    ASSERT_NE((*states)[1], nullptr);
    EXPECT_EQ((*states)[1]->getWidget(), nullptr);

    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    // The states are moved into the manager, so the local pointer is empty from here on.
    manager->setStates(std::move(states));
    manager->setCallback(recorder());
    scene->addChild(manager);
    manager->setFocus(0);
    manager->dispatch(KeyEvent::Down, 0);
    EXPECT_EQ(manager->getFocus(), 1);
    // One event for the whole sequence: setting the focus to 0 left no record of its own.
    EXPECT_EQ(takeEvents(), "1:1;") << "the focus moved onto the made state";
    manager->dispatch(KeyEvent::Down, 1);
    manager->dispatch(KeyEvent::Decide, 1);
    EXPECT_EQ(manager->getFocus(), 1);
    EXPECT_EQ(takeEvents(), "3:2;0:1;") << "Down is another key there, Decide decides the made state";
}

TEST(StateMachineTest, FocusableStateForwardsLooksToItsButton) {
    auto* normal = cocos2d::Node::create();
    auto* pressedPic = cocos2d::Node::create();
    // The button gets two pictures and no highlight, which the focus checks below depend on.
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressedPic, nullptr);
    nsMenu::FocusableState state(button);
    EXPECT_EQ(state.getWidget(), button);
    state.setPressed(true);
    EXPECT_TRUE(button->pressed);
    EXPECT_TRUE(pressedPic->isVisible());
    state.setPressed(false);
    EXPECT_FALSE(pressedPic->isVisible());
    // Without a highlight only the flag changes.
    state.setFocused(true);
    EXPECT_TRUE(button->focused);
    EXPECT_TRUE(normal->isVisible());
    // Still just the two pictures: taking the focus added no child.
    EXPECT_EQ(button->getChildrenCount(), 2);
}

TEST(StateMachineTest, KeyEventsOfButtonWords) {
    using nsMenu::nsInput::KeyEvent;
    using nsMenu::nsInput::toKeyEvent;
    // Each word but the last four combines a bit with the one next in rank, so the chain fixes the
    // full order: Decide, Cancel, Up, Down, Left, Right, L, R, Y. For example, 0x800 | 0x400 gives
    // Up, while 0x400 | 0x200 gives Down. Bits without an event, such as 0x40, give None.
    const struct {
        uint32_t word;
        KeyEvent event;
    } cases[] = {
        {0x80 | 0x08 | 0x800, KeyEvent::Decide}, {0x08 | 0x800, KeyEvent::Cancel}, {0x800 | 0x400, KeyEvent::Up},
        {0x400 | 0x200, KeyEvent::Down},         {0x200 | 0x100, KeyEvent::Left},  {0x100 | 0x20, KeyEvent::Right},
        {0x20 | 0x10, KeyEvent::L},              {0x10 | 0x01, KeyEvent::R},       {0x01 | 0x40, KeyEvent::Y},
        {0x40, KeyEvent::None},                  {0x02, KeyEvent::None},           {0x4000 | 0x8000, KeyEvent::None},
        {0, KeyEvent::None},
    };
    for (const auto& c : cases) EXPECT_EQ(toKeyEvent(c.word), c.event) << std::hex << c.word;
}

}  // namespace
