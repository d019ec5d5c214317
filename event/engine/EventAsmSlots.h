// The register slots through which the special-event routines pass values.
#pragma once

namespace eventslot {
constexpr int kSlotWord = 0;         // a routine id handed to and from the list routines; results
constexpr int kSlotDirectPage = 9;   // the direct-page register: the engine object addressed (D)
}  // namespace eventslot
