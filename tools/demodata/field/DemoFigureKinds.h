// The kinds of the demo's field figures: a figure's character file names
// its kind (parameter 4), and the kind is a row of the common animation
// tables, which say which cel a figure shows for each facing and pattern
// and how long each cel stays. Party character c's battle poses come from
// row c too, so the party's kinds come first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace demofield {

constexpr uint8_t kPellKind = 0;   // party character 0, and every walker not of the party
constexpr uint8_t kDovKind = 1;    // party character 1: a walker
constexpr uint8_t kMiteKind = 2;   // the bramble mite: a slower, squashing walker
constexpr uint8_t kChestKind = 3;  // the chest: one cel per facing, no steps

// Patterns of one facing: every pattern a field figure takes, up to the
// long-idle pose (33), and the end of the last stepping list fit in a
// facing's cels, four a pattern.
constexpr int kKindPatterns = 36;
constexpr int kCelsPerPattern = 4;

// Writes "Game/common/SlotAddressTable.dat", "SlotAddress.bin",
// "IntervalAddressTable.dat" and "IntervalAddress.bin" for the kinds above.
// False, with error set, when a file cannot be written.
bool writeDemoFigureKinds(const std::filesystem::path& root, std::string* error);

}  // namespace demofield
