#pragma once

// A box of whole pixels of a texture or target: columns x0 to x1 - 1 and
// rows y0 to y1 - 1, rows counted from the bottom as GL stores them. Empty
// when it holds no pixel.

#include <algorithm>

namespace cocos2d {

struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool operator==(const PixelBox&) const = default;
    // True when every pixel of other lies in this box.
    constexpr bool covers(const PixelBox& other) const {
        return other.empty() || (x0 <= other.x0 && y0 <= other.y0 && x1 >= other.x1 && y1 >= other.y1);
    }
    PixelBox intersection(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The smallest box holding both.
    PixelBox joined(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

}  // namespace cocos2d
