// The third layer inside the spotlights: the layer-2 texture cut at the
// third layer's scroll, drawn into the spotlight's target (the frame
// drawing leaves the third layer's own target empty meanwhile).
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/render/FieldStageLayout.h"

namespace {

constexpr int kTlwWideMaps[] = {332, 334, 423};  // wide cut, shifted by the extension offset
constexpr float kTlwWideWidth = 216.0f;
constexpr float kTlwWideHeight = 112.0f;
constexpr float kTlwWidth = 128.0f;
constexpr float kTlwHeight = 96.0f;

}  // namespace

void FieldMap::drawThirdLayerWindow() {
    cocos2d::Texture2D* texture = layerSet.layerTextures[2];
    if (layerSet.layer2Present == 0 || texture == nullptr || fullState == nullptr || fieldContext == nullptr) return;
    const FieldScrollData& scroll = gameWork->fieldScrollData;
    const int span = 2 * static_cast<int>(texture->getPixelsWide());
    bool wide = false;
    for (int map : kTlwWideMaps) wide = wide || mapId == map;
    int sx = fieldContext->shakeX - scroll.fineX[2];
    if (span > 0) sx %= span;
    float cutX = static_cast<float>(sx) / -2.0f;
    if (wide) cutX += static_cast<float>(extensionOffsetX);
    const float cutY = static_cast<float>(fieldContext->shakeY - scroll.fineY[2]) / -2.0f;
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(
        texture, cocos2d::Rect(cutX, cutY, wide ? kTlwWideWidth : kTlwWidth, wide ? kTlwWideHeight : kTlwHeight));
    if (sprite == nullptr) return;
    sprite->setAnchorPoint(cocos2d::Vec2::ZERO);
    sprite->setScale(fieldstage::kLayerTextureScale);
    sprite->setGLProgramState(fullState);
    sprite->visit();
}
