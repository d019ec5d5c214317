// The one battle routine still standing in: it does nothing yet.
#pragma once

class SceneBattle;

namespace bstart {

// The combination-technique entry of member `slot`'s list.
void buildComboEntry(SceneBattle& b, int slot);

}  // namespace bstart
