// The full-colour pictures of a map's chips (the mapchip PNGs) and the
// second background picture, held in the layer set's mapchip slots.
#include <cstdio>
#include <string>

#include "core/files/TextureLoader.h"
#include "engine/base/LogOnce.h"
#include "engine/renderer/Texture2D.h"
#include "field/map/MapFileReader.h"
#include "field/render/FieldLayerSet.h"

namespace {

constexpr int kMapchipBasePages = 2;     // pages 0 and 1 are always loaded
constexpr int kMapchipMaxExtraPages = 2;  // pages 2 and 3

// Loads a picture into a slot, retained, releasing what the slot held; a
// picture found nowhere or undecodable empties the slot.
void loadIntoSlot(cocos2d::Texture2D*& slot, const std::string& path) {
    cocos2d::Texture2D* texture = loadTexture(path);
    if (texture == nullptr) cocos2d::logOnce("field map: no picture " + path);
    if (texture != nullptr) texture->retain();
    if (slot != nullptr) slot->release();
    slot = texture;
}

}  // namespace

void FieldLayerSet::loadMapChipTextures(int chipTableId, int paletteId, int extraPages) {
    if (extraPages < 0) extraPages = 0;
    if (extraPages > kMapchipMaxExtraPages) extraPages = kMapchipMaxExtraPages;
    for (int page = 0; page < kMapchipBasePages + extraPages; ++page) {
        char path[96];
        std::snprintf(path, sizeof path, "Game/field/mapchip/mapchip_%d_%d_%d.png", chipTableId, paletteId, page);
        loadIntoSlot(mapchipTextures[page], path);
    }
}

void FieldLayerSet::loadSecondBackground(int graphicsId) {
    loadIntoSlot(mapchipTextures[kSecondBackgroundSlot], mapFilePath("Game/field/map_bin/cg%d_1.png", graphicsId));
}
