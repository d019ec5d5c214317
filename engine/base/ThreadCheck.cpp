/*
 * Records the thread of the first isMainThread call and compares every caller with it.
 */
#include "engine/base/ThreadCheck.h"

#include <thread>

namespace cocos2d {
namespace threadcheck {

bool isMainThread() {
    static const std::thread::id mainId = std::this_thread::get_id();
    return std::this_thread::get_id() == mainId;
}

}  // namespace threadcheck
}  // namespace cocos2d
