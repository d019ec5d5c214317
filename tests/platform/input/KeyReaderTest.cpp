#include "platform/input/KeyReader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/KeyState.h"

namespace {

using platform::input::KeyReader;

constexpr int kReturn = 0x0D;  // Enter's virtual-key code

class KeyReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        keys().clear();
        keys().setFocused(true);
    }
    void TearDown() override {
        keys().clear();
        keys().setFocused(false);
    }
    static platform::input::KeyState& keys() { return platform::input::keyState(); }
    static void down() { keys().keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN); }
    static void up() { keys().keyUp(SDL_SCANCODE_RETURN); }
};

// Each reader keeps its own count: a tap between two reads reads down once
// for every reader, whoever read first, and a held key reads down until it
// is let go.
TEST_F(KeyReaderTest, ATapBetweenReadsReadsDownOnceForEachReader) {
    KeyReader first(kReturn);
    KeyReader second(kReturn);
    EXPECT_FALSE(first.read());
    down();
    up();
    EXPECT_TRUE(first.read());
    EXPECT_FALSE(first.read()) << "one tap, one read";
    EXPECT_TRUE(second.read()) << "the first reader took the tap from the second";
    EXPECT_FALSE(second.read());

    down();
    EXPECT_TRUE(first.read());
    EXPECT_TRUE(first.read()) << "held";
    up();
    EXPECT_FALSE(first.read());
    // Two taps between reads count as one.
    down();
    up();
    down();
    up();
    EXPECT_TRUE(first.read());
    EXPECT_FALSE(first.read());
}

// Presses made before the reader existed, or before skipPresses, are not
// read; without the window's focus nothing is.
TEST_F(KeyReaderTest, EarlierPressesAndAnUnfocusedWindowReadNothing) {
    down();
    up();
    KeyReader reader(kReturn);
    EXPECT_FALSE(reader.read());
    down();
    up();
    reader.skipPresses();
    EXPECT_FALSE(reader.read());
    down();
    reader.skipPresses();
    EXPECT_TRUE(reader.read()) << "a key still held reads down";
    up();
    down();
    up();
    keys().setFocused(false);
    EXPECT_FALSE(reader.read());
    keys().setFocused(true);
    EXPECT_FALSE(reader.read()) << "a tap before the focus went is not kept";
    KeyReader outside(300);
    EXPECT_FALSE(outside.read());
}

}  // namespace
