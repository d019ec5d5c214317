// The party's command input: admission of a waiting member into the ready
// queue, the command window's state machine, target selection and the
// confirm that puts a member's command on the command order.
#pragma once

class SceneBattle;

namespace bframe {

void commitCommand(SceneBattle& b);
void updateCommandInput(SceneBattle& b);
void playCursorSound(SceneBattle& b);
void closeHelpLine(SceneBattle& b);
void handOverUnitSlot(SceneBattle& b);
void commandWindowInput(SceneBattle& b);
void targetSelectionInput(SceneBattle& b);
void confirmCommand(SceneBattle& b);
void removeFromReadyQueue(SceneBattle& b, int member);
void switchReadyMember(SceneBattle& b, int step);

}  // namespace bframe
