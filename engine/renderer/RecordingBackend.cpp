#include "engine/renderer/RecordingBackend.h"

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

void RecordingBackend::beginFrame(const RenderTarget& frame, const Color4F& clearColor) {
    if (_records.size() > kMaxRecords) clearRecords();
    _lastBlend = BlendFunc{0xFFFFFFFFu, 0xFFFFFFFFu};  // the first draw of a frame records its blend
    RenderRecord r;
    r.type = RenderRecord::Type::FrameBegin;
    r.target = frame.id;
    r.color = clearColor;
    _records.push_back(r);
    _scissorOn = false;
}

void RecordingBackend::endFrame() {
    RenderRecord r;
    r.type = RenderRecord::Type::FrameEnd;
    _records.push_back(r);
}

void RecordingBackend::beginTarget(const RenderTarget& target) {
    RenderRecord r;
    r.type = RenderRecord::Type::TargetBegin;
    r.target = target.id;
    _records.push_back(r);
}

void RecordingBackend::endTarget(const RenderTarget& ended, const RenderTarget&) {
    RenderRecord r;
    r.type = RenderRecord::Type::TargetEnd;
    r.target = ended.id;
    _records.push_back(r);
}

void RecordingBackend::clear(const RenderTarget& current, const Color4F& color) {
    RenderRecord r;
    r.type = RenderRecord::Type::Clear;
    r.target = current.id;
    r.color = color;
    _records.push_back(r);
}

void RecordingBackend::setScissor(const RenderTarget& current, bool enabled, const Rect& pixels) {
    if (!enabled && !_scissorOn) return;
    _scissorOn = enabled;
    RenderRecord r;
    r.type = RenderRecord::Type::Scissor;
    r.target = current.id;
    r.scissorEnabled = enabled;
    r.scissor = pixels;
    _records.push_back(r);
}

void RecordingBackend::draw(const RenderTarget&, const DrawCommand&) { ++_batches; }

void RecordingBackend::queued(const RenderTarget& current, const DrawCommand& command) {
    if (command.blend != _lastBlend) {
        RenderRecord b;
        b.type = RenderRecord::Type::Blend;
        b.target = current.id;
        b.blend = command.blend;
        _records.push_back(b);
        _lastBlend = command.blend;
    }
    RenderRecord r;
    r.type = RenderRecord::Type::Draw;
    r.target = current.id;
    r.kind = command.kind;
    r.blend = command.blend;
    r.sourceRect = command.sourceRect;
    r.flippedX = command.flippedX;
    r.flippedY = command.flippedY;
    r.batch = _batches;
    r.positions.reserve(static_cast<size_t>(command.vertexCount));
    for (int i = 0; i < command.vertexCount; ++i) {
        const RenderVertex& v = command.vertices[i];
        r.positions.emplace_back(v.x, v.y);
        r.colors.push_back(v.color);
        r.texCoords.emplace_back(v.u, v.v);
    }
    if (command.texture != nullptr && command.texture != Texture2D::getWhiteTexture()) {
        r.textureId = command.texture->getSerial();
        r.textureWidth = command.texture->getPixelsWide();
        r.textureHeight = command.texture->getPixelsHigh();
    }
    if (command.programState != nullptr) {
        GLProgram* program = command.programState->getGLProgram();
        r.programId = program != nullptr ? program->getSerial() : 0;
        for (const GLProgramState::Uniform& u : command.programState->getUniforms()) {
            RenderRecord::Uniform ru;
            ru.name = u.name;
            ru.kind = u.isTexture ? 1 : 0;
            ru.value = u.value;
            ru.textureId = u.texture != nullptr ? u.texture->getSerial() : 0;
            r.uniforms.push_back(ru);
        }
    }
    _records.push_back(std::move(r));
}

std::vector<RenderRecord> RecordingBackend::takeRecords() {
    std::vector<RenderRecord> out;
    out.swap(_records);
    _batches = 0;
    return out;
}

void RecordingBackend::clearRecords() {
    _records.clear();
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
