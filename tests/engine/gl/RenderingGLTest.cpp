/*
 * Checks the renderer by drawing small scenes and comparing single pixels with colours worked out
 * by hand. Most tests draw between begin() or beginWithClear() and end() of a RenderTexture, then
 * sample it with targetAt(), which takes points with y up and doubles them to pixels. Whole-frame
 * checks go through the Director and readFrame() instead, where pixels count from the top left.
 * Sample points lie inside a shape or just past its edge, so a shift, a flip or a wrong order
 * changes the colour read. The batching test also compares the back end's draw count, which it
 * resets before the draws it measures.
 */
#include <gtest/gtest.h>

#include "engine/2d/ClippingRectangleNode.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "tests/engine/gl/GLFixture.h"

using namespace cocos2d;
using enginetest::Rgba;

namespace {

class RenderingGLTest : public enginetest::GLTest {};

// A sprite of a solid texture covering the whole target, with a blend pair.
void fill(RenderTexture* rt, Texture2D* tex, BlendFunc blend, float w, float h) {
    Sprite* s = Sprite::createWithTexture(tex);
    s->setAnchorPoint(Vec2::ZERO);
    s->setContentSize(Size(w, h));
    s->setBlendFunc(blend);
    // begin() without a clear keeps what the target holds, which is the destination the blend
    // needs.
    rt->begin();
    s->visit();
    rt->end();
}

}  // namespace

TEST_F(RenderingGLTest, SpriteWithTintAndOpacity) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 1);
    Sprite* s = Sprite::createWithTexture(solidTexture(4, 4, {255, 255, 255, 255}));
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(4, 4);
    s->setColor(Color3B(255, 128, 0));
    s->setOpacity(128);
    s->visit();
    rt->end();
    // Straight source: colour x alpha; alpha blends with the same pair (0.5 x 0.5 + 1 x 0.5).
    expectNear(targetAt(rt, 5, 5), {128, 64, 0, 191}, 2, "tinted half-opaque sprite");
    // The sprite's 4 x 4 texels are 2 x 2 points, so it covers 4..6 and (1, 1) still shows the
    // clear.
    expectNear(targetAt(rt, 1, 1), {0, 0, 0, 255}, 0, "outside");
}

TEST_F(RenderingGLTest, BlendPairs) {
    // Destination (0.5, 0.25, 1, 1) premultiplied; source straight (1, 0.5, 0, 0.5).
    struct Case {
        const char* name;
        BlendFunc blend;
        Rgba want;
    };
    // Each result is source x first factor + destination x second factor, clamped to 1. For
    // "normal", red is 1 x 0.5 + 0.5 x 0.5 = 0.75, or 191; for "premultiplied" it is 1 + 0.25,
    // clamped to 255. In "invert" the first factor for alpha is one minus the destination's alpha,
    // here 0, so alpha is 0 + 1 x 0.5, or 127. "erase" and "keep-inside" agree because at a source
    // alpha of 0.5 both factors are one half.
    const Case cases[] = {
        {"normal", BlendFunc::ALPHA_NON_PREMULTIPLIED, {191, 96, 127, 191}},
        {"premultiplied", BlendFunc::ALPHA_PREMULTIPLIED, {255, 160, 127, 255}},
        {"additive", BlendFunc::ADDITIVE, {255, 128, 255, 255}},
        {"erase", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {64, 32, 128, 128}},
        {"keep-inside", {GL_ZERO, GL_SRC_ALPHA}, {64, 32, 128, 128}},
        {"invert", {GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}, {191, 128, 127, 127}},
        {"glow", {GL_ONE_MINUS_SRC_ALPHA, GL_ONE}, {254, 128, 255, 255}},
    };
    Texture2D* src = solidTexture(2, 2, {255, 128, 0, 128});
    for (const Case& c : cases) {
        // A new target for each case, so one blend's result is not the next one's destination.
        RenderTexture* rt = RenderTexture::create(4, 4);
        rt->beginWithClear(0.5f, 0.25f, 1.0f, 1.0f);
        rt->end();
        fill(rt, src, c.blend, 4, 4);
        // The tolerance takes up rounding: 128 / 255 is slightly more than the half the sums use.
        expectNear(targetAt(rt, 2, 2), c.want, 3, c.name);
    }
}

