/*
 * Draws a ui::Scale9Sprite through the recording backend and checks the vertices, texture
 * coordinates and colours it produces. The fixture builds one texture, registers it as a frame in
 * the shared cache, and turns recorded draws into quads that the geometry tests compare with
 * hand-computed edges. Sizes and insets are in points: at content scale 2 the 40 pixel texture
 * measures 20, so a texture coordinate is a point offset divided by 20.
 */
#include "engine/ui/Scale9Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

class Scale9SpriteTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scale has to be set before the frame is made, because the frame's rectangle is given
        // in points and 20 points must stand for the full 40 pixels.
        director()->setContentScaleFactor(2.0f);
        // 40 x 40 pixels = 20 x 20 points.
        std::vector<unsigned char> px(40 * 40 * 4, 255);
        texture = new Texture2D();
        texture->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, 40, 40,
                              Size(40, 40));
        // Gives the reference from new to the autorelease pool, so TearDown needs no release of
        // its own.
        texture->autorelease();
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 20, 20)),
                                                        "test/frame");
    }
    void TearDown() override {
        // The cache is a singleton, so a frame left in it would still be there for the next test.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineTest::TearDown();
    }
    RecordingBackend* backend() {
        // The cast is unchecked: it holds only while the renderer runs on a RecordingBackend.
        return static_cast<RecordingBackend*>(director()->getRenderer()->getBackend());
    }
    // The quads of one visit of s, as (min corner, max corner, uv min, uv max).
    struct Quad {
        Vec2 lo, hi, uvLo, uvHi;
    };
    std::vector<Quad> drawQuads(Node* s) {
        // Drops earlier records so that the quads returned come from this visit alone.
        backend()->clearRecords();
        s->visit();
        std::vector<Quad> out;
        for (const RenderRecord* r : backend()->draws()) {
            // Writing the bound as q + 3 < size skips an incomplete group of four and cannot wrap
            // round on an empty list, as size - 4 would.
            for (size_t q = 0; q + 3 < r->positions().size(); q += 4) {
                // Vertices: bottom-left, bottom-right, top-left, top-right.
                out.push_back({r->positions()[q], r->positions()[q + 3], r->texCoords()[q + 2], r->texCoords()[q + 1]});
            }
        }
        return out;
    }
    Texture2D* texture = nullptr;
};


}  // namespace

TEST_F(Scale9SpriteTest, NineSliceGeometry) {
    // Insets left 4, top 6, centre 10 x 6: right 6, bottom 8.
    ui::Scale9Sprite* s = ui::Scale9Sprite::createWithSpriteFrameName("test/frame", Rect(4, 6, 10, 6));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // With the anchor at zero and no parent, the recorded positions equal the sprite's local
    // coordinates.
    s->setAnchorPoint(Vec2::ZERO);
    s->setContentSize(Size(50, 40));
    const std::vector<Quad> quads = drawQuads(s);
    ASSERT_EQ(quads.size(), 9u);
    // Columns 0..4, 4..44, 44..50; rows from the top 34..40, 8..34, 0..8.
    // Texture columns (u) 0, .2, .7, 1; rows (v, from the top) 0, .3, .6, 1.
    const float xs[4] = {0, 4, 44, 50};
    // Listed from the top down, so y falls while v rises. The caps keep their size and the centre
    // takes the rest: 50 - 4 - 6 = 40 wide, 40 - 6 - 8 = 26 high.
    const float ys[4] = {40, 34, 8, 0};
    const float us[4] = {0, 0.2f, 0.7f, 1};
    const float vs[4] = {0, 0.3f, 0.6f, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Quads come row by row from the top, left to right within a row, so the centre piece
            // is number 4.
            const Quad& q = quads[static_cast<size_t>(row * 3 + col)];
            SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
            EXPECT_FLOAT_EQ(q.lo.x, xs[col]);
            EXPECT_FLOAT_EQ(q.hi.x, xs[col + 1]);
            EXPECT_FLOAT_EQ(q.lo.y, ys[row + 1]);
            EXPECT_FLOAT_EQ(q.hi.y, ys[row]);
            EXPECT_NEAR(q.uvLo.x, us[col], 1e-6);
            EXPECT_NEAR(q.uvHi.x, us[col + 1], 1e-6);
            EXPECT_NEAR(q.uvLo.y, vs[row], 1e-6);
            EXPECT_NEAR(q.uvHi.y, vs[row + 1], 1e-6);
        }
    }
}

