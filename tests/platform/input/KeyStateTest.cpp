/*
 * Feeds SDL key, mouse and focus events, or direct calls such as keyDown and keyUp, into a
 * KeyState and reads back 256 bytes indexed by virtual-key code, where 0x80 marks a key that is
 * down and 0x01 a lock that is on. Keys read down only while the state has focus, so a test gives
 * it focus before it expects a press to show. The last two tests work on the process-wide state
 * behind platform::input and leave it unfocused; the others build their own KeyState.
 */
#include "platform/input/KeyState.h"

#include <SDL.h>
#include <SDL_events.h>

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace {

using platform::input::KeyState;

// mod carries the lock state that SDL reports with the key, so an event built with the default 0
// says that Caps, Num and Scroll Lock are off.
SDL_Event keyEvent(bool down, SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event mouseEvent(bool down, uint8_t button) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    return event;
}

SDL_Event focusEvent(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// Copies the table once, at construction, so a Snapshot taken before a release still shows the key
// down. The array has no initial value: count() relies on state.snapshot writing all 256 bytes.
struct Snapshot {
    uint8_t bytes[256];
    explicit Snapshot(const KeyState& state) { state.snapshot(bytes); }
    int count() const {
        int n = 0;
        for (uint8_t b : bytes) {
            // Counts nonzero bytes, so a lock that is on counts even while its key is up.
            n += b != 0;
        }
        return n;
    }
};

TEST(KeyStateTest, KeysAndButtonsGoDownAndUp) {
    KeyState state;
    state.handleEvent(focusEvent(true));
    state.handleEvent(keyEvent(true, SDL_SCANCODE_X, SDLK_x));
    state.handleEvent(keyEvent(true, SDL_SCANCODE_SPACE, SDLK_SPACE));
    state.handleEvent(mouseEvent(true, SDL_BUTTON_RIGHT));
    Snapshot held(state);
    EXPECT_EQ(held.bytes[0x58], 0x80);
    EXPECT_EQ(held.bytes[0x20], 0x80);
    EXPECT_EQ(held.bytes[0x02], 0x80);
    EXPECT_EQ(held.count(), 3);
    // keyState widens the table byte with its sign: 0x80 is -128 as a signed byte, which is 0xFF80
    // in 16 bits. A key that is down therefore reads negative.
    EXPECT_EQ(state.keyState(0x58), static_cast<int16_t>(0xFF80));

    state.handleEvent(keyEvent(false, SDL_SCANCODE_X, SDLK_x));
    state.handleEvent(mouseEvent(false, SDL_BUTTON_RIGHT));
    Snapshot after(state);
    EXPECT_EQ(after.bytes[0x58], 0);
    EXPECT_EQ(after.bytes[0x02], 0);
    EXPECT_EQ(after.bytes[0x20], 0x80);
    EXPECT_EQ(state.keyState(0x58), 0);
}

// Return and keypad Enter both give 0x0D, so the code may read up only when neither key is held.
// That needs holds kept per physical key, not one flag per code or a plain count of presses.
TEST(KeyStateTest, TwoKeysOfOneCodeAndRepeats) {
    KeyState state;
    state.setFocused(true);
    state.keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
    state.keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);  // auto-repeat
    state.keyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER);
    state.keyUp(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(Snapshot(state).bytes[0x0D], 0x80) << "Return is still held";
    state.keyUp(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Snapshot(state).bytes[0x0D], 0) << "one release ends a repeated press";
    state.keyUp(SDL_SCANCODE_RETURN);  // a stray release changes nothing
    EXPECT_EQ(Snapshot(state).count(), 0);
}

// keyUp is given no key code, so the release must clear the code stored at the press. Here the
// press gave 0x41 for the printed A; working the code out again from the Q position would give
// 0x51 and leave 0x41 stuck down.
TEST(KeyStateTest, ReleaseMatchesThePressAfterALayoutChange) {
    KeyState state;
    state.setFocused(true);
    state.keyDown(SDL_SCANCODE_Q, SDLK_a);  // prints A
    state.keyUp(SDL_SCANCODE_Q);            // now reported with another key code
    EXPECT_EQ(Snapshot(state).count(), 0);
}

TEST(KeyStateTest, SidedModifiersHoldTheGenericCode) {
    KeyState state;
    state.setFocused(true);
    state.keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    state.keyDown(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT);
    state.keyDown(SDL_SCANCODE_RCTRL, SDLK_RCTRL);
    state.keyDown(SDL_SCANCODE_LALT, SDLK_LALT);
    Snapshot all(state);
    for (int code : {0x10, 0xA0, 0xA1, 0x11, 0xA3, 0x12, 0xA4}) {
        EXPECT_EQ(all.bytes[code], 0x80) << std::hex << code;
    }
    // Four keys give four sided codes but only three generic ones, since both Shifts share 0x10: 4
    // + 3 = 7.
    EXPECT_EQ(all.count(), 7);
    state.keyUp(SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(Snapshot(state).bytes[0x10], 0x80) << "right Shift still holds Shift";
    state.keyUp(SDL_SCANCODE_RSHIFT);
    EXPECT_EQ(Snapshot(state).bytes[0x10], 0);
}

TEST(KeyStateTest, LockKeysCarryTheirToggle) {
    KeyState state;
    state.setFocused(true);
    state.handleEvent(keyEvent(true, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS | KMOD_NUM));
    // Down and toggled together: 0x80 | 0x01. Num Lock below was never pressed, yet it shows 0x01,
    // because its toggle comes from the event's modifiers and not from a press of its key.
    EXPECT_EQ(Snapshot(state).bytes[0x14], 0x81);
    EXPECT_EQ(Snapshot(state).bytes[0x90], 0x01);
    EXPECT_EQ(Snapshot(state).bytes[0x91], 0x00);
    EXPECT_EQ(state.keyState(0x14), static_cast<int16_t>(0xFF81));
    EXPECT_EQ(state.keyState(0x90), 1);
    // The modifiers of a release count too, and they replace all three toggles: Caps goes off
    // because KMOD_CAPS is missing, and Scroll Lock comes on.
    state.handleEvent(keyEvent(false, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_SCROLL));
    EXPECT_EQ(Snapshot(state).bytes[0x14], 0);
    EXPECT_EQ(Snapshot(state).bytes[0x91], 0x01);
}

TEST(KeyStateTest, NoFocusReadsEverythingUp) {
    KeyState state;
    state.keyDown(SDL_SCANCODE_W, SDLK_w);
    EXPECT_EQ(Snapshot(state).count(), 0) << "not focused yet";
    state.setFocused(true);
    state.keyDown(SDL_SCANCODE_W, SDLK_w);
    state.mouseButton(SDL_BUTTON_LEFT, true);
    state.setToggles(true, false, false);
    // W, the left button, and one lock that is on with its key up.
    EXPECT_EQ(Snapshot(state).count(), 3);

    state.handleEvent(focusEvent(false));
    EXPECT_FALSE(state.focused());
    EXPECT_EQ(Snapshot(state).count(), 0);
    EXPECT_EQ(state.keyState(0x57), 0);
    // Without focus a lock's toggle is hidden as well, not just the keys that are down.
    EXPECT_EQ(state.keyState(0x14), 0);

    // Keys held while the focus was away are not down on return.
    state.handleEvent(focusEvent(true));
    EXPECT_EQ(Snapshot(state).bytes[0x57], 0);
    EXPECT_EQ(Snapshot(state).bytes[0x01], 0);
    // Codes outside 0 to 255 read as up instead of indexing past the table.
    EXPECT_EQ(state.keyState(-1), 0);
    EXPECT_EQ(state.keyState(256), 0);
}

// A key or button pressed and released between two frames reads down in
// the next take only; plain snapshots keep showing the keys as they are.
TEST(KeyStateTest, TapBetweenTakesReadsDownOnce) {
    // code is where the tap is looked for. For left Shift it is the generic 0x10, so a tap has to
    // be remembered for the generic code as well as for the sided one.
    struct Tap {
        const char* what;
        SDL_Event down;
        SDL_Event up;
        int code;
    };
    const Tap taps[] = {
        {"key", keyEvent(true, SDL_SCANCODE_X, SDLK_x), keyEvent(false, SDL_SCANCODE_X, SDLK_x), 0x58},
        {"mouse button", mouseEvent(true, SDL_BUTTON_RIGHT), mouseEvent(false, SDL_BUTTON_RIGHT), 0x02},
        {"sided modifier", keyEvent(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT),
         keyEvent(false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), 0x10},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.what);
        KeyState state;
        state.handleEvent(focusEvent(true));
        uint8_t bytes[256];
        // Starts the interval: a take reports the presses made since the take before it.
        state.takeSnapshot(bytes);
        state.handleEvent(tap.down);
        state.handleEvent(tap.up);
        EXPECT_EQ(Snapshot(state).bytes[tap.code], 0) << "a plain snapshot sees it up";
        state.takeSnapshot(bytes);
        // The key is already up again, but the take still sets kDown along with kWentDown, so a
        // caller that looks only at the down bit does not miss the tap.
        EXPECT_EQ(bytes[tap.code], KeyState::kDown | KeyState::kWentDown);
        state.takeSnapshot(bytes);
        EXPECT_EQ(bytes[tap.code], 0) << "the tap counts once";

        // A held key stays down across takes, having gone down only in the
        // first; let go and pressed again it went down again. Losing the
        // focus forgets taps.
        state.handleEvent(tap.down);
        state.takeSnapshot(bytes);
        state.takeSnapshot(bytes);
        EXPECT_EQ(bytes[tap.code], KeyState::kDown);
        state.handleEvent(tap.up);
        state.handleEvent(tap.down);
        state.takeSnapshot(bytes);
        EXPECT_EQ(bytes[tap.code], KeyState::kDown | KeyState::kWentDown);
        // The key is down at this point, so up, down, up leaves it released with a tap that no
        // take has read. Focus then goes and comes back before the next take, which shows that the
        // tap is dropped and not merely hidden while unfocused.
        state.handleEvent(tap.up);
        state.handleEvent(tap.down);
        state.handleEvent(tap.up);
        state.handleEvent(focusEvent(false));
        state.handleEvent(focusEvent(true));
        state.takeSnapshot(bytes);
        EXPECT_EQ(bytes[tap.code], 0);
    }
}

TEST(KeyStateTest, ProcessWideQueries) {
    namespace input = platform::input;
    // This state outlives a single test, so keys left by earlier use must go first.
    input::keyState().clear();
    input::handleEvent(focusEvent(true));
    EXPECT_TRUE(input::isWindowActive());
    input::handleEvent(keyEvent(true, SDL_SCANCODE_LEFT, SDLK_LEFT));
    uint8_t bytes[256];
    // A filler that is neither 0 nor 0x80 shows up any byte the call fails to write: 0x27 must
    // come back as 0, not 0x55.
    std::fill(std::begin(bytes), std::end(bytes), uint8_t{0x55});
    ASSERT_TRUE(input::getKeyboardState(bytes));
    EXPECT_EQ(bytes[0x25], 0x80);
    EXPECT_EQ(bytes[0x27], 0);
    EXPECT_EQ(input::getKeyState(0x25) & 0x80, 0x80);
    EXPECT_FALSE(input::getKeyboardState(nullptr));
    input::handleEvent(focusEvent(false));
    EXPECT_FALSE(input::isWindowActive());
    EXPECT_EQ(input::getKeyState(0x25), 0);

    EXPECT_FALSE(input::isMouseButtonSwapped());
    input::setMouseButtonSwapped(true);
    EXPECT_TRUE(input::isMouseButtonSwapped());
    // The swap flag is process-wide too, so put it back to the value found at the start.
    input::setMouseButtonSwapped(false);
}

}  // namespace