TEST_F(RenderingGLTest, NestedRenderTexturesAndUprightSprites) {
    RenderTexture* outer = RenderTexture::create(32, 32);
    RenderTexture* inner = RenderTexture::create(8, 8);
    outer->beginWithClear(0, 0, 1, 1);
    // The inner target begins while the outer one is still open, so its end() has to hand drawing
    // back to the outer target for the visit below to land there.
    inner->beginWithClear(1, 0, 0, 1);
    // A green bar over the inner target's top half.
    LayerColor* bar = LayerColor::create(Color4B(0, 255, 0, 255), 8, 4);
    bar->setPosition(0, 4);
    bar->visit();
    inner->end();
    inner->setPosition(16, 16);  // centred at (16, 16): covers 12..20
    inner->visit();
    outer->end();
    expectNear(targetAt(outer, 2, 2), {0, 0, 255, 255}, 0, "outer clear");
    // The inner target's lower half covers y 12..16 of the outer one and the bar 16..20, so y = 13
    // and y = 19 fall on either side of the seam.
    expectNear(targetAt(outer, 14, 13), {255, 0, 0, 255}, 0, "inner bottom half");
    expectNear(targetAt(outer, 14, 19), {0, 255, 0, 255}, 0, "inner top half stays on top");

    // A sprite made from the target's texture shows it upside down unless flipped.
    RenderTexture* copy = RenderTexture::create(8, 8);
    Sprite* raw = Sprite::createWithTexture(inner->getSprite()->getTexture());
    raw->setAnchorPoint(Vec2::ZERO);
    copy->begin();
    raw->visit();
    copy->end();
    expectNear(targetAt(copy, 2, 6), {255, 0, 0, 255}, 0, "unflipped: red on top");
    raw->setFlippedY(true);
    // No clear is needed between the two draws: the sprite is opaque and covers the whole 8 x 8
    // target, so nothing of the unflipped picture stays.
    copy->begin();
    raw->visit();
    copy->end();
    expectNear(targetAt(copy, 2, 6), {0, 255, 0, 255}, 0, "flipped: upright");
}

TEST_F(RenderingGLTest, DrawNodeAndScissor) {
    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->beginWithClear(0, 0, 0, 0);
    DrawNode* dn = DrawNode::create();
    // The slanted edge runs along x + y = 32. The sample (4, 4) is inside; (28, 8) adds up to 36
    // and is outside.
    const Vec2 tri[3] = {{0, 0}, {32, 0}, {0, 32}};
    dn->drawSolidPoly(tri, 3, Color4F(1, 1, 1, 1));
    // The dot lies wholly beyond the triangle's slanted edge, so its pixels show the dot alone.
    // With radius 4 about (24, 24), the sample at y = 29 is one point past its rim.
    dn->drawDot(Vec2(24, 24), 4, Color4F(1, 0, 0, 1));
    dn->visit();
    rt->end();
    expectNear(targetAt(rt, 4, 4), {255, 255, 255, 255}, 0, "inside the polygon");
    expectNear(targetAt(rt, 28, 8), {0, 0, 0, 0}, 0, "outside the polygon");
    expectNear(targetAt(rt, 24, 24), {255, 0, 0, 255}, 0, "dot centre");
    expectNear(targetAt(rt, 24, 29), {0, 0, 0, 0}, 0, "outside the dot");

    RenderTexture* clipped = RenderTexture::create(32, 32);
    // The clip covers 8..16 on both axes while the layer below it covers the whole target, so
    // black at (4, 10) and (10, 20) can come only from the clip.
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(8, 8, 8, 8));
    LayerColor* big = LayerColor::create(Color4B(255, 255, 0, 255), 32, 32);
    clip->addChild(big);
    clipped->beginWithClear(0, 0, 0, 1);
    clip->visit();
    clipped->end();
    expectNear(targetAt(clipped, 10, 10), {255, 255, 0, 255}, 0, "inside the clip");
    expectNear(targetAt(clipped, 4, 10), {0, 0, 0, 255}, 0, "left of the clip");
    expectNear(targetAt(clipped, 10, 20), {0, 0, 0, 255}, 0, "above the clip");
}

