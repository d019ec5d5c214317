// The two palette textures of the field's paletted shader, filled every
// frame from the common data's palette banks (each kept for the map's life
// and uploaded again only when its colours change), and the texels of the
// layer textures a change of their colours reaches.
#include "core/state/GameWork.h"
#include "engine/renderer/GLProgramState.h"
#include "field/FieldBattleLayer.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/render/PalettedProgram.h"

namespace {

constexpr int kBackgroundColours = 256;
constexpr int kSourceBank = 0;
constexpr int kOutputBank = 2;

bool sameColour(const cocos2d::Color4B& a, const cocos2d::Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void FieldMap::buildOverlayPalette(std::vector<cocos2d::Color4B>& out) {
    out.assign(kBackgroundColours, cocos2d::Color4B(0, 0, 0, 0));
    if (gameWork == nullptr) return;
    CommonData& common = gameWork->commonData;
    common.paletteBanks[kOutputBank][0].a = 0;
    for (int i = 0; i < kBackgroundColours; ++i) {
        const cocos2d::Color4B& output = common.paletteBanks[kOutputBank][i];
        if (!sameColour(output, common.paletteBanks[kSourceBank][i])) out[static_cast<size_t>(i)] = output;
    }
}

void FieldMap::buildFullPalette(std::vector<cocos2d::Color4B>& out) {
    out.assign(kBackgroundColours, cocos2d::Color4B(0, 0, 0, 0));
    if (gameWork == nullptr) return;
    CommonData& common = gameWork->commonData;
    common.paletteBanks[kOutputBank][0].a = 0;
    for (int i = 0; i < kBackgroundColours; ++i) out[static_cast<size_t>(i)] = common.paletteBanks[kOutputBank][i];
}

void FieldMap::updatePaletteTextures() {
    // The battle thread ticks the palette animation during its steps: the
    // banks are read only while its logic is parked, otherwise the textures
    // of the last frame stay.
    if (fieldContext != nullptr && fieldContext->battle != nullptr && !fieldContext->battle->isLogicParked()) return;
    if (overlayState != nullptr) {
        buildOverlayPalette(paletteScratch_);
        if (cocos2d::Texture2D* texture = overlayPalette_.show(paletteScratch_.data(), kBackgroundColours)) {
            overlayState->setUniformTexture(kPaletteSamplerUniform, texture);
        }
    }
    if (fullState != nullptr) {
        buildFullPalette(paletteScratch_);
        if (cocos2d::Texture2D* texture = fullPalette_.show(paletteScratch_.data(), kBackgroundColours)) {
            fullState->setUniformTexture(kPaletteSamplerUniform, texture);
        }
    }
}

bool FieldMap::paletteChangedTexels(const PaletteTexture& palette, const cocos2d::Texture2D* drawn,
                                    const cocos2d::Texture2D* uniform, unsigned int from,
                                    cocos2d::PixelBox* texels) const {
    uint64_t colours[4];
    if (drawn == nullptr || !palette.changedSince(uniform, from, colours)) return false;
    for (int layer = 0; layer < FieldLayerSet::kLayerTextures; ++layer) {
        if (layerSet.layerTextures[layer] != drawn) continue;
        const auto& boxes = layerSet.colourTexels[static_cast<size_t>(layer)];
        *texels = cocos2d::PixelBox{};
        for (int colour = 0; colour < FieldLayerSet::kLayerColours; ++colour) {
            if ((colours[colour / 64] >> (colour % 64) & 1U) != 0) {
                *texels = texels->joined(boxes[static_cast<size_t>(colour)]);
            }
        }
        return true;
    }
    return false;  // an animated chip's picture, or a texture no longer the layer's
}

void FieldMap::tellChangedTexels(bool tell) {
    const auto teller = [this](const PaletteTexture& palette) -> cocos2d::GLProgramState::ChangedTexels {
        return [this, &palette](const cocos2d::Texture2D* drawn, const cocos2d::Texture2D* uniform, unsigned int from,
                                unsigned int, cocos2d::PixelBox* texels) {
            return paletteChangedTexels(palette, drawn, uniform, from, texels);
        };
    };
    if (overlayState != nullptr) overlayState->setChangedTexels(tell ? teller(overlayPalette_) : nullptr);
    if (fullState != nullptr) fullState->setChangedTexels(tell ? teller(fullPalette_) : nullptr);
}
