/*
 * Checks textures, sprites and the nodes that draw, by reading what they send to the renderer.
 * Tests visit a node directly, and the recording backend keeps each draw with its corners,
 * colours, blend and uniforms, so no real screen is needed. The content scale is 2, which makes
 * each point two texture pixels. Records pile up until clearRecords, so a test clears them before
 * a visit it wants to see alone. The last tests cover the sprite pool, whose sprites become free
 * again when a frame ends.
 */
#include "engine/2d/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/2d/ClippingRectangleNode.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/SpritePool.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/actions/transforms/Animate.h"
#include "engine/actions/transforms/Animation.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/PngFixture.h"

using namespace cocos2d;

namespace {

class SpriteTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This needs the director that the base set-up prepares, and it comes before any texture
        // is made, so sizes in points are half the pixel sizes.
        director()->setContentScaleFactor(2.0f);
    }
    RecordingBackend* recorder() {
        // The cast is unchecked and relies on the engine fixture running with the recording
        // backend.
        return static_cast<RecordingBackend*>(director()->getRenderer()->getBackend());
    }
    Texture2D* dataTexture(int w, int h) {
        std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 7);
        auto* t = new Texture2D();
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
        // pointer.
        EXPECT_TRUE(t->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, w,
                                    h, Size(static_cast<float>(w), static_cast<float>(h))));
        // Nothing else owns the texture yet, so a test that runs frames must retain it or hand it
        // to an owner.
        t->autorelease();
        return t;
    }
    // The result refers to the recorder's own record, so it is read before the records are
    // cleared. Exactly one draw may be present.
    const RenderRecord& onlyDraw() {
        auto draws = recorder()->draws();
        EXPECT_EQ(draws.size(), 1u);
        return *draws.back();
    }
};

}  // namespace

TEST_F(SpriteTest, TextureSizesAndDefaults) {
    Texture2D* t = dataTexture(256, 64);
    EXPECT_EQ(t->getContentSize(), Size(128, 32));
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    EXPECT_EQ(t->getTexParameters().minFilter, static_cast<GLuint>(GL_LINEAR));
    EXPECT_EQ(t->getTexParameters().wrapS, static_cast<GLuint>(GL_CLAMP_TO_EDGE));
    t->setAliasTexParameters();
    EXPECT_EQ(t->getTexParameters().magFilter, static_cast<GLuint>(GL_NEAREST));
    EXPECT_EQ(t->getTexParameters().wrapT, static_cast<GLuint>(GL_CLAMP_TO_EDGE));
    Texture2D bad;
    // Missing data and data that is too short are both refused: a 4 x 4 RGB888 image needs 48
    // bytes, and the next call offers 10.
    EXPECT_FALSE(bad.initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, 4, 4, Size(4, 4)));
    unsigned char few[10] = {};
    EXPECT_FALSE(bad.initWithData(few, 10, Texture2D::PixelFormat::RGB888, 4, 4, Size(4, 4)));

    Sprite* s = Sprite::createWithTexture(t);
    EXPECT_EQ(s->getContentSize(), Size(128, 32));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(s->isOpacityModifyRGB());

    // A PNG with alpha is premultiplied on loading, unlike the raw bytes above, so it leads to the
    // other blend function.
    const auto png = enginetest::makePng(2, 2, PNG_COLOR_TYPE_RGBA, std::vector<unsigned char>(16, 128));
    Image img;
    ASSERT_TRUE(img.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
    auto* premul = new Texture2D();
    ASSERT_TRUE(premul->initWithImage(&img));
    premul->autorelease();
    EXPECT_TRUE(premul->hasPremultipliedAlpha());
    s->setTexture(premul);  // resets blend and the colour flag
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_TRUE(s->isOpacityModifyRGB());

    // Without a texture, the rectangle alone gives the size.
    Sprite* plain = Sprite::createWithTexture(nullptr, Rect(0, 0, 10, 5));
    EXPECT_EQ(plain->getContentSize(), Size(10, 5));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing/frame"), nullptr);
}

