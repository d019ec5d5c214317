#pragma once

// One field (the points, the colours or the texture coordinates) of a run of
// recorded vertices, read in place: the vertices stay as the draw made them
// and each element is read out when asked for. It reads like a span of
// values: size(), empty(), [i], front(), back() and random-access iterators
// whose elements are values, not references into the store (it->x works).

#include <compare>
#include <cstddef>
#include <iterator>
#include <span>

#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

template <typename T, T (*Read)(const RenderVertex&)>
class RecordedVertexField {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = T;
        using pointer = void;

        // it->member reads a member of the element.
        struct Arrow {
            T value;
            const T* operator->() const { return &value; }
        };

        iterator() = default;
        explicit iterator(const RenderVertex* at) : _at(at) {}

        T operator*() const { return Read(*_at); }
        Arrow operator->() const { return {Read(*_at)}; }
        T operator[](difference_type n) const { return Read(_at[n]); }
        iterator& operator++() { ++_at; return *this; }
        iterator operator++(int) { iterator was = *this; ++_at; return was; }
        iterator& operator--() { --_at; return *this; }
        iterator operator--(int) { iterator was = *this; --_at; return was; }
        iterator& operator+=(difference_type n) { _at += n; return *this; }
        iterator& operator-=(difference_type n) { _at -= n; return *this; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) { return a._at - b._at; }
        friend bool operator==(const iterator& a, const iterator& b) { return a._at == b._at; }
        friend std::strong_ordering operator<=>(const iterator& a, const iterator& b) { return a._at <=> b._at; }

    private:
        const RenderVertex* _at = nullptr;
    };
    using value_type = T;
    using size_type = std::size_t;
    using const_iterator = iterator;

    RecordedVertexField() = default;
    explicit RecordedVertexField(std::span<const RenderVertex> vertices)
        : _first(vertices.data()), _count(vertices.size()) {}

    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    T operator[](std::size_t i) const { return Read(_first[i]); }
    T front() const { return Read(_first[0]); }
    T back() const { return Read(_first[_count - 1]); }
    iterator begin() const { return iterator(_first); }
    iterator end() const { return iterator(_first + _count); }

private:
    const RenderVertex* _first = nullptr;
    std::size_t _count = 0;
};

namespace recordedvertex {

inline Vec2 position(const RenderVertex& v) { return {v.x, v.y}; }
inline Color4B color(const RenderVertex& v) { return v.color; }
inline Vec2 texCoord(const RenderVertex& v) { return {v.u, v.v}; }

}  // namespace recordedvertex

using RecordedPositions = RecordedVertexField<Vec2, &recordedvertex::position>;
using RecordedColors = RecordedVertexField<Color4B, &recordedvertex::color>;
using RecordedTexCoords = RecordedVertexField<Vec2, &recordedvertex::texCoord>;

}  // namespace cocos2d

// The view points into the store, not into itself: an iterator taken from a
// temporary view stays valid as long as the store.
template <typename T, T (*Read)(const cocos2d::RenderVertex&)>
inline constexpr bool std::ranges::enable_borrowed_range<cocos2d::RecordedVertexField<T, Read>> = true;
