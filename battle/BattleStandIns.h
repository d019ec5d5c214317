// The one battle routine still standing in: it counts its call and does
// nothing else.
#pragma once

class SceneBattle;

namespace bstart {

void buildComboEntry(SceneBattle& b, int slot);

}  // namespace bstart
