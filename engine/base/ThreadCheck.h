#pragma once

// Debug builds check that engine objects are touched on the main thread only
// (the thread that first used the engine).

namespace cocos2d {
namespace threadcheck {
bool isMainThread();
}  // namespace threadcheck
}  // namespace cocos2d

#if defined(MERIDIAN_DEBUG)
#include <cassert>
#define ENGINE_ASSERT_MAIN_THREAD() assert(::cocos2d::threadcheck::isMainThread())
#else
#define ENGINE_ASSERT_MAIN_THREAD() ((void)0)
#endif
