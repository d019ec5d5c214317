#pragma once

#include <cstdint>

#include "core/state/WorldBlocks.h"

// The world map's state numbered as one run of 110 words: 0-13 the head,
// 14-79 the three 22-word records, 80-109 the tail. A number outside reads
// as a zero word whose writes are dropped.
constexpr int kWorldDataWords = 110;

inline int32_t& worldWord(WorldData& world, int i) {
    static thread_local int32_t sink;
    if (i >= 0 && i < 14) return world.words[i];
    if (i >= 14 && i < 80) return world.records[(i - 14) / 22][(i - 14) % 22];
    if (i >= 80 && i < kWorldDataWords) return world.tail[i - 80];
    sink = 0;
    return sink;
}

inline int32_t worldWord(const WorldData& world, int i) { return worldWord(const_cast<WorldData&>(world), i); }
