// The whirlpool's routines on the engine object: the set-up of type 5, the
// party's four figures turning about the whirlpool's centre, the view
// words, the wave lines and the resampling direction. The routine lists
// reach them by id whatever event runs (the matrix words know the sky
// fortress's zoom), so they run on any engine object; those that keep
// state between frames take the whirlpool's record, which the running
// event hands out (SpecialEventImpl::uzuState).
#pragma once

#include <cstdint>

class SpecialEventImpl;
struct UzuState;

// The whirlpool's ids in the object dispatch; false for an id that is not
// the whirlpool's.
bool uzuObjectRoutine(SpecialEventImpl& e, int id);

// Set-up: the wave lines cleared, the circle's centre, the lists, the line
// effects and full light, then the figures' start.
void setupUzu(SpecialEventImpl& e, UzuState& uzu);
// The four figures' records and their polar start from the party's field
// positions.
void uzuStart(SpecialEventImpl& e);

void uzuCountDown(SpecialEventImpl& e, UzuState& uzu);
void uzuStoreViewWords(SpecialEventImpl& e, UzuState& uzu);
void uzuPickDirection(SpecialEventImpl& e, UzuState& uzu);
void uzuWave(SpecialEventImpl& e, UzuState& uzu);
void uzuMatrixWords(SpecialEventImpl& e);
void uzuRotateParty(SpecialEventImpl& e, const UzuState& uzu);
void uzuPlaceMember(SpecialEventImpl& e, const UzuState& uzu, uint32_t i);
void uzuAnimateParty(SpecialEventImpl& e, const UzuState& uzu);
void uzuAnimateFigure(SpecialEventImpl& e, const UzuState& uzu, int n);
// Figure n's field-object record index: party slot n (0-2), or for 3 the
// first shown record whose character is the state's recordKey; 0 when none.
int findFigureRecord(const SpecialEventImpl& e, const UzuState& uzu, int n);