TEST_F(SpriteTest, QuadRecordHasRectFlipsAndColours) {
    Texture2D* t = dataTexture(64, 32);  // 32 x 16 points
    // Half a point is one pixel at scale 2, so the rectangle covers a single row of the texture.
    Sprite* s = Sprite::createWithTexture(t, Rect(8, 0.5f, 16, 0.5f));
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(10, 20);
    s->setColor(Color3B(200, 100, 50));
    s->setOpacity(128);
    s->setFlippedX(true);
    s->visit();
    const RenderRecord& r = onlyDraw();
    EXPECT_EQ(r.textureId, t->getSerial());
    EXPECT_EQ(r.textureWidth, 64);
    // Corner 0 is the lower left, 1 the lower right, 2 the upper left and 3 the upper right. With
    // the anchor at zero, corner 3 is at (10 + 16, 20 + 0.5).
    EXPECT_EQ(r.positions()[0], Vec2(10, 20));
    EXPECT_EQ(r.positions()[3], Vec2(26, 20.5f));
    // One texel row: v from 1/32 to 2/32; columns 16..48 of 64, mirrored.
    EXPECT_FLOAT_EQ(r.texCoords()[2].y, 1.0f / 32);
    EXPECT_FLOAT_EQ(r.texCoords()[0].y, 2.0f / 32);
    // The flip swaps the texture columns, not the corners: the left corner reads 48 / 64 = 0.75
    // and the right one 16 / 64 = 0.25.
    EXPECT_FLOAT_EQ(r.texCoords()[0].x, 0.75f);
    EXPECT_FLOAT_EQ(r.texCoords()[1].x, 0.25f);
    EXPECT_TRUE(r.flippedX);
    EXPECT_EQ(r.colors()[0], Color4B(200, 100, 50, 128));  // straight texture: colour not scaled
    s->setOpacityModifyRGB(true);
    recorder()->clearRecords();
    s->visit();
    // Each colour channel is scaled by the opacity: 200 * 128 / 255 gives 100, 100 gives 50 and 50
    // gives 25.
    EXPECT_EQ(onlyDraw().colors()[0], Color4B(100, 50, 25, 128));

    // Stretching keeps the texture rectangle.
    s->setContentSize(Size(32, 1));
    recorder()->clearRecords();
    s->visit();
    // The corners follow the new size, (10 + 32, 20 + 1), while the source rectangle below stays
    // the same.
    EXPECT_EQ(onlyDraw().positions()[3], Vec2(42, 21));
    EXPECT_EQ(onlyDraw().sourceRect, Rect(8, 0.5f, 16, 0.5f));
}

TEST_F(SpriteTest, RenderTexturesNestAndShowUpright) {
    RenderTexture* outer = RenderTexture::create(64, 32);
    RenderTexture* inner = RenderTexture::create(16, 16);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->getSprite()->getTexture()->getPixelsWide(), 128);
    // OpenGL stores a render target's rows from the bottom up, so its sprite is flipped to show
    // upright.
    EXPECT_TRUE(outer->getSprite()->isFlippedY());
    EXPECT_EQ(outer->getSprite()->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    recorder()->clearRecords();
    outer->beginWithClear(0, 0, 0, 1);
    // Beginning a second target inside the first suspends the outer one, and ending the inner one
    // makes the outer current again.
    inner->begin();
    LayerColor::create(Color4B(255, 0, 0, 128), 4, 4)->visit();
    inner->end();
    inner->visit();  // the inner target drawn into the outer one
    outer->end();
    using T = RenderRecord::Type;
    std::vector<T> types;
    for (const auto& r : recorder()->records()) {
        // Blend changes are left out, as only the order of targets, clears and draws is compared.
        if (r.type != T::Blend) types.push_back(r.type);
    }
    // The second draw comes after the inner end without a new begin, which shows that the outer
    // target was resumed.
    EXPECT_EQ(types, (std::vector<T>{T::TargetBegin, T::Clear, T::TargetBegin, T::Draw, T::TargetEnd, T::Draw,
                                     T::TargetEnd}));
    auto draws = recorder()->draws();
    EXPECT_EQ(draws[0]->target, inner->getTargetId());
    EXPECT_EQ(draws[0]->colors()[0], Color4B(128, 0, 0, 128));  // premultiplied layer colour
    EXPECT_EQ(draws[1]->target, outer->getTargetId());
    EXPECT_EQ(draws[1]->textureId, inner->getSprite()->getTexture()->getSerial());
    // The inner picture is 16 x 16 points, so its lower left corner is 8 to the left of and below
    // the origin.
    EXPECT_EQ(draws[1]->positions()[0], Vec2(-8, -8));  // centred on the node's origin

#if !defined(MERIDIAN_DEBUG)  // debug builds assert instead
    // Ending a target that is not the innermost one does nothing.
    outer->begin();
    inner->begin();
    // The inner target is still open, so this call leaves the outer one begun; it ends only after
    // the inner one has.
    outer->end();
    EXPECT_TRUE(outer->isBegun());
    inner->end();
    outer->end();
    EXPECT_FALSE(outer->isBegun());
#endif

    // Virtual viewport: point p lands at p - beginPoint.
    RenderTexture* vv = RenderTexture::create(138, 106);
    vv->setVirtualViewport(Vec2(118, 86), Rect(0, 0, 138, 106), Rect(0, 0, 276, 212));
    vv->begin();
    const RenderTarget& target = director()->getRenderer()->currentTarget();
    // The begin point must land on (-1, -1), the lower left corner of clip space.
    const Vec2 clip = target.projection.transformPoint(Vec2(118, 86));
    EXPECT_NEAR(clip.x, -1, 1e-5);
    EXPECT_NEAR(clip.y, -1, 1e-5);
    vv->end();
}

