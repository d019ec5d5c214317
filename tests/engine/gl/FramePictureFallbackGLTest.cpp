// When GL cannot make the picture a frame is painted into (here: a frame
// wider than the largest texture the driver makes), every frame that changed
// is painted into the window itself, whole, and the back end says so once a
// run, not on each frame it tries the picture again.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/renderer/GLBackend.h"
#include "engine/renderer/RenderTypes.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/engine/gl/WindowPixels.h"
#include "tests/support/FreshLogOnce.h"

using namespace cocos2d;
using enginetest::Rgba;

namespace {

class FramePictureFallbackGLTest : public enginetest::GLTest {};

// The window of the suite, in pixels.
constexpr int kWindowPixels = 256;
// A box cleared in its own colour over the frame's clear, in window pixels
// from the bottom left, so that each frame shows two colours.
constexpr float kBoxLeft = 16;
constexpr float kBoxBottom = 16;
constexpr float kBoxSize = 64;
// What the back end writes when it cannot make the picture.
constexpr const char* kNoPictureLine = "is incomplete; frames are drawn without it";

Rgba windowAt(const enginetest::WindowPixels& window, int x, int y) {
    const unsigned char* p = window.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(window.width) +
                                                   static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace

TEST_F(FramePictureFallbackGLTest, FramesGoToTheWindowAndTheMissingPictureIsToldOnce) {
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    ASSERT_GT(largestTexture, 0);
    RenderTarget frame;
    frame.pixelsWide = largestTexture + 1;
    frame.pixelsHigh = kWindowPixels;
    frame.viewport = Rect(0, 0, static_cast<float>(frame.pixelsWide), static_cast<float>(frame.pixelsHigh));

    // Colours whose channels are whole steps of 255, so they read back exact.
    struct Case {
        Color4F ground;
        Color4F box;
        Rgba groundSeen;
        Rgba boxSeen;
    };
    const Case kCases[] = {
        {Color4F(0.2f, 0.4f, 0.6f, 1), Color4F(1, 0.8f, 0, 1), {51, 102, 153, 255}, {255, 204, 0, 255}},
        {Color4F(0.6f, 0.2f, 0.4f, 1), Color4F(0, 1, 0.8f, 1), {153, 51, 102, 255}, {0, 255, 204, 255}},
        {Color4F(0.4f, 0.6f, 0.2f, 1), Color4F(0.8f, 0, 1, 1), {102, 153, 51, 255}, {204, 0, 255, 255}},
    };
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    {
        // A back end of the test's own in the window's context: the suite's
        // keeps its picture.
        GLBackend backend;
        for (const Case& c : kCases) {
            backend.setScissor(frame, false, Rect());
            backend.beginFrame(frame, c.ground);
            backend.setScissor(frame, true, Rect(kBoxLeft, kBoxBottom, kBoxSize, kBoxSize));
            backend.clear(frame, c.box);
            backend.setScissor(frame, false, Rect());
            EXPECT_TRUE(backend.endFrame()) << "each frame changed";
            const enginetest::WindowPixels window = enginetest::readWindowBackBuffer(kWindowPixels, kWindowPixels);
            ASSERT_FALSE(window.rgba.empty());
            // Rows of the read run from the top.
            const int boxMiddleX = static_cast<int>(kBoxLeft + kBoxSize / 2);
            const int boxMiddleY = kWindowPixels - 1 - static_cast<int>(kBoxBottom + kBoxSize / 2);
            expectNear(windowAt(window, boxMiddleX, boxMiddleY), c.boxSeen, 0, "the box");
            expectNear(windowAt(window, kWindowPixels - 8, 8), c.groundSeen, 0, "the ground, top right");
            view->swapBuffers();
        }
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(log, kNoPictureLine), 1) << log;
}
