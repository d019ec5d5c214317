// Applying the hit records: after an action's sequence has shown them, the
// HP and MP changes of all eleven units are made, limited, and a unit whose
// HP runs out is defeated (a monster first gives its rewards and drops).
// The records stay as they are, so running it twice applies them twice:
// each action runs it once, after its sequence has shown them.
#pragma once

class SceneBattle;

namespace bflow {

void processDefeats(SceneBattle& b);
// Hit records and defeats (processDefeats above).
void dropMissedHitRecords(SceneBattle& b);

}  // namespace bflow
