// Memory-image bytes of the battle flow's small routines that no other
// battle area names: the message sounds, the status turns, the accessory
// reactions and the party pose animation of the set-up and the endings.
#pragma once

#include <cstdint>

namespace resultimage {

constexpr uint32_t kMessageSounds = 0x5EE99;     // + message sound: sound id, 0xFF none
constexpr uint32_t kMessageTime = 0x2E053;       // the delay of the message just started
constexpr uint32_t kControlledUnit = 0x2E012;    // word: the unit under a controlling status
constexpr uint32_t kReactingRecord = 0x2E00C;    // word: the reacting member's record offset
constexpr uint32_t kCancelMember = 0x2E014;      // word: the member whose command is cancelled
constexpr uint32_t kPartyCountdowns = 0x27689;   // + member: frames to the next idle pose
constexpr uint32_t kPoseDelays = 0x2722D;        // 8 per member
constexpr uint32_t kPoseList = 0x27245;          // 8 per member
constexpr uint32_t kPoseCountdowns = 0x23DBD;    // + member
constexpr uint32_t kPoseFrames = 0x23DC1;        // + member
constexpr uint32_t kCommandInputFlag = 0x2E0E5;
constexpr uint32_t kAnimationGroup = 0x2E0A4;
constexpr uint32_t kEndCounter = 0x2E09E;
constexpr uint32_t kPortCue = 0x2FE00;           // command, two parameters

}  // namespace resultimage
