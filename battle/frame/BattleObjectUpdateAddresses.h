#pragma once

#include <cstdint>

// Image places of the per-frame object update. Several are the same bytes
// under other names elsewhere and stay image bytes for that reason:
// 0x28441 + m is the pulse kind here and a unit's status visual for the
// status effects; 0x2846D the blink counter and pulse on; 0x28499 the icon
// sub-step and pulse phase; the tracked points 6-7 are the sequence slots'
// active flags 0x23DAC-0x23DAF.
namespace objupdate {

constexpr uint32_t kPulseColours = 0x40100;   // BGR555 words, 62 a cycle

}  // namespace objupdate
