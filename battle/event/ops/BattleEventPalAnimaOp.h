// The battle event's palette-animation op: sets up one of the channels
// 4-11 from seven operand bytes, borrows a target unit's sprite colours
// for the palette-swap animations and spreads animations of 32 colours or
// more over the free channels 15-12, one sprite palette each.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpSetPalAnimaChannel(SceneBattle& b, int op);

}  // namespace bevent
