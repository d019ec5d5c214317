// The whirlpool's circular view on a real GL target: the water layer's
// lines show inside the circle around the view's centre and the mask clears
// everything outside it; a radius of 0 draws no view at all.
#include <gtest/gtest.h>

#include "engine/2d/RenderTexture.h"
#include "event/scenes/whirlpool/SceneSpecialUzu.h"
#include "field/render/FieldLayerSet.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/event/EventTestWork.h"

namespace {

// The view's centre on the 512 x 192 screen: (128, 96) of the view, which
// is drawn 88 points right.
constexpr float kCentreX = 216.0f;
constexpr float kCentreY = 96.0f;
constexpr int kRadius = 40;

class UzuCircleViewGLTest : public enginetest::GLTest {
protected:
    cocos2d::RenderTexture* drawFrame(int radius) {
        cocos2d::Texture2D*& layer = uzu.layerSet->layerTextures[2];
        if (layer != nullptr) layer->release();
        layer = solidTexture(256, 256, {40, 200, 90, 255});
        layer->retain();  // the layer set releases its textures
        uzu.uzu.uzuValue = radius;
        uzu.uzu.uzuDirection = 0;
        cocos2d::RenderTexture* h = cocos2d::RenderTexture::create(512, 192);
        h->setPosition(256.0f, 96.0f);
        h->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        uzu.draw(h);
        h->end();
        return h;
    }
    eventtest::EventTestWork state;
    SceneSpecialUzu uzu;
};

TEST_F(UzuCircleViewGLTest, LinesShowInsideTheCircleOnly) {
    uzu.load();
    ASSERT_NE(uzu.layerSet, nullptr);
    cocos2d::RenderTexture* h = drawFrame(kRadius);
    expectNear(targetAt(h, kCentreX, kCentreY), {40, 200, 90, 255}, 4, "the centre");
    expectNear(targetAt(h, kCentreX + kRadius - 6, kCentreY), {40, 200, 90, 255}, 4, "inside the rim");
    expectNear(targetAt(h, kCentreX + kRadius + 6, kCentreY), {0, 0, 0, 0}, 4, "outside the rim");
    expectNear(targetAt(h, kCentreX, kCentreY + kRadius + 6), {0, 0, 0, 0}, 4, "above the circle");

    cocos2d::RenderTexture* none = drawFrame(0);
    expectNear(targetAt(none, kCentreX, kCentreY), {0, 0, 0, 0}, 4, "no view at radius 0");
}

}  // namespace
