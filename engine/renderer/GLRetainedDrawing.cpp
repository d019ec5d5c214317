// The GL back end's held-back drawing: every target's draws and clears are
// recorded as a session from a clear of the whole target, and painted when
// the target's pixels are needed, only where they differ from the session
// the pixels already show (GLBackend.h).
#include <algorithm>
#include <utility>

#include "engine/renderer/GLBackend.h"
#include "engine/renderer/GLProgramState.h"

namespace cocos2d {

namespace {

// Resting layers changed in this share of the window (one in so many) or
// more are drawn anew rather than painted again into their picture.
constexpr long long kPictureShareOfWindow = 2;
// Resting layers are kept as a picture when they fill more than the window
// so many times over: below that, copying the picture costs about what
// drawing them does.
constexpr long long kRestWorthWindows = 2;
// A draw through a program of its own counts as this many plain fills of
// its area: its fragments do more than the plain copy of the kept picture
// that stands in for it (a window magnified sharply costs about three
// plain fills on the software rasteriser).
constexpr long long kProgramFillWeight = 3;

long long boxArea(const PixelBox& box) {
    return box.empty() ? 0 : static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0);
}

PixelBox wholeTargetOf(const Texture2D* texture) { return {0, 0, texture->getPixelsWide(), texture->getPixelsHigh()}; }

}  // namespace

GLBackend::Retained* GLBackend::retainedFor(Texture2D* texture, bool create) {
    if (texture == nullptr) return nullptr;
    const int slot = texture->getBackendSlot();
    if (slot >= 0 && static_cast<size_t>(slot) < _retained.size() && _retained[static_cast<size_t>(slot)]->texture == texture) {
        return _retained[static_cast<size_t>(slot)].get();
    }
    if (!create) return nullptr;
    int fresh = 0;
    if (!_freeSlots.empty()) {
        fresh = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        fresh = static_cast<int>(_retained.size());
        _retained.push_back(std::make_unique<Retained>());
    }
    Retained* r = _retained[static_cast<size_t>(fresh)].get();
    r->texture = texture;
    r->shown.clear();
    r->pending.clear();
    r->showsShown = false;
    r->recording = false;
    r->passedThrough = false;
    r->repaintKnown = false;
    texture->setBackendSlot(fresh);
    return r;
}

void GLBackend::dropRetained(Texture2D* texture) {
    Retained* r = retainedFor(texture, false);
    if (r == nullptr) return;
    r->texture = nullptr;
    r->recording = false;
    r->passedThrough = false;
    r->showsShown = false;
    r->repaintKnown = false;
    r->shown.clear();
    r->pending.clear();
    _freeSlots.push_back(texture->getBackendSlot());
    texture->setBackendSlot(-1);
}

void GLBackend::runSession(const TargetSession& session, size_t first, const PixelBox* within, size_t end) {
    const std::vector<SessionOp>& ops = session.ops();
    for (size_t i = first; i < ops.size() && i < end; ++i) {
        const SessionOp& op = ops[i];
        if (within != nullptr && op.touched.intersection(*within).empty()) continue;
        if (op.kind == SessionOp::Kind::Clear) {
            runClear(op, within);
        } else {
            runDraw(op, session.vertices(op), within);
        }
    }
}

void GLBackend::resolveTarget(Texture2D* texture) {
    Retained* r = retainedFor(texture, false);
    if (r == nullptr || !r->recording) return;
    r->recording = false;
    r->passedThrough = false;
    if (r->showsShown && r->pending.sameAs(r->shown)) {
        r->pending.clear();  // its pixels show it already
        return;
    }
    // Whatever samples the pixels as they are draws first.
    resolveSamplersOf(texture);
    const PixelBox whole = wholeTargetOf(texture);
    PixelBox changed = r->showsShown ? r->pending.changedFrom(r->shown, this).intersection(whole) : whole;
    if (!changed.empty()) {
        runSession(r->pending, 0, changed == whole ? nullptr : &changed);
        r->repaintedFrom = texture->getGeneration();
        r->repaintBox = changed;
        r->repaintKnown = true;
        texture->markRepainted();
    }
    std::swap(r->shown, r->pending);
    r->pending.clear();
    r->showsShown = true;
}

void GLBackend::resolveAllTargets(bool keepPassedThrough) {
    for (const std::unique_ptr<Retained>& r : _retained) {
        if (r->texture != nullptr && r->recording && !(keepPassedThrough && r->passedThrough)) resolveTarget(r->texture);
    }
}

void GLBackend::resolveFrameEarly() {
    if (!_frameRecording) return;
    _frameRecording = false;
    _frameShowsShown = false;  // what follows is drawn at once
    if (_framePending.empty()) return;
    // Whole into the picture, as every frame goes; the rest of the frame
    // follows it there, and the frame's end shows it.
    const SessionOp& start = _framePending.ops().front();
    ensureFramePicture(start.target.pixelsWide, start.target.pixelsHigh);
    startFramePixels(start, nullptr, _framePicture.framebuffer, false);
    runSession(_framePending, 1, nullptr);
    _pictureValid = _framePicture.framebuffer != 0;
    _framePending.clear();
}

