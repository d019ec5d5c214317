// The command-list interpreter and the engine frame on any bank-2 bytes:
// both lists run a few engine frames from the input's own start positions,
// with two more routine ids of the input in the object list, once on the
// engine alone and once on each event whose routines the ids reach (the
// rush and the sky fortress). Every turn must end (the cap on commands per
// turn), and nothing may be read or written outside the memory image.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"

namespace {

constexpr int kTurns = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace specialevent;
    MemoryImage* image = createMemoryImage();
    if (size < 8) return 0;
    static SpecialEventImpl* const events[] = {new SpecialEventImpl(), new SceneSpecialEventRushIntoColossus(),
                                               new SceneSpecialEventSkyFortress()};
    for (SpecialEventImpl* event : events) {
        // The first four bytes are the start positions of the two lists,
        // the next four two more object routine ids, the rest the bank-2
        // bytes from 0x20000 on.
        image->clear();
        const uint32_t first = data[0] | (data[1] << 8);
        const uint32_t second = data[2] | (data[3] << 8);
        image->writeBytes(0x20000, data + 8, std::min<size_t>(size - 8, 0x10000));
        image->write16(kObjectRoutineList, 0x3749);
        image->write16(kObjectRoutineList + 2, 0x3754);
        image->write16(kObjectRoutineList + 4, data[4] | (data[5] << 8));
        image->write16(kObjectRoutineList + 6, data[6] | (data[7] << 8));
        image->write16(objectAddress(kFirstListObject, kObjectPosition), first);
        image->write16(objectAddress(kSecondListObject, kObjectPosition), second);
        event->image = image;
        event->gameWork = nullptr;
        for (int turn = 0; turn < kTurns; ++turn) {
            event->stage = turn;
            event->engineFrame();
        }
    }
    return 0;
}
