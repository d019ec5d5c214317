// Drawing held back and compared with what the pixels already show: a frame
// the same as the last is shown again without a draw, a target painted the
// same way again takes no draw, and whatever changed (a moved or recoloured
// sprite, a texture's new pixels, the order of overlapping draws, a clip, a
// clear colour, a palette's colours) shows exactly as if everything had been
// drawn anew, while what did not change is not drawn again.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/engine/gl/PaletteFixture.h"
#include "tests/engine/gl/WindowPixels.h"

using namespace cocos2d;
using enginetest::fillPalette;
using enginetest::palettedState;
using enginetest::Rgba;

namespace {

constexpr Rgba kHeldRed{255, 0, 0, 255};
constexpr Rgba kHeldGreen{0, 255, 0, 255};
constexpr Rgba kHeldBlue{0, 0, 255, 255};
constexpr Rgba kHeldClear{0, 0, 0, 0};
constexpr Rgba kHeldFrameBlack{0, 0, 0, 255};

struct HeldFrame {
    bool shown = false;  // endFrame() had a new picture
    int draws = 0;       // GPU draws the frame took
};

class RetainedDrawingGLTest : public enginetest::GLTest {
protected:
    void SetUp() override {
        renderer = Director::getInstance()->getRenderer();
        gl = dynamic_cast<GLBackend*>(renderer->getBackend());
        ASSERT_NE(gl, nullptr);
        layer = RenderTexture::create(64, 64);
        layer->setPosition(32, 32);  // the window's lower left quarter
        red = solidTexture(8, 8, kHeldRed);
        blue = solidTexture(8, 8, kHeldBlue);
    }

    // A square of the texture, 4 x 4 points, its lower left at (x, y).
    static Sprite* square(Texture2D* texture, float x, float y) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint(Vec2::ZERO);
        s->setContentSize(Size(4, 4));
        s->setPosition(x, y);
        return s;
    }

    // One frame of the window, cleared to opaque black, as the director runs it.
    HeldFrame frame(const std::function<void()>& body) {
        renderer->flush();
        gl->resetDrawCallCount();
        renderer->beginFrame(Color4F(0, 0, 0, 1));
        body();
        HeldFrame result;
        result.shown = renderer->endFrame();
        if (result.shown) view->swapBuffers();
        result.draws = gl->getDrawCallCount();
        return result;
    }

    // The layer cleared and painted, then shown in the frame.
    HeldFrame layerFrame(const std::function<void()>& paint) {
        return frame([&] {
            layer->beginWithClear(0, 0, 0, 0);
            paint();
            layer->end();
            layer->visit();
        });
    }

    // A pixel of the window at a point (y up).
    static Rgba framePoint(float x, float y) {
        Image* img = utils::readFrame();
        EXPECT_NE(img, nullptr);
        if (img == nullptr) return {-1, -1, -1, -1};
        return at(img, static_cast<int>(x * 2), img->getHeight() - 1 - static_cast<int>(y * 2));
    }

    Renderer* renderer = nullptr;
    GLBackend* gl = nullptr;
    RenderTexture* layer = nullptr;
    Texture2D* red = nullptr;
    Texture2D* blue = nullptr;
};

}  // namespace

TEST_F(RetainedDrawingGLTest, UnchangedFrameIsShownAgainWithoutDrawing) {
    auto paint = [&] { square(red, 10, 10)->visit(); };
    HeldFrame first = layerFrame(paint);
    EXPECT_TRUE(first.shown);
    EXPECT_GT(first.draws, 0);

    HeldFrame again = layerFrame(paint);
    EXPECT_FALSE(again.shown) << "the same frame is not drawn again";
    EXPECT_EQ(again.draws, 0);
    expectNear(framePoint(11, 11), kHeldRed, 0, "the window still shows the square");
    expectNear(framePoint(40, 40), kHeldFrameBlack, 0, "and the cleared rest");

    // The window lost its pixels: the frame is shown again, the unchanged
    // layer not repainted (at most the frame's own draw of it).
    renderer->frameLost();
    HeldFrame lost = layerFrame(paint);
    EXPECT_TRUE(lost.shown);
    EXPECT_LE(lost.draws, 1);
    expectNear(framePoint(11, 11), kHeldRed, 0, "the square after the window lost it");
}

