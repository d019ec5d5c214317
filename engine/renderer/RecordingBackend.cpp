#include "engine/renderer/RecordingBackend.h"

#include <utility>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

RenderRecord& RecordingBackend::append(RenderRecord::Type type, int target) {
    RenderRecord& r = _records.emplace_back();
    if (_spareNext < _spare.size()) {
        // The same place of the emptied list lends its vectors' storage.
        RenderRecord& old = _spare[_spareNext++];
        r.positions.swap(old.positions);
        r.colors.swap(old.colors);
        r.texCoords.swap(old.texCoords);
        r.uniforms.swap(old.uniforms);
        r.positions.clear();
        r.colors.clear();
        r.texCoords.clear();
        r.uniforms.clear();
    }
    r.type = type;
    r.target = target;
    return r;
}

void RecordingBackend::beginFrame(const RenderTarget& frame, const Color4F& clearColor) {
    if (_records.size() > kMaxRecords) clearRecords();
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
    const size_t count = static_cast<size_t>(command.vertexCount);
    r.positions.resize(count);
    r.colors.resize(count);
    r.texCoords.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const RenderVertex& v = command.vertices[i];
        r.positions[i] = Vec2(v.x, v.y);
        r.colors[i] = v.color;
        r.texCoords[i] = Vec2(v.u, v.v);
    }
    if (command.texture != nullptr && command.texture != Texture2D::getWhiteTexture()) {
        r.textureId = command.texture->getSerial();
        r.textureWidth = command.texture->getPixelsWide();
        r.textureHeight = command.texture->getPixelsHigh();
    }
    if (command.programState != nullptr) {
        GLProgram* program = command.programState->getGLProgram();
        r.programId = program != nullptr ? program->getSerial() : 0;
        const std::vector<GLProgramState::Uniform>& uniforms = command.programState->getUniforms();
        r.uniforms.resize(uniforms.size());
        for (size_t i = 0; i < uniforms.size(); ++i) {
            const GLProgramState::Uniform& u = uniforms[i];
            RenderRecord::Uniform& ru = r.uniforms[i];
            ru.name = u.name;
            ru.kind = u.isTexture ? 1 : 0;
            ru.value = u.value;
            ru.textureId = u.texture != nullptr ? u.texture->getSerial() : 0;
        }
    }
}

std::vector<RenderRecord> RecordingBackend::takeRecords() {
    std::vector<RenderRecord> out;
    out.swap(_records);
    _batches = 0;
    return out;
}

void RecordingBackend::clearRecords() {
    // The emptied records are kept, in order, so that a steady frame's next
    // records find storage of their own size.
    _records.swap(_spare);
    _records.clear();
    _spareNext = 0;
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
