/*
 * Drives an input manager frame by frame with a simulated pad and touches, and checks the focus,
 * the looks and the events that come out. The recorder writes each event as "type:value;" and
 * takeEvents returns the text and empties it. Type 0 is decide and 2 is cancel, both with the
 * focused id; 1 is a focus move with the new id; 3 is a key that led nowhere, with the key's
 * number. The last test puts managers on a stack, where only the top one takes keys.
 */
#include "ui/menu/InputManager.h"

#include <gtest/gtest.h>

#include "tests/ui/MenuFixture.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/InputManagerStack.h"

namespace {

using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;
using nsMenu::nsInput::keyOf;
using nsMenu::nsInput::Manager;
using nsMenu::nsInput::ManagerStack;
using nsStateMachine::State;
using nsStateMachine::StateContainer;
using nsStateMachine::Trans;

namespace PB = PadButton;

// A state that records its looks.
class LookState : public State {
public:
    // Both overrides only store the flag, so a test can read the last look the manager set without
    // needing a widget.
    void setPressed(bool b) override { pressedLook = b; }
    void setFocused(bool b) override { focusedLook = b; }
    bool pressedLook = false;
    bool focusedLook = false;
};

class InputManagerTest : public menutest::MenuTest {
protected:
    // States 0..count-1 linked up and down without wrap.
    std::unique_ptr<StateContainer> chain(int count) {
        // chain(3) gives 0 Down to 1, 1 Up to 0 and Down to 2, and 2 Up to 1. The two ends lack
        // one direction, which the tests use for keys without a transition.
        auto container = std::make_unique<StateContainer>();
        for (int i = 0; i < count; ++i) container->emplace(i, std::make_unique<LookState>());
        for (int i = 0; i < count; ++i) {
            if (i > 0) (*container)[i]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Up), i - 1));
            if (i + 1 < count) (*container)[i]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Down), i + 1));
        }
        return container;
    }
    Manager* addManager(std::unique_ptr<StateContainer> states, int focus) {
        Manager* manager = Manager::create();
        manager->setStates(std::move(states));
        manager->setFocus(focus);
        manager->setCallback(recorder());
        scene->addChild(manager);
        // A manager does not take input in the frame it is added, so two frames pass here before
        // the test sends its first key.
        step();
        step();
        return manager;
    }
    // The cast holds only for managers built from chain(); states linked from buttons are not
    // LookStates.
    LookState* look(Manager* m, int id) { return static_cast<LookState*>(m->getState(id)); }
};

TEST_F(InputManagerTest, FirstUpdateComesOnALaterFrame) {
    pad.held = PB::kDown;
    pad.repeated = PB::kDown;
    Manager* m = Manager::create();
    m->setStates(chain(3));
    m->setFocus(0);
    m->setCallback(recorder());
    scene->addChild(m);
    // The key that was down while the page opened is not seen.
    EXPECT_EQ(takeEvents(), "");
    // Down stays held for one frame and is then let go. Anything reported in these frames would
    // show up in the final string, which holds only the later press.
    pad.repeated = 0;
    step();
    pad.held = 0;
    step();
    press(PB::kDown);
    EXPECT_EQ(takeEvents(), "1:1;");
}

TEST_F(InputManagerTest, DecidePressedAndReleasedOnTheSameItem) {
    Manager* m = addManager(chain(4), 3);
    // The press changes the look only; the event waits for the release.
    press(PB::kDecide);
    EXPECT_TRUE(look(m, 3)->pressedLook);
    EXPECT_EQ(takeEvents(), "");
    release(PB::kDecide);
    EXPECT_FALSE(look(m, 3)->pressedLook);
    EXPECT_EQ(takeEvents(), "0:3;");
    EXPECT_EQ(padNavigationActive, 1);
}

TEST_F(InputManagerTest, DecideReleasedAfterThePageMovedTheFocusIsDropped) {
    Manager* m = addManager(chain(4), 3);
    press(PB::kDecide);
    // Moving the focus drops the pending decide along with the pressed look. Otherwise the release
    // would report "0:1;" for an item that was never pressed.
    m->setFocus(1);
    EXPECT_FALSE(look(m, 3)->pressedLook);
    release(PB::kDecide);
    EXPECT_EQ(takeEvents(), "");
    // The next press and release work again.
    press(PB::kDecide);
    release(PB::kDecide);
    EXPECT_EQ(takeEvents(), "0:1;");
}

