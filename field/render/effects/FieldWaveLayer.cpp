// The battle wave: while a battle event asks for it, the field's background
// layers of one frame are drawn into one kept picture, which is then laid
// into the layer-0 target line by line, each line pushed sideways by a sine
// of its height and the effect phase and wrapped round at the edges.
#include <cmath>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldStageLayout.h"
#include "field/render/effects/FieldScreenEffects.h"

namespace {

constexpr float kWaveDegrees = 3.14159265f / 180.0f;
constexpr float kWaveDegreesPerLine = 6.0f;  // one full wave every 60 lines
constexpr float kWaveAmplitude = 16.0f;      // pixels a line moves at most
constexpr int kWaveWidth = fieldstage::kLayerTargetWidth;
constexpr int kWaveLines = fieldstage::kLayerTargetHeight;

}  // namespace

cocos2d::RenderTexture* screeneffect::waveTarget(FieldContext& c) {
    return screeneffect::effectTarget(c, FieldContext::kEffectWave, kWaveWidth, kWaveLines);
}

void screeneffect::drawWaveLayer(FieldContext& c, cocos2d::Texture2D* picture) {
    if (picture == nullptr) return;
    const float width = static_cast<float>(kWaveWidth);
    // A render target's picture is stored bottom-up: row n of the texture is
    // the line drawn at height n, so each one-line piece is flipped back.
    auto drawPiece = [&](float sourceX, float sourceY, float pieceWidth, float x, float y) {
        cocos2d::Sprite* piece =
                screeneffect::effectSprite(c, picture, cocos2d::Rect(sourceX, sourceY, pieceWidth, 1.0f));
        if (piece == nullptr) return;
        piece->setFlippedY(true);
        piece->setAnchorPoint(cocos2d::Vec2::ZERO);
        piece->setPosition(cocos2d::Vec2(x, y));
        piece->visit();
    };
    for (int i = 0; i < kWaveLines; ++i) {
        const int n = kWaveLines - i;  // from the top line down
        const float line = static_cast<float>(n);
        const int o = static_cast<int>(
            std::sin((kWaveDegreesPerLine * static_cast<float>(i) + c.effectPhase) * kWaveDegrees) * kWaveAmplitude);
        const float offset = static_cast<float>(o);
        drawPiece(0.0f, line, width, offset, line);
        // The part pushed past one edge comes back in at the other, taken
        // from the same line.
        if (o < 0) {
            drawPiece(0.0f, line, -offset, offset + width, line);
        } else if (o > 0) {
            drawPiece(width - offset, line, offset, 0.0f, line);
        }
    }
}
