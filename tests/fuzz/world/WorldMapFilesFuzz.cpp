// The world map file readers on any bytes: every file of one world (banks,
// palette, colour animation, chip set, layout) through a whole map-set load,
// for world 0 and for world 7 with its built-in layout. The input carries any
// of these files (tests/support/FuzzFileSet.h); nothing may be read or
// written outside its record, the palette holds at most its 256 entries and
// its first entry, when it has one, is transparent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "tests/support/FuzzFileSet.h"
#include "world/map/WorldMapData.h"

namespace {

// The files of worlds 0 and 7 (banks 0..3 are shared by both).
const std::vector<std::string> kFiles = {
    "Game/world/map_bin/cg0.bin",           "Game/world/map_bin/cg1.bin",
    "Game/world/map_bin/cg2.bin",           "Game/world/map_bin/cg7.bin",
    "Game/world/plt_bin/plt4.bin",          "Game/world/plt_bin/plt6.bin",
    "Game/world/colanim_bin/0_colanim.bin", "Game/world/colanim_bin/7_colanim.bin",
    "Game/world/Chip/Chip_0000.dat",        "Game/world/Chip/Chip_0001.dat",
    "Game/world/Map/Map_0000.dat",          "Game/world/Map/Map_0002.dat",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("worldfiles-fuzz");
    folder.write(kFiles, fuzzfiles::decode(data, size, kFiles.size()));
    MemoryImage* image = createMemoryImage();
    static WorldMapData* map = new WorldMapData();
    for (int world : {0, 7}) {
        if (!map->loadMapSet(world, *image)) std::abort();
        if (map->palette.size() > static_cast<size_t>(WorldMapData::kPaletteEntries)) std::abort();
        if (!map->palette.empty() && map->palette[0].a != 0) std::abort();
    }
    if (map->loadMapSet(8, *image)) std::abort();
    return 0;
}
