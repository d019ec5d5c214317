// The field map's description files and background-animation list on any
// bytes: the map description, the graphics set, the layer priorities and
// the animation list come from the input (tests/support/FuzzFileSet.h) and
// are read as the map load reads them. Every value keeps the width of its
// field in the file, a list has a timer per entry and one to eight frames
// an entry with finite rates, and a missing or empty list keeps the last.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "field/map/FieldMapFiles.h"
#include "field/render/FieldMap.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kFiles = {
    "Game/field/Mapinfo/mapinfo_1.dat",      "Game/field/BGSetTable/bgsettable_2.dat",
    "Game/field/PrioMap/PrioMap1.dat",       "Game/field/BGAnime/bganimeinfo_3.dat",
    "Game/field/BGAnime/bganimeinfo_4.dat",
};

constexpr int kMaxFrames = 8;
constexpr int kMaxEntries = 255;  // the entry count is one byte

bool isWord(int value) { return value >= 0 && value <= 0xFFFF; }
bool isByte(int value) { return value >= 0 && value <= 0xFF; }

void checkDescription(const MapInfo& info) {
    for (int value : {info.music, info.graphicsSetId, info.chipTableId, info.thirdLayerGraphicsId, info.paletteId,
                      info.palAnimaSet, info.layerTableId, info.bgAnimeId, info.mapFlags}) {
        if (!isWord(value)) std::abort();
    }
    if (!isWord(info.scriptNumber) && info.scriptNumber != MapInfo::kNoScript) std::abort();
    for (int value : {info.windowLeft, info.windowTop, info.windowRight, info.windowBottom}) {
        if (!isByte(value) || (!info.windowGiven && value != 0)) std::abort();
    }
}

void checkList(const std::vector<BgAnimeEntry>& entries, const FieldMap& map) {
    if (entries.size() > kMaxEntries || map.bgAnimeTimers.size() != entries.size()) std::abort();
    for (size_t e = 0; e < entries.size(); ++e) {
        const BgAnimeEntry& entry = entries[e];
        if (!isWord(entry.windowAddress)) std::abort();
        if (entry.frameSources.empty() || entry.frameSources.size() > kMaxFrames) std::abort();
        for (int source : entry.frameSources) {
            if (!isWord(source)) std::abort();
        }
        for (float rate : map.bgAnimeTimers[e].rate) {
            if (!std::isfinite(rate) || rate < 0.0f) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("mapdescription-fuzz");
    folder.write(kFiles, fuzzfiles::decode(data, size, kFiles.size()));

    checkDescription(MapInfo::read(1));
    const MapInfo missing = MapInfo::read(5);
    if (missing.scriptNumber != MapInfo::kNoScript || missing.graphicsSetId != MapInfo::kNoGraphicsSet) std::abort();
    const BgSetTable set = BgSetTable::load(2);
    for (int id : set.tileIds) {
        if (!isByte(id)) std::abort();
    }
    if (!isByte(set.bgAnimeId) || !isByte(set.extraId)) std::abort();
    const BgSetTable none = BgSetTable::load(MapInfo::kNoGraphicsSet);
    if (none.bgAnimeId != BgSetTable::kNoGraphics || none.extraId != BgSetTable::kNoGraphics) std::abort();
    PrioMap::load(1);  // four bytes, any value: the stage takes them as they are

    FieldMap* map = FieldMap::create();
    if (map == nullptr) std::abort();
    map->retain();
    std::vector<BgAnimeEntry> entries;
    loadBgAnimeInfo(3, entries, *map);
    checkList(entries, *map);
    // A second list over the first, then a missing one that keeps it.
    loadBgAnimeInfo(4, entries, *map);
    checkList(entries, *map);
    const std::vector<BgAnimeEntry> kept = entries;
    loadBgAnimeInfo(9, entries, *map);
    if (entries.size() != kept.size()) std::abort();
    checkList(entries, *map);
    map->release();
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
