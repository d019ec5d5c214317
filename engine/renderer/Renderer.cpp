/*
 * Collects draws into a pending batch and keeps the back end in step with two stacks, the begun
 * targets and their clips. A draw is reported through queued(), joins _batch and reaches the back
 * end's draw() at the next flush. Target, clear and scissor changes therefore flush before they
 * reach the back end, while the batch's own target and scissor are still set there. Each clip
 * carries the target depth it was pushed at, so it acts on that target alone.
 */
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/base/AffineTransform.h"
#include "engine/base/ThreadCheck.h"
#include "engine/renderer/RecordingBackend.h"

namespace cocos2d {

Renderer::Renderer() : _backend(std::make_unique<RecordingBackend>()) {
    _targets.reserve(16);
    _clips.reserve(16);
}

// Pending draws are dropped: the back end's context may be gone already.
Renderer::~Renderer() = default;

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) return;
    // The pending batch was reported to the old back end, which the assignment below destroys, so
    // it is drawn there first.
    flush();
    _backend = std::move(backend);
}

void Renderer::flush() {
    if (_batch.empty()) return;
    _backend->draw(currentTarget(), _batch.command());
    _batch.clear();
}

void Renderer::beginFrame(const Color4F& clearColor) {
    ENGINE_ASSERT_MAIN_THREAD();
    flush();
    if (!_targets.empty()) {
        std::fprintf(stderr, "Renderer: %zu render target(s) still begun at the start of a frame\n",
                     _targets.size());
        _targets.clear();
    }
    _clips.clear();
    _backend->beginFrame(_frame, clearColor);
}

bool Renderer::endFrame() {
    ENGINE_ASSERT_MAIN_THREAD();
    flush();
    return _backend->endFrame();
}

void Renderer::pushTarget(const RenderTarget& target) {
    ENGINE_ASSERT_MAIN_THREAD();
    flush();
    _targets.push_back(target);
    _backend->beginTarget(target);
    // Clips of the enclosing targets have a smaller depth and do not match here, so this switches
    // the scissor off for the new target.
    applyScissor();
}

bool Renderer::popTarget(const RenderTexture* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_targets.empty() || _targets.back().renderTexture != target) {
#if defined(MERIDIAN_DEBUG)
        assert(false && "RenderTexture::end() must end the innermost target");
#endif
        std::fprintf(stderr, "Renderer: end() of a render target that is not the innermost one\n");
        return false;
    }
    flush();
    // A copy, because pop_back() destroys the element while endTarget() still needs it.
    const RenderTarget ended = _targets.back();
    _targets.pop_back();
    while (!_clips.empty() && _clips.back().depth > _targets.size()) _clips.pop_back();
    _backend->endTarget(ended, currentTarget());
    // The clip that was active in the enclosing target, if there is one, is the last in the stack
    // again and is set anew.
    applyScissor();
    return true;
}

void Renderer::clear(const Color4F& color) {
    ENGINE_ASSERT_MAIN_THREAD();
    flush();
    _backend->clear(currentTarget(), color);
}

void Renderer::draw(const DrawCommand& command) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (command.vertexCount <= 0 || command.vertices == nullptr) return;
    // Flushing before queued() lets the back end see the old batch drawn before it hears of the
    // draw that starts the next one.
    if (!_batch.accepts(command)) flush();
    _backend->queued(currentTarget(), command);
    _batch.add(command);
}

