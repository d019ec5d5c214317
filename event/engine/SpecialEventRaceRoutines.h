// The race's routines on the engine object: the set-up of types 0 and 9,
// the view and steering words, the race logic (running, finish, drift,
// physics and collisions) and the view and display of the two racers. The
// routine lists reach them by id whatever event runs (the sky fortress sets
// the start signal's variant), so they run on any engine object; those that
// keep state between frames take the race's record, which the running
// event hands out (SpecialEventImpl::raceState).
#pragma once

#include <cstdint>

class SpecialEventImpl;
struct RaceState;

// The race's ids in the frame and object dispatch; false for an id that is
// not the race's.
bool raceFrameRoutine(SpecialEventImpl& e, int id);
bool raceObjectRoutine(SpecialEventImpl& e, int id);

// Set-up: the lists, music, view and display mirrors of the race, and the
// track's boosts or the second race's marker table.
void setupRace(SpecialEventImpl& e, RaceState& race);
void raceTrackSetup(SpecialEventImpl& e, RaceState& race);

// Engine routines: view and steering words, the tally.
void raceScatterAndLines(SpecialEventImpl& e);
void raceSettleView(SpecialEventImpl& e);
void raceAwaitInput(SpecialEventImpl& e);
void raceAngleWords(SpecialEventImpl& e);
void raceDelayInput(SpecialEventImpl& e);
void raceViewStep2(SpecialEventImpl& e);
void raceSteer(SpecialEventImpl& e, RaceState& race);
void raceRotationWords(SpecialEventImpl& e);
void raceTally(SpecialEventImpl& e);
void raceLayerWords(SpecialEventImpl& e);
void raceHorizonWords(SpecialEventImpl& e);
void raceHorizonLines(SpecialEventImpl& e);
void raceEndWait(SpecialEventImpl& e);
// Perspective mode 2: sets the divisor and line-step mode of the current
// object and returns the first line offset.
uint32_t raceLineStart(SpecialEventImpl& e);

// Race logic: the steps while running and after the finish, the shared
// physics step and the four collision responses.
void raceRunStep(SpecialEventImpl& e, RaceState& race);
void raceFinish(SpecialEventImpl& e, RaceState& race);
void raceAfterFinishStep(SpecialEventImpl& e, RaceState& race);
void racerPhysicsStep(SpecialEventImpl& e);
void pushRacersAlong(SpecialEventImpl& e);
void pushRacersBack(SpecialEventImpl& e);
void pushRacerLeft(SpecialEventImpl& e);
void pushRacerRight(SpecialEventImpl& e);
// Clears the first object-list entry equal to the word slot (the race's
// own lists always hold it; a missing id changes nothing).
void removeFromObjectListUnbounded(SpecialEventImpl& e);

// Race view: rotation, projection, markers, counters, sprite records.
void raceViewStep(SpecialEventImpl& e);
void rotatePlayer(SpecialEventImpl& e);
void rotateRival(SpecialEventImpl& e);
void projectPlayer(SpecialEventImpl& e);
void projectRival(SpecialEventImpl& e);
// Screen y in word 0x2E0F0; the line quotient in the word slot.
void lineDivisor(SpecialEventImpl& e);
void raceDisplayStep(SpecialEventImpl& e, RaceState& race);
void markerXOf(SpecialEventImpl& e, const RaceState& race, uint32_t v);
void markerYOf(SpecialEventImpl& e, uint32_t v);
void markPlayer(SpecialEventImpl& e, RaceState& race);
void markRival(SpecialEventImpl& e, RaceState& race);
void updateRaceCounters(SpecialEventImpl& e, RaceState& race);
void spriteRecordPlayer(SpecialEventImpl& e);
void spriteRecordRival(SpecialEventImpl& e);
// Frame routine 0x5221: folds the two sprite records' finished cycles
// into the routine flags.
void collectSpriteCycles(SpecialEventImpl& e);
