// The body of the emulated per-frame interrupt: brightness, screen effects,
// the colour levels that follow the first monster's hit points, sprite
// hiding, objects, the event scripts, palette animation and its suspension,
// and last the player's input. Also the battle message post.
#pragma once

class SceneBattle;

namespace bframe {

void frameRoutine(SceneBattle& b);
void stepCommandCycle(SceneBattle& b);
void hideSprites(SceneBattle& b);
void clampPalAnimaChannels(SceneBattle& b);
void savePalAnimaTypes(SceneBattle& b);
void suspendPalAnima(SceneBattle& b);
void resumePalAnima(SceneBattle& b);
void stepColorLevels(SceneBattle& b);
void writeCycledRow(SceneBattle& b, int row, int rotation);
void clearMessageFlags(SceneBattle& b);
void postMessage(SceneBattle& b, int kind, int id);

}  // namespace bframe