// A picture kept by the caller and read into again: it shows the target as
// it is at each read, upright, and the read hands back that picture.
TEST_F(RenderingGLTest, ATargetReadIntoAKeptPictureShowsEachReadUpright) {
    RenderTexture* rt = RenderTexture::create(8, 6);
    // Made with new and not autoreleased, so the test owns it across both reads and releases it at
    // the end.
    auto* kept = new Image();
    const struct {
        Color4B top, bottom;
    } reads[] = {{Color4B(0, 255, 0, 255), Color4B(255, 0, 0, 255)},
                 {Color4B(0, 0, 255, 255), Color4B(255, 255, 0, 255)}};
    // The two rounds share no colour, so a picture left over from the first read would fail the
    // second round.
    for (const auto& r : reads) {
        rt->beginWithClear(r.bottom.r / 255.0f, r.bottom.g / 255.0f, r.bottom.b / 255.0f, 1);
        LayerColor* bar = LayerColor::create(r.top, 8, 3);  // the target's top half
        bar->setPosition(0, 3);
        bar->visit();
        rt->end();
        Image* got = utils::readTarget(rt, kept);
        ASSERT_EQ(got, kept);
        // 8 x 6 points at content scale 2 are 16 x 12 pixels. The bar fills the upper six rows, so
        // row 1 is in it and row 10 is below it.
        ASSERT_EQ(kept->getWidth(), 16);
        ASSERT_EQ(kept->getHeight(), 12);
        expectNear(at(kept, 3, 1), {r.top.r, r.top.g, r.top.b, 255}, 0, "the top row");
        expectNear(at(kept, 3, 10), {r.bottom.r, r.bottom.g, r.bottom.b, 255}, 0, "the bottom row");
    }
    kept->release();
}

TEST_F(RenderingGLTest, TargetsOfTheSameSizeReuseNamesAndStartCleared) {
    RenderTexture* first = RenderTexture::create(8, 8);
    // This reference keeps the target alive when the autorelease pool is cleared below, which
    // leaves release() to drop the last one.
    first->retain();
    first->beginWithClear(1, 1, 1, 1);
    first->end();
    // The names are copied out now because the target and its texture may be gone once it is
    // released.
    const GLuint framebuffer = first->getSprite()->getTexture()->getFramebuffer();
    const GLuint texture = first->getSprite()->getTexture()->getName();
    AutoreleasePool::getInstance()->clear();
    first->release();  // its names go back to the pool
    RenderTexture* second = RenderTexture::create(8, 8);
    EXPECT_EQ(second->getSprite()->getTexture()->getFramebuffer(), framebuffer);
    EXPECT_EQ(second->getSprite()->getTexture()->getName(), texture);
    // The first target was left opaque white and the second is read without being cleared here, so
    // white would mean old contents came along with the reused names.
    expectNear(targetAt(second, 4, 4), {0, 0, 0, 0}, 0, "a reused target starts cleared");
}

