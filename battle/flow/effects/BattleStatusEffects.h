// Statuses: the cure, the status application by mode with its immunity
// test, the unit timers that make a status last, the added status of a
// damage line, and the two kinds that inflict a status (by a chance from the
// actor's stat, or by an item).
#pragma once

class SceneBattle;

namespace bflow {

void effectItemStatus(SceneBattle& b);
void effectInflictStatus(SceneBattle& b);
void cureStatuses(SceneBattle& b);
void applyStatusBits(SceneBattle& b);
void startStatusTimers(SceneBattle& b);
void rollAddedStatus(SceneBattle& b);

}  // namespace bflow
