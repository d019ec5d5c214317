// Button tests of the event scripts: panel and controller buttons, the dash
// test and the touch confirm. A passed test goes on after its 2 bytes, a
// failed one jumps by its displacement (here 9: 1 + 9 = 10 bytes on).
#include <gtest/gtest.h>

#include <functional>

#include "core/state/GameWork.h"
#include "tests/field/AtelScriptFixture.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/VirtualStick.h"

namespace {

using ateltest::AtelFixture;

constexpr int kPassed = 2;
constexpr int kJumped = 10;

class HeldDevice : public VirtualController {
public:
    uint32_t getHeld() const override { return held; }
    uint32_t getPressed() const override { return 0; }
    uint32_t getReleased() const override { return released; }
    uint32_t getRepeated() const override { return 0; }
    void reset() override { held = released = 0; }
    uint32_t held = 0;
    uint32_t released = 0;
};

// A stick that is not the field's pad: it only counts the panel requests.
class CountingStick : public VirtualStick {
public:
    uint32_t getButtons() const override { return 0; }
    void setEnabled(bool) override {}
    bool isEnabled() const override { return true; }
    void showButtonPanel() override { ++shown; }
    void hideButtonPanel() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

class AtelButtonOpsTest : public AtelFixture {
public:
    void SetUp() override {
        AtelFixture::SetUp();
        activeVirtualController = &device;
        activeVirtualStick = &stick;
    }
    void TearDown() override {
        activeVirtualController = nullptr;
        activeVirtualStick = nullptr;
        AtelFixture::TearDown();
    }
    HeldDevice device;
    CountingStick stick;
};

TEST_F(AtelButtonOpsTest, ButtonTestsPassOnTheirButtonsAndJumpOtherwise) {
    using T = AtelButtonOpsTest;
    struct Case {
        const char* name;
        const char* bytes;
        std::function<void(T&)> before;
        int moved;
    };
    const auto held = [](uint32_t bits) { return [bits](T& t) { t.device.held = bits; }; };
    // Layout 0's wait masks: button 1 decide (0x80), button 6 R (0x10).
    const Case cases[] = {
        {"any button, none held", "0x2D 9", held(0), kJumped},
        {"any button, one held", "0x2D 9", held(0x0001), kPassed},
        {"any button on a tapping frame sees none", "0x2D 9",
         [](T& t) {
             t.device.held = 0x80;
             t.context->decidePressed = 1;
         },
         kJumped},
        {"panel button 1 with decide", "0x34 9", held(0x80), kPassed},
        {"panel button 1 with cancel", "0x34 9", held(0x08), kJumped},
        {"panel button 6 with R", "0x39 9", held(0x10), kPassed},
        {"the second row tests the same buttons", "0x3F 9", held(0x80), kPassed},
        {"second row, button 6", "0x44 9", held(0x10), kPassed},
        {"touch confirm latched", "0x3C 9", [](T& t) { t.context->decideLatch = 1; }, kPassed},
        {"touch confirm of the previous test", "0x3C 9", [](T& t) { t.context->decideLatchPrev = 1; }, kPassed},
        {"no touch confirm", "0x3C 9", held(0), kJumped},
        {"dash: runs first, cancel not held", "0x3B 9", held(0), kPassed},
        {"dash: runs first, cancel held walks", "0x3B 9", held(0x08), kJumped},
        {"dash: walks first", "0xA5 9", [](T& t) { t.state->work->optionData.moveMode = 1; }, kJumped},
        {"dash: walks first, cancel held runs", "0xA5 9",
         [](T& t) {
             t.state->work->optionData.moveMode = 1;
             t.device.held = 0x08;
         },
         kPassed},
        {"dash: a short cancel press switches to walking", "0x3B 9",
         [](T& t) {
             t.state->work->optionData.moveModeState = 1;
             t.device.released = 0x08;
         },
         kJumped},
        {"dash: a long cancel press does not switch", "0x3B 9",
         [](T& t) {
             t.state->work->optionData.moveModeState = 1;
             t.state->work->optionData.dashHeldFrames = 20;
             t.device.released = 0x08;
         },
         kPassed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.reset();
        context->decidePressed = 0;
        context->decideLatch = 0;
        context->decideLatchPrev = 0;
        state->work->optionData = OptionData{};
        EXPECT_EQ(runOne(c.bytes, [&] { c.before(*this); }), c.moved);
    }
}

TEST_F(AtelButtonOpsTest, PanelIsShownWhileWaitingAndHiddenWhenAnswered) {
    // Unanswered: shown, not hidden.
    EXPECT_EQ(runOne("0x2D 9"), kJumped);
    EXPECT_GT(stick.shown, 0);
    EXPECT_EQ(stick.hidden, 0);
    // Answered: hidden, and the next failing panel test hides it once more
    // and forgets the answer.
    device.held = 0x01;
    EXPECT_EQ(runOne("0x2D 9"), kPassed);
    EXPECT_EQ(stick.hidden, 1);
    EXPECT_EQ(interp->panelAnswered, 1);
    device.held = 0;
    EXPECT_EQ(runOne("0x35 9"), kJumped);
    EXPECT_EQ(stick.hidden, 2);
    EXPECT_EQ(interp->panelAnswered, 0);
    EXPECT_EQ(runOne("0x35 9"), kJumped);
    EXPECT_EQ(stick.hidden, 2);
}

TEST_F(AtelButtonOpsTest, TouchConfirmTestMovesTheLatchIntoItsCopy) {
    context->decideLatch = 1;
    EXPECT_EQ(runOne("0x3C 9"), kPassed);
    EXPECT_EQ(context->decideLatch, 0);
    EXPECT_EQ(context->decideLatchPrev, 1);
    // The copy passes once more, then both are clear.
    EXPECT_EQ(runOne("0x3C 9"), kPassed);
    EXPECT_EQ(runOne("0x3C 9"), kJumped);
}

TEST_F(AtelButtonOpsTest, TouchTestArmsTheObjectAndTheApproachEventLapsesWithoutTouches) {
    // Object 0 is the leader; object 1 waits to be touched.
    load(2, {{"start"}, {"start1"}}, "start: ret\nstart1: ret\n .db 0x31 3\n yield\n halt\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().partyObjects[0] = 0;
    AtelObject& sensor = obj(1);
    sensor.v[atelword::kOnScreenMark] = 0x80;
    const int at = pos(1);

    // No touch confirm lately: the test fails, but standing on it still
    // arms the object.
    EXPECT_EQ(interp->runObject(2), kAtelRun);
    EXPECT_EQ(pos(1), at + 4);
    EXPECT_EQ(sensor.lastWordByte(atelword::kByteTouchArmed), 1);

    // After a touch confirm the test passes; standing still arms the object
    // and raises its approach event.
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().partyObjects[0] = 0;
    sensor.v[atelword::kOnScreenMark] = 0x80;
    context->decideRecent = 1;
    EXPECT_EQ(interp->runObject(2), kAtelRun);
    EXPECT_EQ(pos(1), at + 3);  // passed, then the yield
    EXPECT_EQ(sensor.lastWordByte(atelword::kByteTouchArmed), 1);
    EXPECT_EQ(sensor.lastWordByte(atelword::kByteTouchActive), 1);
    EXPECT_EQ(context->approachEventNear, 1);
    EXPECT_TRUE(context->probeApproachEvent());

    // Turns without a touch count up; the third one lets the event lapse.
    sensor.setLastWordByte(atelword::kByteTouchedThisTurn, 0);
    sensor.v[atelword::kWaitCounter] = 1;
    EXPECT_TRUE(context->probeApproachEvent());
    EXPECT_TRUE(context->probeApproachEvent());
    EXPECT_FALSE(context->probeApproachEvent());
    EXPECT_EQ(sensor.lastWordByte(atelword::kByteTouchActive), 0);

    // The leader's own object and an empty party never count.
    play().partyObjects[1] = 2;
    EXPECT_FALSE(context->probeApproachEvent());
    play().partyObjects[0] = 0x80;
    EXPECT_FALSE(context->probeApproachEvent());
}

}  // namespace
