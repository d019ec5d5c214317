// The name entry on the demo data: the program walks from the start to the
// field as in the first stops of the demo game, the opening script asks for
// the hero's name, and a pad player names the hero with the soft keyboard;
// then a keyboard player names the second character by typing, with Enter
// for every decision (the field's request for it reported here, as a script
// would make it), both with the default keys. MERIDIAN_SHOTS names a folder
// for pictures of the page and its key window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "menu/nameentry/NameEdit.h"
#include "menu/nameentry/NameInputScene.h"
#include "platform/input/Input.h"
#include "platform/input/KeyState.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::waitForScene;
using PadButton::kCancel;
using PadButton::kDecide;
using PadButton::kDown;
using PadButton::kLeft;
using PadButton::kRight;
using PadButton::kUp;

constexpr int kNameWalkSceneLimit = 900;
// The field's result asking for the name entry of a slot.
constexpr int kNameWalkFieldRequest = 7;

int nameWalkRequest(int slot) { return (slot << 8) | kNameWalkFieldRequest; }

// Text typed through the window's text input, as the input method commits it.
void nameWalkTypeText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    SDL_PushEvent(&event);
}

void nameWalkBackspace() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    event.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&event);
}

// Frames after Enter for the screen's one-frame hand-over.
constexpr int kNameWalkEnterFrames = 6;

// Enter pressed and released, as the player's keyboard sends it.
bool nameWalkPressEnter(apptest::PadWalk& walk) {
    platform::input::keyState().keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
    if (!walk.run({idle(2)})) return false;
    platform::input::keyState().keyUp(SDL_SCANCODE_RETURN);
    return walk.run({idle(kNameWalkEnterFrames)});
}

// A key pressed and released again before the next frame, as a quick
// finger or a key sender makes it.
bool nameWalkTapWithinAFrame(apptest::PadWalk& walk, SDL_Scancode scancode, SDL_Keycode keycode) {
    platform::input::keyState().keyDown(scancode, keycode);
    platform::input::keyState().keyUp(scancode);
    return walk.run({idle(kNameWalkEnterFrames)});
}

// The opening's name entry with the keys the demo's guide gives, each
// tapped within one frame: Enter opens the name to typing, Enter ends it,
// Enter on the confirm button asks "Is this name right?", and W then Enter
// answer yes; the hero keeps his default name and the field comes back.
TEST(NameEntryWalkGLTest, TheGuidesKeysTappedWithinAFrameNameTheHero) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkNewGameToOpening(walk, kNameWalkSceneLimit)) << walk.failure();
        ASSERT_TRUE(walk.run({waitForScene(kSceneNameEntry, apptest::kOpeningCreditsFrames + kNameWalkSceneLimit),
                              idle(2)}))
            << walk.failure();
        auto* entry = apptest::runningLayer<NameInputScene>();
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(nameWalkTapWithinAFrame(walk, SDL_SCANCODE_RETURN, SDLK_RETURN)) << walk.failure();
        ASSERT_TRUE(entry->nameEdit != nullptr && entry->nameEdit->isEditing()) << "Enter did not open the name";
        ASSERT_TRUE(nameWalkTapWithinAFrame(walk, SDL_SCANCODE_RETURN, SDLK_RETURN)) << walk.failure();
        EXPECT_FALSE(entry->nameEdit->isEditing()) << "Enter did not end the name";
        ASSERT_TRUE(nameWalkTapWithinAFrame(walk, SDL_SCANCODE_RETURN, SDLK_RETURN)) << walk.failure();
        ASSERT_NE(entry->confirmManager, nullptr) << "Enter on the confirm button did not ask";
        ASSERT_TRUE(walk.run({idle(kNameWalkEnterFrames)})) << walk.failure();
        std::vector<std::string> shown;
        for (const apptest::PlacedLabel& label : apptest::placedLabels()) shown.push_back(label.text);
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [](const std::string& text) { return text.find("Is this name right?") == 0; }))
            << "the question is not shown: " << ::testing::PrintToString(shown);
        ASSERT_TRUE(nameWalkTapWithinAFrame(walk, SDL_SCANCODE_W, SDLK_w)) << walk.failure();
        ASSERT_TRUE(nameWalkTapWithinAFrame(walk, SDL_SCANCODE_RETURN, SDLK_RETURN)) << walk.failure();
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, kNameWalkSceneLimit)})) << walk.failure();
        EXPECT_EQ(gameWork->commonData.names.names[0], "Pell");
    });
}

