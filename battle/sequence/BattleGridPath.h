// Paths on the battle grid: 16 x 16 cells of 16 pixels over the battle
// view. One search fills the work grid breadth first from the start until
// it meets the target, then marks the cells of the path found; a walking
// unit keeps a copy and steps from mark to mark, looking one or two cells
// ahead so it cuts corners.
#pragma once

class SceneBattle;

namespace bseq {

void buildPathGrid(SceneBattle& b);
void prepareActorPath(SceneBattle& b);
bool findPath(SceneBattle& b, int x1, int y1, int x2, int y2);
// One cell of a walk; true when the walk has reached its target.
bool walkNextCell(SceneBattle& b, int unit, int slot);

}  // namespace bseq
