/*
 * Forwards each table call to the own-prefixed member of the battle passed in. The calls are
 * virtual, so a derived table can replace some steps and inherit the rest.
 */
#include "battle/BattleRoutines.h"

#include "battle/SceneBattle.h"

// The own-prefixed member is needed here: the plain one goes through the table and would come back
// without end.
void BattleRoutines::waitNextFrame(SceneBattle& b) { b.ownWaitNextFrame(); }
void BattleRoutines::sendPortCommand(SceneBattle& b, int command, int p1, int p2) {
    b.ownSendPortCommand(command, p1, p2);
}
void BattleRoutines::tickPalAnima(SceneBattle& b) { b.ownTickPalAnima(); }
bool BattleRoutines::battleMain(SceneBattle& b) { return b.ownBattleMain(); }
void BattleRoutines::applyEventFrame(SceneBattle& b) { b.ownApplyEventFrame(); }
void BattleRoutines::stepFrameAnimation(SceneBattle& b) { b.ownStepFrameAnimation(); }
void BattleRoutines::updateLayerScroll(SceneBattle& b) { b.ownUpdateLayerScroll(); }
void BattleRoutines::updateLayerShake(SceneBattle& b) { b.ownUpdateLayerShake(); }
void BattleRoutines::updateLineWaveTable(SceneBattle& b) { b.ownUpdateLineWaveTable(); }
void BattleRoutines::scrollFieldLayers(SceneBattle& b) { b.ownScrollFieldLayers(); }
void BattleRoutines::runEventScripts(SceneBattle& b) { b.ownRunEventScripts(); }
void BattleRoutines::setBattleEvent(SceneBattle& b, int eventId) { b.ownSetBattleEvent(eventId); }
void BattleRoutines::updateObjects(SceneBattle& b) { b.ownUpdateObjects(); }
void BattleRoutines::parseAnimationIndex(SceneBattle& b) { b.ownParseAnimationIndex(); }
void BattleRoutines::updateUnitStatusVisual(SceneBattle& b) { b.ownUpdateUnitStatusVisual(); }
void BattleRoutines::resetUnitVisual(SceneBattle& b) { b.ownResetUnitVisual(); }
void BattleRoutines::runRangeSelection(SceneBattle& b) { b.ownRunRangeSelection(); }

BattleRoutines& ownBattleRoutines() {
    // Built once, on the first call, and shared by later callers, who must not delete it. Sharing
    // works because the class has no data members.
    static BattleRoutines routines;
    return routines;
}