TEST_F(RetainedDrawingGLTest, ChangedSpriteIsRepaintedWhereItWasAndIs) {
    layerFrame([&] {
        square(red, 10, 10)->visit();
        square(blue, 40, 40)->visit();
    });
    // The red square moves; the blue one stays.
    HeldFrame moved = layerFrame([&] {
        square(red, 20, 10)->visit();
        square(blue, 40, 40)->visit();
    });
    EXPECT_TRUE(moved.shown);
    expectNear(targetAt(layer, 11, 11), kHeldClear, 0, "where the square was");
    expectNear(targetAt(layer, 21, 11), kHeldRed, 0, "where it is");
    expectNear(targetAt(layer, 41, 41), kHeldBlue, 0, "the square that stayed");
    expectNear(framePoint(11, 11), kHeldFrameBlack, 0, "the window where the square was");
    expectNear(framePoint(21, 11), kHeldRed, 0, "the window where it is");

    // Recoloured in place.
    layerFrame([&] {
        square(blue, 20, 10)->visit();
        square(blue, 40, 40)->visit();
    });
    expectNear(targetAt(layer, 21, 11), kHeldBlue, 0, "the recoloured square");
    expectNear(framePoint(21, 11), kHeldBlue, 0, "in the window");
}

TEST_F(RetainedDrawingGLTest, RepaintCoversOverlapsClipsAndClearColour) {
    // Red under blue, overlapping by half.
    auto overlapped = [&](Texture2D* under) {
        square(under, 10, 10)->visit();
        square(blue, 12, 10)->visit();
    };
    layerFrame([&] { overlapped(red); });
    // The lower square changes colour: the upper one stays on top.
    Texture2D* green = solidTexture(8, 8, kHeldGreen);
    layerFrame([&] { overlapped(green); });
    expectNear(targetAt(layer, 11, 11), kHeldGreen, 0, "the changed lower square");
    expectNear(targetAt(layer, 13, 11), kHeldBlue, 0, "the upper square over it still");

    // The same draws under another clip.
    auto clipped = [&](float width) {
        renderer->pushScissor(Rect(0, 0, width, 64));
        square(red, 30, 30)->visit();
        renderer->popScissor();
    };
    layerFrame([&] { clipped(64); });
    expectNear(targetAt(layer, 33, 31), kHeldRed, 0, "unclipped");
    layerFrame([&] { clipped(32); });
    expectNear(targetAt(layer, 31, 31), kHeldRed, 0, "inside the narrower clip");
    expectNear(targetAt(layer, 33, 31), kHeldClear, 0, "outside it");

    // Another clear colour: the whole target.
    frame([&] {
        layer->beginWithClear(0, 1, 0, 1);
        layer->end();
        layer->visit();
    });
    expectNear(targetAt(layer, 60, 60), kHeldGreen, 0, "the new clear colour everywhere");
    expectNear(targetAt(layer, 31, 31), kHeldGreen, 0, "where the square was");
}

TEST_F(RetainedDrawingGLTest, NewTexturePixelsAreRepainted) {
    Texture2D* changing = solidTexture(8, 8, kHeldRed);
    auto paint = [&] { square(changing, 10, 10)->visit(); };
    layerFrame(paint);
    expectNear(framePoint(11, 11), kHeldRed, 0, "before");
    std::vector<unsigned char> greenPixels(8 * 8 * 4, 0);
    for (size_t i = 1; i < greenPixels.size(); i += 4) greenPixels[i] = 255;
    for (size_t i = 3; i < greenPixels.size(); i += 4) greenPixels[i] = 255;
    ASSERT_TRUE(changing->updateRegion(greenPixels.data(), 0, 0, 8, 8));
    HeldFrame after = layerFrame(paint);
    EXPECT_TRUE(after.shown) << "the same draws over new pixels are a new picture";
    expectNear(targetAt(layer, 11, 11), kHeldGreen, 0, "the layer shows the new pixels");
    expectNear(framePoint(11, 11), kHeldGreen, 0, "and so does the window");
}