TEST_F(RenderingGLTest, VirtualViewportAndRepeatingNearestTextures) {
    // A (128 + r) x (96 + r) target drawn from a 256 x 192 scene: point p lands at p - beginPoint.
    const float r = 10;
    RenderTexture* vv = RenderTexture::create(static_cast<int>(128 + r), static_cast<int>(96 + r));
    // The begin point is (118, 86), and the last rectangle is the one before it doubled, matching
    // the suite's two pixels per point.
    vv->setVirtualViewport(Vec2(128 - r, 96 - r), Rect(0, 0, 128 + r, 96 + r),
                           Rect(0, 0, 2 * (128 + r), 2 * (96 + r)));
    LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 4, 4);
    // The square's corner is at (128, 106) in the scene, so it lands at (128 - 118, 106 - 86) =
    // (10, 20) and covers x 10..14. The samples at x = 11 and x = 9 fall on either side of its
    // left edge.
    square->setPosition(128 - r + 10, 96 - r + 20);
    vv->beginWithClear(0, 0, 0, 0);
    square->visit();
    vv->end();
    expectNear(targetAt(vv, 11, 21), {255, 0, 0, 255}, 0, "shifted by the begin point");
    expectNear(targetAt(vv, 9, 21), {0, 0, 0, 0}, 0, "left of it");

    // Two texels (red, blue), nearest + repeat, drawn with a rectangle four texels wide.
    const unsigned char texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithData(texels, 8, Texture2D::PixelFormat::RGBA8888, 2, 1, Size(2, 1)));
    tex->autorelease();
    // Repeat makes texture coordinates past 1 start again at the first texel, and nearest keeps
    // the borders between texels hard, so the colours can be compared exactly.
    tex->setTexParameters({GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT});
    // The rectangle is in points: 2 x 0.5 points at content scale 2 are 4 x 1 texels, twice the
    // texture's width. Stretched to 8 points, each texel is 2 points wide, and the samples are
    // taken at 0.5, 2.5, 4.5 and 6.5.
    Sprite* s = Sprite::createWithTexture(tex, Rect(0, 0, 2, 0.5f));  // 4 texels x 1 texel
    s->setAnchorPoint(Vec2::ZERO);
    s->setContentSize(Size(8, 2));
    RenderTexture* rt = RenderTexture::create(8, 2);
    rt->beginWithClear(0, 0, 0, 0);
    s->visit();
    rt->end();
    expectNear(targetAt(rt, 0.5f, 1), {255, 0, 0, 255}, 0, "texel 0");
    expectNear(targetAt(rt, 2.5f, 1), {0, 0, 255, 255}, 0, "texel 1");
    expectNear(targetAt(rt, 4.5f, 1), {255, 0, 0, 255}, 0, "texel 0 repeated");
    expectNear(targetAt(rt, 6.5f, 1), {0, 0, 255, 255}, 0, "texel 1 repeated");
}

TEST_F(RenderingGLTest, GradientRunsFromTopToBottom) {
    LayerGradient* g = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    g->setContentSize(Size(16, 16));
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    g->visit();
    rt->end();
    // 15.75 and 0.25 pick the outermost of the 32 pixel rows. Their centres lie 1/64 of the height
    // from the edge, so the end colour is about 251 rather than 255, hence limits instead of exact
    // values.
    const Rgba top = targetAt(rt, 8, 15.75f);
    const Rgba bottom = targetAt(rt, 8, 0.25f);
    const Rgba middle = targetAt(rt, 8, 8);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
    // With an even number of rows none is centred on the middle. The row read is centred 15.5 / 32
    // of the way down, which gives red about 132 and blue about 123, within the tolerance.
    expectNear(middle, {128, 0, 128, 255}, 6, "middle of the gradient");
}

