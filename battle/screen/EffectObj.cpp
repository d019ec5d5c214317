/*
 * Loads the eight palette bitmaps on construction, joining their colours in file order into one
 * palette and keeping the textures that load.
 */
#include "battle/screen/EffectObj.h"

#include <cstdio>

#include "core/files/TextureLoader.h"
#include "engine/renderer/Texture2D.h"

namespace {

constexpr const char* kEoEffectBitmapPath = "Game/battle/oef/ObjEffect_%d.bmp";

}  // namespace

EffectObj::EffectObj() {
    mode = kEffectMode;
    for (int i = 0; i < kPaletteBitmaps; ++i) {
        char path[64];
        std::snprintf(path, sizeof(path), kEoEffectBitmapPath, i);
        std::vector<cocos2d::Color4B> palette;
        cocos2d::Texture2D* texture = loadPalettedBmpTexture(path, palette);
        ownPalette.insert(ownPalette.end(), palette.begin(), palette.end());
        // A bitmap that fails leaves no gap: the textures after it move one place down in
        // paletteBitmaps.
        if (texture == nullptr) continue;
        texture->setAliasTexParameters();
        paletteBitmaps.push_back(texture);
        texture->retain();
        hasPaletteBitmaps = true;
        unloaded = false;
    }
}
