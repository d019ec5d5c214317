#pragma once

// One call the recording back end saw, as tests read it. A draw record's
// vertices and uniforms are not its own: they sit in the back end's store,
// each draw's vertices copied there whole, as the draw made them, and the
// record names its slice of it.
//
// Where the views are valid: positions(), colors(), texCoords() and
// uniforms() read the store of the back end that made the record, which is
// emptied with its records (RecordingBackend::clearRecords, or a frame start
// once the list has grown past its limit). A caller that keeps only its
// latest frame empties the records before each frame, so that frame's
// views stay readable after it ends until the next frame starts. A copied
// record still reads the store: copy the values themselves to keep them
// past that point. A view is read at once, not kept across further draws
// (a growing store moves). A record whose store has been emptied since
// reads empty views, never past the store's end.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/renderer/RecordedVertexBuffer.h"
#include "engine/renderer/RecordedVertexField.h"
#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

struct RenderRecordStore;

struct RenderRecord {
    enum class Type { FrameBegin, FrameEnd, TargetBegin, TargetEnd, Clear, Blend, Scissor, Draw };

    struct Uniform {
        std::string name;
        int kind = 0;  // 0 float, 1 texture
        float value = 0.0f;
        unsigned int textureId = 0;
    };

    Type type = Type::Draw;
    int target = 0;  // 0: the frame
    Color4F color;   // clear colour
    BlendFunc blend;
    bool scissorEnabled = false;
    Rect scissor;  // pixels

    // Draws.
    DrawCommand::Kind kind = DrawCommand::Kind::Quads;
    unsigned int textureId = 0;  // 0: untextured
    int textureWidth = 0;        // pixels
    int textureHeight = 0;
    Rect sourceRect;
    bool flippedX = false;
    bool flippedY = false;
    unsigned int programId = 0;  // 0: the engine's own program
    // The batch (one GPU draw) this draw went into, counted from 0 since the
    // records were last emptied.
    int batch = 0;

    // The draw's vertices: target points, colours, texture coordinates.
    RecordedPositions positions() const;
    RecordedColors colors() const;
    RecordedTexCoords texCoords() const;
    // The values of the draw's program state (empty: the engine's program).
    std::span<const Uniform> uniforms() const;

    // The record's slice of its back end's store (null: no vertices).
    const RenderRecordStore* store = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstUniform = 0;
    uint32_t uniformCount = 0;
};

// The vertices and uniforms of every draw recorded since the records were
// last emptied, in draw order. Emptying keeps the storage for the next
// frame's draws.
struct RenderRecordStore {
    RecordedVertexBuffer vertices;
    // Only the first usedUniforms are recorded ones; the rest keep their
    // names' storage for reuse.
    std::vector<RenderRecord::Uniform> uniforms;
    size_t usedUniforms = 0;

    void clear();
};

namespace renderrecord {

// The count items from first of the used ones, or none when they are not
// all there.
template <typename T>
std::span<const T> slice(const T* items, size_t used, uint32_t first, uint32_t count) {
    if (first > used || count > used - first) return {};
    return {items + first, count};
}

// The record's vertices, or none when its store no longer holds them.
inline std::span<const RenderVertex> vertices(const RenderRecord& r) {
    if (r.store == nullptr) return {};
    return slice(r.store->vertices.data(), r.store->vertices.size(), r.firstVertex, r.vertexCount);
}

}  // namespace renderrecord

inline RecordedPositions RenderRecord::positions() const { return RecordedPositions(renderrecord::vertices(*this)); }

inline RecordedColors RenderRecord::colors() const { return RecordedColors(renderrecord::vertices(*this)); }

inline RecordedTexCoords RenderRecord::texCoords() const { return RecordedTexCoords(renderrecord::vertices(*this)); }

inline std::span<const RenderRecord::Uniform> RenderRecord::uniforms() const {
    if (store == nullptr) return {};
    return renderrecord::slice(store->uniforms.data(), store->usedUniforms, firstUniform, uniformCount);
}

inline void RenderRecordStore::clear() {
    vertices.clear();
    usedUniforms = 0;
}

}  // namespace cocos2d