Rect Renderer::toPixels(const RenderTarget& target, const Rect& points) const {
    // Two opposite corners are enough while the projection only scales and shifts; the min and max
    // below sort them when it flips an axis.
    const Vec2 a = target.projection.transformPoint(Vec2(points.getMinX(), points.getMinY()));
    const Vec2 b = target.projection.transformPoint(Vec2(points.getMaxX(), points.getMaxY()));
    const Rect& vp = target.viewport;
    // Clip space -1 to 1 covers the viewport: with origin 100 and width 800, clip 0.5 gives 100 +
    // 1.5 * 0.5 * 800 = 700.
    auto px = [&](float clip) { return vp.origin.x + (clip + 1.0f) * 0.5f * vp.size.width; };
    auto py = [&](float clip) { return vp.origin.y + (clip + 1.0f) * 0.5f * vp.size.height; };
    // Whole pixels: the scissor box is integral.
    const float x0 = std::round(std::min(px(a.x), px(b.x)));
    const float x1 = std::round(std::max(px(a.x), px(b.x)));
    const float y0 = std::round(std::min(py(a.y), py(b.y)));
    const float y1 = std::round(std::max(py(a.y), py(b.y)));
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Renderer::toPoints(const RenderTarget& target, const Rect& pixels, Rect& points) {
    // Pixels to clip space, then clip space to points: toPixels undone.
    const Rect& vp = target.viewport;
    if (vp.size.width <= 0.0f || vp.size.height <= 0.0f) return false;
    const AffineTransform projection = target.projection.toAffine();
    // A zero determinant means the projection flattens the plane, so it has no inverse.
    if (projection.a * projection.d - projection.b * projection.c == 0.0f) return false;
    AffineTransform pixelsToClip;
    pixelsToClip.a = 2.0f / vp.size.width;
    pixelsToClip.d = 2.0f / vp.size.height;
    // For a viewport at x 100 and 800 wide, a is 0.0025 and tx is -1.25, so pixel 100 maps to -1
    // and pixel 900 to 1.
    pixelsToClip.tx = -1.0f - vp.origin.x * pixelsToClip.a;
    pixelsToClip.ty = -1.0f - vp.origin.y * pixelsToClip.d;
    points = (projection.inverse() * pixelsToClip).applyToRect(pixels);
    return true;
}

bool Renderer::getClipRect(Rect& points) const {
    if (_clips.empty() || _clips.back().depth != _targets.size() || !_clips.back().hasPoints) return false;
    points = _clips.back().points;
    return true;
}

bool Renderer::getShownPoints(Rect& points, Vec2& pixelsPerPoint) const {
    const RenderTarget& target = currentTarget();
    const Rect pixels(0.0f, 0.0f, static_cast<float>(target.pixelsWide), static_cast<float>(target.pixelsHigh));
    if (pixels.size.width <= 0.0f || pixels.size.height <= 0.0f || !toPoints(target, pixels, points)) return false;
    // Clip space spans two units across the viewport.
    const AffineTransform projection = target.projection.toAffine();
    // With a 480 point wide projection a is 2 / 480, so a viewport of 960 pixels gives 2 pixels
    // per point. A flipped axis has a negative scale, hence fabs.
    pixelsPerPoint = Vec2(std::fabs(projection.a) * target.viewport.size.width * 0.5f,
                          std::fabs(projection.d) * target.viewport.size.height * 0.5f);
    return true;
}

void Renderer::pushScissor(const Rect& rectInPoints) {
    Rect pixels = toPixels(currentTarget(), rectInPoints);
    const size_t depth = _targets.size();
    // Each stored box is already cut to the ones around it, so the last clip of this depth stands
    // for them all.
    if (!_clips.empty() && _clips.back().depth == depth) {
        const Rect& outer = _clips.back().pixels;
        const float x0 = std::max(outer.getMinX(), pixels.getMinX());
        const float y0 = std::max(outer.getMinY(), pixels.getMinY());
        const float x1 = std::min(outer.getMaxX(), pixels.getMaxX());
        const float y1 = std::min(outer.getMaxY(), pixels.getMaxY());
        // Boxes that do not meet give an empty box, not a negative size: 0 to 100 against 150 to
        // 200 has x0 150 and x1 100, so the width becomes 0.
        pixels = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    Rect points;
    // Mapped back from the rounded and intersected pixels, not taken from rectInPoints, so that
    // getClipRect() covers every pixel the scissor lets through.
    const bool hasPoints = toPoints(currentTarget(), pixels, points);
    _clips.push_back({depth, pixels, hasPoints, points});
    applyScissor();
}

void Renderer::popScissor() {
    // Without a clip at this depth nothing is popped, which keeps an unmatched call from removing
    // a clip of the enclosing target.
    if (!_clips.empty() && _clips.back().depth == _targets.size()) _clips.pop_back();
    applyScissor();
}

void Renderer::applyScissor() {
    // _clips may have changed already, but the back end still has the old scissor, under which the
    // pending draws were made.
    flush();
    if (!_clips.empty() && _clips.back().depth == _targets.size()) {
        _backend->setScissor(currentTarget(), true, _clips.back().pixels);
    } else {
        _backend->setScissor(currentTarget(), false, Rect::ZERO);
    }
}

void Renderer::textureChanging(Texture2D* texture) {
    // Any pending draw may sample it, as its texture or a program's.
    flush();
    _backend->textureChanging(texture);
}

void Renderer::programStateChanging(const GLProgramState* state) {
    // Only a batch that uses this state has to go out with the old values; any other may go on
    // growing.
    if (_batch.usesProgramState(state)) flush();
    _backend->programStateChanging(state);
}

}  // namespace cocos2d
