#pragma once

// Room in a container for at least n elements, grown by doubling: a text
// that grows a letter at a time (a message revealed letter by letter) is not
// moved for every letter, and a long text laid out at once is moved into
// its storage once instead of again at every doubling.

#include <algorithm>
#include <cstddef>

namespace cocos2d {

template <typename Container>
void reserveGrowing(Container& container, size_t n) {
    if (container.capacity() < n) container.reserve(std::max(n, 2 * container.capacity()));
}

}  // namespace cocos2d
