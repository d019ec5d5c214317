// The walks that bring the started program to each scene a player reaches,
// on the demo data and with the pad's default keys, as the display tests
// walk there; each leaves the scene in a state that lasts for the frames a
// benchmark measures.
#pragma once

#include <string>

#include "bench/app/RunningProgram.h"

namespace benchapp {

// Brings the program to a scene; false, with error set, when it cannot.
using SceneWalk = bool (*)(RunningProgram& program, std::string* error);

bool walkToTitleMenu(RunningProgram& program, std::string* error);
bool walkToField(RunningProgram& program, std::string* error);
bool walkToFieldMenu(RunningProgram& program, std::string* error);
bool walkToBattle(RunningProgram& program, std::string* error);
bool walkToShop(RunningProgram& program, std::string* error);
bool walkToNameEntry(RunningProgram& program, std::string* error);
bool walkToWorld(RunningProgram& program, std::string* error);
bool walkToRace(RunningProgram& program, std::string* error);
bool walkToEnding(RunningProgram& program, std::string* error);
bool walkToStaffRoll(RunningProgram& program, std::string* error);
bool walkToGallery(RunningProgram& program, std::string* error);
bool walkToMovie(RunningProgram& program, std::string* error);

// True while the battle layer is open over the field.
bool battleOpen();

// Holds the leader's walking keys as a player pacing the room: left for a
// while, then right, by the frame number. Releases them at frame -1.
void paceTheRoom(int frame);

}  // namespace benchapp