TEST_F(RetainedDrawingGLTest, TargetShownThenRepaintedInOneFrameShowsBothPictures) {
    RenderTexture* spot = RenderTexture::create(8, 8);
    frame([&] {
        spot->beginWithClear(1, 0, 0, 1);  // red
        spot->end();
        spot->setPosition(4, 4);
        spot->visit();
        spot->beginWithClear(0, 0, 1, 1);  // then blue
        spot->end();
        spot->setPosition(20, 4);
        spot->visit();
    });
    expectNear(framePoint(4, 4), kHeldRed, 0, "the first showing keeps the picture it had");
    expectNear(framePoint(20, 4), kHeldBlue, 0, "the second shows the new one");
}

// Layers that stay the same frame after frame are drawn once and kept: the
// frames after show them without drawing them again, under whatever moves
// over them, until one of them changes.
TEST_F(RetainedDrawingGLTest, LayersAtRestAreDrawnOnceUnderWhatMoves) {
    Texture2D* green = solidTexture(8, 8, kHeldGreen);
    const auto rect = [](Texture2D* texture, float x, float y, float w, float h) {
        Sprite* s = square(texture, x, y);
        s->setContentSize(Size(w, h));
        return s;
    };
    struct Mover {
        const char* what;
        float side;  // points; 128 fill the window
    };
    // A small square repaints a part of the window, a big one most of it.
    for (const Mover& mover : {Mover{"small", 4}, Mover{"big", 100}}) {
        SCOPED_TRACE(mover.what);
        Texture2D* left = red;
        // Red all over, green over it, the left half in left's colour: the
        // window filled two and a half times over, then the mover in blue.
        const auto scene = [&](float moverX) {
            return frame([&] {
                rect(red, 0, 0, 128, 128)->visit();
                rect(green, 0, 0, 128, 128)->visit();
                rect(left, 0, 0, 64, 128)->visit();
                rect(blue, moverX, 8, mover.side, mover.side)->visit();
            });
        };
        HeldFrame last;
        for (int step = 0; step < 5; ++step) last = scene(static_cast<float>(8 + step * 4));
        EXPECT_TRUE(last.shown);
        EXPECT_EQ(last.draws, 1) << "the layers at rest are not drawn again";
        // The mover is at 24 now.
        expectNear(framePoint(21, 9), kHeldRed, 0, "left of it, where it was");
        expectNear(framePoint(25, 9), kHeldBlue, 0, "the mover");
        expectNear(framePoint(90, 120), kHeldGreen, 0, "the green half above it");
        expectNear(framePoint(20, 120), kHeldRed, 0, "the red half above it");

        // One of the layers changes: it shows at once, the mover still over it.
        left = blue;
        scene(80);
        expectNear(framePoint(20, 120), kHeldBlue, 0, "the changed layer");
        expectNear(framePoint(81, 9), kHeldBlue, 0, "the mover over the green half");
        expectNear(framePoint(76, 9), kHeldGreen, 0, "left of it");
        left = red;
        scene(8);
        expectNear(framePoint(20, 120), kHeldRed, 0, "the layer changed back");
        expectNear(framePoint(81, 9), mover.side > 8 ? kHeldBlue : kHeldGreen, 0, "where the mover was");
    }
}

