// Writing a request into the video-memory transfer queue.
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"

namespace {

// Transfer mode every world request uses.
constexpr uint32_t kTqTransferMode = 0x80;
constexpr uint32_t kTqEntrySize = 8;

}  // namespace

bool WorldImpl::queueTransfer(uint32_t bank, uint32_t source, uint32_t destination, uint32_t count) {
    using namespace worldstart;
    const uint32_t index = rd8(kQueueLength);
    // Sixteen entries fit before the scroll state at 0x2E0E0.
    if (index + kTqEntrySize > kQueueRoom) return false;
    wr8(kQueueBusy, (rd8(kQueueBusy) + 1) & 0xFF);
    const uint32_t entry = kQueueEntries + index;
    wr16(entry, source & 0xFFFF);
    wr8(entry + 2, bank & 0xFF);
    wr16(entry + 3, destination & 0xFFFF);
    wr16(entry + 5, count & 0xFFFF);
    wr8(entry + 7, kTqTransferMode);
    wr8(kQueueLength, (index + kTqEntrySize) & 0xFF);
    wr8(kQueueBusy, 0);
    return true;
}
