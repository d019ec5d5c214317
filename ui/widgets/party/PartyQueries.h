// What the menus ask about the party: the active slots 0-2 and the reserve
// slots 3-8 of the play data's party order (an empty slot has bit 0x80 set),
// and who has an item equipped. All read the process-wide game-work object;
// without one there is no party.
#pragma once

#include <cstdint>
#include <vector>

// True while a party-order scene exists or once story progress (play
// variable 0) is at least 73.
bool isPartyReserveUnlocked();
// Occupied slots among 0-2.
int getActivePartyCount();
// Occupied slots among 3-8; 0 while the reserve is locked.
int getReservePartyCount();
// The character number of the n-th occupied slot (from 0) among all nine
// slots, among 0-2 or among 3-8; 0 when there is no such slot.
int getPartyMemberAt(int n);
int getActiveMemberAt(int n);
int getReserveMemberAt(int n);
// How many of the first active + reserve members (counted over all nine
// slots) have itemId in the equipment slot of its kind (0 weapon, 1 armour,
// 2 helmet, 3 accessory); -999 for a usable item (kind 4). When marks is
// given it becomes seven 0s, with a 1 for each matching character number.
int countMembersEquipping(int32_t itemId, std::vector<int>* marks);
