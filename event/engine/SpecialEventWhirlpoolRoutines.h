// The whirlpool's routines on the engine object: the set-up of type 5, the
// party's four figures turning about the whirlpool's centre, the view
// words, the wave lines and the resampling direction. The routine lists
// reach them by id whatever event runs (the matrix words know the sky
// fortress's zoom), so they run on any engine object and keep their own
// state in its UzuState.
#pragma once

#include <cstdint>

class SpecialEventImpl;

// The whirlpool's ids in the object dispatch; false for an id that is not
// the whirlpool's.
bool uzuObjectRoutine(SpecialEventImpl& e, int id);

// Set-up: the wave lines cleared, the circle's centre, the lists, the line
// effects and full light, then the figures' start.
void setupUzu(SpecialEventImpl& e);
// The four figures' records and their polar start from the party's field
// positions.
void uzuStart(SpecialEventImpl& e);

void uzuCountDown(SpecialEventImpl& e);
void uzuStoreViewWords(SpecialEventImpl& e);
void uzuPickDirection(SpecialEventImpl& e);
void uzuWave(SpecialEventImpl& e);
void uzuMatrixWords(SpecialEventImpl& e);
void uzuRotateParty(SpecialEventImpl& e);
void uzuPlaceMember(SpecialEventImpl& e, uint32_t i);
void uzuAnimateParty(SpecialEventImpl& e);
void uzuAnimateFigure(SpecialEventImpl& e, int n);
// Figure n's field-object record index: party slot n (0-2), or for 3 the
// first shown record whose character is the state's recordKey; 0 when none.
int findFigureRecord(const SpecialEventImpl& e, int n);
