// Render targets that only pass through to the window: a target cleared
// whole to transparent black and shown in the frame as one plain quad,
// scaled but neither turned nor tinted, over the frame's black clear, has
// its recorded draws put into the frame in its stead, placed where the quad
// shows them. The window is then drawn once, at its own resolution, instead
// of painting the target and copying it; the target's own pixels are painted
// only if something else needs them (GLBackend.h).
#include <GL/gl.h>

#include <cmath>

#include "engine/renderer/GLBackend.h"

namespace cocos2d {

namespace {

// Vertices of the one quad a target is shown with: as the renderer hands
// quads over, or made triangles.
constexpr int kQuadCorners = 4;
constexpr int kQuadTriangleCorners = 6;
// How far, in window pixels, a corner may lie off the target's straight
// scaling and still count as on it.
constexpr float kPlacementTolerance = 0.01f;
// The vertex colour that shows a texture as it is: opaque white.
constexpr GLubyte kUntinted = 255;

struct WindowPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Where a point of the frame lands in the window, in pixels from the bottom left.
WindowPoint windowPoint(const RenderTarget& frame, float x, float y) {
    const float* m = frame.projection.m;
    const float w = m[3] * x + m[7] * y + m[15];
    const float ndcX = (m[0] * x + m[4] * y + m[12]) / w;
    const float ndcY = (m[1] * x + m[5] * y + m[13]) / w;
    const Rect& v = frame.viewport;
    return {v.origin.x + (ndcX + 1.0f) * 0.5f * v.size.width, v.origin.y + (ndcY + 1.0f) * 0.5f * v.size.height};
}

bool readsDestinationAlpha(const BlendFunc& blend) {
    const auto reads = [](GLenum factor) {
        return factor == GL_DST_ALPHA || factor == GL_ONE_MINUS_DST_ALPHA || factor == GL_SRC_ALPHA_SATURATE;
    };
    return reads(blend.src) || reads(blend.dst);
}

bool untinted(const Color4B& c) { return c.r == kUntinted && c.g == kUntinted && c.b == kUntinted && c.a == kUntinted; }

// The straight scaling of target pixels to window pixels a quad shows:
// window = origin + scale * target pixel.
struct Placement {
    WindowPoint origin;
    WindowPoint scale;
    PixelBox shown;  // the window pixels the quad covers
};

bool quadPlacement(const RenderTarget& frame, const DrawCommand& quad, Placement* placement) {
    const Texture2D* texture = quad.texture;
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    const RenderVertex* v = quad.vertices;
    const WindowPoint a = windowPoint(frame, v[0].x, v[0].y);
    const float ax = v[0].u * wide;
    const float ay = v[0].v * high;
    int across = -1;
    for (int i = 1; i < quad.vertexCount && across < 0; ++i) {
        if (v[i].u != v[0].u && v[i].v != v[0].v) across = i;
    }
    if (across < 0) return false;
    const WindowPoint b = windowPoint(frame, v[across].x, v[across].y);
    const WindowPoint scale{(b.x - a.x) / (v[across].u * wide - ax), (b.y - a.y) / (v[across].v * high - ay)};
    // Flipped or turned over, the target is not shown as it is drawn.
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f)) return false;
    const WindowPoint origin{a.x - scale.x * ax, a.y - scale.y * ay};
    float left = a.x, right = a.x, bottom = a.y, top = a.y;
    for (int i = 0; i < quad.vertexCount; ++i) {
        if (!untinted(v[i].color)) return false;
        const WindowPoint p = windowPoint(frame, v[i].x, v[i].y);
        if (std::fabs(origin.x + scale.x * v[i].u * wide - p.x) > kPlacementTolerance ||
            std::fabs(origin.y + scale.y * v[i].v * high - p.y) > kPlacementTolerance) {
            return false;
        }
        left = std::fmin(left, p.x);
        right = std::fmax(right, p.x);
        bottom = std::fmin(bottom, p.y);
        top = std::fmax(top, p.y);
    }
    placement->origin = origin;
    placement->scale = scale;
    placement->shown = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(bottom)),
                        static_cast<int>(std::lround(right)), static_cast<int>(std::lround(top))};
    return true;
}

// A box of target pixels in the window, widened to whole pixels.
PixelBox placedBox(const Placement& p, const PixelBox& box) {
    return {static_cast<int>(std::floor(p.origin.x + p.scale.x * static_cast<float>(box.x0))),
            static_cast<int>(std::floor(p.origin.y + p.scale.y * static_cast<float>(box.y0))),
            static_cast<int>(std::ceil(p.origin.x + p.scale.x * static_cast<float>(box.x1))),
            static_cast<int>(std::ceil(p.origin.y + p.scale.y * static_cast<float>(box.y1)))};
}

}  // namespace

bool GLBackend::passThrough(const RenderTarget& frame, const DrawCommand& batch) {
    Texture2D* target = batch.texture;
    if (!_frameRecording || target == nullptr || !target->isRenderTarget() || batch.programState != nullptr ||
        batch.blend != BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA} ||
        batch.vertexCount != (batch.kind == DrawCommand::Kind::Quads ? kQuadCorners : kQuadTriangleCorners)) {
        return false;
    }
    Retained* r = retainedFor(target, false);
    if (r == nullptr || !r->recording || !r->pending.startsWhole()) return false;
    // Drawn straight over black from transparent black, the colours come
    // out as the target's shown over black: no clear within, no blend that
    // reads the destination's alpha.
    const std::vector<SessionOp>& ops = r->pending.ops();
    const Color4F& start = ops.front().color;
    if (start.r != 0.0f || start.g != 0.0f || start.b != 0.0f || start.a != 0.0f) return false;
    for (size_t i = 1; i < ops.size(); ++i) {
        if (ops[i].kind == SessionOp::Kind::Clear || readsDestinationAlpha(ops[i].blend)) return false;
    }
    Placement placement;
    if (!quadPlacement(frame, batch, &placement)) return false;
    PixelBox shown = placement.shown.intersection({0, 0, frame.pixelsWide, frame.pixelsHigh});
    if (_callerScissorOn) shown = shown.intersection(_callerScissor);
    // Under the quad the frame still holds its clear, and that is black.
    const std::vector<SessionOp>& frameOps = _framePending.ops();
    const Color4F& clear = frameOps.front().color;
    if (clear.r != 0.0f || clear.g != 0.0f || clear.b != 0.0f) return false;
    for (size_t i = 1; i < frameOps.size(); ++i) {
        if (!frameOps[i].touched.intersection(shown).empty()) return false;
    }
    for (size_t i = 1; i < ops.size(); ++i) {
        const SessionOp& op = ops[i];
        // The target's view of its points, stretched over the window pixels
        // the quad shows it on.
        RenderTarget placed = frame;
        const Rect& view = op.target.viewport;
        placed.viewport = Rect(placement.origin.x + placement.scale.x * view.origin.x,
                               placement.origin.y + placement.scale.y * view.origin.y,
                               placement.scale.x * view.size.width, placement.scale.y * view.size.height);
        placed.projection = op.target.projection;
        const PixelBox clip = op.scissorOn ? shown.intersection(placedBox(placement, op.scissor)) : shown;
        DrawCommand draw;
        draw.kind = DrawCommand::Kind::Triangles;
        draw.vertices = r->pending.vertices(op);
        draw.vertexCount = op.vertexCount;
        draw.texture = const_cast<Texture2D*>(op.texture.texture);
        draw.blend = op.blend;
        draw.programState = op.programState;
        _framePending.addDraw(placed, true, clip, draw);
    }
    r->passedThrough = true;
    return true;
}

}  // namespace cocos2d