TEST_F(Scale9SpriteTest, CapsShrinkWhenTheContentIsSmallerThanThem) {
    ui::Scale9Sprite* s = ui::Scale9Sprite::createWithSpriteFrameName("test/frame", Rect(4, 6, 10, 6));
    s->setAnchorPoint(Vec2::ZERO);
    // Width 5 against caps 4 + 6; height 7 against caps 6 + 8: no centre.
    s->setContentSize(Size(5, 7));
    const std::vector<Quad> quads = drawQuads(s);
    // Only the four corners are left, top pair first. Each pair of caps shrinks in proportion: 5 *
    // 4 / 10 = 2 for the left, 7 * 8 / 14 = 4 for the bottom.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[0].lo.x, 0);
    EXPECT_FLOAT_EQ(quads[0].hi.x, 2);
    EXPECT_FLOAT_EQ(quads[1].lo.x, 2);
    EXPECT_FLOAT_EQ(quads[1].hi.x, 5);
    EXPECT_FLOAT_EQ(quads[0].hi.y, 7);
    EXPECT_FLOAT_EQ(quads[0].lo.y, 4);
    EXPECT_FLOAT_EQ(quads[2].hi.y, 4);
    EXPECT_FLOAT_EQ(quads[2].lo.y, 0);
    // Corners keep their whole texture pieces.
    EXPECT_NEAR(quads[1].uvLo.x, 0.7f, 1e-6);
    EXPECT_NEAR(quads[2].uvHi.y, 1.0f, 1e-6);
}

TEST_F(Scale9SpriteTest, FromASpriteWithATextureRectangle) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    ui::Scale9Sprite* s = ui::Scale9Sprite::create();
    // The insets count from the corner of the rectangle, not of the texture. Caps are 2 on each
    // side, which leaves 30 - 2 - 2 = 26 for the middle column.
    ASSERT_TRUE(s->init(sprite, Rect(10, 0, 10, 10), false, Rect(2, 2, 6, 6)));
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    s->setAnchorPoint(Vec2::ZERO);
    s->setContentSize(Size(30, 10));
    const std::vector<Quad> quads = drawQuads(s);
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_NEAR(quads[0].uvLo.x, 0.5f, 1e-6);   // x 10 of 20 points
    EXPECT_NEAR(quads[2].uvHi.x, 1.0f, 1e-6);   // x 20
    EXPECT_NEAR(quads[8].uvHi.y, 0.5f, 1e-6);   // y 10 of 20
    EXPECT_FLOAT_EQ(quads[1].hi.x - quads[1].lo.x, 26);
}

TEST_F(Scale9SpriteTest, ColourOpacityAndTransformApplyToEveryPiece) {
    ui::Scale9Sprite* s = ui::Scale9Sprite::createWithSpriteFrameName("test/frame", Rect(8, 8, 4, 4));
    s->setContentSize(Size(40, 30));
    s->setColor(Color3B(255, 0, 0));
    s->setOpacity(128);
    s->setPosition(100, 100);
    s->setRotation(-90);
    backend()->clearRecords();
    s->visit();
    const auto draws = backend()->draws();
    ASSERT_EQ(draws.size(), 1u);
    const RenderRecord* r = draws[0];
    // Nine pieces of four vertices each, in a single draw.
    ASSERT_EQ(r->colors().size(), 36u);
    for (const Color4B& c : r->colors()) {
        EXPECT_EQ(c.a, 128);
        EXPECT_EQ(c.g, 0);
        // Red is compared with the first vertex rather than with 255, so the check holds whether
        // or not the colour is multiplied by the opacity.
        EXPECT_EQ(c.r, r->colors()[0].r);
    }
    // Rotated a quarter turn anticlockwise about the centre: 30 wide, 40 high.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The recorded positions already include the node's transform, so their bounds show the
    // rotated outline.
    for (const Vec2& p : r->positions()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(maxX - minX, 30, 1e-3);
    EXPECT_NEAR(maxY - minY, 40, 1e-3);
    EXPECT_NEAR((minX + maxX) / 2, 100, 1e-3);
}

TEST_F(Scale9SpriteTest, MissingFrameGivesNull) {
    EXPECT_EQ(ui::Scale9Sprite::createWithSpriteFrameName("test/none", Rect(1, 1, 1, 1)), nullptr);
    // Insets outside the frame are brought inside it.
    ui::Scale9Sprite* s = ui::Scale9Sprite::createWithSpriteFrameName("test/frame", Rect(-5, 15, 40, 40));
    ASSERT_NE(s, nullptr);
    // The left edge moves from -5 to 0, then the size is cut to what remains: 20 - 0 = 20 wide and
    // 20 - 15 = 5 high.
    EXPECT_EQ(s->getCapInsets(), Rect(0, 15, 20, 5));
    s->setContentSize(Size(3, 3));
    // There is no check after this: drawing merely has to get through a height of 3 against a top
    // cap of 15.
    s->visit();
}
