// The recording back end's draw records as a test reads them: each draw's
// vertices and uniforms, from frames kept together until the records are
// emptied, and what a record kept past the emptying reads.
#include "engine/renderer/RecordingBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <initializer_list>
#include <vector>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

// count vertices numbered from first: position (n, 2n), colour n, texture
// coordinate (n / 100, 1 - n / 100).
std::vector<RenderVertex> numberedVertices(int first, int count) {
    std::vector<RenderVertex> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int n = first + i;
        const auto b = static_cast<uint8_t>(n);
        v[static_cast<size_t>(i)] = {static_cast<float>(n), static_cast<float>(2 * n), Color4B(b, b, b, 255),
                                     n / 100.0f, 1.0f - n / 100.0f};
    }
    return v;
}

bool holdsNumberedVertices(const RenderRecord& r, int first, int count) {
    const std::vector<RenderVertex> want = numberedVertices(first, count);
    if (r.positions().size() != want.size() || r.colors().size() != want.size() ||
        r.texCoords().size() != want.size()) {
        return false;
    }
    for (size_t i = 0; i < want.size(); ++i) {
        const RenderVertex& w = want[i];
        if (r.positions()[i] != Vec2(w.x, w.y) || r.colors()[i] != w.color || r.texCoords()[i] != Vec2(w.u, w.v)) {
            return false;
        }
    }
    return true;
}

class RecordingBackendTest : public enginetest::EngineTest {
protected:
    // One draw of count numbered vertices from first.
    void drawNumbered(int first, int count, GLProgramState* state = nullptr) {
        const std::vector<RenderVertex> vertices = numberedVertices(first, count);
        DrawCommand command;
        command.kind = DrawCommand::Kind::Triangles;
        command.vertices = vertices.data();
        command.vertexCount = count;
        command.programState = state;
        recorder.queued(frameTarget, command);
        recorder.draw(frameTarget, command);
    }
    // A frame of one draw per entry of counts, numbered on from first.
    void frameOf(std::initializer_list<int> counts, int first = 0) {
        recorder.beginFrame(frameTarget, Color4F::BLACK);
        for (int count : counts) {
            drawNumbered(first, count);
            first += count;
        }
        recorder.endFrame();
    }

    RecordingBackend recorder;
    RenderTarget frameTarget;
};

}  // namespace

TEST_F(RecordingBackendTest, EveryDrawKeepsItsOwnVerticesUntilTheRecordsAreEmptied) {
    // Four frames kept together, the later ones with more vertices than the
    // store held before them: each draw still reads its own.
    frameOf({3, 6});
    frameOf({30}, 9);
    frameOf({300, 3}, 39);
    frameOf({4, 3000}, 342);
    const std::vector<const RenderRecord*> draws = recorder.draws();
    ASSERT_EQ(draws.size(), 7u);
    const int spans[7][2] = {{0, 3}, {3, 6}, {9, 30}, {39, 300}, {339, 3}, {342, 4}, {346, 3000}};
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_TRUE(holdsNumberedVertices(*draws[i], spans[i][0], spans[i][1])) << i;
    }

    // Emptied between frames, as a frame benchmark does: only the latest
    // frame's draws, still readable after the frame has ended.
    for (int round = 0; round < 3; ++round) {
        recorder.clearRecords();
        frameOf({4, 4}, 100 * round);
    }
    ASSERT_EQ(recorder.draws().size(), 2u);
    EXPECT_TRUE(holdsNumberedVertices(*recorder.draws()[0], 200, 4));
    EXPECT_TRUE(holdsNumberedVertices(*recorder.draws()[1], 204, 4));
}

// Standard algorithms take a draw's vertices as they take a span.
static_assert(std::ranges::random_access_range<RecordedPositions>);
static_assert(std::ranges::random_access_range<RecordedColors>);
static_assert(std::ranges::borrowed_range<RecordedTexCoords>);

