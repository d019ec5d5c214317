// Image cells of the flying carrier and of the second carrier object's
// formation flight: flag bits, the destination the era selection answers,
// the entry cells of a departure, the companions' published positions and
// the scripts the carrier starts. The positions, status bytes and riding
// state themselves are named in WorldPartyAddresses.h.
#pragma once

#include <cstdint>

namespace worldcarrier {
// The destination word the era selection answers into: 0 none yet, bit 15
// set when the player cancelled, otherwise the chosen map number.
constexpr uint32_t kDestinationCancelled = 0x8000;
// Carrier flag bits of worldparty::kCarrierStatus.
constexpr uint32_t kCarrierAboard = 0x40;     // the party stays aboard
constexpr uint32_t kCarrierCanFly = 0x20;     // flight is possible
constexpr uint32_t kCarrierDeparting = 0x10;  // a destination selection or departure runs
constexpr uint32_t kCarrierScripted = 0x08;   // decide in flight starts a script
constexpr uint32_t kCarrierScriptRun = 0x04;  // that script has started
// Second-object flag bits of worldparty::kSecondStatus.
constexpr uint32_t kSecondRaised = 0x40;
constexpr uint32_t kSecondSetDown = 0x20;
// Scripts of the carrier, all in image bank 5: the one a departure runs,
// the one a completed take-off starts at story point 211, the one decide
// starts over a scripted landing point and the departure of a carrier that
// starts with the selection under way.
constexpr uint32_t kCarrierScriptBank = 5;
constexpr uint32_t kDepartureScript = 0x001D;
constexpr uint32_t kStoryTakeOffScript = 0x000A;
constexpr uint32_t kScriptedLandingScript = 0x0205;
constexpr uint32_t kResumedDepartureScript = 0x0102;
}  // namespace worldcarrier
