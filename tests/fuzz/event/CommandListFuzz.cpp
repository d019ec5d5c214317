// The command-list interpreter on any bank-2 bytes: both lists run a few
// turns from the input's own start positions. Every turn must end (the cap
// on commands per turn), and nothing may be read or written outside the
// memory image (the image's checks stop the run in a debug build).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/MemoryImage.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"

namespace {

constexpr int kTurns = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace specialevent;
    MemoryImage* image = createMemoryImage();
    image->clear();
    if (size < 4) return 0;
    // The first four bytes are the start positions of the two lists, the
    // rest the bank-2 bytes from 0x20000 on.
    const uint32_t first = data[0] | (data[1] << 8);
    const uint32_t second = data[2] | (data[3] << 8);
    image->writeBytes(0x20000, data + 4, std::min<size_t>(size - 4, 0x10000));
    image->write16(objectAddress(kFirstListObject, kObjectPosition), first);
    image->write16(objectAddress(kSecondListObject, kObjectPosition), second);
    static SpecialEventImpl* event = new SpecialEventImpl();
    event->image = image;
    event->gameWork = nullptr;
    for (int turn = 0; turn < kTurns; ++turn) {
        event->stage = turn;
        for (uint32_t d : {kFirstListObject, kSecondListObject}) {
            event->directPage() = static_cast<int32_t>(d);
            event->runCommandList();
        }
    }
    return 0;
}