TEST_F(RecordingBackendTest, ADrawReadsItsVerticesAsARangeOfValues) {
    frameOf({2, 6});
    const RenderRecord& d = *recorder.draws()[1];
    // Vertices 2-7: points (n, 2n), colours n.
    const auto positions = d.positions();
    EXPECT_EQ(positions.front(), Vec2(2, 4));
    EXPECT_EQ(positions.back(), Vec2(7, 14));
    EXPECT_EQ(*std::ranges::max_element(positions, {}, &Vec2::y), Vec2(7, 14));
    // From a view made for the call, as d.positions() in an argument.
    EXPECT_EQ(std::ranges::min_element(d.positions(), {}, &Vec2::x)->y, 4.0f);
    EXPECT_EQ(std::ranges::find(positions, Vec2(5, 10)) - positions.begin(), 3);
    const std::vector<Vec2> backwards(std::make_reverse_iterator(positions.end()),
                                      std::make_reverse_iterator(positions.begin()));
    ASSERT_EQ(backwards.size(), 6u);
    EXPECT_EQ(backwards[1], Vec2(6, 12));
    const auto colors = d.colors();
    EXPECT_EQ(std::ranges::count_if(colors, [](const Color4B& c) { return c.r % 2 == 0; }), 3);
    EXPECT_EQ((colors.begin() + 4)[1], Color4B(7, 7, 7, 255));
    EXPECT_EQ(d.texCoords().end() - d.texCoords().begin(), 6);
}

TEST_F(RecordingBackendTest, ARecordKeptPastTheEmptyingReadsNothingBeyondTheStore) {
    frameOf({4, 8});
    const RenderRecord kept = *recorder.draws()[1];
    ASSERT_EQ(kept.positions().size(), 8u);
    recorder.clearRecords();
    frameOf({4});
    // The kept record's vertices were at 4-11 of a store that now holds 4.
    EXPECT_TRUE(kept.positions().empty());
    EXPECT_TRUE(kept.colors().empty());
    EXPECT_TRUE(kept.texCoords().empty());
    EXPECT_TRUE(kept.uniforms().empty());
    // A draw without vertices records none.
    DrawCommand empty;
    recorder.queued(frameTarget, empty);
    EXPECT_TRUE(recorder.draws().back()->positions().empty());
}

TEST_F(RecordingBackendTest, EachDrawReadsTheUniformsItsProgramHadWhenDrawn) {
    GLProgramState* first = GLProgramState::getOrCreateWithGLProgram(
        GLProgram::createWithByteArrays("void main(){}", "void main(){}"));
    first->setUniformFloat("offset", 3.0f);
    first->setUniformFloat("u_gain", 0.5f);
    GLProgramState* second = GLProgramState::getOrCreateWithGLProgram(
        GLProgram::createWithByteArrays("void main(){}", "void main(){ }"));
    second->setUniformFloat("a_longer_uniform_name_than_fits", 7.0f);

    for (int round = 0; round < 2; ++round) {
        // The second round refills the emptied store with other names.
        recorder.clearRecords();
        recorder.beginFrame(frameTarget, Color4F::BLACK);
        drawNumbered(0, 4, round == 0 ? first : second);
        drawNumbered(4, 4);
        drawNumbered(8, 4, round == 0 ? second : first);
        recorder.endFrame();
        const std::vector<const RenderRecord*> draws = recorder.draws();
        ASSERT_EQ(draws.size(), 3u);
        const RenderRecord& withFirst = *draws[round == 0 ? 0 : 2];
        const RenderRecord& withSecond = *draws[round == 0 ? 2 : 0];
        ASSERT_EQ(withFirst.uniforms().size(), 2u) << round;
        EXPECT_EQ(withFirst.uniforms()[0].name, "offset");
        EXPECT_FLOAT_EQ(withFirst.uniforms()[0].value, 3.0f);
        EXPECT_EQ(withFirst.uniforms()[1].name, "u_gain");
        EXPECT_FLOAT_EQ(withFirst.uniforms()[1].value, 0.5f);
        EXPECT_TRUE(draws[1]->uniforms().empty());
        ASSERT_EQ(withSecond.uniforms().size(), 1u) << round;
        EXPECT_EQ(withSecond.uniforms()[0].name, "a_longer_uniform_name_than_fits");
        EXPECT_FLOAT_EQ(withSecond.uniforms()[0].value, 7.0f);
    }
}
