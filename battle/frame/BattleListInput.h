// The tech and item lists of the command window: Decide and Cancel in both
// looks, and in the classic look the cursor moves over three rows of two
// entries, the page jumps of the tech list and the item list's pages.
#pragma once

class SceneBattle;

namespace bframe {

void techListInput(SceneBattle& b);
void itemListInput(SceneBattle& b);
void confirmTech(SceneBattle& b);
void closeTechWindow(SceneBattle& b);
void techCursorUp(SceneBattle& b);
void techCursorDown(SceneBattle& b);
void techCursorRight(SceneBattle& b);
void techPagePrevious(SceneBattle& b);
void techPageNext(SceneBattle& b);
void stepTechPage(SceneBattle& b, int direction);

}  // namespace bframe