// A target cleared to transparent black and shown as a plain scaled quad
// over the frame's black passes through: what was drawn into it is drawn
// straight into the frame, where the quad shows it, and the target itself is
// painted only when its pixels are asked for. Shown otherwise (here upside
// down) it is painted and copied as before.
TEST_F(RetainedDrawingGLTest, TargetShownPlainlyPassesThroughToTheWindow) {
    RenderTexture* screen = RenderTexture::create(32, 32);
    // Twice its size, centred at (40, 40): target point p shows at 8 + 2p.
    screen->setPosition(40, 40);
    screen->setScale(2.0f);
    const auto screenFrame = [&] {
        return frame([&] {
            screen->beginWithClear(0, 0, 0, 0);
            square(red, 2, 2)->visit();
            square(blue, 20, 20)->visit();
            screen->end();
            screen->visit();
        });
    };
    HeldFrame passed = screenFrame();
    EXPECT_EQ(passed.draws, 2) << "the two squares, and no copy of the target";
    expectNear(framePoint(16, 16), kHeldRed, 0, "the red square, scaled");
    expectNear(framePoint(52, 52), kHeldBlue, 0, "the blue square, scaled");
    expectNear(framePoint(32, 32), kHeldFrameBlack, 0, "the empty part of the target");
    expectNear(framePoint(4, 4), kHeldFrameBlack, 0, "outside it");
    expectNear(targetAt(screen, 3, 3), kHeldRed, 0, "the target's own pixels when asked for");
    expectNear(targetAt(screen, 12, 12), kHeldClear, 0, "and its empty part");

    screen->getSprite()->setFlippedY(false);
    HeldFrame copied = screenFrame();
    EXPECT_EQ(copied.draws, 1) << "its copy: the target holds the squares since they were asked for";
    expectNear(framePoint(16, 64), kHeldRed, 0, "the red square, upside down");
    expectNear(framePoint(52, 28), kHeldBlue, 0, "the blue square, upside down");
}

// A draw the same as in the frame before, between draws that changed, is
// painted again only where those changed: a small change under a layer that
// covers the window repaints a small part of it, and what stands elsewhere
// is not drawn again.
TEST_F(RetainedDrawingGLTest, UnchangedDrawBetweenChangedOnesRepaintsOnlyWhereTheyChanged) {
    Texture2D* veil = solidTexture(8, 8, {0, 255, 0, 128});
    Texture2D* green = solidTexture(8, 8, kHeldGreen);
    const auto scene = [&](float moverX) {
        return frame([&] {
            square(red, moverX, 8)->visit();
            Sprite* cover = square(veil, 0, 0);  // half see-through, over the whole window
            cover->setContentSize(Size(128, 128));
            cover->visit();
            square(green, 100, 100)->visit();  // far from the movers
            square(blue, moverX, 20)->visit();
        });
    };
    HeldFrame last;
    for (int step = 0; step < 4; ++step) last = scene(static_cast<float>(8 + step * 4));
    EXPECT_TRUE(last.shown);
    EXPECT_EQ(last.draws, 3) << "the movers and the cover where they moved; not the square far from them";
    // The movers are at 20 now.
    const Rgba redUnderVeil = framePoint(21, 9);
    EXPECT_GT(redUnderVeil.r, 64) << "the red mover shows through the cover";
    EXPECT_GT(redUnderVeil.g, 64) << "under the cover";
    const Rgba whereItWas = framePoint(17, 9);
    EXPECT_LT(whereItWas.r, 8) << "no red left where the mover was";
    EXPECT_GT(whereItWas.g, 64) << "the cover over black there";
    expectNear(framePoint(21, 21), kHeldBlue, 0, "the blue mover over the cover");
    expectNear(framePoint(101, 101), kHeldGreen, 0, "the far square, kept as it was");
    expectNear(framePoint(17, 21), whereItWas, 0, "where the blue mover was: the cover over black");
}

namespace {

constexpr Rgba kHeldYellow{255, 255, 0, 255};
constexpr Rgba kHeldMagenta{255, 0, 255, 255};

}  // namespace

