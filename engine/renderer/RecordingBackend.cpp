#include "engine/renderer/RecordingBackend.h"

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

RenderRecord& RecordingBackend::append(RenderRecord::Type type, int target) {
    RenderRecord& r = _records.emplace_back();
    r.type = type;
    r.target = target;
    return r;
}

void RecordingBackend::beginFrame(const RenderTarget& frame, const Color4F& clearColor) {
    if (_records.size() > kMaxRecords || _store.positions.size() > kMaxVertices) clearRecords();
    _lastBlend = BlendFunc{0xFFFFFFFFu, 0xFFFFFFFFu};  // the first draw of a frame records its blend
    append(RenderRecord::Type::FrameBegin, frame.id).color = clearColor;
    _scissorOn = false;
}

void RecordingBackend::endFrame() { append(RenderRecord::Type::FrameEnd, 0); }

void RecordingBackend::beginTarget(const RenderTarget& target) { append(RenderRecord::Type::TargetBegin, target.id); }

void RecordingBackend::endTarget(const RenderTarget& ended, const RenderTarget&) {
    append(RenderRecord::Type::TargetEnd, ended.id);
}

void RecordingBackend::clear(const RenderTarget& current, const Color4F& color) {
    append(RenderRecord::Type::Clear, current.id).color = color;
}

void RecordingBackend::setScissor(const RenderTarget& current, bool enabled, const Rect& pixels) {
    if (!enabled && !_scissorOn) return;
    _scissorOn = enabled;
    RenderRecord& r = append(RenderRecord::Type::Scissor, current.id);
    r.scissorEnabled = enabled;
    r.scissor = pixels;
}

void RecordingBackend::draw(const RenderTarget&, const DrawCommand&) { ++_batches; }

void RecordingBackend::queued(const RenderTarget& current, const DrawCommand& command) {
    if (command.blend != _lastBlend) {
        append(RenderRecord::Type::Blend, current.id).blend = command.blend;
        _lastBlend = command.blend;
    }
    RenderRecord& r = append(RenderRecord::Type::Draw, current.id);
    r.kind = command.kind;
    r.blend = command.blend;
    r.sourceRect = command.sourceRect;
    r.flippedX = command.flippedX;
    r.flippedY = command.flippedY;
    r.batch = _batches;
    storeVertices(r, command);
    if (command.texture != nullptr && command.texture != Texture2D::getWhiteTexture()) {
        r.textureId = command.texture->getSerial();
        r.textureWidth = command.texture->getPixelsWide();
        r.textureHeight = command.texture->getPixelsHigh();
    }
    if (command.programState != nullptr) {
        GLProgram* program = command.programState->getGLProgram();
        r.programId = program != nullptr ? program->getSerial() : 0;
        storeUniforms(r, *command.programState);
    }
}

void RecordingBackend::storeVertices(RenderRecord& r, const DrawCommand& command) {
    const size_t first = _store.positions.size();
    const size_t count = command.vertices != nullptr && command.vertexCount > 0 ? static_cast<size_t>(command.vertexCount) : 0;
    _store.positions.resize(first + count);
    _store.colors.resize(first + count);
    _store.texCoords.resize(first + count);
    Vec2* positions = _store.positions.data() + first;
    Color4B* colors = _store.colors.data() + first;
    Vec2* texCoords = _store.texCoords.data() + first;
    for (size_t i = 0; i < count; ++i) {
        const RenderVertex& v = command.vertices[i];
        positions[i] = Vec2(v.x, v.y);
        colors[i] = v.color;
        texCoords[i] = Vec2(v.u, v.v);
    }
    r.store = &_store;
    r.firstVertex = static_cast<uint32_t>(first);
    r.vertexCount = static_cast<uint32_t>(count);
}

void RecordingBackend::storeUniforms(RenderRecord& r, const GLProgramState& state) {
    const std::vector<GLProgramState::Uniform>& uniforms = state.getUniforms();
    r.firstUniform = static_cast<uint32_t>(_store.usedUniforms);
    r.uniformCount = static_cast<uint32_t>(uniforms.size());
    for (const GLProgramState::Uniform& u : uniforms) {
        // An entry of an earlier frame is refilled: its name keeps its storage.
        if (_store.usedUniforms == _store.uniforms.size()) _store.uniforms.emplace_back();
        RenderRecord::Uniform& ru = _store.uniforms[_store.usedUniforms++];
        ru.name = u.name;
        ru.kind = u.isTexture ? 1 : 0;
        ru.value = u.value;
        ru.textureId = u.texture != nullptr ? u.texture->getSerial() : 0;
    }
}

void RecordingBackend::clearRecords() {
    _records.clear();
    _store.clear();
    _batches = 0;
}

std::vector<const RenderRecord*> RecordingBackend::draws(int target) const {
    std::vector<const RenderRecord*> out;
    for (const RenderRecord& r : _records) {
        if (r.type == RenderRecord::Type::Draw && (target < 0 || r.target == target)) out.push_back(&r);
    }
    return out;
}

}  // namespace cocos2d
