// The program's window shapes for the display tests that read what a
// player sees in windows of each: a 4:3, a 16:9 and a 21:9 window, chosen
// in the settings before the program starts (with the demo data written
// for the start), and the window's own picture, also written as
// <name>.png under the folder MERIDIAN_SHOT_DIR names, when it is set.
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
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/SceneShot.h"

namespace apptest {

struct WindowShape {
    const char* name;
    int resolution;  // the settings' resolution index
    float width, height;
};

inline constexpr WindowShape kWindow4x3{"FourByThree", 7, 800.0f, 600.0f};
inline constexpr WindowShape kWindow16x9{"SixteenByNine", 5, 1280.0f, 720.0f};
inline constexpr WindowShape kWindow21x9{"TwentyOneByNine", 10, 1920.0f, 864.0f};
inline constexpr WindowShape kWindowShapes[] = {kWindow4x3, kWindow16x9, kWindow21x9};
// Larger windows of the wide shapes, up to the widest 21:9 window the
// settings offer below 3840 points.
inline constexpr WindowShape kWindow16x9Large{"SixteenByNine1080", 1, 1920.0f, 1080.0f};
inline constexpr WindowShape kWindow21x9Large{"TwentyOneByNine1080", 13, 2560.0f, 1080.0f};
inline constexpr WindowShape kWindow21x9Largest{"TwentyOneByNine1440", 15, 3440.0f, 1440.0f};
inline constexpr WindowShape kLargerWindows[] = {kWindow16x9Large, kWindow21x9Large, kWindow21x9Largest};
// The shapes wider than the console's picture.
inline constexpr WindowShape kWideWindows[] = {kWindow16x9, kWindow21x9};

inline void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }

// The parameter's name in the test's name.
inline std::string windowShapeName(const ::testing::TestParamInfo<WindowShape>& info) { return info.param.name; }

// Chooses the window's size for the next start (after DemoLaunch's set-up).
inline void chooseWindow(const WindowShape& shape) {
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    store->setIntegerForKey("resolution", shape.resolution);
    store->flush();
}

// Writes the demo data for a start (DemoLaunch::prepare) and chooses the
// window's size for it.
inline ::testing::AssertionResult prepareInWindow(DemoLaunch& launch, const WindowShape& shape) {
    std::string error;
    if (!launch.prepare(&error)) return ::testing::AssertionFailure() << error;
    chooseWindow(shape);
    return ::testing::AssertionSuccess();
}

// Whether the running program's window has the shape's size.
inline ::testing::AssertionResult windowIs(const WindowShape& shape) {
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