TEST_F(InputManagerTest, DecideHeldAtStartIsNotReportedOnRelease) {
    // Set before the manager exists, so that its first update already finds the key down. Such a
    // key stays ignored until it has been let go once.
    pad.held = PB::kDecide;
    Manager* m = addManager(chain(2), 0);
    repeat();
    release(PB::kDecide);
    EXPECT_EQ(takeEvents(), "");
    press(PB::kDecide);
    release(PB::kDecide);
    EXPECT_EQ(takeEvents(), "0:0;");
    EXPECT_EQ(m->heldAtStart, 0u);
}

TEST_F(InputManagerTest, DirectionsAreIgnoredWhileDecideIsHeld) {
    Manager* m = addManager(chain(3), 0);
    press(PB::kDecide);
    // Neither the press nor the repeat may move the focus, or Decide would be released on another
    // item than it was pressed on.
    press(PB::kDown);
    repeat();
    EXPECT_EQ(m->focus, 0);
    release(PB::kDown);
    release(PB::kDecide);
    EXPECT_EQ(takeEvents(), "0:0;");
    press(PB::kDown);
    EXPECT_EQ(m->focus, 1);
    repeat();
    EXPECT_EQ(m->focus, 2);
    EXPECT_EQ(takeEvents(), "1:1;1:2;");
}

TEST_F(InputManagerTest, ButtonsWithoutKeyEventNeverReachTheCallback) {
    addManager(chain(2), 0);
    // Every bit goes through press, repeat and release, because the keys differ in which of these
    // they act on: Down acts on press, Cancel on release.
    for (uint32_t bit : {PB::kX, PB::kStart, PB::kL2, PB::kR2}) {
        press(bit);
        repeat();
        release(bit);
    }
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(InputManagerTest, KeysAreReportedOncePerFrameInPriorityOrder) {
    Manager* m = addManager(chain(3), 1);
    // Cancel, L, R and Y are reported when released.
    press(PB::kCancel);
    EXPECT_EQ(takeEvents(), "");
    release(PB::kCancel);
    // L, R and Y report on release even though no press came before, unlike Decide, which needs
    // its press.
    release(PB::kL);
    release(PB::kR);
    release(PB::kY);
    EXPECT_EQ(takeEvents(), "2:1;3:7;3:8;3:9;");
    // Decide released in the frame in which Up is newly pressed: Up is lost.
    press(PB::kDecide);
    // The pad is set by hand because press() and release() each run a frame of their own, and here
    // both changes must fall into the same one.
    pad.held = PB::kUp;
    pad.pressed = PB::kUp;
    pad.repeated = PB::kUp;
    pad.released = PB::kDecide;
    step();
    EXPECT_EQ(takeEvents(), "0:1;");
    EXPECT_EQ(m->focus, 1);
    // A direction without transition is another key.
    m->setFocus(0);
    press(PB::kLeft);
    EXPECT_EQ(takeEvents(), "3:3;");
}

TEST_F(InputManagerTest, ReleaseDirectionsActOnceOnRelease) {
    Manager* m = addManager(chain(2), 0);
    // A mask of directions that act on release instead of on press and repeat. Left is not in it,
    // so below it reports once for the press and once for the repeat.
    m->releaseDirections = PB::kRight;
    press(PB::kRight);
    repeat();
    EXPECT_EQ(takeEvents(), "");
    release(PB::kRight);
    EXPECT_EQ(takeEvents(), "3:4;");
    press(PB::kLeft);
    repeat();
    EXPECT_EQ(takeEvents(), "3:3;3:3;");
}

TEST_F(InputManagerTest, SkipStatesArePassedThrough) {
    auto states = chain(4);
    (*states)[1]->skip = true;
    (*states)[2]->skip = true;
    Manager* m = addManager(std::move(states), 0);
    // The same key is followed on through each skip state, 0 to 1 to 2 to 3, and only the final
    // target is reported.
    press(PB::kDown);
    EXPECT_EQ(m->focus, 3);
    EXPECT_EQ(takeEvents(), "1:3;");
}

TEST_F(InputManagerTest, SkipChainWithoutTransitionLeavesTheFocus) {
    auto states = chain(3);
    (*states)[1]->skip = true;
    (*states)[2]->skip = true;
    Manager* m = addManager(std::move(states), 0);
    // The walk reaches 2, which is a skip state without a Down transition. The whole move is then
    // void, and Down is reported as a key without a transition.
    press(PB::kDown);
    EXPECT_EQ(m->focus, 0);
    EXPECT_EQ(takeEvents(), "3:2;");
}

TEST_F(InputManagerTest, SkipCycleEndsAsNoTransition) {
    auto states = chain(3);
    (*states)[1]->skip = true;
    (*states)[2]->skip = true;
    // 2 leads back to 1, 1 to 2: a cycle of skip states for Down.
    (*states)[2]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Down), 1));
    // Decide leads into the cycle from a self-loop too.
    (*states)[1]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Decide), 1));
    (*states)[0]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Cancel), 1));
    (*states)[1]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Cancel), 1));
    Manager* m = addManager(std::move(states), 0);
    // The walk goes 0, 1, 2, 1 and so on without meeting a state that can take the focus, so the
    // manager has to notice the cycle to get out of this frame.
    press(PB::kDown);
    EXPECT_EQ(m->focus, 0);
    release(PB::kCancel);
    EXPECT_EQ(m->focus, 0);
    // Both keys report what they would without any transition: Down as key 2, Cancel as a cancel
    // at focus 0.
    EXPECT_EQ(takeEvents(), "3:2;2:0;");
}

