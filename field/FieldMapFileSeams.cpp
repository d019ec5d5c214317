// The map files' readers and the chip and layer-texture steps of the map
// load. Each comes with the map files and the layer textures; until then a
// map reads as an empty one: no graphics set (so the load ends after the
// palette), no layers, no chips.
#include "field/FieldChipStore.h"
#include "field/FieldLayerSet.h"
#include "field/FieldMap.h"
#include "field/FieldMapFiles.h"

MapInfo MapInfo::read(int) { return MapInfo(); }
BgSetTable BgSetTable::load(int) {
    BgSetTable table;
    for (int& id : table.tileIds) id = kNoGraphics;
    return table;
}
PrioMap PrioMap::load(int) { return PrioMap(); }
FieldPalette FieldPalette::load(int) { return FieldPalette(); }
void FieldPalette::applyMapPalettePatch(int) {}
void FieldPalette::storeToBanks() const {}
void FieldTileGraphics::loadCg(int, int, bool) {}
void FieldTileGraphics::loadWeatherCg(int, uint8_t*) {}
void FieldTileGraphics::release() { bgAnimeSlot.clear(); }
void loadBgAnimeInfo(int, std::vector<BgAnimeEntry>&, FieldMap&) {}
void selectPalAnimaSet(int) {}

void FieldChipStore::loadChipTable(int) {}
void FieldChipStore::loadChipTableBg3(int) {}
void FieldChipStore::loadExtraChips(int, int) {}
void FieldChipStore::decodeChip(const FieldTileGraphics&, int, int, int, int, int, int) {}
void FieldChipStore::composeAnimatedChips(const FieldTileGraphics&, const std::vector<BgAnimeEntry>&) {}
void FieldChipStore::buildAnimatedChipFrames(std::vector<cocos2d::SpriteFrame*>&) const {}

void FieldLayerSet::loadMapTable(int, int) {}
void FieldLayerSet::loadMapExt(int) { extensionPresent = 0; }
void FieldLayerSet::applyMapPatches(int) {}
void FieldLayerSet::publishLayerSizes() {}
void FieldLayerSet::setupScrollArea(bool, int, int, int, int) {}
void FieldLayerSet::loadSecondBackground() {}
void FieldLayerSet::loadMapChipTextures(int, int, int) {}
void FieldLayerSet::buildLayerTextures(const FieldChipStore&, int) {}
