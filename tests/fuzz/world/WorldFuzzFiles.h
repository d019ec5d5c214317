// The file list of the world's bank-image fuzz target, shared with the seed
// generator (tests/world/WorldFuzzSeedsTest.cpp): an input's file numbers
// are positions in this list (tests/support/FuzzFileSet.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace worldfuzz {

// The five console bank files, the extra colours, the worn and variant
// palettes and the perspective picture.
inline std::vector<std::string> bankImageFiles() {
    return {"Game/common/bankc2_half.bin", "Game/common/bankc0.bin", "Game/common/shapeSeqTbl.bin",
            "Game/common/bankc6.bin",      "Game/common/Event_0008.bin", "Game/common/excol.bin",
            "Game/common/plt18.bin",       "Game/common/plt1.bin",       "Game/common/wb_mini.png"};
}
constexpr size_t kExtraColourFile = 5;
// Bytes before the files: map, story progress, switches, then four 32-bit
// words that aim the sampled lines.
constexpr size_t kSetupBytes = 20;

}  // namespace worldfuzz
