// Image cells of the party on the world map: the location probe and its
// tables, the riding state and the carriers, the followers' trail and idle
// counters, and the extent tables of the proximity box tests.
#pragma once

#include <cstdint>

namespace worldparty {
// Location probe.
constexpr uint32_t kProbeState = 0x2E280;      // 0 probe, 1 wait after an event cell fired
constexpr uint32_t kProbeStateCopy = 0x2E281;
constexpr uint32_t kProbeFlags = 0x2E282;      // bit 0 probe request, bit 1 keep the results
constexpr uint32_t kProbeKey = 0x2E000;        // u16 (x >> 4) | ((y >> 4) << 8)
constexpr uint32_t kPlaceCount = 0x2FB38;
constexpr uint32_t kEventCellCount = 0x2FB39;
constexpr uint32_t kModeCount = 0x2FB3A;
constexpr uint32_t kPlaceTable = 0x25E00;      // 8-byte entries: key, place number
constexpr uint32_t kEventCellTable = 0x26300;  // 3-byte entries: key, event number
constexpr uint32_t kModeTable = 0x26180;       // 3-byte entries: key, value
constexpr uint32_t kEventScripts = 0x26480;    // u16 script offset per event number
constexpr uint32_t kPlaceResult = 0x2FB32;     // u16 byte offset of the found entry, 0xFFFF none
constexpr uint32_t kEventCellResult = 0x2FB34;
constexpr uint32_t kModeResult = 0x2FB36;
constexpr uint32_t kMemberScripts = 0x2FB3B;   // u16 script per party slot (three words)
constexpr uint32_t kEventFinished = 0x2FB43;   // set by the started event when it is over
constexpr uint32_t kFoundMask = 0x2FB44;
constexpr uint32_t kStartedScript = 0x2FB45;   // u16
constexpr uint32_t kModeValue = 0x2FB47;
constexpr uint32_t kPlaceNumber = 0x2FB58;     // u16 the number the place label shows
// Riding and the carriers.
constexpr uint32_t kRidingByte = 0x2E27E;
constexpr uint32_t kRidingByteCopy = 0x2E27F;
constexpr uint32_t kBoardedKind = 0x2E28F;     // 2 carrier, 3 second object, 0 none
constexpr uint32_t kCarrierPosX = 0x2E290;
constexpr uint32_t kCarrierPosY = 0x2E292;
constexpr uint32_t kCarrierStatus = 0x2E294;
constexpr uint32_t kSecondX = 0x2E29A;
constexpr uint32_t kSecondY = 0x2E29C;
constexpr uint32_t kSecondStatus = 0x2E29E;
constexpr uint32_t kCarrierMap = 0x2E29F;      // u16 map the carrier is parked on
constexpr uint32_t kLandingX = 0x2E2A2;
constexpr uint32_t kLandingY = 0x2E2A4;
constexpr uint32_t kCarrierAirborne = 0x2FBEF;
constexpr uint32_t kStoryCopy = 0x2FBA6;
// Party positions, entry facing, idle counters and the leader's trail.
constexpr uint32_t kPartyX = 0x2E283;          // u16 per party slot, 4 bytes apart
constexpr uint32_t kPartyY = 0x2E285;
constexpr uint32_t kPartyEntryFacing = 0x2E104;
constexpr uint32_t kIdleCounters = 0x2E2B1;    // one byte per party slot
constexpr uint32_t kMemberCharacters = 0x20980; // one byte per party slot, bit 7 = empty
constexpr uint32_t kTrailIndex = 0x2FB5A;
constexpr uint32_t kTrailX = 0x2FB5B;
constexpr uint32_t kTrailY = 0x2FB7B;
// Path planner cells.
constexpr uint32_t kPlanObjectColumn = 0x2E008;
constexpr uint32_t kPlanTargetColumn = 0x2E009;
constexpr uint32_t kPlanObjectRow = 0x2E00A;
constexpr uint32_t kPlanTargetRow = 0x2E00B;
constexpr uint32_t kScanColumn = 0x2E005;
constexpr uint32_t kScanRow = 0x2E006;
constexpr uint32_t kScanEnd = 0x2E007;
constexpr uint32_t kRouteBits = 0x2E00E;
// Extent tables of the box tests in console bank 3 (image 0x30000 on).
constexpr uint32_t kExtentBank = 0x03;
constexpr uint32_t kLeaderExtents = 0x324C;
constexpr uint32_t kBoardCarrierExtents = 0x3254;
constexpr uint32_t kBoardSecondExtents = 0x325C;
constexpr uint32_t kNearCarrierExtents = 0x4946;
constexpr uint32_t kNearSecondExtents = 0x494E;
constexpr uint32_t kLandingExtents = 0x4956;
}  // namespace worldparty
