#include "engine/renderer/DrawnRegion.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cocos2d;

namespace {

// A 100 x 50 pixel target whose points are its pixels.
RenderTarget pixelTarget() {
    RenderTarget target;
    target.pixelsWide = 100;
    target.pixelsHigh = 50;
    target.viewport = Rect(0, 0, 100, 50);
    target.projection = Mat4::orthographic(0, 100, 0, 50);
    return target;
}

RenderVertex vertex(float x, float y, float u, float v) {
    RenderVertex r;
    r.x = x;
    r.y = y;
    r.u = u;
    r.v = v;
    return r;
}

// The rectangle (x0, y0)-(x1, y1) showing texture coordinates (u0, v0)-(u1, v1),
// as two triangles.
std::vector<RenderVertex> quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    return {vertex(x0, y0, u0, v0), vertex(x1, y0, u1, v0), vertex(x0, y1, u0, v1),
            vertex(x1, y0, u1, v0), vertex(x1, y1, u1, v1), vertex(x0, y1, u0, v1)};
}

}  // namespace

TEST(DrawnRegionTest, TouchedPixelsAreTheBoxAPixelWiderWithinTheTarget) {
    const RenderTarget target = pixelTarget();
    const std::vector<RenderVertex> inside = quad(10, 20, 30.5f, 25, 0, 0, 1, 1);
    EXPECT_EQ(touchedPixels(inside.data(), 6, target), (PixelBox{9, 19, 32, 26}));
    const std::vector<RenderVertex> over = quad(-40, -5, 300, 80, 0, 0, 1, 1);
    EXPECT_EQ(touchedPixels(over.data(), 6, target), (PixelBox{0, 0, 100, 50}));
    const std::vector<RenderVertex> outside = quad(200, 10, 220, 20, 0, 0, 1, 1);
    EXPECT_TRUE(touchedPixels(outside.data(), 6, target).empty());
}

TEST(DrawnRegionTest, SamplingPixelsFollowTheMappingOfEachDraw) {
    const RenderTarget target = pixelTarget();
    struct Case {
        const char* what;
        std::vector<RenderVertex> vertices;
        PixelBox sampled;  // of a 64 x 64 texture
        PixelBox want;
        SampleWrap wrap = {};  // clamped unless given
    };
    const std::vector<RenderVertex> once = quad(0, 0, 64, 64, 0, 0, 1, 1);
    // Drawn one to one twice side by side (the target shows the first
    // repeat and most of the second).
    const std::vector<RenderVertex> twice = quad(0, 0, 128, 64, 0, 0, 2, 1);
    const SampleWrap repeatedAcross{true, false};
    const Case cases[] = {
        // The texture drawn one to one at (0, 0): the box itself, widened by
        // a texel for filtering and a pixel for rasterisation.
        {"one to one", once, {10, 20, 14, 22}, {8, 18, 16, 24}},
        // Drawn twice as large and shifted by 5.
        {"scaled", quad(5, 0, 133, 128, 0, 0, 1, 1), {10, 10, 12, 12}, {22, 17, 32, 27}},
        // Drawn flipped upright: rows run the other way.
        {"flipped", quad(0, 0, 64, 64, 0, 1, 1, 0), {0, 60, 4, 64}, {0, 0, 6, 6}},
        // A box on the texture's edge reaches every coordinate past it (the
        // edge texels are clamped onto them).
        {"clamped edge", quad(0, 0, 100, 50, -1, 0, 2, 1), {0, 0, 1, 64}, {0, 0, 36, 50}},
        {"box not shown", quad(0, 0, 32, 32, 0, 0, 0.5f, 0.5f), {50, 50, 60, 60}, {}},
        {"nothing drawn", once, {}, {}},
        // A flat mapping (one texel stretched) counts its whole triangle.
        {"flat mapping", quad(10, 10, 20, 20, 0.5f, 0.5f, 0.5f, 0.5f), {30, 30, 34, 34}, {9, 9, 21, 21}},
        // A repeated texture shows the box once in each repeat.
        {"clamped past the texture", twice, {10, 20, 14, 22}, {8, 18, 16, 24}},
        {"repeated", twice, {10, 20, 14, 22}, {8, 18, 80, 24}, repeatedAcross},
        // A box on the left edge of a texture drawn once: repeated, it shows
        // again at the right edge, where the next repeat begins; clamped, it
        // does not.
        {"repeated edge", once, {0, 20, 4, 22}, {0, 18, 65, 24}, repeatedAcross},
        {"clamped left edge", once, {0, 20, 4, 22}, {0, 18, 6, 24}},
        // Repeated more often than is worth following: the whole draw.
        {"forty repeats", quad(10, 10, 90, 40, 0, 0, 40, 1), {10, 20, 14, 22}, {9, 9, 91, 41}, repeatedAcross},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(samplingPixels(c.vertices.data(), static_cast<int>(c.vertices.size()), c.sampled, 64, 64, target,
                                 c.wrap),
                  c.want)
            << c.what;
    }
}

