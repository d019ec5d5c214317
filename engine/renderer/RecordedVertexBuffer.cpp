#include "engine/renderer/RecordedVertexBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace cocos2d {

namespace {

// The room a buffer takes the first time it is written to.
constexpr size_t kFirstRoom = 1024;

}  // namespace

// Vertices come to life by being copied into raw room.
static_assert(std::is_trivially_copyable_v<RenderVertex> && std::is_trivially_destructible_v<RenderVertex>);

void RecordedVertexBuffer::Release::operator()(RenderVertex* room) const { ::operator delete(room); }

void RecordedVertexBuffer::grow(size_t needed) {
    const size_t capacity = std::max({needed, 2 * _capacity, kFirstRoom});
    std::unique_ptr<RenderVertex, Release> room(static_cast<RenderVertex*>(::operator new(capacity * sizeof(RenderVertex))));
    if (_size > 0) std::memcpy(room.get(), _room.get(), _size * sizeof(RenderVertex));
    _room = std::move(room);
    _capacity = capacity;
}

}  // namespace cocos2d
