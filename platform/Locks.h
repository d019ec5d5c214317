// Locks of the sound engine. A critical section is always recursive: the
// owner may enter again, and try_lock succeeds when it is free or already
// the caller's. Reader/writer locks are neither recursive nor upgradable.
#pragma once

#include <mutex>
#include <shared_mutex>

namespace platform::thread {

using CriticalSection = std::recursive_mutex;
using ScopedCriticalSection = std::lock_guard<CriticalSection>;
using SharedLock = std::shared_mutex;

}  // namespace platform::thread
