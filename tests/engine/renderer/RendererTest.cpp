/*
 * Drives the renderer through node visits, whole frames and direct calls, and checks what reaches
 * the recording back end. A test empties the records, draws, and then reads the record list, the
 * draws or the batch count. Work done outside frame() has no frame end to close its last batch, so
 * the tests that count batches there call flush() first. The cases cover drawing order and
 * transforms, nested targets with their clips, what splits a batch, and records refilled after
 * being emptied.
 */
#include "engine/renderer/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Texture2D.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

// Draws its content rectangle as one untextured quad.
class QuadNode : public Node {
public:
    // The node is autoreleased: it has to be added to a parent or used at once, as in
    // create(...)->visit().
    static QuadNode* create(const Size& size, BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED) {
        auto* n = new QuadNode();
        n->setContentSize(size);
        n->_blend = blend;
        n->autorelease();
        return n;
    }
    void draw(Renderer* renderer, const AffineTransform& t) override {
        const Size& s = getContentSize();
        const Color4B c(getDisplayedColor(), getDisplayedOpacity());
        // The corners go origin, right, top, far corner. The tests rely on this order:
        // positions()[0] is the node's origin and positions()[3] its origin plus its size.
        const Vec2 p[4] = {t.applyX(0, 0), t.applyX(s.width, 0), t.applyX(0, s.height), t.applyX(s.width, s.height)};
        for (int i = 0; i < 4; ++i) {
            _v[i].x = p[i].x;
            _v[i].y = p[i].y;
            _v[i].color = c;
        }
        DrawCommand cmd;
        cmd.vertices = _v;
        cmd.vertexCount = 4;
        cmd.blend = _blend;
        renderer->draw(cmd);
    }

private:
    // The command holds only a pointer to the vertices, so they live in the node and stay valid
    // after draw() returns.
    RenderVertex _v[4];
    BlendFunc _blend;
};

class RendererTest : public enginetest::EngineTest {
protected:
    // The cast is unchecked: it holds only while the fixture's renderer runs on a
    // RecordingBackend.
    RecordingBackend* recorder() {
        return static_cast<RecordingBackend*>(director()->getRenderer()->getBackend());
    }
};

}  // namespace

TEST_F(RendererTest, VisitOrderTransformsAndVisibility) {
    Scene* scene = runScene();
    QuadNode* parent = QuadNode::create(Size(10, 10));
    parent->setPosition(100, 50);
    parent->setTag(1);
    QuadNode* below = QuadNode::create(Size(1, 1));
    QuadNode* above = QuadNode::create(Size(2, 2), BlendFunc::ADDITIVE);
    QuadNode* hidden = QuadNode::create(Size(3, 3));
    hidden->setVisible(false);
    // This child is itself visible, so its absence from the draws shows that a hidden node cuts
    // off its whole subtree.
    hidden->addChild(QuadNode::create(Size(4, 4)));
    // Added before its sibling but with the higher order: the draws must follow the order values,
    // not the order of adding. The negative order puts the other child before the parent itself.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addChild(hidden, 2);
    above->setPosition(5, 5);
    above->setOpacity(128);
    scene->addChild(parent);

    recorder()->clearRecords();
    frame();
    const auto& records = recorder()->records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().type, RenderRecord::Type::FrameBegin);
    EXPECT_EQ(records.back().type, RenderRecord::Type::FrameEnd);
    const auto draws = recorder()->draws(0);
    ASSERT_EQ(draws.size(), 3u);  // below, parent, above; the hidden subtree draws nothing
    // Children are placed relative to the parent at (100, 50): the 1 x 1 child at its origin ends
    // at (101, 51), and the one moved by (5, 5) starts at (105, 55).
    EXPECT_EQ(draws[0]->positions()[3], Vec2(101, 51));
    EXPECT_EQ(draws[1]->positions()[3], Vec2(110, 60));
    EXPECT_EQ(draws[2]->positions()[0], Vec2(105, 55));
    EXPECT_EQ(draws[2]->colors()[0].a, 128);
    EXPECT_EQ(draws[2]->blend, BlendFunc::ADDITIVE);
    int blendChanges = 0;
    for (const auto& r : records) blendChanges += r.type == RenderRecord::Type::Blend;
    // The three draws use premultiplied, premultiplied, additive: two runs of one blend, so two
    // records rather than three.
    EXPECT_EQ(blendChanges, 2);

    // visit() draws at once with the node's own transform, ignoring the parent.
    recorder()->clearRecords();
    above->visit();
    ASSERT_EQ(recorder()->draws().size(), 1u);
    EXPECT_EQ(recorder()->draws()[0]->positions()[0], Vec2(5, 5));
    // The visibility check belongs to visit() itself, so it also holds for a node visited directly
    // and not through its parent.
    recorder()->clearRecords();
    hidden->visit();
    EXPECT_TRUE(recorder()->draws().empty());
}

