// Texts that speak of the player's controls come in two wordings, a pad
// player's and a keyboard player's, the latter on a line of its own in the
// same message file. Which one shows follows the hand the key signs follow
// (VirtualController::keyboardLastUsed): the keyboard's while the player
// plays with the keys, or before any input while no pad is plugged in.
#pragma once

#include <string>

class MsgData;

// The text of the message file slot's line for the player's hand: the
// keyboard line's text for a keyboard player, unless that line is empty or
// missing (a data set without a keyboard wording shows the pad's to all).
std::string inputWording(const MsgData* store, int slot, int padLine, int keyboardLine, bool keyboard);
// The same for the hand the player plays with now.
std::string inputWording(const MsgData* store, int slot, int padLine, int keyboardLine);