// A layer drawn through a palette, whose owner tells which of its texels
// use the colours that change: when one of them changes, the frame is
// painted again only there, and the layers at rest under and in it are
// painted again there too instead of drawn anew.
TEST_F(RetainedDrawingGLTest, AChangedPaletteRepaintsOnlyTheTexelsItsOwnerNames) {
    GLProgramState* paletted = palettedState();
    ASSERT_NE(paletted, nullptr);
    // 8 x 8 texels of colour 1 (transparent) but the top right 2 x 2 of
    // colour 2 (row 0 on top).
    std::vector<unsigned char> indices(8 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) indices[static_cast<size_t>(y * 8 + x) * 4] = (x >= 6 && y < 2) ? 32 : 16;
    }
    auto* picture = new Texture2D();
    ASSERT_TRUE(picture->initWithData(indices.data(), static_cast<ssize_t>(indices.size()),
                                      Texture2D::PixelFormat::RGBA8888, 8, 8, Size(8, 8)));
    picture->autorelease();
    picture->setAliasTexParameters();
    auto* palette = new Texture2D();
    palette->autorelease();
    fillPalette(palette, kHeldYellow);
    paletted->setUniformTexture("u_palette", palette);
    int asked = 0;
    paletted->setChangedTexels([&](const Texture2D* drawn, const Texture2D* uniform, unsigned int, unsigned int,
                                   PixelBox* texels) {
        ++asked;
        if (drawn != picture || uniform != palette) return false;
        *texels = PixelBox{6, 0, 8, 2};  // colour 2's texels
        return true;
    });

    Texture2D* green = solidTexture(8, 8, kHeldGreen);
    const auto rect = [](Texture2D* texture, float x, float y, float w, float h) {
        Sprite* s = square(texture, x, y);
        s->setContentSize(Size(w, h));
        return s;
    };
    // Red and green over the whole window, the paletted layer over them,
    // and a small blue square that moves.
    const auto scene = [&](float moverX) {
        return frame([&] {
            rect(red, 0, 0, 128, 128)->visit();
            rect(green, 0, 0, 128, 128)->visit();
            Sprite* layer = rect(picture, 0, 0, 128, 128);
            layer->setGLProgramState(paletted);
            layer->visit();
            square(blue, moverX, 8)->visit();
        });
    };
    for (int step = 0; step < 5; ++step) scene(static_cast<float>(8 + step * 4));
    expectNear(framePoint(120, 120), kHeldYellow, 0, "colour 2 before");

    fillPalette(palette, kHeldMagenta);
    EXPECT_TRUE(scene(28).shown);
    EXPECT_GT(asked, 0) << "the owner was asked which texels changed";
    expectNear(framePoint(120, 120), kHeldMagenta, 0, "colour 2 after");
    scene(32);
    const HeldFrame last = scene(36);
    EXPECT_EQ(last.draws, 1) << "the layers at rest are kept, with the new colour, not drawn anew";
    expectNear(framePoint(120, 120), kHeldMagenta, 0, "colour 2 still");
    expectNear(framePoint(60, 120), kHeldGreen, 0, "the green layer under colour 1");
    expectNear(framePoint(37, 9), kHeldBlue, 0, "the mover");
    expectNear(framePoint(29, 9), kHeldGreen, 0, "where the mover was");
    paletted->setChangedTexels(nullptr);
}

// While the picture of the window holds the frame shown, a frame that
// changed in most of the window, but not all of it, is painted into the
// picture where it changed: the frame after it, changed in a small part,
// then needs that part alone painted.
TEST_F(RetainedDrawingGLTest, AFrameChangedInMostOfTheWindowKeepsThePicture) {
    Texture2D* green = solidTexture(8, 8, kHeldGreen);
    const auto scene = [&](float lowX, float highX) {
        return frame([&] {
            Sprite* cover = square(green, 0, 0);
            cover->setContentSize(Size(128, 128));
            cover->visit();
            square(blue, lowX, 4)->visit();
            square(red, highX, 112)->visit();
        });
    };
    scene(8, 108);
    scene(12, 108);  // the picture made
    scene(16, 112);  // both squares moved: the change spans most of the window
    const HeldFrame last = scene(20, 112);
    EXPECT_EQ(last.draws, 2) << "the cover and the low square where it moved; not the high square";
    expectNear(framePoint(21, 5), kHeldBlue, 0, "the low square");
    expectNear(framePoint(17, 5), kHeldGreen, 0, "where it was");
    expectNear(framePoint(113, 113), kHeldRed, 0, "the high square where it moved");
    expectNear(framePoint(109, 113), kHeldGreen, 0, "where it was");
}

