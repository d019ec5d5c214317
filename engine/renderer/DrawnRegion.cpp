#include "engine/renderer/DrawnRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cocos2d {

namespace {

constexpr int kRegionTriangleVertices = 3;
// Texels a linear filter reads beyond the one a coordinate falls in.
constexpr double kFilterTexels = 1.0;
// Pixels a rasterised edge may reach beyond the exact box.
constexpr int kRasterPixels = 1;
// Rounding error of the projection, well under the pixel it is widened by.
constexpr double kRoundingSlack = 1e-3;
// Texture-coordinate areas below this are taken as a line or a point.
constexpr double kFlatArea = 1e-9;
// Repeats of a sampled box a triangle is mapped for at most; a triangle that
// reads more counts whole.
constexpr int kMostRepeats = 16;

struct Box {
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();

    void add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool empty() const { return !(x0 <= x1 && y0 <= y1); }
};

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

PixelPoint toPixels(const RenderTarget& target, const RenderVertex& v) {
    const Vec2 clip = target.projection.transformPoint(Vec2(v.x, v.y));
    const Rect& vp = target.viewport;
    return {vp.origin.x + (clip.x + 1.0) * 0.5 * vp.size.width, vp.origin.y + (clip.y + 1.0) * 0.5 * vp.size.height};
}

// Whole pixels holding the box, a pixel wider each way, within the target.
PixelBox wholePixels(const Box& box, const RenderTarget& target) {
    if (box.empty()) return {};
    const PixelBox bounds{0, 0, target.pixelsWide, target.pixelsHigh};
    auto clampToInt = [](double v) {
        return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
    };
    const PixelBox wide{clampToInt(std::floor(box.x0 + kRoundingSlack)) - kRasterPixels,
                        clampToInt(std::floor(box.y0 + kRoundingSlack)) - kRasterPixels,
                        clampToInt(std::ceil(box.x1 - kRoundingSlack)) + kRasterPixels,
                        clampToInt(std::ceil(box.y1 - kRoundingSlack)) + kRasterPixels};
    return wide.intersection(bounds);
}

// Ranges of texel coordinates along one axis that read a texel of
// [first, last) on a side `side` texels long.
struct ReadRanges {
    int count = 0;
    double low[kMostRepeats] = {};
    double high[kMostRepeats] = {};
};

// The ranges for a triangle whose coordinates span [from, to] on the axis:
// one for clamped sampling (open past an edge on the texture's edge), one
// per repeat of the texture within the span for repeated sampling. False
// when the span holds more than kMostRepeats repeats.
bool readRanges(int first, int last, int side, bool repeat, double from, double to, ReadRanges& out) {
    const double inf = std::numeric_limits<double>::infinity();
    out.count = 0;
    if (!repeat) {
        out.low[0] = first <= 0 ? -inf : first - kFilterTexels;
        out.high[0] = last >= side ? inf : last + kFilterTexels;
        out.count = 1;
        return true;
    }
    const double low = first - kFilterTexels;
    const double high = last + kFilterTexels;
    const double firstRepeat = std::floor((from - high) / side);
    const double lastRepeat = std::ceil((to - low) / side);
    if (!(lastRepeat - firstRepeat < kMostRepeats)) return false;
    for (double k = firstRepeat; k <= lastRepeat; ++k) {
        out.low[out.count] = low + k * side;
        out.high[out.count] = high + k * side;
        ++out.count;
    }
    return true;
}

// A triangle's mapping of texel coordinates to positions:
// p = p0 + m * (uv - uv0).
class TexelMapping {
public:
    TexelMapping(const PixelPoint* p, const PixelPoint* uv) : p0_(p[0]), uv0_(uv[0]) {
        const double du1 = uv[1].x - uv[0].x, dv1 = uv[1].y - uv[0].y;
        const double du2 = uv[2].x - uv[0].x, dv2 = uv[2].y - uv[0].y;
        const double det = du1 * dv2 - du2 * dv1;
        flat_ = std::abs(det) < kFlatArea;
        if (flat_) return;
        const double dx1 = p[1].x - p[0].x, dy1 = p[1].y - p[0].y;
        const double dx2 = p[2].x - p[0].x, dy2 = p[2].y - p[0].y;
        // Barycentric weights of (du, dv): a = (du*dv2 - du2*dv)/det, b = (du1*dv - du*dv1)/det.
        mxu_ = (dx1 * dv2 - dx2 * dv1) / det;
        mxv_ = (dx2 * du1 - dx1 * du2) / det;
        myu_ = (dy1 * dv2 - dy2 * dv1) / det;
        myv_ = (dy2 * du1 - dy1 * du2) / det;
    }

    // The part of the triangle that reads texel coordinates in `reads`;
    // every coordinate of a flat mapping can read them, so all of it.
    Box pixelsReading(const Box& reads, const Box& triangle) const {
        if (flat_) return triangle;
        Box mapped;
        for (double u : {reads.x0, reads.x1}) {
            for (double v : {reads.y0, reads.y1}) {
                const double du = u - uv0_.x;
                const double dv = v - uv0_.y;
                mapped.add(p0_.x + mxu_ * du + mxv_ * dv, p0_.y + myu_ * du + myv_ * dv);
            }
        }
        mapped.x0 = std::max(mapped.x0, triangle.x0);
        mapped.y0 = std::max(mapped.y0, triangle.y0);
        mapped.x1 = std::min(mapped.x1, triangle.x1);
        mapped.y1 = std::min(mapped.y1, triangle.y1);
        return mapped;
    }

private:
    PixelPoint p0_;
    PixelPoint uv0_;
    bool flat_ = false;
    double mxu_ = 0, mxv_ = 0, myu_ = 0, myv_ = 0;
};

}  // namespace