TEST(DrawnRegionTest, BlendsThatKeepTheDestinationUnderTransparentBlack) {
    EXPECT_TRUE(blendKeepsDestinationUnderBlack(BlendFunc::ALPHA_PREMULTIPLIED));
    EXPECT_TRUE(blendKeepsDestinationUnderBlack(BlendFunc::ALPHA_NON_PREMULTIPLIED));
    EXPECT_TRUE(blendKeepsDestinationUnderBlack(BlendFunc::ADDITIVE));
    EXPECT_TRUE(blendKeepsDestinationUnderBlack(BlendFunc{GL_DST_COLOR, GL_ONE_MINUS_SRC_COLOR}));
    EXPECT_FALSE(blendKeepsDestinationUnderBlack(BlendFunc::DISABLE));
    EXPECT_FALSE(blendKeepsDestinationUnderBlack(BlendFunc{GL_ONE, GL_SRC_ALPHA}));
}

TEST(DrawnRegionTest, OnlyATriangleOrAQuadReachesEachPixelOnce) {
    const std::vector<RenderVertex> square = quad(0, 0, 10, 10, 0, 0, 1, 1);
    std::vector<RenderVertex> twoSquares = square;
    const std::vector<RenderVertex> beside = quad(20, 0, 30, 10, 0, 0, 1, 1);
    twoSquares.insert(twoSquares.end(), beside.begin(), beside.end());
    struct Case {
        const char* what;
        std::vector<RenderVertex> vertices;
        bool once;
    };
    const Case cases[] = {
        {"a quad", square, true},
        {"a quad given the other way round",
         {square[3], square[5], square[4], square[2], square[1], square[0]},
         true},
        {"one triangle", {square[0], square[1], square[2]}, true},
        // The second triangle folded back over the first along their edge.
        {"folded over the shared edge",
         {vertex(0, 0, 0, 0), vertex(10, 0, 0, 0), vertex(0, 10, 0, 0), vertex(10, 0, 0, 0), vertex(2, 2, 0, 0),
          vertex(0, 10, 0, 0)},
         false},
        {"two triangles over each other",
         {vertex(0, 0, 0, 0), vertex(10, 0, 0, 0), vertex(0, 10, 0, 0), vertex(1, 1, 0, 0), vertex(9, 1, 0, 0),
          vertex(1, 9, 0, 0)},
         false},
        {"a flat second triangle on the edge",
         {vertex(0, 0, 0, 0), vertex(10, 0, 0, 0), vertex(0, 10, 0, 0), vertex(10, 0, 0, 0), vertex(5, 5, 0, 0),
          vertex(0, 10, 0, 0)},
         false},
        // Two quads apart still go blended: only one quad is looked at.
        {"two quads", twoSquares, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reachesEachPixelOnce(c.vertices.data(), static_cast<int>(c.vertices.size())), c.once) << c.what;
    }
}
