/*
 * Draws labels from a TTF font into off-screen targets and judges them by counts and colour peaks
 * instead of a stored picture. Each test builds a label with make(), visits it between
 * beginWithClear() and end(), then gives scan() the target and the box the text should stay in.
 * The targets are cleared to opaque black because scan() takes a pixel with any colour in it as
 * drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/2d/RenderTexture.h"
#include "engine/base/Data.h"
#include "engine/base/Utils.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "tests/engine/FontFixture.h"
#include "tests/engine/gl/GLFixture.h"

using namespace cocos2d;
using enginetest::Rgba;

namespace {

class LabelEffectsGLTest : public enginetest::GLTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DEJAVU();
        Label::purgeFontCaches();
    }
    // The base class clears the autorelease pool first, so labels waiting there are let go before
    // the font caches are purged.
    void TearDown() override {
        GLTest::TearDown();
        Label::purgeFontCaches();
    }
    static Label* make(const std::string& text) {
        return Label::createWithTTF(text, "font_gl.ttf", [](const std::string&) { return enginetest::dejaVuSansData(); },
                                    16.0f);
    }
};

struct Coverage {
    int lit = 0;         // pixels that are not the background
    int maxRed = 0;
    int maxGreen = 0;
    int outside = 0;     // lit pixels outside the expected box
};

// Scans a target read back upright; box in points (y up).
Coverage scan(RenderTexture* rt, const Rect& box) {
    Coverage c;
    Image* img = utils::readTarget(rt);
    EXPECT_NE(img, nullptr);
    // EXPECT_NE records the failure but does not leave the function, so the null image still has
    // to be turned away here.
    if (img == nullptr) return c;
    for (int y = 0; y < img->getHeight(); ++y) {
        for (int x = 0; x < img->getWidth(); ++x) {
            const unsigned char* p = img->getData() + (static_cast<size_t>(y) * img->getWidth() + x) * 4;
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            // The pixel's centre in points: at two pixels per point a pixel is 0.5 wide, so column
            // 9 gives 4.75. Image rows run downwards, so the last row gives y = 0.25.
            const Vec2 point(x / 2.0f + 0.25f, (img->getHeight() - 1 - y) / 2.0f + 0.25f);
            if (!box.containsPoint(point)) {
                // A stray pixel adds to neither lit nor the peaks, so those describe the box
                // alone.
                ++c.outside;
                continue;
            }
            ++c.lit;
            c.maxRed = std::max(c.maxRed, static_cast<int>(p[0]));
            c.maxGreen = std::max(c.maxGreen, static_cast<int>(p[1]));
        }
    }
    return c;
}

}  // namespace

TEST_F(LabelEffectsGLTest, DrawsTintedGlyphsInsideItsContentBox) {
    Label* label = make("Hello");
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(4.0f, 4.0f);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 30.0f);
    EXPECT_LT(size.width, 50.0f);
    EXPECT_GT(size.height, 15.0f);
    EXPECT_LT(size.height, 22.0f);

    RenderTexture* rt = RenderTexture::create(64, 32);
    rt->beginWithClear(0, 0, 0, 1);
    label->visit();
    rt->end();
    const Coverage c = scan(rt, Rect(4.0f, 4.0f, size.width, size.height));
    EXPECT_GT(c.lit, 100);
    EXPECT_GT(c.maxRed, 240);
    // A pure red tint leaves no green even on the soft edges of a glyph.
    EXPECT_EQ(c.maxGreen, 0);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(LabelEffectsGLTest, OutlineDrawsAroundTheText) {
    Label* label = make("H");
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(8.0f, 8.0f);
    label->enableOutline(Color4B(0, 255, 0, 255), 2);
    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->beginWithClear(0, 0, 0, 1);
    label->visit();
    rt->end();
    // The outline of 2 reaches past the text on each side, so the box starts at 8 - 2 = 6 and is 2
    // + 2 = 4 larger each way.
    const Coverage c = scan(rt, Rect(6.0f, 6.0f, label->getContentSize().width + 4.0f,
                                     label->getContentSize().height + 4.0f));
    EXPECT_GT(c.maxGreen, 240);  // the outline
    EXPECT_GT(c.maxRed, 240);    // the white text on top
    EXPECT_EQ(c.outside, 0);
}
