// Walks the whole program with the keyboard's default keys, frame by frame,
// as a player would: a walk is a list of steps that tap buttons, let frames
// pass, or wait until the scene flow shows a scene. The display tests of the
// demo game use it to get from the start of the program to the scene they
// look at (see tools/demodata/README.md).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/platform/Application.h"
#include "platform/input/Input.h"
#include "platform/input/KeyState.h"
#include "shell/SceneFlow.h"
#include "ui/input/PadButton.h"

namespace apptest {

// One step of a walk. Made by the functions below.
struct WalkStep {
    uint32_t buttons = 0;  // PadButton bits tapped (0: none)
    int sceneId = 0;       // scene waited for (0: none)
    int frames = 0;        // frames to let pass, or most frames to wait
};

// Taps the buttons: held for two frames, released for two.
inline WalkStep tap(uint32_t buttons) { return {buttons, 0, 0}; }
// Holds the buttons down for `frames` frames, then releases them for two.
inline WalkStep hold(uint32_t buttons, int frames) { return {buttons, 0, frames}; }
// Lets frames pass with nothing pressed.
inline WalkStep idle(int frames) { return {0, 0, frames}; }
// Lets frames pass until scene id shows (at most limit frames).
inline WalkStep waitForScene(int id, int limit) { return {0, id, limit}; }
// Taps the buttons again and again until scene id shows (at most limit
// frames): for scenes that go on with a button whenever they are ready.
inline WalkStep tapUntilScene(uint32_t buttons, int id, int limit) { return {buttons, id, limit}; }

class PadWalk {
public:
    static constexpr int kHoldFrames = 2;
    static constexpr int kReleaseFrames = 2;

    // Gives the game-work object the default key bindings (a first start has
    // none until the settings assign them) and the window the focus.
    explicit PadWalk(cocos2d::Application& app) : app_(app) {
        if (gameWork != nullptr) gameWork->commonData.configData.setKeyboardBindings(makeDefaultKeyBindings());
        platform::input::keyState().setFocused(true);
    }
    ~PadWalk() { platform::input::keyState().clear(); }
    PadWalk(const PadWalk&) = delete;
    PadWalk& operator=(const PadWalk&) = delete;

    // Runs the steps in order; false at the first one that fails (see
    // failure()).
    bool run(std::initializer_list<WalkStep> steps) { return runAll(steps); }
    // The same for steps kept in a table.
    bool run(const std::vector<WalkStep>& steps) { return runAll(steps); }

    // Holds the buttons down, frame by frame, until done() holds (checked
    // before each frame; at most `limit` frames), then lets them go for two
    // frames: a key a player keeps down until what it does is done. False
    // when done() never held.
    template <typename Done>
    bool holdUntil(uint32_t buttons, Done done, int limit) {
        ++stepIndex_;
        setKeys(buttons, true);
        bool ran = true;
        bool reached = done();
        for (int frame = 0; ran && !reached && frame < limit; ++frame) {
            ran = pass(1);
            reached = ran && done();
        }
        setKeys(buttons, false);
        if (!ran) return false;
        return pass(kReleaseFrames) && (reached || fail("held " + std::to_string(limit) + " frames to no end"));
    }

    // Holds exactly `buttons` (pressing those not yet down, letting go of
    // the others this method held) for `frames` frames, and calls each()
    // after every frame: a player's keys over a stretch of play watched
    // frame by frame, with no frames let go between one stretch and the
    // next. The keys stay down afterwards, until the next call changes
    // them (a call with no buttons lets all go). False when the program
    // stops or each() returns false.
    template <typename Each>
    bool playWatching(uint32_t buttons, int frames, Each each) {
        ++stepIndex_;
        setKeys(watchedHeld_ & ~buttons, false);
        setKeys(buttons & ~watchedHeld_, true);
        watchedHeld_ = buttons;
        for (int frame = 0; frame < frames; ++frame) {
            if (!pass(1)) return false;
            if (!each()) return fail("the frame watched went wrong");
        }
        return true;
    }

    // The step that failed and what the program showed then.
    const std::string& failure() const { return failure_; }
    // Frames run so far.
    int frames() const { return frames_; }

private:
    // The default key of each button (ConfigData's default bindings).
    struct Key {
        uint32_t button;
        SDL_Scancode scancode;
        SDL_Keycode keycode;
    };
    static constexpr Key kKeys[] = {
        {PadButton::kDecide, SDL_SCANCODE_X, SDLK_x}, {PadButton::kCancel, SDL_SCANCODE_C, SDLK_c},
        {PadButton::kY, SDL_SCANCODE_V, SDLK_v},      {PadButton::kX, SDL_SCANCODE_B, SDLK_b},
        {PadButton::kL, SDL_SCANCODE_G, SDLK_g},      {PadButton::kR, SDL_SCANCODE_H, SDLK_h},
        {PadButton::kStart, SDL_SCANCODE_SPACE, SDLK_SPACE}, {PadButton::kUp, SDL_SCANCODE_W, SDLK_w},
        {PadButton::kLeft, SDL_SCANCODE_A, SDLK_a},   {PadButton::kRight, SDL_SCANCODE_D, SDLK_d},
        {PadButton::kDown, SDL_SCANCODE_S, SDLK_s},
    };

    template <typename Steps>
    bool runAll(const Steps& steps) {
        for (const WalkStep& step : steps) {
            ++stepIndex_;
            if (!runStep(step)) return false;
        }
        return true;
    }

