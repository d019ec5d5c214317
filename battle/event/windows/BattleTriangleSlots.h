// The triangle window slots of the battle screen as the polygon window ops
// and the triangle object ops fill them: slots 0-1 are the first triangles
// of windows 0 and 1, slots 2-3 their second triangles.
#pragma once

class BattleScreen;
class SceneBattle;

namespace bpoly {

// False for a slot past the four.
bool triangleSlotShown(const BattleScreen& s, int t);
// The ordered work triangle into slot t, shown; a slot past the four
// stores nothing.
void storeWorkTriangle(SceneBattle& b, int t);

}  // namespace bpoly