TEST_F(RendererTest, TargetsNestAndScissorsIntersect) {
    Renderer* r = director()->getRenderer();
    recorder()->clearRecords();
    RenderTarget outer;
    outer.id = 7;
    outer.pixelsWide = 200;
    outer.pixelsHigh = 100;
    outer.viewport = Rect(0, 0, 200, 100);
    // 100 x 50 points over 200 x 100 pixels gives the two pixels a point that the scissor boxes
    // below are worked out with.
    outer.projection = Mat4::orthographic(0, 100, 0, 50);
    RenderTarget inner = outer;
    inner.id = 8;
    // What a clip lets draws reach, in the current target's points (2 pixels a point).
    Rect clip;
    // The ASSERT leaves only this lambda, not the test. The tolerance is for clips that have gone
    // from points to pixels and back.
    const auto expectClip = [&](const Rect& want, const char* what) {
        ASSERT_TRUE(r->getClipRect(clip)) << what;
        EXPECT_NEAR(clip.getMinX(), want.getMinX(), 1e-4f) << what;
        EXPECT_NEAR(clip.getMinY(), want.getMinY(), 1e-4f) << what;
        EXPECT_NEAR(clip.getMaxX(), want.getMaxX(), 1e-4f) << what;
        EXPECT_NEAR(clip.getMaxY(), want.getMaxY(), 1e-4f) << what;
    };
    r->pushTarget(outer);
    EXPECT_FALSE(r->getClipRect(clip));
    r->clear(Color4F(0, 0, 0, 1));
    r->pushScissor(Rect(10, 10, 20, 20));
    expectClip(Rect(10, 10, 20, 20), "one clip");
    r->pushScissor(Rect(20, 0, 50, 25));
    // x 10..30 cut with 20..70 leaves 20..30, and y 10..30 cut with 0..25 leaves 10..25.
    expectClip(Rect(20, 10, 10, 15), "the intersection");
    r->pushTarget(inner);  // a new target starts unclipped
    EXPECT_FALSE(r->getClipRect(clip));
    QuadNode::create(Size(1, 1))->visit();
    // Clips belong to their target: ending the inner one brings back the outer one's intersection
    // without a new push.
    EXPECT_TRUE(r->popTarget(inner.renderTexture));
    expectClip(Rect(20, 10, 10, 15), "back in the clipped target");
    r->popScissor();
    r->popScissor();
    EXPECT_FALSE(r->getClipRect(clip));
    // A box between pixels comes back as the whole pixels of its scissor box.
    r->pushScissor(Rect(0.3f, 0.2f, 5.0f, 5.0f));
    // In pixels the box is x 0.6..10.6 and y 0.4..10.4, which rounds to 1..11 and 0..10; halved,
    // that is x 0.5..5.5 and y 0..5 in points.
    expectClip(Rect(0.5f, 0.0f, 5.0f, 5.0f), "pixels 1..11 x 0..10");
    r->popScissor();
    EXPECT_TRUE(r->popTarget(outer.renderTexture));
#if !defined(MERIDIAN_DEBUG)  // debug builds assert instead
    EXPECT_FALSE(r->popTarget(nullptr));  // nothing begun
#endif

    using T = RenderRecord::Type;
    std::vector<T> types;
    std::vector<int> targets;
    for (const auto& rec : recorder()->records()) {
        types.push_back(rec.type);
        targets.push_back(rec.target);
    }
    // The scissor record after the second TargetBegin lifts the clip for the inner target. The
    // five after its TargetEnd are the outer clip restored, the two pops, and the push and pop of
    // the box between pixels. The getClipRect() calls leave no record.
    const std::vector<T> expected = {T::TargetBegin, T::Clear,   T::Scissor, T::Scissor,   T::TargetBegin,
                                     T::Scissor,     T::Blend,   T::Draw,    T::TargetEnd, T::Scissor,
                                     T::Scissor,     T::Scissor, T::Scissor, T::Scissor,   T::TargetEnd};
    EXPECT_EQ(types, expected);
    const auto& recs = recorder()->records();
    // Second scissor = intersection in pixels: x 40..60, y 20..50.
    EXPECT_EQ(recs[3].scissor, Rect(40, 20, 20, 30));
    // Record 7 is the only draw, made while the inner target was current.
    EXPECT_EQ(recs[7].target, 8);
}

