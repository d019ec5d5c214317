/*
 * Checks how lists of buttons become focus states whose transitions carry the pad focus from one
 * button to the next. Each test hands a linking function a StateContainer and some buttons, then
 * reads the links back, mostly through targetOf. The functions add to the container they are
 * given, so one container can take several calls.
 */
#include "ui/menu/FocusLink.h"

#include <gtest/gtest.h>

#include "ui/menu/FocusableState.h"
#include "ui/widgets/CustomButton.h"

namespace {

using nsMenu::CustomButton;
using nsMenu::nsInput::KeyEvent;
using nsMenu::nsInput::keyOf;
using nsStateMachine::StateContainer;

CustomButton* button() { return CustomButton::create(cocos2d::Node::create(), nullptr, nullptr); }

// The target of id's transition for event, or -1 when it has none.
int targetOf(StateContainer& states, int id, KeyEvent event) {
    // The state must exist, since at() does not create a missing id; -1 speaks only of the
    // transition.
    nsStateMachine::TransBase* t = states.at(id)->findTransition(keyOf(event));
    return t == nullptr ? -1 : t->target();
}

TEST(FocusLinkTest, ListWithGapsWithAndWithoutWrap) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        CustomButton* a = button();
        CustomButton* c = button();
        StateContainer states;
        // An id is the first id plus the list index, gaps included: a gets 10, the null entry uses
        // up 11 without a state, c gets 12.
        nsMenu::linkVerticalFocusStates(states, {a, nullptr, c}, 10, wrap);
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states.count(11), 0u);
        EXPECT_EQ(states.at(10)->getWidget(), a);
        EXPECT_EQ(states.at(12)->getWidget(), c);
        EXPECT_TRUE(states.at(10)->focusable);
        EXPECT_FALSE(states.at(12)->skip);
        EXPECT_EQ(targetOf(states, 10, KeyEvent::Down), 12);
        EXPECT_EQ(targetOf(states, 12, KeyEvent::Up), 10);
        EXPECT_EQ(targetOf(states, 10, KeyEvent::Up), wrap ? 12 : -1);
        EXPECT_EQ(targetOf(states, 12, KeyEvent::Down), wrap ? 10 : -1);
    }
}

TEST(FocusLinkTest, SingleButtonLinksToItselfOnlyWithWrap) {
    StateContainer plain;
    nsMenu::linkVerticalFocusStates(plain, {button()}, 0, false);
    EXPECT_TRUE(plain.at(0)->transitions.empty());
    StateContainer wrapped;
    nsMenu::linkVerticalFocusStates(wrapped, {button()}, 0, true);
    // With wrap, the entry after the last is the first, which in a list of one is the button
    // itself.
    EXPECT_EQ(targetOf(wrapped, 0, KeyEvent::Up), 0);
    EXPECT_EQ(targetOf(wrapped, 0, KeyEvent::Down), 0);
}

TEST(FocusLinkTest, EmptyListsAddNothing) {
    StateContainer states;
    nsMenu::linkVerticalFocusStates(states, {}, 0, true);
    nsMenu::linkVerticalFocusStates(states, {nullptr, nullptr}, 0, true);
    EXPECT_TRUE(states.empty());
}

TEST(FocusLinkTest, SecondLinkAddsAnotherDirectionAndKeepsStates) {
    CustomButton* a = button();
    CustomButton* b = button();
    StateContainer states;
    nsMenu::linkVerticalFocusStates(states, {a, b}, 0, false);
    nsStateMachine::State* first = states.at(0).get();
    // Ids 0 and 1 already have states, so this call only adds Left and Right to them; the new
    // button at index 0 does not replace a.
    nsMenu::linkFocusStates(states, {button(), b}, 0, KeyEvent::Left, KeyEvent::Right, false);
    EXPECT_EQ(states.at(0).get(), first);
    EXPECT_EQ(states.at(0)->getWidget(), a);
    EXPECT_EQ(targetOf(states, 0, KeyEvent::Right), 1);
    EXPECT_EQ(targetOf(states, 1, KeyEvent::Left), 0);
    EXPECT_EQ(targetOf(states, 0, KeyEvent::Down), 1);
    EXPECT_EQ(states.at(0)->transitions.size(), 2u);
}

}  // namespace

namespace {

// Left and Right step by one across row ends, so Right from 1 gives 2. Up and Down step by two,
// cut to the list's ends: Up from 1 gives 0, Down from 3 gives 4.
TEST(FocusLinkTest, GridOfFiveLinksTwoColumnsWithoutWrap) {
    std::vector<CustomButton*> buttons;
    for (int i = 0; i < 5; ++i) buttons.push_back(button());
    StateContainer states;
    nsMenu::linkGridFocusStates(states, buttons);
    ASSERT_EQ(states.size(), 5u);
    // Per id: Up, Down, Left, Right (-1: no transition).
    const int expected[5][4] = {
        {-1, 2, -1, 1},
        {0, 3, 0, 2},
        {0, 4, 1, 3},
        {1, 4, 2, 4},
        {2, -1, 3, -1},
    };
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(states.at(k)->getWidget(), buttons[k]);
        EXPECT_EQ(targetOf(states, k, KeyEvent::Up), expected[k][0]);
        EXPECT_EQ(targetOf(states, k, KeyEvent::Down), expected[k][1]);
        EXPECT_EQ(targetOf(states, k, KeyEvent::Left), expected[k][2]);
        EXPECT_EQ(targetOf(states, k, KeyEvent::Right), expected[k][3]);
    }
}

// Unlike a vertical list of one, a grid of one gets no state at all.
TEST(FocusLinkTest, GridOfOneLinksNothing) {
    StateContainer states;
    nsMenu::linkGridFocusStates(states, {button()});
    EXPECT_TRUE(states.empty());
}

}  // namespace
