// The battle's random numbers: a rolling 8-bit index walks the fixed
// 256-byte random table, and the table byte is folded into the range by the
// long division. random keeps its index in the image (a byte the event
// scripts also use as work space); randomB keeps its own in the battle state.
#pragma once

class SceneBattle;

namespace bflow {

int random(SceneBattle& b, int range, int low);
int randomB(SceneBattle& b, int range, int low);

}  // namespace bflow