TEST_F(SpriteTest, DrawNodeShapesAndClipping) {
    DrawNode* dn = DrawNode::create();
    dn->drawDot(Vec2(0, 0), 5, Color4F(1, 0, 0, 0.5f));
    // The disc is a fan with one triangle of three vertices for each segment.
    EXPECT_EQ(dn->getVertexCount(), 3u * DrawNode::kDiscSegments);
    dn->clear();
    const Vec2 quad[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    dn->drawSolidPoly(quad, 4, Color4F::WHITE);
    dn->drawSolidRect(Vec2(0, 0), Vec2(1, 1), Color4F::BLACK);
    dn->drawLine(Vec2(0, 0), Vec2(10, 0), Color4F::WHITE);
    // The four-cornered polygon, the rectangle and the line each become two triangles, so 3 * 6 =
    // 18 vertices. The rectangle starts at vertex 6 and the line at vertex 12.
    EXPECT_EQ(dn->getVertexCount(), 18u);
    dn->visit();
    const RenderRecord& r = onlyDraw();
    EXPECT_EQ(r.kind, DrawCommand::Kind::Triangles);
    EXPECT_EQ(r.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(r.positions()[12], Vec2(0, -1));  // line of width 2 drawn as a quad
    EXPECT_EQ(r.colors()[6], Color4B(0, 0, 0, 255));

    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, -320, 480, 284));
    clip->setPosition(10, 400);
    clip->addChild(Sprite::createWithTexture(nullptr, Rect(0, 0, 2, 2)));
    recorder()->clearRecords();
    clip->visit();
    bool sawScissor = false;
    for (const auto& rec : recorder()->records()) {
        // Records that switch the scissor off are passed over, as only the active rectangle
        // matters.
        if (rec.type == RenderRecord::Type::Scissor && rec.scissorEnabled) {
            sawScissor = true;
            // The node's position moves the rectangle to (10, 400 - 320) = (10, 80), and scale 2
            // makes that (20, 160). The size 480 x 284 doubles as well.
            EXPECT_EQ(rec.scissor, Rect(20, 160, 960, 568));  // frame pixels at scale 2
        }
    }
    EXPECT_TRUE(sawScissor);
}

