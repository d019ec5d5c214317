// A frame shows the same pixels whichever way the back end paints it: only
// where it changed, on the resting layers' picture, whole from its clear, or
// at once when read half drawn. A run of frames (layers at rest under text,
// scaled and filtered sprites, a palette whose colours change, a veil over
// most of the window for a few frames) is painted as it comes, then each of its frames again after a frame
// that shares nothing with it, so that it is painted whole; the two pictures
// of each frame must agree but for the rounding of filtered colours. The
// window itself, read apart from the picture, must show each frame's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/engine/gl/PaletteFixture.h"
#include "tests/engine/gl/WindowPixels.h"

using namespace cocos2d;
using enginetest::Rgba;

namespace {

// The frames of the run.
constexpr int kSteps = 20;
// The veil covers most of the window on these frames.
constexpr int kVeilFrom = 9;
constexpr int kVeilTo = 11;
// The palette's second colour changes on these frames.
constexpr int kFirstPaletteChange = 5;
constexpr int kSecondPaletteChange = 14;
// On this frame of the run as it comes, the frame is read half drawn (as a
// picture taken of the window mid-frame), so that the rest of it is drawn at
// once, not held back.
constexpr int kReadHalfDrawn = 16;
// A channel may differ by this much between two paintings of one frame:
// filtered draws clipped and unclipped round apart by a step or two.
constexpr int kRoundingTolerance = 8;
// Text drawn in pure white, which nothing else in the scene is.
constexpr int kTextWhite = 255;

struct Picture {
    std::vector<unsigned char> pixels;  // RGBA, rows top to bottom
    int width = 0;
    int height = 0;
    int draws = 0;  // GPU draws the frame took
    bool swapped = false;  // the window was given the frame (it changed)
};

// How two pictures of one frame differ.
struct Difference {
    int pixels = 0;    // pixels with any channel apart
    int visible = 0;   // pixels with a channel more than the rounding tolerance apart
    int firstX = -1;   // the first of those, from the top left
    int firstY = -1;
};

Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            int most = 0;
            for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(a.pixels[at + c] - b.pixels[at + c]));
            if (most == 0) continue;
            ++d.pixels;
            if (most <= kRoundingTolerance) continue;
            if (d.visible++ == 0) {
                d.firstX = x;
                d.firstY = y;
            }
        }
    }
    return d;
}

int whitePixels(const Picture& p) {
    int count = 0;
    for (size_t at = 0; at + 3 < p.pixels.size(); at += 4) {
        if (p.pixels[at] == kTextWhite && p.pixels[at + 1] == kTextWhite && p.pixels[at + 2] == kTextWhite) ++count;
    }
    return count;
}

// A texture of w x h texels, each the colour the function gives it.
Texture2D* madeTexture(int w, int h, const std::function<Rgba(int, int)>& colour) {
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = colour(x, y);
            unsigned char* p = px.data() + static_cast<size_t>(y * w + x) * 4;
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = static_cast<unsigned char>(c.a);
        }
    }
    auto* t = new Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, w, h,
                    Size(static_cast<float>(w), static_cast<float>(h)));
    t->autorelease();
    return t;
}

