// Image cells of the party on the world map: the location probe and its
// tables, the riding state and the carriers, the followers' trail and idle
// counters, and the extent tables of the proximity box tests.
#pragma once

#include <cstdint>

namespace worldparty {
// Extent tables of the box tests in console bank 3 (image 0x30000 on).
constexpr uint32_t kExtentBank = 0x03;
constexpr uint32_t kLeaderExtents = 0x324C;
constexpr uint32_t kBoardCarrierExtents = 0x3254;
constexpr uint32_t kBoardSecondExtents = 0x325C;
constexpr uint32_t kNearCarrierExtents = 0x4946;
constexpr uint32_t kNearSecondExtents = 0x494E;
constexpr uint32_t kLandingExtents = 0x4956;
}  // namespace worldparty
