// The video-memory upload task: feeds a block of graphics into the frame's
// transfer queue a fixed number of 32-byte tiles per frame.
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectDraw.h"

namespace {

using namespace worldobj;

// Header fields (addressed by the task's script pointer).
constexpr uint32_t kUpHeaderSource = 1;
constexpr uint32_t kUpHeaderBank = 3;
constexpr uint32_t kUpHeaderDestination = 4;
constexpr uint32_t kUpHeaderTotal = 6;
constexpr uint32_t kUpHeaderChunk = 8;
// Task record fields.
constexpr uint32_t kUpTaskSource = 0x0B;
constexpr uint32_t kUpTaskBank = 0x0D;
constexpr uint32_t kUpTaskDestination = 0x0E;
constexpr uint32_t kUpTaskRemaining = 0x12;
constexpr uint32_t kUpTaskChunk = 0x14;
constexpr uint32_t kUpTileBytes = 32;
constexpr uint32_t kUpTileWords = 16;
// Bank 0x7F is written as the image's alias for it.
constexpr uint32_t kUpStoryBankCode = 0x7F;
constexpr uint32_t kUpStoryBank = 1;

}  // namespace

void worldsprite::vramUploadTask(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    const uint32_t state = w.rd8(fieldAddress(x, kState));
    if (state == 0) {
        w.wr8(fieldAddress(x, kState), 1);
        const uint32_t base = Asm::bankBase(w.rd8(fieldAddress(x, kScriptBank)));
        const uint32_t header = w.rd16(fieldAddress(x, kScriptAddress));
        auto byteAt = [&](uint32_t k) { return w.rd8(base + ((header + k) & 0x1FFFFF)); };
        auto wordAt = [&](uint32_t k) { return byteAt(k) | (byteAt(k + 1) << 8); };
        w.wr16(fieldAddress(x, kUpTaskSource), wordAt(kUpHeaderSource));
        w.wr8(fieldAddress(x, kUpTaskBank), byteAt(kUpHeaderBank));
        w.wr16(fieldAddress(x, kUpTaskDestination), wordAt(kUpHeaderDestination));
        w.wr16(fieldAddress(x, kUpTaskRemaining), wordAt(kUpHeaderTotal));
        w.wr16(fieldAddress(x, kUpTaskChunk), wordAt(kUpHeaderChunk));
        if (wordAt(kUpHeaderTotal) == 0) {
            // Total 0 is one chunk, sent next frame.
            w.wr16(fieldAddress(x, kUpTaskRemaining), wordAt(kUpHeaderChunk));
            w.setCarry(false);
            return;
        }
    } else if (state != 1) {
        w.setCarry(false);
        return;
    }
    const uint32_t remaining = w.rd16(fieldAddress(x, kUpTaskRemaining));
    const uint32_t chunk = w.rd16(fieldAddress(x, kUpTaskChunk));
    // A chunk of 0 sends the whole rest at once; with nothing to send the
    // task ends without queueing an empty transfer.
    const uint32_t n = chunk == 0 || remaining < chunk ? remaining : chunk;
    if (n == 0) {
        w.setCarry(true);
        return;
    }
    uint32_t bank = w.rd8(fieldAddress(x, kUpTaskBank));
    if (bank == kUpStoryBankCode) bank = kUpStoryBank;
    const uint32_t source = w.rd16(fieldAddress(x, kUpTaskSource));
    const uint32_t destination = w.rd16(fieldAddress(x, kUpTaskDestination));
    if (!worldsprite::queueTransfer(w, bank, source, destination, n * kUpTileBytes)) {
        // The queue is full this frame: the chunk goes next frame.
        w.setCarry(false);
        return;
    }
    w.wr16(fieldAddress(x, kUpTaskRemaining), remaining - n);
    if (remaining - n == 0) {
        w.setCarry(true);
        return;
    }
    w.wr16(fieldAddress(x, kUpTaskSource), (source + n * kUpTileBytes) & 0xFFFF);
    w.wr16(fieldAddress(x, kUpTaskDestination), (destination + n * kUpTileWords) & 0xFFFF);
    w.setCarry(false);
}
