#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/2d/RenderTexture.h"
#include "engine/base/StringUtils.h"
#include "engine/base/Utils.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/FontFixture.h"
#include "tests/engine/gl/GLFixture.h"

using namespace cocos2d;
using enginetest::Rgba;

namespace {
class LabelGLTest : public enginetest::GLTest {};

// Points a scrolled text is moved up from showing its top.
constexpr float kScrolled = 123.3f;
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

TEST_F(LabelGLTest, ATextScrolledInAViewShowsTheSameWithTheLettersItHidesLeftOut) {
    SKIP_WITHOUT_DEJAVU();
    // A shadowed text many times taller than its view, scrolled so that the
    // view's top and bottom edges cut through letters.
    std::string text;
    for (int line = 1; line <= 30; ++line) text += StringUtils::format("Line %02d: Hgjy WMqp\n", line);
    Label* label = Label::createWithTTF("", "font_clip.ttf", [](const std::string&) { return enginetest::dejaVuSansData(); },
                                        10.0f);
    ASSERT_NE(label, nullptr);
    label->setWidth(60.0f);
    label->setString(text);
    label->enableShadow(Color4B::BLACK, Size(1.0f, -1.0f), 0);
    label->setAnchorPoint(Vec2::ZERO);
    const Rect box(20, 30, 60, 40);  // the view, in points of the target
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(box.size);
    view->setPosition(box.origin);
    view->setInnerContainerSize(label->getContentSize());
    view->addChild(label);
    view->setInnerContainerPosition(Vec2(0.0f, box.size.height - label->getContentSize().height + kScrolled));

    // The view drawn clipped, then unclipped: the same pixels inside it.
    const auto drawn = [view]() {
        RenderTexture* rt = RenderTexture::create(128, 128);
        rt->beginWithClear(0.25f, 0.25f, 0.5f, 1.0f);
        view->visit();
        rt->end();
        return utils::readTarget(rt);
    };
    Image* clipped = drawn();
    view->setClippingEnabled(false);
    Image* whole = drawn();
    ASSERT_NE(clipped, nullptr);
    ASSERT_NE(whole, nullptr);
    const Rgba background = at(clipped, 0, 0);
    const int left = static_cast<int>(box.getMinX() * 2), right = static_cast<int>(box.getMaxX() * 2);
    const int top = clipped->getHeight() - static_cast<int>(box.getMaxY() * 2);
    const int bottom = clipped->getHeight() - static_cast<int>(box.getMinY() * 2);
    int differing = 0;
    int backgroundOutside = 0;
    int outside = 0;
    for (int y = 0; y < clipped->getHeight(); ++y) {
        for (int x = 0; x < clipped->getWidth(); ++x) {
            const Rgba a = at(clipped, x, y);
            if (x >= left && x < right && y >= top && y < bottom) {
                const Rgba b = at(whole, x, y);
                // Mesa may round a filtered draw's colours a few 255ths apart.
                differing += std::abs(a.r - b.r) > 4 || std::abs(a.g - b.g) > 4 || std::abs(a.b - b.b) > 4;
            } else {
                ++outside;
                backgroundOutside += a.r == background.r && a.g == background.g && a.b == background.b;
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(backgroundOutside, outside);  // the clip still holds
    // The edges do cut letters: the unclipped text has letter pixels on both
    // sides of the view's top and bottom rows.
    const auto lettersInRow = [&](int y) {
        int lit = 0;
        for (int x = left; x < right; ++x) lit += at(whole, x, y).r > 200;
        return lit;
    };
    EXPECT_GT(lettersInRow(top - 1), 0);
    EXPECT_GT(lettersInRow(top), 0);
    EXPECT_GT(lettersInRow(bottom - 1), 0);
    EXPECT_GT(lettersInRow(bottom), 0);
}
