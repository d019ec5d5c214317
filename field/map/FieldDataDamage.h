// The field's count of its data files found damaged: a map file that ends
// before a value it should hold, a missing map description, a script cut
// short. The field takes no automatic save on a map whose entry met one, so
// the last save keeps the player somewhere the game can go on from.
#pragma once

#include <cstdint>

namespace fielddata {

// Counts one damaged or refused file (any thread).
void noteDamagedFile();
// Damaged files met so far in this run; the difference over a map's entry
// says whether the entry met one.
uint32_t damagedFileCount();

}  // namespace fielddata
