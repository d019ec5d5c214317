// Where the six map blocks sit for a map offset: their centres repeat every
// 1,536 units across and 1,024 down, so the map wraps round both ways.
#pragma once

#include "engine/base/Types.h"

// The centre of block k (3 x row + column, row 0 on top) at map offset
// `offset`; `wrap` brings it into -512..1,024 across and -512..512 down.
cocos2d::Vec2 worldBlockCentre(int block, const cocos2d::Vec2& offset, bool wrap);
