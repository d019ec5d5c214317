// The field's screen effects as drawn on the recording back end: the window
// shapes, the colour flash, spotlight B's kept target and its refusal of a
// square wholly off the picture, and the line wipe's bars.
#include <gtest/gtest.h>

#include "core/map/Work2E800.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "platform/RandomGenerator.h"
#include "tests/field/FieldStageFixture.h"
#include "field/render/effects/FieldScreenEffects.h"

namespace {

// Each test sets up state through these references, calls a screeneffect function with the same
// context, then reads the result back from a draw node, a sprite, a render target or the recorded
// draws. State stays put between the steps of a test, so a window or colour left on by one step
// still acts on the next until it is cleared.
class FieldScreenEffectsTest : public stagetest::FieldStageTest {
protected:
    PlayData& play() { return work->playData; }
    FieldEffectState& effects() { return context->effects; }
    // The corners run round the outline, (10,10), (100,10), (100,80), (10,80). Nothing here
    // switches the quad off again, so a test that goes on to another shape must zero windowQuad
    // itself.
    void quad() {
        effects().windowQuad = 1;
        const int xs[4] = {10, 100, 100, 10};
        const int ys[4] = {10, 10, 80, 80};
        for (int k = 0; k < 4; ++k) {
            effects().quadX[k] = xs[k];
            effects().quadY[k] = ys[k];
        }
    }
};

TEST_F(FieldScreenEffectsTest, WindowShapesFollowTheFixedColourAndLayerMode) {
    cocos2d::DrawNode* node = cocos2d::DrawNode::create();
    quad();
    struct Case {
        int colour, layerMode;
        bool additive, shapes;
    } cases[] = {
        {0x3F, 0x80, true, false},  // bit 7: the quad goes on "rect"
        {0x3F, 0x00, false, true},  // otherwise on "DN"
        {0xE0, 0x80, false, false},  // intensity 0 draws nothing
        {0xE0, 0x00, false, false},
    };
    for (const Case& c : cases) {
        play().fixedColour = c.colour;
        // Vertices add up in the node. Without this and the second clear, the triangles of one
        // call would be counted for the other, and the first case would report shapes where it
        // expects none.
        node->clear();
        screeneffect::drawWindowQuadAdditive(*context, node, c.layerMode);
        EXPECT_EQ(node->getVertexCount() > 0, c.additive) << c.colour << " " << c.layerMode;
        node->clear();
        screeneffect::drawWindowShapes(*context, node, c.layerMode);
        EXPECT_EQ(node->getVertexCount() > 0, c.shapes) << c.colour << " " << c.layerMode;
    }
    // The half disc: two 17-point fans (15 triangles each).
    effects().windowQuad = 0;
    // The quad was switched off first, as the count below is exact and is meant for the disc
    // alone.
    effects().halfDisc = 1;
    play().fixedColour = 0x3F;
    play().spotX = 128;
    play().spotY = 100;
    play().spotRadius = 30;
    node->clear();
    screeneffect::drawWindowShapes(*context, node, 0);
    // A fan of n points gives n - 2 triangles, so 17 points give 15, and two fans come to 90
    // vertices.
    EXPECT_EQ(node->getVertexCount(), 2u * 15u * 3u);
    EXPECT_EQ(node->getBlendFunc(), (cocos2d::BlendFunc{GL_SRC_ALPHA, GL_ONE}));
}

TEST_F(FieldScreenEffectsTest, ColourFlashShowsOnlyWithoutWindowEffects) {
    cocos2d::Sprite* flash = cocos2d::Sprite::create();
    context->service.colourFlag = 1;
    play().fixedColour = 0x3F;  // full red
    screeneffect::updateColorFlash(*context, flash);
    EXPECT_TRUE(flash->isVisible());
    EXPECT_EQ(flash->getColor().r, 255);
    EXPECT_EQ(flash->getColor().g, 0);
    EXPECT_EQ(flash->getBlendFunc(), cocos2d::BlendFunc::ADDITIVE);

    // The low five bits are the intensity and the bits above pick the channel: 0x50 is 0x40 plus
    // 16. 16 / 31 * 255 is 131.6, so the 131 expected below holds only if the fraction is cut off,
    // not rounded.
    play().fixedColour = 0x50;  // green at intensity 16: trunc(16 / 31 * 255)
    state->image->write8(serviceimage::kColourMathSelector, 0x97);
    screeneffect::updateColorFlash(*context, flash);
    EXPECT_EQ(flash->getColor().g, 131);
    EXPECT_EQ(flash->getOpacity(), 131);

    // The colour stays at 0x50, which has intensity, so the quad alone must hide the flash.
    quad();
    screeneffect::updateColorFlash(*context, flash);
    EXPECT_FALSE(flash->isVisible());
    effects().windowQuad = 0;
    // With the quad off again, the reason to stay hidden is the colour: the low five bits of 0xE0
    // are 0.
    play().fixedColour = 0xE0;
    screeneffect::updateColorFlash(*context, flash);
    EXPECT_FALSE(flash->isVisible());
}

TEST_F(FieldScreenEffectsTest, SpotlightBKeepsOneTargetAndSkipsAnEmptySquare) {
    effects().spotlightB = 1;
    play().spotX = 120;
    play().spotY = 100;
    struct Case {
        int radius, centreY;
        bool drawn;
    } cases[] = {
        {20, 100, true}, {20, 100, true},
        {0, 100, false}, {-3, 100, false},
        {10, 300, false},  // wholly below the picture
        {10, 230, true},   // partly below: clamped
    };
    for (const Case& c : cases) {
        play().spotRadius = c.radius;
        play().spotY = c.centreY;
        // A null result is how the call says that it drew nothing. The square spans centreY plus
        // and minus the radius: 290 to 310 is refused, while 220 to 240 still has rows inside the
        // picture and is drawn.
        cocos2d::RenderTexture* target = screeneffect::drawSpotlight(*context, 0);
        EXPECT_EQ(target != nullptr, c.drawn) << c.radius << " " << c.centreY;
    }
    // Three of the six calls draw, with radii of 20 and 10 and refused calls between them, yet
    // they share one target.
    EXPECT_EQ(context->effectNodes.targetsMade, 1);
    const cocos2d::Color4B& blue = work->commonData.paletteBanks[2][210];
    EXPECT_EQ(blue.r, 41);
    EXPECT_EQ(blue.g, 106);
}

TEST_F(FieldScreenEffectsTest, LineWipeBarsComeFromTheirEdge) {
    platform::crt::RandomGenerator random(3);
    cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(768, 256);
    for (int mode : {1, 2}) {
        screeneffect::startLineWipe(*context, mode, &random);
        // Old records must go before each mode. The bars of mode 1 start at the left, so if they
        // were still listed they would fail the right-edge check of mode 2.
        recorder()->clearRecords();
        target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        screeneffect::drawLineWipe(*context);
        target->end();
        int bars = 0;
        bool fromEdge = true;
        for (const cocos2d::RenderRecord* r : recorder()->draws()) {
            ++bars;
            // The limits start reversed so that the first point replaces both. A draw without
            // points would keep them and fail the edge check in either mode.
            float minX = 1e9f, maxX = -1e9f;
            for (const cocos2d::Vec2& p : r->positions()) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
            }
            // One bar away from its edge makes this false for good. The target is 768 wide, so
            // both edges have half a pixel of tolerance.
            fromEdge = fromEdge && (mode == 1 ? minX <= 0.5f : maxX >= 767.5f);
        }
        // The count also guards the next check, since fromEdge would stay true if nothing had been
        // drawn.
        EXPECT_GT(bars, 200) << mode;  // bars of width 0 are not drawn
        EXPECT_TRUE(fromEdge) << mode;
    }
}

}  // namespace