class FramePathsGLTest : public enginetest::GLTest {
protected:
    void SetUp() override {
        renderer = Director::getInstance()->getRenderer();
        gl = dynamic_cast<GLBackend*>(renderer->getBackend());
        ASSERT_NE(gl, nullptr);
        // Smooth colours, sampled between texels (none of them white).
        ground = madeTexture(16, 16, [](int x, int y) { return Rgba{40 + x * 9, 30 + y * 10, 120 - x * 3, 255}; });
        checker = madeTexture(8, 8, [](int x, int y) {
            return (x + y) % 2 == 0 ? Rgba{200, 60, 20, 255} : Rgba{20, 90, 200, 160};
        });
        mover = madeTexture(6, 6, [](int x, int y) { return Rgba{60 + x * 25, 200 - y * 20, 90, 255}; });
        veil = madeTexture(2, 2, [](int, int) { return Rgba{10, 10, 30, 150}; });
        // Indices for the palette: colour 2 in bands, colour 1 (clear) between.
        indices = madeTexture(16, 16, [](int x, int y) { return Rgba{(x / 3 + y / 5) % 3 == 0 ? 32 : 16, 0, 0, 255}; });
        indices->setAliasTexParameters();
        palette = new Texture2D();
        palette->autorelease();
        paletted = enginetest::palettedState();
        ASSERT_NE(paletted, nullptr);
        paletted->setUniformTexture("u_palette", palette);
        // The owner of the palette names the texels that use colour 2.
        paletted->setChangedTexels(
            [this](const Texture2D* drawn, const Texture2D* uniform, unsigned int, unsigned int, PixelBox* texels) {
                if (drawn != indices || uniform != palette) return false;
                *texels = PixelBox{0, 0, 16, 16};
                return true;
            });
        title = Label::createWithSystemFont("Lamps lit: 3", "", 9, Size::ZERO, TextHAlignment::LEFT,
                                            TextVAlignment::TOP);
        turn = Label::createWithSystemFont("", "", 11, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(turn, nullptr);
        title->retain();
        turn->retain();
        for (Label* label : {title, turn}) {
            label->setAnchorPoint(Vec2::ZERO);
            label->setTextColor(Color4B(kTextWhite, kTextWhite, kTextWhite, 255));
        }
        // Points a quarter off the pixel grid at scale 2: edges on half pixels.
        title->setPosition(6.25f, 100.75f);
    }

    void TearDown() override {
        if (paletted != nullptr) paletted->setChangedTexels(nullptr);
        if (title != nullptr) title->release();
        if (turn != nullptr) turn->release();
        enginetest::GLTest::TearDown();
    }

    static Sprite* placed(Texture2D* texture, float x, float y, float w, float h) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint(Vec2::ZERO);
        s->setContentSize(Size(w, h));
        s->setPosition(x, y);
        return s;
    }

    // The scene as it stands at a step of the run.
    void scene(int step, bool readHalfDrawn = false) {
        // The palette is filled again only when its colour changes, as a
        // game changes colours, so that the back end sees the change it names.
        const int colour = step >= kSecondPaletteChange ? 2 : step >= kFirstPaletteChange ? 1 : 0;
        if (colour != filledColour) {
            static constexpr Rgba kSeconds[] = {{180, 40, 160, 255}, {40, 200, 120, 255}, {230, 180, 40, 255}};
            enginetest::fillPalette(palette, kSeconds[colour]);
            filledColour = colour;
        }
        placed(ground, 0, 0, 128, 128)->visit();
        Sprite* bands = placed(indices, 0, 0, 128, 128);
        bands->setGLProgramState(paletted);
        bands->visit();
        Sprite* map = placed(checker, 3.25f, 5.75f, 90, 90);
        map->setScale(1.37f);
        map->visit();
        if (step >= kVeilFrom && step <= kVeilTo) placed(veil, 4.25f, 4.25f, 119.5f, 119.5f)->visit();
        title->visit();
        if (readHalfDrawn) {
            EXPECT_NE(utils::readFrame(), nullptr);
        }
        turn->setString("Turn " + std::to_string(step / 4 + 1));
        turn->setPosition(40.5f + static_cast<float>(step / 4) * 0.25f, 60.25f);
        turn->visit();
        Sprite* walker = placed(mover, 10.0f + static_cast<float>(step) * 1.25f, 30.75f, 6, 6);
        walker->setScale(1.5f);
        walker->setRotation(static_cast<float>(step % 3) * 7.0f);
        walker->visit();
    }

    // A frame of one colour alone: the frame after it shares nothing with it.
    void blankFrame() {
        renderer->flush();
        renderer->beginFrame(Color4F(0.3f, 0.1f, 0.2f, 1));
        if (renderer->endFrame()) view->swapBuffers();
    }

    // A frame run and read back. When window is given, it is what the window
    // shows after the frame: the frame as it is swapped in (read from the
    // window's back buffer just before), or, when the frame changed nothing
    // and is not swapped, still the frame before.
    Picture frame(const std::function<void()>& body, Picture* window = nullptr) {
        renderer->flush();
        gl->resetDrawCallCount();
        renderer->beginFrame(Color4F(0, 0, 0, 1));
        body();
        const bool swapped = renderer->endFrame();
        if (swapped) {
            if (window != nullptr) {
                const Size size = view->getFrameSize();
                enginetest::WindowPixels back = enginetest::readWindowBackBuffer(static_cast<int>(size.width),
                                                                                 static_cast<int>(size.height));
                *window = Picture{std::move(back.rgba), back.width, back.height, 0, true};
            }
            view->swapBuffers();
        }
        Picture p;
        p.draws = gl->getDrawCallCount();
        p.swapped = swapped;
        Image* img = utils::readFrame();
        EXPECT_NE(img, nullptr);
        if (img == nullptr) return p;
        p.width = img->getWidth();
        p.height = img->getHeight();
        p.pixels.assign(img->getData(), img->getData() + static_cast<size_t>(p.width) * p.height * 4);
        return p;
    }

