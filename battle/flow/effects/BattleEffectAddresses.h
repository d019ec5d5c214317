// Memory-image bytes and unit-record bytes of the action effects (effect
// resolution, damage, restoration, statuses, special effects, drain, steal),
// the defeat handling and the unit departures. Most 0x2E0xx places are work
// bytes of the emulated direct page that each handler uses its own way; the
// names say which use.
#pragma once

#include <cstdint>

namespace effimage {

// The action descriptor: flag byte | acting unit, action id, technique byte
// 3, 0; and per unit the copy taken when the unit was handled.
constexpr int kDescriptorBytes = 4;

// Unit departures.
constexpr uint32_t kVanishEffectBlock = 0x4EFA5;    // nine bytes
constexpr uint32_t kUploadLengths = 0x4F11A;        // word per pose lock
constexpr uint32_t kUploadSources = 0x4F12A;        // word per unit (console address)
constexpr uint32_t kUploadDestinations = 0x4F140;   // word per unit

}  // namespace effimage

// Offsets into the 128-byte unit record.
namespace effunit {

constexpr int kSelectorBits = 1;   // formula 8's selector
constexpr int kHp = 3;             // word
constexpr int kMaxHp = 5;          // word
constexpr int kMp = 7;             // word
constexpr int kMaxMp = 9;          // word
constexpr int kLevel = 18;
constexpr int kGuardBits = 25;     // party: what the equipment guards; bit 7 no instant death
constexpr int kTypeBits = 26;
constexpr int kStatus = 29;        // bit 7 absent or defeated, bit 6 down
constexpr int kStatusB = 30;
constexpr int kStatusC = 31;
constexpr int kStatusD = 32;
constexpr int kStatusE = 33;
constexpr int kImmunity = 34;      // 34-36: against bytes 29-31
constexpr int kStatusF = 37;
constexpr int kStatusG = 38;
constexpr int kStat54 = 54;
constexpr int kStat55 = 55;
constexpr int kStat57 = 57;
constexpr int kStat58 = 58;
constexpr int kDefence60 = 60;
constexpr int kStat61 = 61;
constexpr int kDefence62 = 62;
constexpr int kElements = 63;      // 63-66, also formula 8's offsets
constexpr int kStat67 = 67;
constexpr int kCriticalRate = 69;
constexpr int kWeaponEffect = 70;
constexpr int kWeaponEffectOn = 71;

}  // namespace effunit