TEST_F(SpriteTest, ProgramStateUniformsAreCapturedPerVisit) {
    GLProgram* program = GLProgram::createWithByteArrays("void main(){}", "void main(){}");
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program);
    // One program has one shared state, so a uniform set through it affects later visits of each
    // sprite that uses it.
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(program), state);
    Texture2D* paletteA = dataTexture(16, 1);
    Texture2D* paletteB = dataTexture(16, 1);
    Sprite* s = Sprite::createWithTexture(dataTexture(4, 4));
    s->setGLProgramState(state);
    state->setUniformFloat("offset", 0.0f);
    state->setUniformTexture("u_texture1", paletteA);
    s->visit();
    // The palette changes after the first visit. The first draw must still name paletteA, so the
    // values are copied at the visit and not read when the frame is rendered.
    state->setUniformTexture("u_texture1", paletteB);
    s->visit();
    auto draws = recorder()->draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->programId, program->getSerial());
    ASSERT_EQ(draws[0]->uniforms().size(), 2u);
    EXPECT_EQ(draws[0]->uniforms()[1].textureId, paletteA->getSerial());
    EXPECT_EQ(draws[1]->uniforms()[1].textureId, paletteB->getSerial());
    EXPECT_EQ(GLProgram::createWithFilenames("Shaders/none.vsh", "Shaders/none.fsh"), nullptr);
}

TEST_F(SpriteTest, AnimateShowsFramesAndRestores) {
    Scene* scene = runScene();
    Texture2D* t = dataTexture(64, 16);
    Animation* anim = Animation::create();
    // The texture is 32 points wide: the three frames start at x 0, 8 and 16, and the idle frame
    // below starts at 24, so x tells which one is shown.
    for (int i = 0; i < 3; ++i) anim->addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(8.0f * i, 0, 8, 8)));
    anim->setDelayPerUnit(0.05f);
    anim->setRestoreOriginalFrame(true);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(24, 0, 8, 8)), "idle");
    Sprite* s = Sprite::createWithSpriteFrameName("idle");
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    s->runAction(Animate::create(anim));
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        frame();
        xs.push_back(s->getTextureRect().origin.x);
    }
    // Frame k from k x 0.05 s; restored to the original frame at the end.
    EXPECT_EQ(xs[0], 0);
    EXPECT_EQ(xs[4], 8);
    EXPECT_EQ(xs[7], 16);
    // The three frames last 0.15 s in all. After that x is 24, which belongs to no frame of the
    // animation, so the idle frame is back.
    EXPECT_EQ(xs[9], 24);
    // The cache is shared by the whole process, so the entry is removed to keep it from other
    // tests.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_F(SpriteTest, PooledSpritesServeTheNextFrameAsIfNew) {
    GLProgram* program = GLProgram::createWithByteArrays("void main(){}", "void main(){}");
    ASSERT_NE(program, nullptr);
    Texture2D* first = dataTexture(64, 32);
    Texture2D* second = dataTexture(16, 16);
    for (Texture2D* t : {first, second}) t->retain();  // past the frames below
    SpritePool pool;
    Sprite* used = pool.take(first, Rect(4, 4, 8, 8));
    ASSERT_NE(used, nullptr);
    // Everything set from here on must be gone when the pool hands this sprite out again.
    used->setPosition(30.0f, 40.0f);
    used->setAnchorPoint(Vec2(0.0f, 1.0f));
    used->setScale(2.0f, 3.0f);
    used->setRotation(45.0f);
    used->setOpacity(10);
    used->setColor(Color3B(1, 2, 3));
    used->setFlippedX(true);
    used->setFlippedY(true);
    used->setBlendFunc(BlendFunc::ADDITIVE);
    used->setLocalZOrder(5);
    used->setTag(9);
    used->setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
    // Draws of one frame keep their own sprites.
    EXPECT_NE(pool.take(first, Rect(4, 4, 8, 8)), used);

    frame();
    // The next frame: the same sprite, drawn as a new one of its texture and
    // rectangle is (whole texture, part and untextured).
    struct Case {
        Texture2D* texture;
        Rect rect;
    };
    for (const Case& c : {Case{second, Rect(0, 0, 8, 16)}, Case{first, Rect(0, 0, 32, 16)}, Case{nullptr, Rect(0, 0, 5, 6)}}) {
        // Ending the frame frees the sprite taken in the round before, so each round gets the same
        // one back.
        frame();
        Sprite* renewed = pool.take(c.texture, c.rect);
        ASSERT_EQ(renewed, used);
        // A newly made sprite serves as the model, so the expected values need not be written out
        // by hand.
        Sprite* fresh = Sprite::createWithTexture(c.texture, c.rect);
        // Both get the same position because the recorded corners include it.
        for (Sprite* s : {renewed, fresh}) s->setPosition(100.0f, 50.0f);
        EXPECT_EQ(renewed->getLocalZOrder(), 0);
        EXPECT_EQ(renewed->getTag(), static_cast<int>(Node::INVALID_TAG));
        EXPECT_EQ(renewed->getGLProgramState(), nullptr);
        recorder()->clearRecords();
        renewed->visit();
        fresh->visit();
        // The renewed sprite was visited first, so it is draw 0 and the new one is draw 1.
        const auto draws = recorder()->draws();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0]->textureId, draws[1]->textureId);
        EXPECT_TRUE(std::ranges::equal(draws[0]->positions(), draws[1]->positions()));
        EXPECT_TRUE(std::ranges::equal(draws[0]->colors(), draws[1]->colors()));
        EXPECT_TRUE(std::ranges::equal(draws[0]->texCoords(), draws[1]->texCoords()));
        EXPECT_EQ(draws[0]->blend, draws[1]->blend);
        EXPECT_EQ(draws[0]->programId, draws[1]->programId);
    }
    for (Texture2D* t : {first, second}) t->release();
}