    Renderer* renderer = nullptr;
    GLBackend* gl = nullptr;
    Texture2D* ground = nullptr;
    Texture2D* checker = nullptr;
    Texture2D* mover = nullptr;
    Texture2D* veil = nullptr;
    Texture2D* indices = nullptr;
    Texture2D* palette = nullptr;
    GLProgramState* paletted = nullptr;
    Label* title = nullptr;
    Label* turn = nullptr;
    int filledColour = -1;  // the palette's second colour, by step band
};

}  // namespace

TEST_F(FramePathsGLTest, EveryFrameShowsTheSamePixelsAsWhenPaintedWhole) {
    std::vector<Picture> asItCame;
    int drawsAsItCame = 0;
    for (int step = 0; step < kSteps; ++step) {
        asItCame.push_back(frame([&] { scene(step, step == kReadHalfDrawn); }));
        drawsAsItCame += asItCame.back().draws;
    }

    int drawsWhole = 0;
    int differingPixels = 0;
    int visiblePixels = 0;
    for (int step = 0; step < kSteps; ++step) {
        blankFrame();
        const Picture whole = frame([&] { scene(step); });
        drawsWhole += whole.draws;
        ASSERT_EQ(whole.width, asItCame[static_cast<size_t>(step)].width);
        ASSERT_EQ(whole.height, asItCame[static_cast<size_t>(step)].height);
        EXPECT_GT(whitePixels(whole), 20) << "the text is drawn on frame " << step;
        const Difference d = compare(asItCame[static_cast<size_t>(step)], whole);
        differingPixels += d.pixels;
        visiblePixels += d.visible;
        EXPECT_EQ(d.visible, 0) << "frame " << step << ": " << d.visible << " pixels differ by more than rounding, the first at ("
                                << d.firstX << ", " << d.firstY << ")";
    }
    EXPECT_LT(drawsAsItCame, drawsWhole) << "the run was painted in part, where it changed";
    std::printf("frames painted as they came against whole: %d pixels differ, %d by more than %d/255\n",
                differingPixels, visiblePixels, kRoundingTolerance);
}

// What the window itself shows (read from its own framebuffer, not the
// picture the back end keeps) after each way a frame reaches it: painted
// where it changed, read half drawn (painted into the picture at once, so
// that the frame's end has only to copy it over), changing nothing (not
// swapped: the window keeps the frame before), over most of the window, and
// the frames after those. It must be the frame's picture to the pixel: the
// copy is exact.
TEST_F(FramePathsGLTest, TheWindowShowsEachFrameAsItsPicture) {
    struct Case {
        const char* kind;
        int step;
        bool readHalfDrawn;
        bool swapped;  // the window is given a new frame
    };
    static constexpr Case kCases[] = {
        {"a first frame", 0, false, true},
        {"a frame painted where it changed", 1, false, true},
        {"a frame that changes nothing", 1, false, false},
        {"a frame read half drawn", kReadHalfDrawn, true, true},
        {"the frame after one read half drawn", kReadHalfDrawn + 1, false, true},
        {"a frame that changes nothing after it", kReadHalfDrawn + 1, false, false},
        {"a frame veiled over most of the window", kVeilFrom, false, true},
        {"a frame read half drawn under the veil", kVeilFrom + 1, true, true},
        {"the veil lifted", kVeilTo + 1, false, true},
    };
    Picture window;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        const Picture picture = frame([&] { scene(c.step, c.readHalfDrawn); }, &window);
        EXPECT_EQ(picture.swapped, c.swapped) << "the window is given a frame only when it changed";
        ASSERT_EQ(window.pixels.size(), picture.pixels.size());
        EXPECT_GT(whitePixels(window), 20) << "the text shows in the window";
        const Difference d = compare(window, picture);
        EXPECT_EQ(d.pixels, 0) << d.pixels << " pixels of the window differ from the frame's picture, " << d.visible
                               << " of them visibly, the first at (" << d.firstX << ", " << d.firstY << ")";
    }
}
