#pragma once

// The recorded vertices of a run of draws, one after another. Each draw's
// vertices are copied in whole; room is taken without being filled first,
// so every vertex is written once. Emptying keeps the room.

#include <cstddef>
#include <cstring>
#include <memory>

#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

class RecordedVertexBuffer {
public:
    RecordedVertexBuffer() = default;
    RecordedVertexBuffer(const RecordedVertexBuffer&) = delete;
    RecordedVertexBuffer& operator=(const RecordedVertexBuffer&) = delete;

    // Copies count vertices from vertices onto the end.
    void append(const RenderVertex* vertices, size_t count) {
        if (count == 0) return;
        if (count > _capacity - _size) grow(_size + count);
        RenderVertex* to = _room.get() + _size;
        // Most draws are one quad: a copy of known size needs no call.
        if (count == kQuadVertices) {
            std::memcpy(to, vertices, kQuadVertices * sizeof(RenderVertex));
        } else {
            std::memcpy(to, vertices, count * sizeof(RenderVertex));
        }
        _size += count;
    }
    void clear() { _size = 0; }

    const RenderVertex* data() const { return _room.get(); }
    size_t size() const { return _size; }

private:
    static constexpr size_t kQuadVertices = 4;

    struct Release {
        void operator()(RenderVertex* room) const;
    };
    void grow(size_t needed);

    std::unique_ptr<RenderVertex, Release> _room;
    size_t _size = 0;
    size_t _capacity = 0;
};

}  // namespace cocos2d
