// The one battle routine still standing in: it does nothing yet.
#include "battle/BattleStandIns.h"

#include "battle/SceneBattle.h"

// The combination-technique entry of a member's list waits for the
// technique tables' learned flags and member records to be named.
void bstart::buildComboEntry(SceneBattle&, int) {}
