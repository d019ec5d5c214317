// The GL back end's held-back drawing: every target's draws and clears are
// recorded as a session from a clear of the whole target, and painted when
// the target's pixels are needed, only where they differ from the session
// the pixels already show (GLBackend.h).
#include <utility>

#include "engine/renderer/GLBackend.h"
#include "engine/renderer/GLProgramState.h"

namespace cocos2d {

namespace {

// A frame that changed in less than this share of the window (one in so
// many) is painted into the kept picture; more goes straight to the window.
constexpr long long kPictureShareOfWindow = 2;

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
    r->repaintKnown = false;
    texture->setBackendSlot(fresh);
    return r;
}

void GLBackend::dropRetained(Texture2D* texture) {
    Retained* r = retainedFor(texture, false);
    if (r == nullptr) return;
    r->texture = nullptr;
    r->recording = false;
    r->showsShown = false;
    r->repaintKnown = false;
    r->shown.clear();
    r->pending.clear();
    _freeSlots.push_back(texture->getBackendSlot());
    texture->setBackendSlot(-1);
}

void GLBackend::runSession(const TargetSession& session, size_t first, const PixelBox* within) {
    const std::vector<SessionOp>& ops = session.ops();
    for (size_t i = first; i < ops.size(); ++i) {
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

void GLBackend::resolveAllTargets() {
    for (const std::unique_ptr<Retained>& r : _retained) {
        if (r->texture != nullptr && r->recording) resolveTarget(r->texture);
    }
}

void GLBackend::resolveFrameEarly() {
    if (!_frameRecording) return;
    _frameRecording = false;
    _frameShowsShown = false;  // what follows is drawn at once
    if (_framePending.empty()) return;
    // Straight to the window, as the rest of the frame.
    _pictureValid = false;
    startFramePixels(_framePending.ops().front(), nullptr, false);
    runSession(_framePending, 1, nullptr);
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
    resolveAllTargets();
    resolveFrameEarly();
    _inFrame = true;
    _callerScissorOn = false;
    _framePending.clear();
    _framePending.addClear(frame, false, PixelBox{}, clearColor);
    _frameRecording = true;
}

void GLBackend::paintFrame(const PixelBox& changed, const PixelBox& whole) {
    const SessionOp& start = _framePending.ops().front();
    ensureFramePicture(whole.x1, whole.y1);
    const long long area = static_cast<long long>(changed.x1 - changed.x0) * (changed.y1 - changed.y0);
    const long long wholeArea = static_cast<long long>(whole.x1) * whole.y1;
    const bool small = !changed.empty() && area * kPictureShareOfWindow < wholeArea;
    if (small && _framePictureFbo != 0) {
        // A valid picture is painted where it changed, else whole.
        const PixelBox* within = _pictureValid ? &changed : nullptr;
        startFramePixels(start, within, true);
        runSession(_framePending, 1, within);
        _pictureValid = true;
        presentFramePicture();
    } else {
        startFramePixels(start, nullptr, false);
        runSession(_framePending, 1, nullptr);
        _pictureValid = false;
    }
    _frameIntoPicture = false;
}

bool GLBackend::endFrame() {
    resolveAllTargets();
    bool shown = true;
    if (_frameRecording) {
        _frameRecording = false;
        const RenderTarget& frame = _framePending.ops().front().target;
        const PixelBox whole{0, 0, frame.pixelsWide, frame.pixelsHigh};
        const PixelBox changed =
            _frameShowsShown ? _framePending.changedFrom(_frameShown, this).intersection(whole) : whole;
        if (!changed.empty()) {
            paintFrame(changed, whole);
        } else if (_windowLost && _pictureValid) {
            presentFramePicture();
        } else if (_windowLost) {
            paintFrame(whole, whole);
        } else {
            shown = false;
        }
        std::swap(_frameShown, _framePending);
        _frameShowsShown = true;
        _framePending.clear();
    }
    _frameIntoPicture = false;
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
