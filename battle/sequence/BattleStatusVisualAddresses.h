// Image places of the units' status-effect visuals and of the party pose
// animation. Most are bytes the console also uses under another name; they
// stay image bytes so both names reach one place:
//  - the status visual 0x28441 + u is the pulse kind of the object update;
//  - the blink counter 0x2846D + u is its "pulse on", the icon sub-step
//    0x28499 + u its pulse phase;
//  - the chosen parameter 0x28440 is the party animation state, the
//    refresh byte 0x2768C + u the members' animation frame;
//  - the pose countdowns 0x23DBD + m, frame indices 0x23DC1 + m and member
//    counter 0x23DC5 lie inside the sequence slot records, the skip switch
//    0x23DDE among the slot wait bytes.
#pragma once

#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"

namespace statusvisual {

constexpr uint32_t kVisual = battleimage::kStatusVisual;  // + unit: 0xFF none, 0x80 special, else 2-14
constexpr uint32_t kIconSubStep = battleimage::kIconSubStep;  // + unit
constexpr uint32_t kBlinkCounter = battleimage::kBlinkCounter;  // + unit

// The party pose animation.
constexpr uint32_t kPoseCountdown = battleimage::kPartyPoseCountdown;  // + member
constexpr uint32_t kPoseFrame = battleimage::kPartyPoseFrame;          // + member, 0-8
constexpr uint32_t kPoseToggle = battleimage::kCommandInputActive;  // the body runs every second call
constexpr uint32_t kPoseBusy = battleimage::kCommandCycle;

}  // namespace statusvisual
