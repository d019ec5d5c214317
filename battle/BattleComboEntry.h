// The combination-technique entry of a member's technique list, built at
// the battle start.
#pragma once

class SceneBattle;

namespace bstart {

// Entry 18 of member `slot`'s list: the first learned three-member
// technique whose participants all stand in the party; left as it is when
// none qualifies.
void buildComboEntry(SceneBattle& b, int slot);

}  // namespace bstart