TEST_F(SpriteTest, APooledSpriteSomebodyKeptIsLeftToThem) {
    Texture2D* texture = dataTexture(16, 16);
    Node* parent = Node::create();
    // The parent has no owner of its own and must live through the frame below.
    parent->retain();
    SpritePool pool;
    Sprite* kept = pool.take(texture);
    ASSERT_NE(kept, nullptr);
    kept->setPosition(7.0f, 8.0f);
    // The parent now holds a reference too, which marks the sprite as still in use once the frame
    // is over.
    parent->addChild(kept);
    frame();
    Sprite* next = pool.take(texture);
    ASSERT_NE(next, nullptr);
    // Handing the kept sprite out again would reset it under its parent, so the pool has to supply
    // another one.
    EXPECT_NE(next, kept);
    EXPECT_EQ(kept->getParent(), parent);
    EXPECT_EQ(kept->getPosition(), Vec2(7.0f, 8.0f));
    parent->release();
}

TEST_F(SpriteTest, APoolReservedForNTakesNWithoutMakingOne) {
    // A sprite made now waits in the autorelease pool for the frame's end,
    // so the pool's length tells whether a take made one. The reserved
    // sprites serve the frame that reserved them and the frames after.
    Texture2D* texture = dataTexture(16, 16);
    texture->retain();  // past the frames below
    // This is done before any counting, so that its one-time work does not show up in the pool's
    // length.
    ASSERT_NE(Sprite::createWithTexture(texture, Rect(0, 0, 8, 8)), nullptr);  // what a first sprite sets up
    AutoreleasePool* pending = AutoreleasePool::getInstance();
    constexpr size_t kReserved = 5;
    for (const bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame ? "taken in the frame that reserved" : "taken in a later frame");
        SpritePool pool;
        pool.reserve(kReserved);
        if (!sameFrame) frame();
        // The count is taken after reserve and after the optional frame, since both can change the
        // pool's length.
        const size_t before = pending->size();
        std::vector<Sprite*> taken;
        for (size_t i = 0; i < kReserved; ++i) {
            taken.push_back(pool.take(texture, Rect(0, 0, 8, 8)));
            ASSERT_NE(taken.back(), nullptr);
        }
        EXPECT_EQ(pending->size(), before);
        // unique finds only neighbouring duplicates, so the pointers are sorted first. An empty
        // rest, beginning at the end of the vector, means that all are different.
        std::ranges::sort(taken);
        EXPECT_EQ(std::ranges::unique(taken).begin(), taken.end());  // each draw its own sprite
        // One more than the pool holds is made.
        EXPECT_NE(pool.take(texture, Rect(0, 0, 8, 8)), nullptr);
        // The reserve is used up, so exactly one sprite more is waiting.
        EXPECT_EQ(pending->size(), before + 1);
        // Lets go of the extra sprite before the next round starts counting.
        frame();
    }
    texture->release();
}