namespace {

// One step of a batching case: a sprite of texture A or B (with its blend,
// a program state and its value), or a call that must end the batch.
struct BatchStep {
    // The kinds up to ProgramValue2 each draw a sprite. The others draw nothing, so they have no
    // entry in the expected batches.
    enum Kind { SpriteA, SpriteB, Additive, Program, ProgramValue2, Scissor, Target, Nearest, Clear } kind;
};

struct BatchCase {
    std::string what;
    std::vector<BatchStep::Kind> steps;
    std::vector<int> batches;  // the batch of each sprite, in drawing order
};

// Each call makes a separate texture, so two of them split a batch although their pixels are
// equal. 2 x 2 pixels of 4 bytes make the 16 bytes.
Texture2D* batchTexture() {
    const unsigned char px[16] = {};
    auto* t = new Texture2D();
    t->initWithData(px, 16, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2));
    t->autorelease();
    return t;
}

}  // namespace

TEST_F(RendererTest, ConsecutiveDrawsOfOneStateShareOneBatchInOrder) {
    using K = BatchStep::Kind;
    const std::vector<BatchCase> cases = {
        {"one texture", {K::SpriteA, K::SpriteA, K::SpriteA}, {0, 0, 0}},
        {"a texture change between", {K::SpriteA, K::SpriteB}, {0, 1}},
        {"back to the first texture keeps the order", {K::SpriteA, K::SpriteB, K::SpriteA}, {0, 1, 2}},
        {"a blend change", {K::SpriteA, K::Additive, K::SpriteA}, {0, 1, 2}},
        {"a program state", {K::SpriteA, K::Program, K::Program, K::SpriteA}, {0, 1, 1, 2}},
        {"a program value changed between", {K::Program, K::ProgramValue2, K::Program}, {0, 1, 1}},
        {"a scissor between", {K::SpriteA, K::Scissor, K::SpriteA}, {0, 1}},
        {"a render target between", {K::SpriteA, K::Target, K::SpriteA}, {0, 1}},
        {"a clear between", {K::SpriteA, K::Clear, K::SpriteA}, {0, 1}},
        {"texture parameters changed between", {K::SpriteA, K::Nearest, K::SpriteA}, {0, 1}},
    };
    Renderer* r = director()->getRenderer();
    for (const BatchCase& c : cases) {
        Texture2D* a = batchTexture();
        Texture2D* b = batchTexture();
        GLProgram* program = GLProgram::createWithByteArrays("void main(){}", "void main(){}");
        GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program);
        // Set afresh for each case, so that the 2.0 of the changed value case cannot carry over
        // should the same state be handed out again.
        state->setUniformFloat("offset", 1.0f);
        RenderTarget target;
        target.id = 5;
        target.viewport = Rect(0, 0, 10, 10);
        target.projection = Mat4::orthographic(0, 10, 0, 10);
        recorder()->clearRecords();
        for (K step : c.steps) {
            // A step that ends in "continue" skips the visit below, so its sprite is never drawn.
            Sprite* sprite = Sprite::createWithTexture(step == K::SpriteB ? b : a);
            switch (step) {
                case K::Additive: sprite->setBlendFunc(BlendFunc::ADDITIVE); break;
                case K::Program: sprite->setGLProgramState(state); break;
                case K::ProgramValue2:
                    // The state is shared by the sprites, so the value is changed under a batch
                    // already begun with 1.0, which must end. The next Program step does not set
                    // it back: it still draws with 2.0 and joins this batch, hence {0, 1, 1}.
                    state->setUniformFloat("offset", 2.0f);
                    sprite->setGLProgramState(state);
                    break;
                case K::Scissor: r->pushScissor(Rect(0, 0, 5, 5)); continue;
                case K::Target:
                    // Nothing is drawn into the target; beginning and ending it is enough to split
                    // the batch.
                    r->pushTarget(target);
                    r->popTarget(nullptr);
                    continue;
                case K::Clear: r->clear(Color4F::BLACK); continue;
                // The sprite already queued was drawn with the old filtering, so its batch may not
                // take in sprites drawn after the change.
                case K::Nearest: a->setAliasTexParameters(); continue;
                default: break;
            }
            sprite->visit();
        }
        r->flush();
        std::vector<int> got;
        for (const RenderRecord* d : recorder()->draws()) got.push_back(d->batch);
        EXPECT_EQ(got, c.batches) << c.what;
        // Batches are numbered from 0 after the records are emptied, so a last number of 2 means
        // three batches.
        EXPECT_EQ(recorder()->batchCount(), c.batches.empty() ? 0 : c.batches.back() + 1) << c.what;
        // Left in place, the clip would carry over into the next case.
        r->popScissor();  // the scissor case's, if any
    }
}

