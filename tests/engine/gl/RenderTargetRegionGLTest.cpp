// Render targets drawn over and over, as a scene's layers are each frame:
// clearing and showing them stays exact where the GL back end clears only
// what was drawn and skips showing what holds nothing.
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/Renderer.h"
#include "tests/engine/gl/GLFixture.h"

using namespace cocos2d;
using enginetest::Rgba;

namespace {

class RenderTargetRegionGLTest : public enginetest::GLTest {
protected:
    void SetUp() override {
        layer = RenderTexture::create(32, 32);
        layer->setPosition(16, 16);  // covers the picture
        picture = RenderTexture::create(32, 32);
        red = solidTexture(8, 8, {255, 0, 0, 255});  // 4 x 4 points
    }
    // The layer cleared, with a red square at (x, y) when x >= 0.
    void paintLayer(float x, float y) {
        layer->beginWithClear(0, 0, 0, 0);
        if (x >= 0) {
            Sprite* spot = Sprite::createWithTexture(red);
            spot->setAnchorPoint(Vec2::ZERO);
            spot->setPosition(x, y);
            spot->visit();
        }
        layer->end();
    }
    // The picture: blue under the layer; the GPU draws it took.
    int showLayer() {
        Renderer* renderer = Director::getInstance()->getRenderer();
        auto* gl = dynamic_cast<GLBackend*>(renderer->getBackend());
        EXPECT_NE(gl, nullptr);
        if (gl == nullptr) return -1;
        renderer->flush();
        gl->resetDrawCallCount();
        picture->beginWithClear(0, 0, 1, 1);
        layer->visit();
        picture->end();
        return gl->getDrawCallCount();
    }

    RenderTexture* layer = nullptr;
    RenderTexture* picture = nullptr;
    Texture2D* red = nullptr;
};

constexpr Rgba kSpotRed{255, 0, 0, 255};
constexpr Rgba kUnderBlue{0, 0, 255, 255};
constexpr Rgba kLayerClear{0, 0, 0, 0};

}  // namespace

TEST_F(RenderTargetRegionGLTest, RepaintedLayerShowsOnlyItsLatestPicture) {
    paintLayer(2, 2);
    EXPECT_EQ(showLayer(), 1);
    expectNear(targetAt(picture, 3, 3), kSpotRed, 0, "first spot");
    expectNear(targetAt(picture, 21, 21), kUnderBlue, 0, "under an empty part of the layer");

    paintLayer(20, 20);
    showLayer();
    expectNear(targetAt(layer, 3, 3), kLayerClear, 0, "the first spot is cleared from the layer");
    expectNear(targetAt(picture, 3, 3), kUnderBlue, 0, "and from the picture");
    expectNear(targetAt(picture, 21, 21), kSpotRed, 0, "second spot");
    expectNear(targetAt(picture, 19, 19), kUnderBlue, 0, "beside the second spot");

    // Turned a quarter about its centre the spot lands elsewhere, still whole.
    layer->setRotation(90);
    showLayer();
    layer->setRotation(0);
    const Rgba turned = targetAt(picture, 22, 10);
    const Rgba other = targetAt(picture, 10, 22);
    EXPECT_TRUE((turned.r == 255 && other.b == 255) || (other.r == 255 && turned.b == 255))
        << "the spot turned to one side: " << turned.r << " / " << other.r;
    expectNear(targetAt(picture, 21, 21), kUnderBlue, 0, "the unturned place is uncovered");
}

TEST_F(RenderTargetRegionGLTest, EmptyLayerTakesNoDrawAndAColouredClearCoversAll) {
    paintLayer(-1, -1);
    EXPECT_EQ(showLayer(), 0) << "a layer holding nothing is not drawn";
    expectNear(targetAt(picture, 16, 16), kUnderBlue, 0, "the picture under an empty layer");

    layer->clear(0, 1, 0, 1);
    EXPECT_EQ(showLayer(), 1);
    expectNear(targetAt(picture, 1, 1), {0, 255, 0, 255}, 0, "a coloured clear shows everywhere");
    expectNear(targetAt(picture, 30, 30), {0, 255, 0, 255}, 0, "to the far corner");

    // Cleared to transparent again, after a colour: nothing of it stays.
    paintLayer(8, 8);
    showLayer();
    expectNear(targetAt(picture, 30, 30), kUnderBlue, 0, "the colour is cleared");
    expectNear(targetAt(picture, 9, 9), kSpotRed, 0, "the new spot");
}
