// A unit leaving the fight: a scripted battle event, or a sound and the
// vanish effect, and for a few units a special path that also sets story
// bytes. The vanish effect lets time pass in the steps of the console's
// graphics uploads of the unit's pictures: the uploads carry no data here,
// but they still take their frames.
#pragma once

class SceneBattle;

namespace bflow {

void playUnitDeparture(SceneBattle& b, int unit);
// Departures (playUnitDeparture above).
void playVanishEffect(SceneBattle& b);
void queueGraphicsTransfer(SceneBattle& b);

}  // namespace bflow