TEST_F(RendererTest, AFrameEndsItsLastBatch) {
    Scene* scene = runScene();
    Texture2D* t = batchTexture();
    for (int i = 0; i < 3; ++i) scene->addChild(Sprite::createWithTexture(t));
    recorder()->clearRecords();
    frame();
    EXPECT_EQ(recorder()->draws().size(), 3u);
    // No flush() is called here: the frame itself has to close the batch, and to do so before its
    // FrameEnd record.
    EXPECT_EQ(recorder()->batchCount(), 1);
    EXPECT_EQ(recorder()->records().back().type, RenderRecord::Type::FrameEnd);
}

TEST_F(RendererTest, RecordsAfterEmptyingHoldOnlyTheNewDraws) {
    // Rich records: a flipped sprite with a program of two values, a scissor,
    // an untextured quad.
    GLProgram* program = GLProgram::createWithByteArrays("void main(){}", "void main(){}");
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program);
    state->setUniformFloat("offset", 3.0f);
    state->setUniformTexture("u_texture1", batchTexture());
    Sprite* rich = Sprite::createWithTexture(batchTexture());
    rich->setGLProgramState(state);
    rich->setFlippedX(true);
    Renderer* r = director()->getRenderer();
    // The second round writes into records that were already used and emptied once, and must still
    // give two draws, not four.
    for (int round = 0; round < 2; ++round) {
        recorder()->clearRecords();
        rich->visit();
        r->pushScissor(Rect(0, 0, 5, 5));
        QuadNode::create(Size(4, 4))->visit();
        r->popScissor();
        r->flush();
    }
    ASSERT_EQ(recorder()->draws().size(), 2u);
    // The texture counts as a uniform beside the float.
    EXPECT_EQ(recorder()->draws()[0]->uniforms().size(), 2u);

    // Fewer, plainer records in the same places: nothing of the old ones shows.
    recorder()->clearRecords();
    QuadNode* plain = QuadNode::create(Size(2, 2));
    plain->setPosition(7, 8);
    plain->visit();
    r->flush();
    const auto& records = recorder()->records();
    // The last quad drawn before the emptying had the same blend and its scissor was popped, so no
    // state record comes before the draw.
    ASSERT_EQ(records.size(), 1u);  // the blend is unchanged
    const RenderRecord& d = records[0];
    EXPECT_EQ(d.type, RenderRecord::Type::Draw);
    EXPECT_EQ(d.textureId, 0u);
    EXPECT_EQ(d.programId, 0u);
    EXPECT_TRUE(d.uniforms().empty());
    EXPECT_FALSE(d.flippedX);
    EXPECT_FALSE(d.scissorEnabled);
    EXPECT_EQ(d.batch, 0);
    ASSERT_EQ(d.positions().size(), 4u);
    EXPECT_EQ(d.colors().size(), 4u);
    // Texture coordinates are recorded for each vertex even when the draw has no texture.
    EXPECT_EQ(d.texCoords().size(), 4u);
    EXPECT_EQ(d.positions()[0], Vec2(7, 8));
    EXPECT_EQ(d.positions()[3], Vec2(9, 10));
    EXPECT_EQ(recorder()->batchCount(), 1);
}