TEST_F(RenderingGLTest, PalettedIndexShader) {
    const char* vsh =
        "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;\n"
        "varying vec4 v_fragmentColor; varying vec2 v_texCoord;\n"
        "void main() { gl_Position = CC_PMatrix * a_position; v_fragmentColor = a_color; v_texCoord = a_texCoord; }\n";
    // The index texture's red value is used directly as a position along the 16 texel palette.
    // Index 3 is stored as 48, and 48 / 255 x 16 is about 3.01, inside texel 3; index 15 is stored
    // as 240 and gives about 15.06.
    const char* fsh =
        "varying vec4 v_fragmentColor; varying vec2 v_texCoord;\n"
        "uniform sampler2D u_texture1; uniform float offset;\n"
        "void main() { float r = texture2D(CC_Texture0, v_texCoord).r;\n"
        "  vec4 c = texture2D(u_texture1, vec2(r + offset, 0.5)); gl_FragColor = c * v_fragmentColor; }\n";
    GLProgram* program = GLProgram::createWithByteArrays(vsh, fsh);
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program);
    state->setUniformFloat("offset", 0.0f);
    state->setUniformFloat("not_there", 1.0f);  // ignored with a warning

    // Index texture: 2 x 1 pixels holding indices 3 and 15 (4-bit art: x 16).
    const unsigned char index[8] = {3 * 16, 0, 0, 0, 15 * 16, 0, 0, 0};
    auto* indexTex = new Texture2D();
    ASSERT_TRUE(indexTex->initWithData(index, 8, Texture2D::PixelFormat::RGBA8888, 2, 1, Size(2, 1)));
    indexTex->autorelease();
    // Nearest sampling matters for both textures: a blend of two indices would pick an unrelated
    // palette entry, and a blend of two entries would give a colour that is not in the palette.
    indexTex->setAliasTexParameters();
    std::vector<unsigned char> pal(16 * 4, 0);
    pal[3 * 4 + 0] = 200;
    pal[3 * 4 + 3] = 255;
    pal[15 * 4 + 2] = 90;
    pal[15 * 4 + 3] = 255;
    auto* palette = new Texture2D();
    ASSERT_TRUE(palette->initWithData(pal.data(), 64, Texture2D::PixelFormat::RGBA8888, 16, 1, Size(16, 1)));
    palette->autorelease();
    palette->setAliasTexParameters();
    state->setUniformTexture("u_texture1", palette);

    Sprite* s = Sprite::createWithTexture(indexTex);
    s->setGLProgramState(state);
    s->setAnchorPoint(Vec2::ZERO);
    // Two texels over 8 points put index 3 on x 0..4 and index 15 on 4..8.
    s->setContentSize(Size(8, 4));
    RenderTexture* rt = RenderTexture::create(8, 4);
    rt->beginWithClear(0, 0, 0, 0);
    s->visit();
    rt->end();
    expectNear(targetAt(rt, 1, 2), {200, 0, 0, 255}, 1, "index 3");
    expectNear(targetAt(rt, 6, 2), {0, 0, 90, 255}, 1, "index 15");

    // Opacity multiplies the palette colour; changing the palette between
    // visits draws each visit with its own palette.
    RenderTexture* rt2 = RenderTexture::create(8, 4);
    rt2->beginWithClear(0, 0, 0, 0);
    s->setOpacity(128);
    // Narrowed to 4 points so that both visits fit side by side; index 3 now fills the first 2
    // points of each, where the samples are taken.
    s->setContentSize(Size(4, 4));
    s->visit();
    // Only entry 3 gains green, so the two palettes differ at the very index both samples read.
    pal[3 * 4 + 1] = 255;
    auto* palette2 = new Texture2D();
    palette2->initWithData(pal.data(), 64, Texture2D::PixelFormat::RGBA8888, 16, 1, Size(16, 1));
    palette2->autorelease();
    palette2->setAliasTexParameters();
    // Both visits share this one program state, so the first draw has to keep the palette that was
    // set when it was visited, even if it is issued later.
    state->setUniformTexture("u_texture1", palette2);
    s->setOpacity(255);
    s->setPosition(4, 0);
    s->visit();
    rt2->end();
    // The shader gives red 200 with alpha 128 / 255. Blending over transparent black multiplies
    // both by that alpha again: red becomes 100 and alpha 64.
    expectNear(targetAt(rt2, 0.5f, 2), {100, 0, 0, 64}, 3, "half opacity, first palette");
    expectNear(targetAt(rt2, 4.5f, 2), {200, 255, 0, 255}, 1, "second palette");
}

