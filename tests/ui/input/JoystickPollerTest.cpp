/*
 * Drives the poller with a fake joystick port and compares the events it sends to a fake engine.
 * Each poll reads the pads and compares them with the state stored from the poll before, so
 * connections, buttons and hat directions are reported as changes, while axis values are sent
 * again on every poll. The tests therefore poll once to set a starting state, clear the log,
 * change the pad and poll again.
 */
#include "ui/input/JoystickPoller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/FakeInputPorts.h"

namespace {

using uitest::FakeEngine;
using uitest::FakeJoysticks;
using Event = FakeEngine::Event;

// Drops the events of one kind and keeps the rest in their order. The tests use it to take out the
// axis events, which every poll of a connected pad adds and which would hide the changes being
// compared.
std::vector<Event> without(const std::vector<Event>& log, const std::string& kind) {
    std::vector<Event> out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [&](const Event& e) { return e.kind != kind; });
    return out;
}

TEST(JoystickPollerTest, ConnectionChangesAreReportedOnce) {
    FakeJoysticks pads;
    FakeEngine engine;
    JoystickPoller poller;
    pads.plug(3);
    poller.poll(&pads, &engine);
    poller.poll(&pads, &engine);
    EXPECT_EQ(without(engine.log, "axis"), (std::vector<Event>{{"connect", "pad3", 3, 0, 0.0f}}));
    EXPECT_TRUE(poller.state(3).connected);

    // The button goes down before the pad is removed, so the stored state holds a bit that the
    // disconnect has to clear.
    pads.pads[3].dwButtons = 0x01;
    poller.poll(&pads, &engine);
    pads.pads.erase(3);
    engine.log.clear();
    poller.poll(&pads, &engine);
    poller.poll(&pads, &engine);
    // Gone: one disconnect, no button-up, and the stored state is cleared.
    EXPECT_EQ(engine.log, (std::vector<Event>{{"disconnect", "pad3", 3, 0, 0.0f}}));
    EXPECT_FALSE(poller.state(3).connected);
    EXPECT_EQ(poller.state(3).buttons, 0u);

    // Plugged again with the button still down: it is reported as pressed.
    pads.plug(3).dwButtons = 0x01;
    engine.log.clear();
    poller.poll(&pads, &engine);
    EXPECT_EQ(without(engine.log, "axis"),
              (std::vector<Event>{{"connect", "pad3", 3, 0, 0.0f},
                                  {"down", "pad3", 3, JoystickPoller::kKeyA, 0.0f}}));
}

TEST(JoystickPollerTest, ButtonAndHatChangesBecomeKeyEventsInTableOrder) {
    FakeJoysticks pads;
    FakeEngine engine;
    JoystickPoller poller;
    pads.plug(0);
    poller.poll(&pads, &engine);

    // Every mapped button plus back (0x40) and a stick press (0x100), which
    // produce nothing.
    pads.pads[0].dwButtons = 0x1FF;
    // The hat angle is in hundredths of a degree, so 4500 is 45 degrees and gives two directions
    // at once. Their events, 1010 for up and 1013 for right, come after those of the buttons.
    pads.pads[0].dwPOV = 4500;  // up and right
    engine.log.clear();
    poller.poll(&pads, &engine);
    EXPECT_EQ(without(engine.log, "axis"),
              (std::vector<Event>{{"down", "pad0", 0, 1004, 0.0f},
                                  {"down", "pad0", 0, 1005, 0.0f},
                                  {"down", "pad0", 0, 1007, 0.0f},
                                  {"down", "pad0", 0, 1008, 0.0f},
                                  {"down", "pad0", 0, 1015, 0.0f},
                                  {"down", "pad0", 0, 1016, 0.0f},
                                  {"down", "pad0", 0, 1021, 0.0f},
                                  {"down", "pad0", 0, 1010, 0.0f},
                                  {"down", "pad0", 0, 1013, 0.0f}}));

    // Only what changed: B released, hat from up-right to right-down.
    pads.pads[0].dwButtons = 0x1FD;
    // The hat bits go from 3 (up 1, right 2) to 6 (right 2, down 4). Right is in both and gives no
    // event, so up is released and down is pressed.
    pads.pads[0].dwPOV = 13500;
    engine.log.clear();
    poller.poll(&pads, &engine);
    EXPECT_EQ(without(engine.log, "axis"),
              (std::vector<Event>{{"up", "pad0", 0, 1005, 0.0f},
                                  {"up", "pad0", 0, 1010, 0.0f},
                                  {"down", "pad0", 0, 1011, 0.0f}}));
}

TEST(JoystickPollerTest, HatAnglesAndAxesEveryFrame) {
    struct Case {
        uint32_t pov;
        int bits;
    };
    // Up is 1, right 2, down 4 and left 8, and a diagonal is the sum of its two neighbours, such
    // as 22500 giving 4 + 8 = 12. The centred value 65535 gives 0, and so does 100, because an
    // angle between the eight directions is not rounded to the nearest one.
    const Case cases[] = {{0, 1},      {4500, 3},  {9000, 2},  {13500, 6}, {18000, 4},
                          {22500, 12}, {27000, 8}, {31500, 9}, {65535, 0}, {100, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(JoystickPoller::hatBits(c.pov), c.bits) << c.pov;
    }

    FakeJoysticks pads;
    FakeEngine engine;
    JoystickPoller poller;
    auto& pad = pads.plug(1);
    pad.dwXpos = 65535;
    pad.dwYpos = 0;
    pad.dwUpos = 16384;
    pad.dwRpos = 49152;
    poller.poll(&pads, &engine);
    engine.log.clear();
    poller.poll(&pads, &engine);  // unchanged values are sent again
    ASSERT_EQ(engine.log.size(), 4u);
    const int codes[] = {1000, 1001, 1002, 1003};
    // A raw value becomes raw / 32768 - 1, so 16384 gives -0.5 and 49152 gives 0.5, while the
    // largest value, 65535, stays just below 1. The order is X, Y, U, R: U comes before R.
    const float values[] = {65535.0f / 32768.0f - 1.0f, -1.0f, -0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engine.log[i].kind, "axis");
        EXPECT_EQ(engine.log[i].keyCode, codes[i]);
        EXPECT_FLOAT_EQ(engine.log[i].value, values[i]);
    }
}

TEST(JoystickPollerTest, PollsAtMostThirtyTwoIdsAndNothingWithoutPortOrSink) {
    FakeJoysticks pads;
    FakeEngine engine;
    JoystickPoller poller;
    // The port claims 1000 devices, but ids stop at 31. Pad 32 is plugged in just past the limit
    // to show that it is never reported.
    pads.numDevs = 1000;
    pads.plug(31);
    pads.plug(32);
    poller.poll(&pads, &engine);
    ASSERT_FALSE(pads.asked.empty());
    EXPECT_EQ(*std::max_element(pads.asked.begin(), pads.asked.end()), 31u);
    EXPECT_EQ(pads.asked.size(), 32u);
    EXPECT_EQ(without(engine.log, "axis"), (std::vector<Event>{{"connect", "pad31", 31, 0, 0.0f}}));

    // Clearing the list first means that a single query made by either of the next two calls would
    // show up.
    pads.asked.clear();
    poller.poll(&pads, nullptr);
    poller.poll(nullptr, &engine);
    EXPECT_TRUE(pads.asked.empty());

    // With a device count of zero nothing is sent, not even a disconnect for pad 31, which was
    // reported as connected above.
    pads.numDevs = 0;
    engine.log.clear();
    poller.poll(&pads, &engine);
    EXPECT_TRUE(engine.log.empty());
}

}  // namespace