    bool runStep(const WalkStep& step) {
        if (step.sceneId == 0) {
            if (step.buttons != 0) return step.frames > 0 ? holdFor(step.buttons, step.frames) : tapOnce(step.buttons);
            return pass(step.frames);
        }
        const int limit = frames_ + step.frames;
        while (!showing(step.sceneId)) {
            if (frames_ >= limit) return fail("scene " + std::to_string(step.sceneId) + " did not show");
            if (!(step.buttons != 0 ? tapOnce(step.buttons) : pass(1))) return false;
        }
        return true;
    }

    // The scene flow's current scene is id and no scene change is pending.
    static bool showing(int id) {
        return currentSceneId == id && !cocos2d::Director::getInstance()->isNextScenePending();
    }

    bool tapOnce(uint32_t buttons) { return holdFor(buttons, kHoldFrames); }

    bool holdFor(uint32_t buttons, int frames) {
        setKeys(buttons, true);
        const bool held = pass(frames);
        setKeys(buttons, false);
        return held && pass(kReleaseFrames);
    }

    static void setKeys(uint32_t buttons, bool down) {
        platform::input::KeyState& keys = platform::input::keyState();
        for (const Key& key : kKeys) {
            if ((buttons & key.button) == 0) continue;
            if (down) {
                keys.keyDown(key.scancode, key.keycode);
            } else {
                keys.keyUp(key.scancode);
            }
        }
    }

    bool pass(int count) {
        for (int i = 0; i < count; ++i) {
            if (!app_.runOnePass()) return fail("the program stopped");
            ++frames_;
        }
        return true;
    }

    bool fail(const std::string& what) {
        failure_ = "step " + std::to_string(stepIndex_) + ": " + what + " (scene " + std::to_string(currentSceneId) +
                   " showing after " + std::to_string(frames_) + " frames)";
        return false;
    }

    cocos2d::Application& app_;
    uint32_t watchedHeld_ = 0;  // the buttons playWatching holds down
    int frames_ = 0;
    int stepIndex_ = 0;
    std::string failure_;
};

// Lets frames pass until done() holds, at most `limit` frames (a bound
// against hangs, not a wait the check needs); false when it never holds.
template <typename Done>
bool idleUntil(PadWalk& walk, Done done, int limit) {
    for (int frame = 0; frame < limit && !done(); ++frame) {
        if (!walk.run({idle(1)})) return false;
    }
    return done();
}

// Frames for the title's menu to open once its opening is skipped.
constexpr int kTitleMenuOpenFrames = 10;

// From the start of the program to the title's menu, and decide on the
// entry the menu opens on (New Game; Load once a slot holds a save).
inline bool walkToTitlesFirstEntry(PadWalk& walk, int sceneLimit) {
    return walk.run({
        waitForScene(kSceneLogo, sceneLimit),
        // Decide skips the logo and the demo movie.
        tapUntilScene(PadButton::kDecide, kSceneTitle, sceneLimit),
        // The first decide skips the title's opening, the second opens the
        // menu, the third picks the entry it opens on.
        tap(PadButton::kDecide),
        tap(PadButton::kDecide),
        idle(kTitleMenuOpenFrames),
        tap(PadButton::kDecide),
    });
}

// The first stop alone: from the start of the program to the field's first
// start, where the opening begins.
inline bool walkNewGameToOpening(PadWalk& walk, int sceneLimit) {
    if (!walkToTitlesFirstEntry(walk, sceneLimit)) return false;
    return walk.run({
        waitForScene(kSceneManual, sceneLimit),
        tapUntilScene(PadButton::kDecide, kSceneModeSelect, sceneLimit),
        // Past the three settings rows to the row that starts the game.
        tap(PadButton::kDown),
        tap(PadButton::kDown),
        tap(PadButton::kDown),
        tap(PadButton::kDecide),
        waitForScene(kSceneField, sceneLimit),
    });
}

// Frames the opening credits' five pages take at most, with the field's
// start before each (a page fades in, holds a second and fades out).
constexpr int kOpeningCreditsFrames = 1500;
// Frames the field takes to enter its map again after a pushed scene.
constexpr int kFieldReturnFrames = 40;

// The second stop of the demo game, from the field's first start: the five
// pages of the opening credits pass untouched (a button would leave them),
// the opening script asks for the hero's name, the default (Pell) is
// confirmed, and the field comes back on the cottage.
inline bool walkOpeningToCottage(PadWalk& walk, int sceneLimit) {
    return walk.run({
        waitForScene(kSceneNameEntry, kOpeningCreditsFrames + sceneLimit),
        idle(2),
        // From the name field down to the confirm button; its question opens
        // on "no", so up picks "yes".
        tap(PadButton::kDown),
        tap(PadButton::kDecide),
        idle(2),
        tap(PadButton::kUp),
        tap(PadButton::kDecide),
        waitForScene(kSceneField, sceneLimit),
        // The field enters the cottage again and fades in.
        idle(kFieldReturnFrames),
    });
}

// The first stop of the demo game: from the start of the program past the
// logo, the title's New Game, the manual and the mode select to the field,
// each step waiting at most sceneLimit frames; then the opening
// (walkOpeningToCottage) to the cottage, where the player takes over.
inline bool walkNewGameToField(PadWalk& walk, int sceneLimit) {
    return walkNewGameToOpening(walk, sceneLimit) && walkOpeningToCottage(walk, sceneLimit);
}

}  // namespace apptest
