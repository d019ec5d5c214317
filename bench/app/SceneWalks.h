// The walks that bring the started program to each scene a player reaches,
// on the demo data and with the pad's default keys, as the display tests
// walk there; each leaves the scene in a state that lasts for the frames a
// benchmark measures.
#pragma once

#include <string>

#include "bench/app/RunningProgram.h"

struct BattleWork;

namespace benchapp {

// Brings the program to a scene; false, with error set, when it cannot.
using SceneWalk = bool (*)(RunningProgram& program, std::string* error);

bool walkToTitleMenu(RunningProgram& program, std::string* error);
bool walkToField(RunningProgram& program, std::string* error);
// The cottage's store room, where nothing moves: a saved game loaded in the
// cottage, then through its east door.
bool walkToStoreRoom(RunningProgram& program, std::string* error);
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

// Brings the program to the title menu (front-end scenes) or the field
// (scenes of a game under way) and opens the scene of the id over it, as the
// scene flow does, with the argument some scenes take; false, with error set,
// when it does not show.
bool openFromTitle(RunningProgram& program, std::string* error, int sceneId, int argument);
bool openFromField(RunningProgram& program, std::string* error, int sceneId, int argument);
// The scene of the id as it shows first: from the field, without the frames
// of settling the other walks wait (scenes that move on by themselves).
bool openFromFieldAtOnce(RunningProgram& program, std::string* error, int sceneId, int argument);
// The movie scene over the field, on the demo's movie file (as a field
// script's movie request opens it).
bool walkToMovieFile(RunningProgram& program, std::string* error);
// The opening credits, as New Game brings them.
bool walkToOpeningCredits(RunningProgram& program, std::string* error);

template <int SceneId, int Argument>
bool walkOverTitle(RunningProgram& program, std::string* error) {
    return openFromTitle(program, error, SceneId, Argument);
}
template <int SceneId, int Argument>
bool walkOverField(RunningProgram& program, std::string* error) {
    return openFromField(program, error, SceneId, Argument);
}
template <int SceneId>
bool walkOverFieldAtOnce(RunningProgram& program, std::string* error) {
    return openFromFieldAtOnce(program, error, SceneId, 0);
}

// The title's settings screen with its licence page entered (the page has
// the keys), on the first licence text.
bool walkToTitleLicencePage(RunningProgram& program, std::string* error);
// True while the title's settings screen shows its licence page entered.
bool titleLicencePageEntered();
// The licence text that page shows (0-16); -1 when it is not entered.
int enteredLicenceText();
// Turns the licence page every frame as a player tapping right and left in
// turn would: right is held in even frames, left in odd ones, so that the
// first two texts take turns. Releases both at frame -1.
void turnTheLicencePage(int frame);

// True while the battle layer is open over the field.
bool battleOpen();
// The open battle's work; null when no battle is open.
const BattleWork* battleWork();

// Holds the leader's walking keys as a player pacing the room: left for a
// while, then right, by the frame number. Releases them at frame -1.
void paceTheRoom(int frame);

}  // namespace benchapp
