// Render targets drawn over and over, as a scene's layers are each frame:
// clearing and showing them stays exact where the GL back end clears only
// what was drawn, skips showing what holds nothing, and draws unblended over
// what still holds the clear's transparent black.
#include <gtest/gtest.h>

#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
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

namespace {

// A half-transparent square of the texture's colour, premultiplied, 4 x 4
// points at (x, y).
Sprite* halfSquare(Texture2D* texture, float x, float y) {
    Sprite* square = Sprite::createWithTexture(texture);
    square->setAnchorPoint(Vec2::ZERO);
    square->setContentSize(Size(4, 4));
    square->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    square->setPosition(x, y);
    return square;
}

constexpr Rgba kHalfRed{128, 0, 0, 128};
constexpr Rgba kHalfBlue{0, 0, 128, 128};
constexpr Rgba kBlueOverRed{64, 0, 128, 192};
constexpr Rgba kRedOverRed{192, 0, 0, 192};

}  // namespace

TEST_F(RenderTargetRegionGLTest, DrawsOverClearedPixelsShowAsBlended) {
    Texture2D* red = solidTexture(2, 2, kHalfRed);
    Texture2D* blue = solidTexture(2, 2, kHalfBlue);
    layer->beginWithClear(0, 0, 0, 0);
    halfSquare(red, 2, 2)->visit();
    halfSquare(blue, 4, 2)->visit();  // half over the red
    // Two squares of one texture go as one draw, half over each other.
    halfSquare(red, 20, 20)->visit();
    halfSquare(red, 22, 20)->visit();
    layer->end();
    expectNear(targetAt(layer, 3, 3), kHalfRed, 1, "the first square over the clear");
    expectNear(targetAt(layer, 5, 3), kBlueOverRed, 1, "the second over the first");
    expectNear(targetAt(layer, 7, 3), kHalfBlue, 1, "the second over the clear");
    expectNear(targetAt(layer, 21, 21), kHalfRed, 1, "one square of the draw");
    expectNear(targetAt(layer, 23, 23), kRedOverRed, 1, "where the draw's squares overlap");

    // The window's frame, cleared to transparent black, the same way.
    Director* director = Director::getInstance();
    director->setClearColor(Color4F(0, 0, 0, 0));
    Scene* scene = Scene::create();
    scene->addChild(halfSquare(red, 0, 0));
    scene->addChild(halfSquare(blue, 2, 0));
    director->runWithScene(scene);
    director->drawScene(1.0f / 60);
    Image* frame = utils::readFrame();
    ASSERT_NE(frame, nullptr);
    const int bottom = frame->getHeight() - 1;
    expectNear(at(frame, 1, bottom), kHalfRed, 1, "the frame's first square");
    expectNear(at(frame, 5, bottom), kBlueOverRed, 1, "the frame's second square over it");
    director->purgeDirector();
}

TEST_F(RenderTargetRegionGLTest, TransparentColourTakesNoDraw) {
    paintLayer(0, 0);  // red over the lower left
    Renderer* renderer = Director::getInstance()->getRenderer();
    auto* gl = dynamic_cast<GLBackend*>(renderer->getBackend());
    ASSERT_NE(gl, nullptr);
    for (GLubyte opacity : {GLubyte{0}, GLubyte{128}}) {
        LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 255), 32, 32);
        shade->setOpacity(opacity);
        renderer->flush();
        gl->resetDrawCallCount();
        layer->begin();
        shade->visit();
        layer->end();
        EXPECT_EQ(gl->getDrawCallCount(), opacity == 0 ? 0 : 1) << "opacity " << int{opacity};
    }
    expectNear(targetAt(layer, 1, 1), {127, 0, 0, 255}, 1, "the shade at half opacity darkens the red");
}