void GLBackend::resolveSamplersOf(const Texture2D* texture) {
    if (texture == nullptr) return;
    for (const std::unique_ptr<Retained>& r : _retained) {
        if (r->texture != nullptr && r->texture != texture && r->recording && r->pending.samples(texture)) {
            resolveTarget(r->texture);
        }
    }
    if (_frameRecording && _framePending.samples(texture)) resolveFrameEarly();
}

void GLBackend::paintingDirectly(Texture2D* target) {
    if (target == nullptr) {
        resolveFrameEarly();
        return;
    }
    resolveSamplersOf(target);
    if (Retained* r = retainedFor(target, false)) {
        r->showsShown = false;
        r->repaintKnown = false;
    }
    target->markRepainted();
}

bool GLBackend::changedWithin(const TextureStamp& from, const TextureStamp& to, PixelBox* box) const {
    if (from.texture != to.texture || from.serial != to.serial || to.texture == nullptr) return false;
    const int slot = to.texture->getBackendSlot();
    if (slot < 0 || static_cast<size_t>(slot) >= _retained.size()) return false;
    const Retained& r = *_retained[static_cast<size_t>(slot)];
    if (r.texture != to.texture || !r.repaintKnown) return false;
    // One repaint apart: the last one.
    if (from.generation != r.repaintedFrom || to.generation != r.repaintedFrom + 1) return false;
    *box = r.repaintBox;
    return true;
}

// ---------------------------------------------------------------- the caller's calls

void GLBackend::beginFrame(const RenderTarget& frame, const Color4F& clearColor) {
    resolveAllTargets(true);
    resolveFrameEarly();
    _inFrame = true;
    _callerScissorOn = false;
    _framePending.clear();
    _framePending.addClear(frame, false, PixelBox{}, clearColor);
    _frameRecording = true;
}

bool GLBackend::restWorthKeeping(size_t ops, const PixelBox& whole) const {
    long long filled = 0;
    for (size_t i = 1; i < ops; ++i) {
        const SessionOp& op = _framePending.ops()[i];
        filled += boxArea(op.touched.intersection(whole)) * (op.programState != nullptr ? kProgramFillWeight : 1);
    }
    return filled > kRestWorthWindows * boxArea(whole);
}

bool GLBackend::repaintRest(const PixelBox& whole) {
    PixelBox changed;
    if (_restPicture.framebuffer == 0 || !_framePending.changedBefore(_frameShown, _restOps, this, &changed)) {
        return false;
    }
    changed = changed.intersection(whole);
    // Painted again in most of the window, the layers cost what drawing them anew does.
    if (boxArea(changed) * kPictureShareOfWindow >= boxArea(whole)) return false;
    if (!changed.empty()) {
        startFramePixels(_framePending.ops().front(), &changed, _restPicture.framebuffer, false);
        runSession(_framePending, 1, &changed, _restOps);
        _frameFramebuffer = 0;
        _restDrawn = _restDrawn.joined(changed);
    }
    return true;
}

size_t GLBackend::restingLayers(size_t head, const PixelBox& whole) {
    // The picture holds the first operations of the frame shown; they are
    // this frame's as long as its head reaches past them, or once painted
    // again where they changed (a part of them: a palette's colours).
    if (head < _restOps && !repaintRest(whole)) _restOps = 0;
    // Operations the last three frames began with alike are at rest.
    const size_t atRest = std::min(head, _lastHead);
    _lastHead = head;
    if (atRest > _restOps && restWorthKeeping(atRest, whole)) {
        _restOps = 0;
        ensurePicture(_restPicture, whole.x1, whole.y1);
        if (_restPicture.framebuffer != 0) {
            startFramePixels(_framePending.ops().front(), nullptr, _restPicture.framebuffer, false);
            runSession(_framePending, 1, nullptr, atRest);
            _restOps = atRest;
            _restDrawn = _frameDrawn;
        }
    }
    return _restOps > 0 ? _restOps : 1;
}

