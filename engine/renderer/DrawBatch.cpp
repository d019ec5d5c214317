/*
 * Collects draws into one vertex vector and gives them back as a single command. The user of a
 * batch asks accepts first and, on a refusal, takes command and calls clear before add: add copies
 * the state only while the batch is empty and does not check a later command against it.
 */
#include "engine/renderer/DrawBatch.h"

#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {
// Vertices kept ready for a batch: 4,096 quads as triangles.
constexpr size_t kBatchReservedVertices = 6 * 4096;
constexpr int kQuadVertices = 4;
constexpr int kTriangleVertices = 3;
}  // namespace

void appendAsTriangles(std::vector<RenderVertex>& out, const DrawCommand& command) {
    const RenderVertex* v = command.vertices;
    if (command.kind == DrawCommand::Kind::Quads) {
        // A trailing part of a quad is dropped: of 6 vertices only q = 0 passes, as 4 + 3 is not
        // below 6.
        for (int q = 0; q + kQuadVertices - 1 < command.vertexCount; q += kQuadVertices) {
            const RenderVertex* quad = v + q;
            // Bottom-left, bottom-right, top-left, then bottom-right, top-right, top-left.
            out.push_back(quad[0]);
            out.push_back(quad[1]);
            out.push_back(quad[2]);
            out.push_back(quad[1]);
            out.push_back(quad[3]);
            out.push_back(quad[2]);
        }
    } else {
        out.insert(out.end(), v, v + (command.vertexCount / kTriangleVertices) * kTriangleVertices);
    }
}

DrawBatch::DrawBatch() { _vertices.reserve(kBatchReservedVertices); }

Texture2D* DrawBatch::key(Texture2D* texture) {
    // Untextured draws sample the white texture: both are one state.
    return texture == Texture2D::getWhiteTexture() ? nullptr : texture;
}

bool DrawBatch::accepts(const DrawCommand& command) const {
    // An empty batch accepts nothing, whatever state its fields still hold from before clear.
    return !empty() && key(command.texture) == _texture && command.blend == _blend &&
           command.programState == _programState;
}

void DrawBatch::add(const DrawCommand& command) {
    if (empty()) {
        _texture = key(command.texture);
        _blend = command.blend;
        _programState = command.programState;
    }
    appendAsTriangles(_vertices, command);
}

DrawCommand DrawBatch::command() const {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    // Borrowed from the vector: the next add may move the storage, so the command has to be used
    // before it.
    c.vertices = _vertices.data();
    c.vertexCount = static_cast<int>(_vertices.size());
    c.texture = _texture;
    c.blend = _blend;
    c.programState = _programState;
    return c;
}

}  // namespace cocos2d
