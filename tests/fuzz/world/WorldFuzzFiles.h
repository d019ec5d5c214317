// The file lists of the world's bank-image and character-picture fuzz
// targets, shared with the seed generator (tests/world/WorldFuzzSeedsTest.cpp):
// an input's file numbers are positions in these lists
// (tests/support/FuzzFileSet.h).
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

constexpr int kCharaObjectPictures = 5;  // as many as the world looks for

// The character pictures of world 4 (the world with the broken-ruin
// picture): the common pictures, the banners of the language folder, the
// world's own pictures, then its object pictures 0 to 4.
inline std::vector<std::string> charaPictureFiles(const std::string& languageFolder) {
    std::vector<std::string> names = {
        "Game/common/worldChara.png",       "Game/common/silbird.png",      "Game/common/skyfortress.png",
        "Game/common/colossus.png",         "Game/common/skyfortress.bmp",  "Game/common/colossus.bmp",
        "Game/world/gif/4_kodai_break.png", languageFolder + "png/wcmn.png", "Game/world/gif/4_wboa.bmp",
    };
    for (int n = 0; n < kCharaObjectPictures; ++n) names.push_back("Game/world/gif/4_wobj" + std::to_string(n) + ".bmp");
    return names;
}
constexpr int kCharaPictureWorld = 4;

}  // namespace worldfuzz