void GLBackend::paintFrame(const PixelBox& changed, const PixelBox& whole, size_t head) {
    const SessionOp& start = _framePending.ops().front();
    ensureFramePicture(whole.x1, whole.y1);
    const size_t first = restingLayers(head, whole);
    const bool fromRest = first > 1;
    if (_framePicture.framebuffer != 0) {
        // Every frame goes into the picture, which lies as the resting
        // layers' does: painted where it changed or whole, a frame's edges
        // fall on the same pixels, for the rasteriser breaks ties at pixel
        // edges one way in it and the other in the window (filtered colours
        // may still round a few 255ths apart, clipped and unclipped). A
        // valid picture is painted where the frame changed, else whole.
        const PixelBox* within = _pictureValid && !(changed == whole) ? &changed : nullptr;
        startFramePixels(start, within, _framePicture.framebuffer, fromRest);
        runSession(_framePending, first, within);
        _pictureValid = true;
        presentFramePicture();
    } else {
        // No picture could be made: the window, whole.
        startFramePixels(start, nullptr, 0, fromRest);
        runSession(_framePending, first, nullptr);
        _pictureValid = false;
    }
    _frameFramebuffer = 0;
}

bool GLBackend::endFrame() {
    resolveAllTargets(true);
    bool shown = true;
    if (!_frameRecording && _frameFramebuffer != 0) {
        // Painted into the picture before its end (resolveFrameEarly): shown now.
        presentFramePicture();
    } else if (_frameRecording) {
        _frameRecording = false;
        const RenderTarget& frame = _framePending.ops().front().target;
        const PixelBox whole{0, 0, frame.pixelsWide, frame.pixelsHigh};
        const PixelBox changed =
            _frameShowsShown ? _framePending.changedFrom(_frameShown, this).intersection(whole) : whole;
        const size_t head = _frameShowsShown ? _framePending.commonHead(_frameShown) : 0;
        if (!changed.empty()) {
            paintFrame(changed, whole, head);
        } else if (_windowLost && _pictureValid) {
            presentFramePicture();
        } else if (_windowLost) {
            paintFrame(whole, whole, head);
        } else {
            shown = false;
        }
        std::swap(_frameShown, _framePending);
        _frameShowsShown = true;
        _framePending.clear();
    }
    _frameFramebuffer = 0;
    _windowLost = false;
    _inFrame = false;
    // What the window holds is not known by box.
    _frameDrawn = kUnknownPixels;
    _boundValid = false;
    return shown;
}

void GLBackend::frameLost() { _windowLost = true; }

void GLBackend::beginTarget(const RenderTarget&) {}

void GLBackend::endTarget(const RenderTarget& ended, const RenderTarget&) {
    // Outside a frame nothing says when the pixels are wanted: now.
    if (!_inFrame) resolveTarget(ended.texture);
}

void GLBackend::clear(const RenderTarget& current, const Color4F& color) {
    Texture2D* texture = current.texture;
    if (texture == nullptr) {
        if (_frameRecording) {
            _framePending.addClear(current, _callerScissorOn, _callerScissor, color);
            return;
        }
    } else if (!_callerScissorOn) {
        // A new session. One recorded before it and never needed is dropped:
        // the pixels still show what they showed.
        Retained* r = retainedFor(texture, true);
        r->pending.clear();
        r->pending.addClear(current, false, PixelBox{}, color);
        r->recording = true;
        r->passedThrough = false;
        return;
    } else if (Retained* r = retainedFor(texture, false); r != nullptr && r->recording) {
        r->pending.addClear(current, true, _callerScissor, color);
        return;
    }
    paintingDirectly(texture);
    _direct.clear();
    _direct.addClear(current, _callerScissorOn, _callerScissor, color);
    runSession(_direct, 0, nullptr);
}

void GLBackend::draw(const RenderTarget& current, const DrawCommand& batch) {
    if (batch.vertexCount <= 0 || batch.vertices == nullptr) return;
    if (current.texture == nullptr && passThrough(current, batch)) return;
    // What it samples holds its pixels first.
    if (batch.texture != nullptr && batch.texture->isRenderTarget()) resolveTarget(batch.texture);
    if (batch.programState != nullptr) {
        for (const GLProgramState::Uniform& u : batch.programState->getUniforms()) {
            if (u.isTexture && u.texture != nullptr && u.texture->isRenderTarget()) resolveTarget(u.texture);
        }
    }
    Texture2D* texture = current.texture;
    if (texture == nullptr) {
        if (_frameRecording) {
            _framePending.addDraw(current, _callerScissorOn, _callerScissor, batch);
            return;
        }
    } else if (Retained* r = retainedFor(texture, false); r != nullptr && r->recording) {
        r->pending.addDraw(current, _callerScissorOn, _callerScissor, batch);
        return;
    }
    paintingDirectly(texture);
    _direct.clear();
    _direct.addDraw(current, _callerScissorOn, _callerScissor, batch);
    runSession(_direct, 0, nullptr);
}

void GLBackend::textureChanging(Texture2D* texture) { resolveSamplersOf(texture); }

void GLBackend::programStateChanging(const GLProgramState* state) {
    for (const std::unique_ptr<Retained>& r : _retained) {
        if (r->texture != nullptr && r->recording && r->pending.uses(state)) resolveTarget(r->texture);
    }
    if (_frameRecording && _framePending.uses(state)) resolveFrameEarly();
}

}  // namespace cocos2d
