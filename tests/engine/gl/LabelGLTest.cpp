#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "tests/engine/gl/GLFixture.h"

using namespace cocos2d;

namespace {
class LabelGLTest : public enginetest::GLTest {};
}  // namespace

TEST_F(LabelGLTest, DrawsGlyphPixelsInsideItsContentSize) {
    Label* label = Label::createWithSystemFont("Hello", "", 16, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    ASSERT_NE(label, nullptr);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 10.0f);
    EXPECT_GT(size.height, 10.0f);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(2, 2);
    label->setTextColor(Color4B(255, 255, 255, 255));
    RenderTexture* rt = RenderTexture::create(64, 32);
    rt->beginWithClear(0, 0, 0, 1);
    label->visit();
    rt->end();
    Image* img = utils::readTarget(rt);
    ASSERT_NE(img, nullptr);
    int lit = 0;
    int litOutside = 0;
    for (int y = 0; y < img->getHeight(); ++y) {
        for (int x = 0; x < img->getWidth(); ++x) {
            if (at(img, x, y).r < 64) continue;
            // Points from the bottom-left of the target.
            const float px = x / 2.0f;
            const float py = (img->getHeight() - 1 - y) / 2.0f;
            const bool inside = px >= 1 && px <= 3 + size.width && py >= 1 && py <= 3 + size.height;
            ++(inside ? lit : litOutside);
        }
    }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(litOutside, 0);
}
