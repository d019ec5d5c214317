// The warp picture: the tunnel of background strips swaying on the effect
// phase, the object picture mirrored four ways, the opening hole or the
// closing disc, and the brightness cover, painted into the effect target
// every display frame from the state the warp routines left. One sprite and
// one hole target are kept and reused.
#include <cmath>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/logic/FieldWarpTables.h"
#include "field/render/PalettedProgram.h"
#include "field/render/effects/FieldScreenEffects.h"

namespace {

using namespace fieldwarp;

constexpr float kWdCentreY = 128.0f;
constexpr int kWdHoleWidth = 1024;
constexpr int kWdHoleHeight = 256;
constexpr GLubyte kWdObjectOpacity = 128;
constexpr float kWdObjectScale = 3.275f;
constexpr int kWdTunnelLines = 128;
constexpr int kWdTunnelWidth = 256;
constexpr float kWdTunnelScaleX = 2.0f;
constexpr float kWdDegrees = 3.14159265f / 180.0f;
constexpr int kWdBackgroundColours = 256;
constexpr int kWdObjectColours = 16;

// A new palette texture of `count` colours from a warp picture's palette
// (colours the picture lacks are black).
cocos2d::Texture2D* wdPaletteTexture(const std::vector<uint32_t>& palette, int count) {
    // Filling all entries with opaque black first keeps the texture at exactly `count` colours
    // when the palette is shorter; palette entries beyond `count` are ignored.
    std::vector<cocos2d::Color4B> colours(static_cast<size_t>(count), cocos2d::Color4B(0, 0, 0, 255));
    for (size_t i = 0; i < colours.size() && i < palette.size(); ++i) {
        const uint32_t c = palette[i];
        // The lowest byte is red and the highest alpha, so 0xFF000080 becomes a half-bright opaque
        // red.
        colours[i] = cocos2d::Color4B(static_cast<GLubyte>(c), static_cast<GLubyte>(c >> 8), static_cast<GLubyte>(c >> 16),
                                      static_cast<GLubyte>(c >> 24));
    }
    return makePaletteTexture(colours.data(), count);
}

}  // namespace

// One sprite serves all callers, so each must set it up and visit it before asking again: the next
// call wipes the settings. The position is not reset and has to be set by the caller.
cocos2d::Sprite* screeneffect::effectSprite(FieldContext& c, cocos2d::Texture2D* texture, const cocos2d::Rect& rect) {
    if (c.effectNodes.sprite == nullptr) {
        c.effectNodes.sprite = cocos2d::Sprite::create();
        if (c.effectNodes.sprite == nullptr) return nullptr;
        // create() hands back an autoreleased sprite; without this retain the kept pointer would
        // dangle once the pool drains.
        c.effectNodes.sprite->retain();
    }
    cocos2d::Sprite* sprite = c.effectNodes.sprite;
    // The last user may have left a paletted program here, so callers that need one set it after
    // this call.
    sprite->setGLProgramState(nullptr);
    sprite->setTexture(texture);
    sprite->setTextureRect(rect);
    sprite->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    sprite->setScale(1.0f);
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setOpacity(255);
    sprite->setColor(cocos2d::Color3B(255, 255, 255));
    return sprite;
}

// Draws two halves of 128 one-pixel lines, one upwards from y 130 and one downwards from y 126.
// The upper half is the lower one turned by 180 degrees about (512, 128), which is why the flips
// and the offset follow the sign s.
void screeneffect::drawWarpTunnel(FieldContext& c) {
    const WarpPicture& background = c.warpPictures[0];
    if (background.texture == nullptr) return;
    const float centreX = static_cast<float>(kWdHoleWidth) / 2.0f;
    const float phase = c.effectPhase;
    for (int s : {-1, 1}) {
        float y = kWdCentreY - 2.0f * static_cast<float>(s);
        const float w0 = 8.0f * std::sin(phase * kWdDegrees);
        for (int k = 0; k < kWdTunnelLines; ++k) {
            const float w = static_cast<float>((k >> 1) + 8) * std::sin((2.0f * static_cast<float>(k) + phase) * kWdDegrees);
            // k / 2 shows each texture row on two lines, so 64 rows fill a half.
            cocos2d::Sprite* strip = screeneffect::effectSprite(c, 
                background.texture, cocos2d::Rect(0.0f, static_cast<float>(k / 2), static_cast<float>(kWdTunnelWidth), 1.0f));
            if (strip == nullptr) return;
            if (background.state != nullptr) strip->setGLProgramState(background.state);
            strip->setFlippedX(s < 0);
            strip->setFlippedY(s < 0);
            strip->setScaleX(kWdTunnelScaleX);
            strip->setScaleY(1.0f);
            // With phase 0 and k 45, w is 30 * sin 90 = 30: the lower strip lands at (542, 81),
            // the upper one at (482, 175).
            strip->setPosition(cocos2d::Vec2(static_cast<float>(s) * w - static_cast<float>(s) * w0 + centreX, y));
            strip->visit();
            y -= static_cast<float>(s);
        }
    }
}

