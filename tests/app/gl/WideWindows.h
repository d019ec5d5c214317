// The program's window shapes wider than 4:3 for the display tests that read
// what a player sees beside the console's picture: a 16:9 and a 21:9
// window, chosen in the settings before the program starts, and the
// window's own picture, also written as <name>.png under the folder
// MERIDIAN_SHOT_DIR names, when it is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Utils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "tests/app/gl/SceneShot.h"

namespace apptest {

struct WideWindow {
    const char* name;
    int resolution;  // the settings' resolution index
    float width, height;
};

inline const WideWindow kWideWindows[] = {
    {"Wide16x9", 5, 1280.0f, 720.0f},
    {"Wide21x9", 10, 1920.0f, 864.0f},
};

inline void PrintTo(const WideWindow& shape, std::ostream* out) { *out << shape.name; }

// The parameter's name in the test's name.
inline std::string wideWindowName(const ::testing::TestParamInfo<WideWindow>& info) { return info.param.name; }

// Chooses the window's size for the next start (after DemoLaunch's set-up).
inline void chooseWideWindow(const WideWindow& shape) {
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    store->setIntegerForKey("resolution", shape.resolution);
    store->flush();
}

// Whether the running program's window has the shape's size.
inline ::testing::AssertionResult windowIs(const WideWindow& shape) {
    const cocos2d::Size frame = cocos2d::Director::getInstance()->getOpenGLView()->getFrameSize();
    if (frame.width == shape.width && frame.height == shape.height) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window is " << frame.width << " x " << frame.height << ", not "
                                         << shape.width << " x " << shape.height;
}

inline cocos2d::Image* readWindowShot(const std::string& name) {
    cocos2d::Image* window = cocos2d::utils::readFrame();
    if (const char* prefix = std::getenv("MERIDIAN_SHOT_DIR")) writePicturePng(window, std::string(prefix) + name + ".png");
    return window;
}

}  // namespace apptest
