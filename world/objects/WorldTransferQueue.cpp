// Writing a request into the video-memory transfer queue.
#include "core/map/Work2E000.h"
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObjectDraw.h"

namespace {

// Transfer mode every world request uses.
constexpr uint32_t kTqTransferMode = 0x80;
constexpr uint32_t kTqEntrySize = 8;

}  // namespace

bool worldsprite::queueTransfer(WorldImpl& w, uint32_t bank, uint32_t source, uint32_t destination, uint32_t count) {
    using namespace worldstart;
    const uint32_t index = w.rd8(kQueueLength);
    // Sixteen entries fit before the scroll state at 0x2E0E0.
    if (index + kTqEntrySize > kQueueRoom) return false;
    w.wr8(kQueueBusy, (w.rd8(kQueueBusy) + 1) & 0xFF);
    const uint32_t entry = kQueueEntries + index;
    w.wr16(entry, source & 0xFFFF);
    w.wr8(entry + 2, bank & 0xFF);
    w.wr16(entry + 3, destination & 0xFFFF);
    w.wr16(entry + 5, count & 0xFFFF);
    w.wr8(entry + 7, kTqTransferMode);
    w.wr8(kQueueLength, (index + kTqEntrySize) & 0xFF);
    w.wr8(kQueueBusy, 0);
    return true;
}
