// Applying the hit records: after an action's sequence has shown them, the
// HP and MP changes of all eleven units are made, limited, and a unit whose
// HP runs out is defeated (a monster first gives its rewards and drops).
// The values are taken as they are applied: running it again before the
// next action applies nothing more.
#pragma once

class SceneBattle;

namespace bflow {

void processDefeats(SceneBattle& b);
// Hit records and defeats (processDefeats above).
void dropMissedHitRecords(SceneBattle& b);

}  // namespace bflow
