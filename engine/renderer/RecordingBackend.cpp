/*
 * Turns the calls of a renderer into one list of records, kept in call order, without drawing
 * anything. Most of the work is in queued(), which copies a command's vertices and uniform values
 * into a shared store and leaves a record holding index ranges into it. draw() only moves the
 * batch number on, so a command has to be queued before the batch that carries it is drawn. The
 * blend and scissor state is remembered between calls so that repeats can be left out.
 */
#include "engine/renderer/RecordingBackend.h"

#include <algorithm>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {

// Every field at its default: a new record is a copy of it, which costs less
// than building one field by field.
const RenderRecord kBlankRecord{};

}  // namespace

// The reference is good only until the next record is added, since the list may move as it grows;
// callers fill it in at once.
RenderRecord& RecordingBackend::append(RenderRecord::Type type, int target) {
    RenderRecord& r = _records.emplace_back(kBlankRecord);
    r.type = type;
    r.target = target;
    return r;
}

void RecordingBackend::beginFrame(const RenderTarget& frame, const Color4F& clearColor) {
    // The limits are checked only here, so a frame is never cut in the middle and a long one may
    // run past them.
    if (_records.size() > kMaxRecords || _store.vertices.size() > kMaxVertices) clearRecords();
    _lastBlend = BlendFunc{0xFFFFFFFFu, 0xFFFFFFFFu};  // the first draw of a frame records its blend
    append(RenderRecord::Type::FrameBegin, frame.id).color = clearColor;
    _scissorOn = false;
}

bool RecordingBackend::endFrame() {
    append(RenderRecord::Type::FrameEnd, 0);
    return true;
}

void RecordingBackend::beginTarget(const RenderTarget& target) { append(RenderRecord::Type::TargetBegin, target.id); }

void RecordingBackend::endTarget(const RenderTarget& ended, const RenderTarget&) {
    append(RenderRecord::Type::TargetEnd, ended.id);
}

void RecordingBackend::clear(const RenderTarget& current, const Color4F& color) {
    append(RenderRecord::Type::Clear, current.id).color = color;
}

void RecordingBackend::setScissor(const RenderTarget& current, bool enabled, const Rect& pixels) {
    // Switching off a scissor that is already off leaves no record; switching on always does, as
    // the rectangle may differ.
    if (!enabled && !_scissorOn) return;
    _scissorOn = enabled;
    RenderRecord& r = append(RenderRecord::Type::Scissor, current.id);
    r.scissorEnabled = enabled;
    r.scissor = pixels;
}

// Commands queued before the first call carry batch 0, those queued between it and the second
// carry batch 1.
void RecordingBackend::draw(const RenderTarget&, const DrawCommand&) { ++_batches; }

void RecordingBackend::queued(const RenderTarget& current, const DrawCommand& command) {
    if (command.blend != _lastBlend) {
        append(RenderRecord::Type::Blend, current.id).blend = command.blend;
        _lastBlend = command.blend;
    }
    // The shared white texture counts as no texture: the record gets id 0 and size 0 by 0.
    const Texture2D* texture =
        command.texture != nullptr && command.texture != Texture2D::getWhiteTexture() ? command.texture : nullptr;
    const GLProgram* program = command.programState != nullptr ? command.programState->getGLProgram() : nullptr;
    // Taken before the copy, and kept as an index because the vertices move when their buffer
    // grows.
    const auto firstVertex = static_cast<uint32_t>(_store.vertices.size());
    // Null vertices or a negative count become 0, for which append() returns without reading the
    // pointer.
    const auto vertexCount = static_cast<uint32_t>(command.vertices != nullptr ? std::max(command.vertexCount, 0) : 0);
    _store.vertices.append(command.vertices, vertexCount);
    const auto firstUniform = static_cast<uint32_t>(_store.usedUniforms);
    if (command.programState != nullptr) storeUniforms(*command.programState);
    // Built whole in place: each field is written once.
    _records.push_back(RenderRecord{
        .type = RenderRecord::Type::Draw,
        .target = current.id,
        .color = {},
        .blend = command.blend,
        .scissorEnabled = false,
        .scissor = {},
        .kind = command.kind,
        .textureId = texture != nullptr ? texture->getSerial() : 0,
        .textureWidth = texture != nullptr ? texture->getPixelsWide() : 0,
        .textureHeight = texture != nullptr ? texture->getPixelsHigh() : 0,
        .sourceRect = command.sourceRect,
        .flippedX = command.flippedX,
        .flippedY = command.flippedY,
        .programId = program != nullptr ? program->getSerial() : 0,
        .batch = _batches,
        .store = &_store,
        .firstVertex = firstVertex,
        .vertexCount = vertexCount,
        .firstUniform = firstUniform,
        .uniformCount = static_cast<uint32_t>(_store.usedUniforms - firstUniform),
    });
}

void RecordingBackend::storeUniforms(const GLProgramState& state) {
    const std::vector<GLProgramState::Uniform>& uniforms = state.getUniforms();
    for (const GLProgramState::Uniform& u : uniforms) {
        // An entry of an earlier frame is refilled: its name keeps its storage.
        if (_store.usedUniforms == _store.uniforms.size()) _store.uniforms.emplace_back();
        RenderRecord::Uniform& ru = _store.uniforms[_store.usedUniforms++];
        // All four fields are set, since a reused entry still holds old values.
        ru.name = u.name;
        ru.kind = u.isTexture ? 1 : 0;
        ru.value = u.value;
        ru.textureId = u.texture != nullptr ? u.texture->getSerial() : 0;
    }
}

// The remembered blend and scissor state stay as they are. Pointers from draws() are dead after
// this.
void RecordingBackend::clearRecords() {
    _records.clear();
    _store.clear();
    _batches = 0;
}

// A negative target selects the draws of all targets. The pointers lead into the list itself, so
// use them before anything more is recorded.
std::vector<const RenderRecord*> RecordingBackend::draws(int target) const {
    std::vector<const RenderRecord*> out;
    for (const RenderRecord& r : _records) {
        if (r.type == RenderRecord::Type::Draw && (target < 0 || r.target == target)) out.push_back(&r);
    }
    return out;
}

}  // namespace cocos2d
