// Where an event's two command lists start, and running one of them for its
// first turn: the set-ups of the race, the whirlpool and the endings.
#pragma once

#include <cstdint>

#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"

namespace specialevent {

// The bank-2 positions of the lists of objects 0x0A00 and 0x0B00.
struct ListStarts {
    uint32_t first;
    uint32_t second;
};

inline void setListStarts(SpecialEventImpl& e, ListStarts starts) {
    e.wr16(objectAddress(kFirstListObject, kObjectPosition), starts.first);
    e.wr16(objectAddress(kSecondListObject, kObjectPosition), starts.second);
}

// One turn of the list of `object`, read from bank 2.
inline void runList(SpecialEventImpl& e, uint32_t object) {
    e.directPage() = static_cast<int32_t>(object);
    e.db = kListBank;
    e.runCommandList();
}

}  // namespace specialevent
