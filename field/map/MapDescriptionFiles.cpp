// The small description files of a field map: the map description, the
// graphics set and the layer priorities.
#include <cstddef>
#include <string>

#include "core/files/FileBuffer.h"
#include "engine/base/LogOnce.h"
#include "field/map/FieldDataDamage.h"
#include "field/map/FieldMapFiles.h"
#include "field/map/MapFileReader.h"

namespace {

// Bit 7 of the window-left byte: the map gives no visible window.
constexpr uint32_t kMapInfoNoWindowBit = 0x80;
// Ten words and the four window bytes.
constexpr size_t kMapInfoSize = 10 * 2 + 4;

std::string mapInfoPath(int id) { return mapFilePath("Game/field/Mapinfo/mapinfo_%d.dat", id); }

}  // namespace

bool MapInfo::exists(int id) {
    const FileBuffer file(mapInfoPath(id));
    return file.found() && file.size() >= kMapInfoSize;
}

MapInfo MapInfo::read(int id) {
    const std::string path = mapInfoPath(id);
    MapFileReader file(path);
    MapInfo info;
    if (!file.found()) {
        // No description: no graphics set, nothing to build, and no script
        // (script 0 is another map's).
        cocos2d::logOnce("field: no map description " + path + "; map " + std::to_string(id) +
                         " shows nothing and runs no script");
        fielddata::noteDamagedFile();
        info.scriptNumber = kNoScript;
        info.missingFile = path;
        return info;
    }
    info.music = static_cast<int>(file.u16());
    info.graphicsSetId = static_cast<int>(file.u16());
    info.chipTableId = static_cast<int>(file.u16());
    info.thirdLayerGraphicsId = static_cast<int>(file.u16());
    info.paletteId = static_cast<int>(file.u16());
    info.palAnimaSet = static_cast<int>(file.u16());
    info.layerTableId = static_cast<int>(file.u16());
    info.bgAnimeId = static_cast<int>(file.u16());
    info.scriptNumber = static_cast<int>(file.u16());
    info.mapFlags = static_cast<int>(file.u16());
    info.windowGiven = true;
    const uint32_t left = file.u8();
    info.windowLeft = static_cast<int>(left);
    info.windowTop = static_cast<int>(file.u8());
    info.windowRight = static_cast<int>(file.u8());
    info.windowBottom = static_cast<int>(file.u8());
    if ((left & kMapInfoNoWindowBit) != 0) {
        info.windowLeft = info.windowTop = info.windowRight = info.windowBottom = 0;
        info.windowGiven = false;
    }
    return info;
}

BgSetTable BgSetTable::load(int id) {
    BgSetTable table;
    if (id == MapInfo::kNoGraphicsSet) return table;  // slots 0-5 are 0: the load ends at slot 0
    MapFileReader file(mapFilePath("Game/field/BGSetTable/bgsettable_%d.dat", id));
    for (int& slotId : table.tileIds) slotId = static_cast<int>(file.u8());
    table.bgAnimeId = static_cast<int>(file.u8());
    table.extraId = static_cast<int>(file.u8());
    return table;
}

PrioMap PrioMap::load(int mapId) {
    MapFileReader file(mapFilePath("Game/field/PrioMap/PrioMap%d.dat", mapId));
    PrioMap prio;
    for (uint8_t& level : prio.priority) level = static_cast<uint8_t>(file.u8());
    return prio;
}
