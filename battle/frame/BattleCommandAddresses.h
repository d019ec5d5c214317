// Memory-image places of the command input, the time gauges, the target
// cursor and the area target shapes.
#pragma once

#include <cstdint>

namespace cmdimage {

constexpr uint32_t kActingRecordOffset = 0x2E0A2;  // word: acting member x 128
constexpr uint32_t kSelectableTechs = 0x2FCDB;     // 20 bytes: the acting member's selectable entries
constexpr uint32_t kInputTickCounter = 0x27931;    // counted every frame; every fourth raises a tick

// Per-unit screen bounds (eleven bytes each, unit u at + u).
constexpr uint32_t kBoundsX = 0x28039;       // copy of the screen x
constexpr uint32_t kBoundsY = 0x28050;       // copy of the screen y
constexpr uint32_t kHalfWidth = 0x2771E;
constexpr uint32_t kHalfHeight = 0x27729;
constexpr uint32_t kBoundLeft = 0x2775A;
constexpr uint32_t kBoundTop = 0x27765;
constexpr uint32_t kBoundRight = 0x27770;
constexpr uint32_t kBoundBottom = 0x2777B;

}  // namespace cmdimage