TEST(NameEntryWalkGLTest, PadAndKeyboardPlayersNameCharacters) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkNewGameToOpening(walk, kNameWalkSceneLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);

        // The pad player, asked by the opening: to the keyboard icon, erase
        // "Pell", pick A and B, wrap round to the end key, confirm and answer
        // yes.
        ASSERT_TRUE(walk.run({
            waitForScene(kSceneNameEntry, apptest::kOpeningCreditsFrames + kNameWalkSceneLimit),
            tap(kDown), tap(kDown),
        })) << walk.failure();
        apptest::sceneShot("name-entry", "MERIDIAN_SHOTS");
        ASSERT_TRUE(walk.run({tap(kDecide)})) << walk.failure();
        apptest::sceneShot("name-entry-keys", "MERIDIAN_SHOTS");
        ASSERT_TRUE(walk.run({
            tap(kCancel), tap(kCancel), tap(kCancel), tap(kCancel),
            tap(kDecide), tap(kRight), tap(kDecide),
            tap(kLeft), tap(kLeft), tap(kUp), tap(kDecide),
            tap(kUp), tap(kDecide), idle(2),
            tap(kUp), tap(kDecide),
            waitForScene(kSceneField, kNameWalkSceneLimit),
        })) << walk.failure();
        EXPECT_EQ(gameWork->commonData.names.names[0], "AB");
        EXPECT_EQ(gameWork->commonData.names.names[8], "AB");

        // The keyboard player, with Enter alone: Enter opens the name
        // field, erase "Dov", type, Enter ends the name and puts the focus on
        // the confirm button, Enter asks, Up and Enter answer yes.
        SceneFlow::advance(nameWalkRequest(1));
        ASSERT_TRUE(walk.run({waitForScene(kSceneNameEntry, kNameWalkSceneLimit), idle(2)})) << walk.failure();
        ASSERT_TRUE(nameWalkPressEnter(walk)) << walk.failure();
        auto* entry = apptest::runningLayer<NameInputScene>();
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->nameEdit != nullptr && entry->nameEdit->isEditing());
        for (int i = 0; i < 3; ++i) {
            nameWalkBackspace();
            ASSERT_TRUE(walk.run({idle(1)}));
        }
        nameWalkTypeText("Ria");
        ASSERT_TRUE(walk.run({idle(1)}));
        EXPECT_EQ(entry->nameEdit->getText(), "Ria");
        ASSERT_TRUE(nameWalkPressEnter(walk)) << walk.failure();
        EXPECT_FALSE(entry->nameEdit->isEditing());
        ASSERT_NE(entry->manager, nullptr);
        EXPECT_EQ(entry->manager->getFocus(), NameInputScene::kFocusConfirm);
        ASSERT_TRUE(nameWalkPressEnter(walk)) << walk.failure();
        ASSERT_NE(entry->confirmManager, nullptr) << "Enter on the confirm button asks";
        ASSERT_TRUE(walk.run({tap(kUp)})) << walk.failure();
        ASSERT_TRUE(nameWalkPressEnter(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, kNameWalkSceneLimit)})) << walk.failure();
        EXPECT_EQ(gameWork->commonData.names.names[1], "Ria");
        EXPECT_EQ(gameWork->commonData.names.names[9], "Ria");
        EXPECT_EQ(gameWork->commonData.names.nameEntryMask, 0x303);
    });
}

}  // namespace