PixelBox touchedPixels(const RenderVertex* vertices, int count, const RenderTarget& target) {
    Box box;
    for (int i = 0; i < count; ++i) {
        const PixelPoint p = toPixels(target, vertices[i]);
        box.add(p.x, p.y);
    }
    return wholePixels(box, target);
}

PixelBox samplingPixels(const RenderVertex* vertices, int count, const PixelBox& sampled, int textureWide,
                        int textureHigh, const RenderTarget& target, SampleWrap wrap) {
    if (sampled.empty() || textureWide <= 0 || textureHigh <= 0) return {};
    Box out;
    for (int t = 0; t + kRegionTriangleVertices <= count; t += kRegionTriangleVertices) {
        PixelPoint p[kRegionTriangleVertices];
        PixelPoint uv[kRegionTriangleVertices];
        Box triangle;
        Box coords;
        for (int k = 0; k < kRegionTriangleVertices; ++k) {
            const RenderVertex& v = vertices[t + k];
            p[k] = toPixels(target, v);
            uv[k] = {static_cast<double>(v.u) * textureWide, static_cast<double>(v.v) * textureHigh};
            triangle.add(p[k].x, p[k].y);
            coords.add(uv[k].x, uv[k].y);
        }
        // The texel coordinates the triangle reads that fall on the box (or
        // on one of its repeats).
        ReadRanges columns;
        ReadRanges rows;
        if (!readRanges(sampled.x0, sampled.x1, textureWide, wrap.repeatS, coords.x0, coords.x1, columns) ||
            !readRanges(sampled.y0, sampled.y1, textureHigh, wrap.repeatT, coords.y0, coords.y1, rows)) {
            // A triangle reading too many repeats counts whole.
            out.add(triangle.x0, triangle.y0);
            out.add(triangle.x1, triangle.y1);
            continue;
        }
        const TexelMapping mapping(p, uv);
        for (int c = 0; c < columns.count; ++c) {
            for (int r = 0; r < rows.count; ++r) {
                Box reads;
                reads.x0 = std::max(coords.x0, columns.low[c]);
                reads.y0 = std::max(coords.y0, rows.low[r]);
                reads.x1 = std::min(coords.x1, columns.high[c]);
                reads.y1 = std::min(coords.y1, rows.high[r]);
                if (reads.empty()) continue;
                const Box mapped = mapping.pixelsReading(reads, triangle);
                if (mapped.empty()) continue;
                out.add(mapped.x0, mapped.y0);
                out.add(mapped.x1, mapped.y1);
            }
        }
    }
    return wholePixels(out, target);
}

bool blendKeepsDestinationUnderBlack(const BlendFunc& blend) {
    // The source term is zero whatever its factor; the destination's factor
    // must be one for a source of zero colour and alpha.
    return blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE_MINUS_SRC_COLOR;
}

bool allVerticesTransparentBlack(const RenderVertex* vertices, int count) {
    for (int i = 0; i < count; ++i) {
        const Color4B& c = vertices[i].color;
        if (c.r != 0 || c.g != 0 || c.b != 0 || c.a != 0) return false;
    }
    return true;
}

bool blendWritesSourceOverBlack(const BlendFunc& blend) {
    // The destination term is zero whatever its factor.
    return blend.src == GL_ONE;
}

namespace {

bool samePlace(const RenderVertex& a, const RenderVertex& b) { return a.x == b.x && a.y == b.y; }

// Twice the signed area of the triangle (p, q, r): its sign says on which
// side of the line p-q the point r lies.
double sideOf(const RenderVertex& p, const RenderVertex& q, const RenderVertex& r) {
    return (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y) -
           (static_cast<double>(q.y) - p.y) * (static_cast<double>(r.x) - p.x);
}

}  // namespace

bool reachesEachPixelOnce(const RenderVertex* vertices, int count) {
    if (count == kRegionTriangleVertices) return true;
    if (count != 2 * kRegionTriangleVertices) return false;
    const RenderVertex* a = vertices;
    const RenderVertex* b = vertices + kRegionTriangleVertices;
    // Find the corners of the first triangle that the second one shares.
    int shared[2] = {-1, -1};
    int found = 0;
    int sharedInB = 0;  // bit k: corner k of the second triangle is shared
    for (int i = 0; i < kRegionTriangleVertices; ++i) {
        for (int k = 0; k < kRegionTriangleVertices; ++k) {
            if ((sharedInB & (1 << k)) != 0 || !samePlace(a[i], b[k])) continue;
            if (found < 2) shared[found] = i;
            ++found;
            sharedInB |= 1 << k;
            break;
        }
    }
    if (found != 2) return false;
    const int ownA = kRegionTriangleVertices - shared[0] - shared[1];
    int ownB = 0;
    while ((sharedInB & (1 << ownB)) != 0) ++ownB;
    const RenderVertex& p = a[shared[0]];
    const RenderVertex& q = a[shared[1]];
    const double sideA = sideOf(p, q, a[ownA]);
    const double sideB = sideOf(p, q, b[ownB]);
    return (sideA > 0.0 && sideB < 0.0) || (sideA < 0.0 && sideB > 0.0);
}

}  // namespace cocos2d
