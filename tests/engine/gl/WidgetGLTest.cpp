/*
 * Draws widgets off screen and checks single pixels of the result: a layout's background colour,
 * clipping by layouts and scroll views, and the nine-slice stretching of a sprite. Each test
 * builds a node and hands it to drawn, which visits it into a fresh render target without running
 * a scene; targetAt then reads points that are compared with an expected colour and a tolerance.
 * Positions are in points with y up, two pixels to the point, so widgets and sample points share
 * one coordinate system.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/gl/GLFixture.h"

using namespace cocos2d;
using enginetest::Rgba;

namespace {

class WidgetGLTest : public enginetest::GLTest {
protected:
    // A render texture of 64 x 64 points cleared to opaque black, with node drawn into it.
    static RenderTexture* drawn(Node* node) {
        // The target is not retained here, so callers read it before the autorelease pool is next
        // emptied.
        RenderTexture* rt = RenderTexture::create(64, 64);
        rt->beginWithClear(0, 0, 0, 1);
        node->visit();
        rt->end();
        return rt;
    }
};

}  // namespace

TEST_F(WidgetGLTest, LayoutBackgroundUnderItsChildren) {
    ui::Layout* layout = ui::Layout::create();
    layout->setContentSize(Size(20, 20));
    layout->setPosition(10, 10);
    layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(Color3B(255, 0, 0));
    // The layout covers 10 to 30 on both axes. Opacity 128 over black leaves 255 * 128 / 255 = 128
    // red; the tolerance of 2 allows for rounding in the blend.
    layout->setBackGroundColorOpacity(128);
    // A child behind (negative z) still draws over the background.
    LayerColor* child = LayerColor::create(Color4B(0, 0, 255, 255), 5, 5);
    layout->addChild(child, -1);
    RenderTexture* rt = drawn(layout);
    expectNear(targetAt(rt, 20, 20), {128, 0, 0, 255}, 2, "half-opaque red over black");
    expectNear(targetAt(rt, 12, 12), {0, 0, 255, 255}, 2, "child over the background");
    expectNear(targetAt(rt, 35, 20), {0, 0, 0, 255}, 0, "outside");

    // Transparent buttons and touch blockers draw nothing visible.
    layout->setBackGroundColorOpacity(0);
    // The blue child is still drawn, but it ends at 15, so the background alone decides this
    // pixel.
    expectNear(targetAt(drawn(layout), 20, 20), {0, 0, 0, 255}, 0, "opacity 0");
}

TEST_F(WidgetGLTest, ClippingLayoutAndScrollView) {
    ui::Layout* clip = ui::Layout::create();
    clip->setContentSize(Size(20, 20));
    clip->setPosition(10, 10);
    clip->setClippingEnabled(true);
    // The child is three times as wide and high as the clip and would reach 70, so (40, 40) stays
    // black only if the clip cuts it off at 30.
    clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 60, 60));
    RenderTexture* rt = drawn(clip);
    expectNear(targetAt(rt, 15, 15), {0, 255, 0, 255}, 0, "inside the clip");
    expectNear(targetAt(rt, 40, 40), {0, 0, 0, 255}, 0, "outside the clip");
    expectNear(targetAt(rt, 5, 15), {0, 0, 0, 255}, 0, "left of the clip");

    // A scroll view shows only the part of its container inside the view.
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(Size(30, 20));
    view->setPosition(20, 20);
    view->setInnerContainerSize(Size(30, 60));  // the top is shown: container y -40
    // Yellow fills 40 to 60 of the container, cyan 0 to 20, and nothing lies between. With the
    // view at 20 and the container at -40, yellow starts at 20 - 40 + 40 = 20 in the target and
    // fills the view.
    LayerColor* top = LayerColor::create(Color4B(255, 255, 0, 255), 30, 20);
    top->setPosition(0, 40);
    LayerColor* bottom = LayerColor::create(Color4B(0, 255, 255, 255), 30, 20);
    view->addChild(top);
    view->addChild(bottom);
    rt = drawn(view);
    expectNear(targetAt(rt, 30, 30), {255, 255, 0, 255}, 0, "top row in view");
    expectNear(targetAt(rt, 30, 15), {0, 0, 0, 255}, 0, "below the view");
    // The jump brings the container to y 0: cyan now fills the view's 20 to 40 and yellow moves up
    // to 60.
    view->jumpToBottom();
    rt = drawn(view);
    expectNear(targetAt(rt, 30, 30), {0, 255, 255, 255}, 0, "bottom row after the jump");
    expectNear(targetAt(rt, 30, 45), {0, 0, 0, 255}, 0, "above the view");
}

TEST_F(WidgetGLTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 6 x 6 pixels (3 x 3 points): a red 2-pixel border around a white
    // centre, its top row (the first rows of the data) green.
    std::vector<unsigned char> px(6 * 6 * 4);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            unsigned char* p = &px[static_cast<size_t>((y * 6 + x) * 4)];
            // Rows 0 and 1 are green right across, corners included: (2, 0) gives (0, 255, 0), (0,
            // 2) gives (255, 0, 0) and (2, 2) gives white.
            const bool centre = x >= 2 && x < 4 && y >= 2 && y < 4;
            p[0] = y < 2 ? 0 : 255;
            p[1] = centre || y < 2 ? 255 : 0;
            p[2] = centre ? 255 : 0;
            p[3] = 255;
        }
    }
    auto* tex = new Texture2D();
    tex->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, 6, 6, Size(6, 6));
    tex->autorelease();
    // Linear filtering would mix border and centre texels where the centre is stretched, and
    // samples close to an edge would miss their pure colour.
    Texture2D::TexParams nearest{GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    tex->setTexParameters(nearest);
    // Both rectangles are in points. The inner one is the middle point of three, pixels 2 and 3,
    // and only it stretches both ways: at 30 x 20 the corners stay 1 x 1 and the centre grows to
    // 28 x 18.
    ui::Scale9Sprite* s =
        ui::Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 3, 3)), Rect(1, 1, 1, 1));
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(10, 10);
    s->setContentSize(Size(30, 20));
    RenderTexture* rt = drawn(s);
    expectNear(targetAt(rt, 25, 20), {255, 255, 255, 255}, 2, "stretched centre");
    // Pixel centres fall at .25 and .75 of a point, so 10.25 is the first pixel inside the sprite
    // and 39.75 the last.
    expectNear(targetAt(rt, 10.25f, 10.25f), {255, 0, 0, 255}, 2, "bottom-left corner");
    expectNear(targetAt(rt, 39.75f, 29.75f), {0, 255, 0, 255}, 2, "top-right corner");
    expectNear(targetAt(rt, 25, 29.75f), {0, 255, 0, 255}, 2, "top edge");
    expectNear(targetAt(rt, 25, 10.25f), {255, 0, 0, 255}, 2, "bottom edge stays one point thick");
    expectNear(targetAt(rt, 25, 11.25f), {255, 255, 255, 255}, 2, "just above the bottom edge");
    expectNear(targetAt(rt, 45, 20), {0, 0, 0, 255}, 0, "outside");
}
