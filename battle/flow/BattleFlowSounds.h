// The effects the battle's own flow plays, whatever the fight (an action's
// sounds come from its sequence and its battle event in the battle data):
// numbers of the battle's effect set.
#pragma once

namespace bflowsound {

constexpr int kStartCue = 8;       // the fight opens, with the start's screen effect
constexpr int kReadyChime = 0x42;  // a member's turn has come
constexpr int kVanish = 0x95;      // a fallen monster fades away

}  // namespace bflowsound