// The order matters: tunnel, object copies, hole or disc, then the cover over all of it. The cover
// also applies in the dark phase, over the plain black clear.
void screeneffect::drawWarpEffect(FieldContext& c, cocos2d::RenderTexture* target) {
    if (target == nullptr) return;
    const cocos2d::Vec2 centre(static_cast<float>(kWdHoleWidth) / 2.0f, kWdCentreY);
    target->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    const uint8_t phase = c.image->read8(kWarpPhase);
    const int radius = c.image->read8(kWarpRadius);
    if (phase != kWarpPhaseDark) {
        WarpPicture& background = c.warpPictures[0];
        // The palette texture is built anew on each call, so changed palette colours show in the
        // next draw.
        if (background.state != nullptr) {
            if (cocos2d::Texture2D* palette = wdPaletteTexture(background.palette, kWdBackgroundColours)) {
                background.state->setUniformTexture(kPaletteSamplerUniform, palette);
            }
        }
        screeneffect::drawWarpTunnel(c);
        WarpPicture& object = c.warpPictures[1];
        if (object.texture != nullptr) {
            if (object.state != nullptr) {
                if (cocos2d::Texture2D* palette = wdPaletteTexture(object.palette, kWdObjectColours)) {
                    object.state->setUniformTexture(kPaletteSamplerUniform, palette);
                }
            }
            const cocos2d::Size size = object.texture->getContentSize();
            // Four copies meet at the centre: top-left as it is, the others
            // mirrored outwards.
            const struct {
                // An anchor of (1, 0) puts the picture's bottom-right corner on the centre, so
                // that copy fills the upper left.
                float anchorX, anchorY;
                bool flipX, flipY;
            } corners[] = {{1.0f, 0.0f, false, false}, {0.0f, 0.0f, true, false}, {1.0f, 1.0f, false, true}, {0.0f, 1.0f, true, true}};
            for (const auto& corner : corners) {
                cocos2d::Sprite* sprite = screeneffect::effectSprite(
                        c, object.texture, cocos2d::Rect(0.0f, 0.0f, size.width, size.height));
                if (sprite == nullptr) break;
                if (object.state != nullptr) sprite->setGLProgramState(object.state);
                sprite->setAnchorPoint(cocos2d::Vec2(corner.anchorX, corner.anchorY));
                sprite->setFlippedX(corner.flipX);
                sprite->setFlippedY(corner.flipY);
                sprite->setOpacity(kWdObjectOpacity);
                sprite->setScale(kWdObjectScale);
                sprite->setPosition(centre);
                sprite->visit();
            }
        }
        cocos2d::DrawNode* dot = screeneffect::effectDrawNode(c);
        if (phase == kWarpPhaseOpening) {
            // The opening: only a hole of the radius shows the tunnel.
            target->end();
            cocos2d::RenderTexture* hole =
                    screeneffect::effectTarget(c, FieldContext::kEffectWarpHole, kWdHoleWidth, kWdHoleHeight);
            if (hole != nullptr && dot != nullptr) {
                hole->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
                dot->drawDot(centre, static_cast<float>(radius), cocos2d::Color4F(1.0f, 1.0f, 0.0f, 1.0f));
                // This blend ignores the dot's yellow and multiplies what is there by one minus
                // its alpha, so the opaque dot cuts a transparent hole in the black.
                dot->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
                dot->visit();
                hole->end();
            }
            // Resumed without a clear, so the tunnel painted before the pause is still there under
            // the mask.
            target->begin();
            if (hole != nullptr) {
                hole->setPosition(centre);
                hole->visit();
            }
        } else if (radius != 0 && dot != nullptr) {
            // In the other lit phases a growing radius hides more of the tunnel from the centre
            // outwards; radius 0 draws nothing.
            dot->drawDot(centre, static_cast<float>(radius), cocos2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
            dot->visit();
        }
    }
    const int brightness = c.image->read8(fieldimage::kBrightnessShadow);
    if (brightness != kBrightnessFull) {
        cocos2d::Sprite* cover = screeneffect::effectSprite(
                c, nullptr,
                cocos2d::Rect(0.0f, 0.0f, static_cast<float>(kWdHoleWidth), static_cast<float>(kWdHoleHeight)));
        if (cover != nullptr) {
            cover->setGLProgramState(nullptr);
            cover->setColor(cocos2d::Color3B(0, 0, 0));
            // A level of 8 gives 255 - 128 = 127, and level 0 the full 255; the blank bit
            // overrides the level with an opaque cover.
            const int opacity = 255 - 16 * (brightness & kBrightnessFull);
            cover->setOpacity(static_cast<GLubyte>((brightness & kBrightnessBlankBit) != 0 ? 255 : opacity));
            cover->setPosition(centre);
            cover->visit();
        }
    }
    target->end();
}