// The window itself (its back buffer, as the frame leaves it to be swapped
// in) shows the kept picture the right way up, and so does a frame that
// changed in nearly all of the window, on the layers at rest.
TEST_F(RetainedDrawingGLTest, TheWindowShowsTheKeptPicturesUpright) {
    Texture2D* green = solidTexture(8, 8, kHeldGreen);
    // A frame as frame() runs it, the window looked at before it is swapped in.
    const auto windowFrame = [&](const std::function<void()>& body, const std::function<void()>& look) {
        renderer->flush();
        renderer->beginFrame(Color4F(0, 0, 0, 1));
        body();
        EXPECT_TRUE(renderer->endFrame()) << "a new picture";
        look();
        view->swapBuffers();
    };
    const auto windowPoint = [](float x, float y) {
        const Size size = view->getFrameSize();
        const enginetest::WindowPixels window =
            enginetest::readWindowBackBuffer(static_cast<int>(size.width), static_cast<int>(size.height));
        if (window.rgba.empty()) return Rgba{-1, -1, -1, -1};
        // Points from the bottom left, two pixels to a point; rows from the top.
        const size_t row = static_cast<size_t>(window.height - 1 - static_cast<int>(y * 2));
        const size_t at = (row * static_cast<size_t>(window.width) + static_cast<size_t>(x * 2)) * 4;
        return Rgba{window.rgba[at], window.rgba[at + 1], window.rgba[at + 2], 255};
    };
    const auto rect = [](Texture2D* texture, float x, float y, float w, float h) {
        Sprite* s = square(texture, x, y);
        s->setContentSize(Size(w, h));
        return s;
    };
    // Red below, blue above, a green square moving between them.
    const auto squares = [&](float moverX) {
        square(red, 8, 8)->visit();
        square(blue, 100, 100)->visit();
        square(green, moverX, 60)->visit();
    };
    frame([&] { squares(10); });
    frame([&] { squares(14); });  // the picture made
    windowFrame([&] { squares(18); },
                [&] {
                    expectNear(windowPoint(9, 9), kHeldRed, 0, "the red square, low");
                    expectNear(windowPoint(101, 101), kHeldBlue, 0, "the blue square, high");
                    expectNear(windowPoint(19, 61), kHeldGreen, 0, "the green square where it moved");
                    expectNear(windowPoint(15, 61), kHeldFrameBlack, 0, "where it was");
                });

    // Layers at rest (red, then blue over the whole window, a green strip
    // along its foot) under a moving square; then a frame that covers nearly
    // all of the window, on the layers at rest.
    const auto layers = [&] {
        rect(red, 0, 0, 128, 128)->visit();
        rect(blue, 0, 0, 128, 128)->visit();
        rect(green, 0, 0, 128, 8)->visit();
    };
    for (int step = 0; step < 5; ++step) {
        frame([&] {
            layers();
            square(red, static_cast<float>(10 + step * 4), 60)->visit();
        });
    }
    windowFrame(
        [&] {
            layers();
            rect(red, 0, 10, 128, 118)->visit();
        },
        [&] {
            expectNear(windowPoint(60, 4), kHeldGreen, 0, "the green strip at rest, at the foot");
            expectNear(windowPoint(60, 9), kHeldBlue, 0, "the blue at rest above it");
            expectNear(windowPoint(60, 60), kHeldRed, 0, "the cover");
        });
}