TEST_F(InputManagerTest, TargetWithoutStateBecomesTheFocus) {
    auto states = chain(1);
    (*states)[0]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Down), 42));
    Manager* m = addManager(std::move(states), 0);
    press(PB::kDown);
    EXPECT_EQ(m->focus, 42);
    EXPECT_EQ(takeEvents(), "1:42;");
    // Without a state under the focus nothing is reported, not even cancel.
    release(PB::kCancel);
    press(PB::kUp);
    press(PB::kDecide);
    release(PB::kDecide);
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(InputManagerTest, StateWithDecideTransitionRefusesThePadDecide) {
    auto states = chain(2);
    (*states)[0]->addTransition(std::make_unique<Trans>(keyOf(KeyEvent::Decide), 1));
    Manager* m = addManager(std::move(states), 0);
    // The Decide transition to 1 is not followed either: the pad key gives no look, no move and no
    // event.
    press(PB::kDecide);
    EXPECT_FALSE(look(m, 0)->pressedLook);
    release(PB::kDecide);
    EXPECT_EQ(m->focus, 0);
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(InputManagerTest, FocusHighlightFollowsPadNavigationOrAlwaysShowFocus) {
    Manager* m = addManager(chain(3), 0);
    padNavigationActive = 0;
    m->setFocus(1);
    EXPECT_FALSE(look(m, 1)->focusedLook);
    // The key press switches pad navigation back on, so the newly focused state is highlighted.
    press(PB::kDown);
    EXPECT_TRUE(look(m, 2)->focusedLook);
    EXPECT_FALSE(look(m, 1)->focusedLook);
    padNavigationActive = 0;
    m->alwaysShowFocus = true;
    m->setFocus(0);
    EXPECT_TRUE(look(m, 0)->focusedLook);
    m->deactivate();
    EXPECT_FALSE(look(m, 0)->focusedLook);
    press(PB::kDown);
    // This one event comes from the Down press before deactivate(). The setFocus calls reported
    // nothing, and the press after it was ignored.
    EXPECT_EQ(takeEvents(), "1:2;");
}

TEST_F(InputManagerTest, TapReportsDecideThenFocusesWithoutNotice) {
    nsMenu::CustomButton* a = addButton(10, 10);
    nsMenu::CustomButton* b = addButton(10, 50);
    nsMenu::CustomButton* c = addButton(10, 90);
    auto states = std::make_unique<StateContainer>();
    nsMenu::linkVerticalFocusStates(*states, {a, b, c}, 0, false);
    (*states)[2]->focusable = false;
    Manager* m = addManager(std::move(states), 0);
    // Switched on so that the tap has something to switch off.
    padNavigationActive = 1;
    tapAt(20, 60);
    EXPECT_EQ(takeEvents(), "0:1;");
    EXPECT_EQ(m->focus, 1);
    EXPECT_EQ(padNavigationActive, 0);
    // After a touch the new focus carries no highlight.
    EXPECT_FALSE(b->focused);
    // Not focusable: decide only.
    tapAt(20, 100);
    EXPECT_EQ(takeEvents(), "0:2;");
    EXPECT_EQ(m->focus, 1);
    // A callback that moves the focus itself keeps its choice.
    m->setCallback([m](EventType, int) { m->setFocus(m->focus); });
    // The tap hits a, which is state 0. The callback's setFocus counts as a choice even though it
    // names the id already focused, so the tap does not move the focus to 0 afterwards.
    tapAt(20, 20);
    EXPECT_EQ(m->focus, 1);
}

TEST_F(InputManagerTest, TouchSuspendsPadInputAndAPadDecideBlocksTaps) {
    nsMenu::CustomButton* a = addButton(10, 10);
    nsMenu::CustomButton* b = addButton(10, 50);
    auto states = std::make_unique<StateContainer>();
    nsMenu::linkVerticalFocusStates(*states, {a, b}, 0, false);
    Manager* m = addManager(std::move(states), 0);
    touchBegan(0, 20, 60);
    EXPECT_TRUE(m->touching);
    // The finger is still down, so the pad key does nothing, although state 0 has a Down
    // transition.
    press(PB::kDown);
    EXPECT_EQ(m->focus, 0);
    touchCancelled(0, 20, 60);
    EXPECT_FALSE(m->touching);
    release(PB::kDown);
    // A held pad Decide: the touch ends without a click.
    press(PB::kDecide);
    touchBegan(0, 20, 60);
    touchEnded(0, 20, 60);
    EXPECT_EQ(takeEvents(), "");
    // The pad's own decide survives the touch and still reports state 0, so the blocked touch on b
    // did not move the focus either.
    release(PB::kDecide);
    EXPECT_EQ(takeEvents(), "0:0;");
}

TEST_F(InputManagerTest, CallbackThatRemovesItsManagerIsSafe) {
    Manager* m = addManager(chain(2), 0);
    // The manager leaves the scene in the middle of its own key handling, and the scene may hold
    // the last reference. After the callback returns, the manager must not rely on still being
    // alive.
    m->setCallback([m](EventType, int) { m->removeFromParent(); });
    press(PB::kDown);
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

TEST_F(InputManagerTest, StackResumesTheCoveredManagerOnTheNextFrame) {
    ManagerStack stack;
    Manager* page = addManager(chain(3), 0);
    stack.push(page);
    Manager* dialog = addManager(chain(2), 0);
    stack.push(dialog);
    EXPECT_TRUE(page->paused);
    press(PB::kDown);
    EXPECT_EQ(page->focus, 0);
    EXPECT_EQ(dialog->focus, 1);
    release(PB::kDown);
    takeEvents();

    // Pop and push again before the next frame: the pending resume is
    // cancelled.
    Manager* second = addManager(chain(2), 0);
    stack.pop();
    EXPECT_TRUE(dialog->stopped);
    EXPECT_TRUE(page->paused);
    stack.push(second);
    step();
    EXPECT_TRUE(page->paused);
    stack.pop();
    // Resumed by the next frame's actions, not at once.
    EXPECT_TRUE(page->paused);
    // This runs the frame that resumes the page, and the page already takes the same key.
    press(PB::kDown);
    EXPECT_FALSE(page->paused);
    EXPECT_EQ(page->focus, 1);
    EXPECT_EQ(stack.size(), 1u);
    stack.pop();
    // The stack is already empty here; one pop too many leaves the size at 0.
    stack.pop();
    EXPECT_EQ(stack.size(), 0u);
}

}  // namespace
