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

namespace statusvisual {

constexpr uint32_t kVisual = battleimage::kStatusVisual;  // + unit: 0xFF none, 0x80 special, else 2-14
constexpr uint32_t kChosenParameter = 0x28440;
constexpr uint32_t kRefresh = 0x2768C;        // + unit: 0xFF when the visual must be applied again
constexpr uint32_t kIconOn = 0x2848E;         // + unit: 1 while an icon shows
constexpr uint32_t kIconSubStep = battleimage::kIconSubStep;  // + unit
constexpr uint32_t kIconFrame = 0x284DB;      // + unit: 0-3, 0xFF before the first
constexpr uint32_t kBlinkCounter = battleimage::kBlinkCounter;  // + unit
constexpr uint32_t kTintCounter = 0x28478;    // + unit
constexpr uint32_t kEffectByteA = 0x28483;    // + unit: cleared by a reset
constexpr uint32_t kEffectByteB = 0x28457;    // + unit: cleared by a reset
constexpr uint32_t kWeakMark = 0x28119;       // + unit, set at the end of a sequence
constexpr uint32_t kObjAttribute = 0x2793C;   // + unit: bits 1-3 the OBJ palette
constexpr uint32_t kNextUnit = 0x279D9;       // the unit the next step handles, 3-10
constexpr uint32_t kPassCounter = 0x28102;    // counted up after each pass over the units
constexpr uint32_t kUnit = 0x2E094;           // word: the unit being handled

// The party pose animation.
constexpr uint32_t kPoseCountdown = battleimage::kPartyPoseCountdown;  // + member
constexpr uint32_t kPoseFrame = battleimage::kPartyPoseFrame;          // + member, 0-8
constexpr uint32_t kPoseMember = 0x23DC5;     // word: the member being stepped
constexpr uint32_t kPoseKeepDefeated = 0x23DDE;  // non-zero: defeated members still pose
constexpr uint32_t kPoseToggle = battleimage::kCommandInputActive;  // the body runs every second call
constexpr uint32_t kPoseBusy = battleimage::kCommandCycle;
constexpr uint32_t kPoseDurations = 0x2722D;  // + 8m + k
constexpr uint32_t kPoseNumbers = 0x27245;    // + 8m + k
constexpr uint32_t kPoseMode = 0x2767C;       // + member: 3 keeps the pose

}  // namespace statusvisual
