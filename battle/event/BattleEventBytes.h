// The low bytes of two battle words that the event ops test: the running
// battle event's id and the frame counter.
#pragma once

#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"

namespace bevbytes {

inline int eventIdByte(const SceneBattle& b) { return static_cast<int>(b.rd8(battleimage::kBattleEventId)); }
inline uint32_t frameByte(const SceneBattle& b) { return b.rd16(battleimage::kFrameCount) & 0xFF; }

}  // namespace bevbytes