namespace {

// Events SDL queues reach the key state through the watch, whoever polls them.
TEST(KeyStateTest, EventWatchSeesQueuedEvents) {
    namespace input = platform::input;
    // Begin unfocused, so that isWindowActive can turn true only through the pushed focus event.
    input::keyState().setFocused(false);
    ASSERT_TRUE(input::startEventWatch());
    ASSERT_TRUE(input::startEventWatch()) << "starting twice is harmless";
    SDL_Event focus = focusEvent(true);
    SDL_Event press = keyEvent(true, SDL_SCANCODE_G, SDLK_g);
    // SDL calls event watches while an event is being pushed, so the checks below hold although
    // nothing here polls the queue. Focus has to go in before the key press.
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    EXPECT_TRUE(input::isWindowActive());
    EXPECT_EQ(input::getKeyState(0x47), static_cast<int16_t>(0xFF80));
    // Drops the two events, which the watch has already seen, so they do not stay queued.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // One stop ends the watch even after two starts: starts are not counted. The second stop below
    // shows that stopping an idle watch does no harm.
    input::stopEventWatch();
    SDL_Event release = keyEvent(false, SDL_SCANCODE_G, SDLK_g);
    SDL_PushEvent(&release);  // fails quietly once the event loop is stopped
    EXPECT_EQ(input::getKeyState(0x47), static_cast<int16_t>(0xFF80)) << "no longer watched";
    input::stopEventWatch();
    // G is still recorded as down, since its release went unseen. Taking the focus away keeps it
    // from reading down in later queries.
    input::keyState().setFocused(false);
    SDL_Quit();  // also ends SDL's bus connection under a display
}

}  // namespace
