// Frame routine 0x5221: the race's two console sprite records count their
// cycles in a byte each; this folds a finished cycle into the low two bits
// of the routine flags (1 the player's record, 2 the rival's) and restarts
// the shared cycle counter.
#include "event/engine/SpecialEventImpl.h"

namespace {

constexpr uint32_t kPlayerCycleByte = 0x2E0AA;
constexpr uint32_t kRivalCycleByte = 0x2E0AC;
constexpr uint32_t kCycleCounterByte = 0x2E039;
constexpr int kCycleFlagMask = 3;
constexpr int kPlayerCycleFlag = 1;
constexpr int kRivalCycleFlag = 2;

}  // namespace

void SpecialEventImpl::collectSpriteCycles() {
    int flag = 0;
    if (rd8(kPlayerCycleByte) != 0) {
        wr8(kPlayerCycleByte, 0);
        flag = kPlayerCycleFlag;
    } else if (rd8(kRivalCycleByte) != 0) {
        wr8(kRivalCycleByte, 0);
        flag = kRivalCycleFlag;
    } else {
        return;
    }
    routineFlags = (routineFlags & ~kCycleFlagMask) + flag;
    wr8(kCycleCounterByte, 0);
}
