// A real window of a size the player can choose, set up as the program sets
// up its own (the design area the settings give that window, two pixels a
// point), and the window's picture of a frame read back into one picture
// kept for every read.
#pragma once

#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/renderer/Image.h"
#include "shell/DesignResolution.h"
#include "shell/ScreenSettings.h"
#include "tests/support/PlayerWindows.h"

namespace testsupport {

// Two pixels a point, as the program runs.
constexpr float kProgramContentScale = 2.0f;

// A fresh director showing in a window of the player's size, clearing to
// transparent black and stepping a fixed frame at a time; null when no
// display opens.
inline cocos2d::GLViewImpl* openPlayerWindow(const PlayerWindow& window, const char* title) {
    cocos2d::Director::destroyInstance();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->setFixedFrameStep(true);
    const cocos2d::Size size(static_cast<float>(window.width), static_cast<float>(window.height));
    cocos2d::GLViewImpl* view = cocos2d::GLViewImpl::createWithRect(title, cocos2d::Rect(cocos2d::Vec2(), size));
    if (view == nullptr) return nullptr;
    director->setOpenGLView(view);
    director->setClearColor(cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    applyDesignResolution(view, LaunchWindow{kScreenWindow, window.resolution, size});
    director->setContentScaleFactor(kProgramContentScale);
    return view;
}

// Reads the window's last frame into one picture of its own (rows from the
// top, RGBA), good until the next read.
class FrameReader {
public:
    FrameReader() = default;
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;
    ~FrameReader() { reset(); }

    // The frame; null when it cannot be read.
    const cocos2d::Image* read() {
        cocos2d::Image* read = cocos2d::utils::readFrame(_frame);
        if (read != nullptr && _frame == nullptr) {
            _frame = read;
            _frame->retain();
        }
        return read;
    }
    // Lets the picture go (before the director that read it goes).
    void reset() {
        if (_frame != nullptr) _frame->release();
        _frame = nullptr;
    }

private:
    cocos2d::Image* _frame = nullptr;  // retained
};

}  // namespace testsupport
