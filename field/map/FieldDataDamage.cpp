/*
 * Keeps the damage count in one function-local atomic, so simultaneous notes lose no increment;
 * relaxed order synchronises no other data.
 */
#include "field/map/FieldDataDamage.h"

#include <atomic>

namespace fielddata {

namespace {

std::atomic<uint32_t>& damagedFiles() {
    static std::atomic<uint32_t> count{0};
    return count;
}

}  // namespace

void noteDamagedFile() { damagedFiles().fetch_add(1, std::memory_order_relaxed); }

uint32_t damagedFileCount() { return damagedFiles().load(std::memory_order_relaxed); }

}  // namespace fielddata