TEST_F(RenderingGLTest, FrameOrderAndReuploadAfterPendingDraw) {
    // A texture rebuilt after a draw that used it: the earlier draw keeps the old data.
    Texture2D* t = solidTexture(2, 2, {255, 0, 0, 255});
    RenderTexture* rt = RenderTexture::create(8, 4);
    rt->beginWithClear(0, 0, 0, 1);
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2::ZERO);
    s->visit();
    const unsigned char blue[16] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    t->initWithData(blue, 16, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2));
    // The same sprite is moved instead of a second one made, so both draws name the same texture
    // object and differ in the data it held at each visit.
    s->setPosition(4, 0);
    s->visit();
    rt->end();
    expectNear(targetAt(rt, 0.5f, 0.5f), {255, 0, 0, 255}, 0, "old data");
    expectNear(targetAt(rt, 4.5f, 0.5f), {0, 0, 255, 255}, 0, "new data");

    // A whole frame: clear, then the running scene on top.
    Director* d = Director::getInstance();
    d->setClearColor(Color4F(0, 0, 0, 1));
    Scene* scene = Scene::create();
    // 64 points are 128 pixels of the 256 pixel frame, so the layer fills its lower left quarter.
    // In rows counted from the top, (10, 250) is inside it and (200, 20) is up and to the right of
    // it.
    LayerColor* layer = LayerColor::create(Color4B(0, 128, 255, 255), 64, 64);
    scene->addChild(layer);
    d->runWithScene(scene);
    d->drawScene(1.0f / 60);
    Image* frame = utils::readFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getWidth(), 256);
    expectNear(at(frame, 10, 250), {0, 128, 255, 255}, 0, "layer at the bottom-left");
    expectNear(at(frame, 200, 20), {0, 0, 0, 255}, 0, "cleared elsewhere");
    d->purgeDirector();
}

TEST_F(RenderingGLTest, BatchesKeepPaintersOrderAndBlend) {
    Texture2D* red = solidTexture(2, 2, {255, 0, 0, 255});
    Texture2D* blue = solidTexture(2, 2, {0, 0, 255, 255});
    auto* gl = static_cast<GLBackend*>(Director::getInstance()->getRenderer()->getBackend());
    // A sprite of the texture over x .. x + w, the target's whole height.
    auto strip = [](Texture2D* texture, float x, float w, BlendFunc blend) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(x, 0);
        s->setContentSize(Size(w, 4));
        s->setBlendFunc(blend);
        s->visit();
    };
    const BlendFunc over = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    // Three sprites of one texture: one draw.
    RenderTexture* one = RenderTexture::create(8, 4);
    one->beginWithClear(0, 0, 0, 1);
    gl->resetDrawCallCount();
    // The strips leave gaps between them, so one draw here does not depend on the sprites
    // touching.
    for (float x : {0.0f, 3.0f, 6.0f}) strip(red, x, 2, over);
    one->end();
    // Read after end(), so that sprites held back for a batch have been drawn and are counted.
    EXPECT_EQ(gl->getDrawCallCount(), 1);
    expectNear(targetAt(one, 3.5f, 2), {255, 0, 0, 255}, 0, "the middle sprite of the batch");

    // Red, blue over it, red again over the blue, blue added over the first
    // red: each change of texture or blend is a draw of its own, drawn in order.
    RenderTexture* rt = RenderTexture::create(8, 4);
    rt->beginWithClear(0, 0, 0, 1);
    gl->resetDrawCallCount();
    // From left to right this leaves magenta on 0..1, red on 1..2, blue on 2..4, red on 4..5 and
    // blue on 5..8. Joining the two red strips into one draw to save a texture change would put
    // the second under the blue, and the sample at 4.5 would read blue.
    strip(red, 0, 6, over);
    strip(blue, 2, 6, over);
    strip(red, 4, 1, over);
    strip(blue, 0, 1, BlendFunc::ADDITIVE);
    rt->end();
    EXPECT_EQ(gl->getDrawCallCount(), 4);
    expectNear(targetAt(rt, 0.5f, 2), {255, 0, 255, 255}, 0, "blue added over red");
    expectNear(targetAt(rt, 1.5f, 2), {255, 0, 0, 255}, 0, "red alone");
    expectNear(targetAt(rt, 3.5f, 2), {0, 0, 255, 255}, 0, "blue over red");
    expectNear(targetAt(rt, 4.5f, 2), {255, 0, 0, 255}, 0, "the second red over the blue");
    expectNear(targetAt(rt, 7.5f, 2), {0, 0, 255, 255}, 0, "blue alone");
}
