// The sky-fortress event's drawing: the scrolling back layer of map 107,
// the distorted picture with its fade and whitening, and the front layers,
// each composed in a target of its own and laid over the screen.
#include "core/map/Work2D000.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "shell/DesignResolution.h"

using namespace specialevent;

namespace {

using namespace fortressdrawplaces;  // the places of this file, in core/map/
constexpr int kFortressOpacityKind = 0x50;
constexpr int kFortressWhiteningKind = 0x40;
constexpr int kFortressFull = 255;

// The targets: back layer, distorted picture, front layers, priority chips.
enum FortressTarget { kBackTarget, kPictureTarget, kFrontTarget, kPriorityTarget };
constexpr int kBackWidth = 512;
constexpr int kBackHeight = 256;
constexpr float kBackRectSide = 512.0f;
constexpr float kBackCentreX = 256.0f;
constexpr float kBackCentreY = 240.0f;
constexpr int kPictureTargetWidth = 448;
constexpr int kPictureTargetHeight = 224;
constexpr int kFrontWidth = 448;
constexpr int kFrontHeight = 256;
constexpr int kPrioritySide = 256;
constexpr float kOverlayX = 224.0f;
constexpr float kOverlayY = 80.0f;

// The distorted picture's rectangle and placement.
constexpr int kPictureTextureLines = 192;
constexpr float kPictureRectY = 20.0f;
constexpr float kPictureRectWidth = 128.0f;
constexpr float kPictureRectHeight = 86.0f;
// The scaled rectangle is 86 x 2 = 172 points high, so hanging it from y 172 puts its lower edge
// at 0.
constexpr float kPictureTop = 172.0f;
// The picture is 128 x 4 = 512 points wide about this centre, from -64 to 448, so its right edge
// meets the target's.
constexpr float kPictureX = 192.0f;
constexpr float kPictureWideX = 244.0f;
constexpr float kPictureWideBase = 304.0f;
constexpr float kPictureScaleX = 4.0f;
constexpr float kPictureScaleY = 2.0f;

// Map 107's chip drawing arguments: layer, flag, grid.
constexpr int kChipLayer = 1;
constexpr int kBackFlag = 2;
constexpr int kBackGrid = 3;

// Lays a finished target over the screen, placed by its centre. At (224, 80) the 448 x 224 picture
// target covers x 0 to 448 and y -32 to 192, its top on the screen's top line. Opacity must stay
// within 0 to 255, because the cast to a byte wraps 256 to 0.
void visitCentred(cocos2d::RenderTexture* t, float x, float y, int opacity) {
    cocos2d::Sprite* sprite = t != nullptr ? t->getSprite() : nullptr;
    if (sprite == nullptr) return;
    sprite->setPosition(x, y);
    sprite->setOpacity(static_cast<GLubyte>(opacity));
    sprite->visit();
}

}  // namespace

// Works backwards, from each output pixel to the source pixel it shows. The buffer is zeroed
// first, so whatever finds no source pixel stays transparent. The columns give a source position
// for each block of 8 output pixels and the lines an extra shift for each row.
void SceneSpecialEventSkyFortress::renderDistortion(const eventdraw::EventPicture& picture, const int columns[kColumns],
                                                    const int32_t lines[kBufferLines], int whitening,
                                                    std::vector<uint8_t>& rgba) {
    const size_t bytes = static_cast<size_t>(kBufferWidth) * kBufferLines * eventdraw::kRgbaBytes;
    rgba.assign(bytes, 0);
    if (picture.empty() || picture.bytesPerPixel != eventdraw::kRgbaBytes) return;
    const int halfWidth = picture.width / 2;
    const int halfHeight = picture.height / 2;
    for (int c = kFirstLine; c < kBufferLines; ++c) {
        if (c >= halfHeight) break;
        uint8_t* row = rgba.data() + static_cast<size_t>(c - kFirstLine) * kBufferWidth * eventdraw::kRgbaBytes;
        for (int k = 0; k < kBufferWidth; ++k) {
            // Pixel 19 is place 3 of column 2: with columns[2] = 40 and a line offset of 2 it
            // shows g = 45, read from texel x 90, as the picture holds two pixels a point.
            const int g = (k & 7) + columns[k >> 3] + lines[c];
            if (g < 0 || g >= halfWidth) continue;
            const uint8_t* from = picture.texel(2 * g, 2 * c);
            uint8_t* to = row + static_cast<size_t>(k) * eventdraw::kRgbaBytes;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = from[3];
            if (from[3] == 0 || whitening <= 0) continue;
            for (int i = 0; i < 3; ++i) {
                // Moves the colour towards 255 by whitening / 255: 100 at whitening 51 becomes 51
                // + 100 * 204 / 255 = 131. For whitening up to 255 the sum cannot pass 255, so the
                // byte does not wrap.
                to[i] = static_cast<uint8_t>(whitening + from[i] * (kFortressFull - whitening) / kFortressFull);
            }
        }
    }
}

// Makes a target on first use and retains it, since create returns an autoreleased object. The
// size counts only when the target is made. A failed creation gives null and is tried again next
// time.
cocos2d::RenderTexture* SceneSpecialEventSkyFortress::target(int index, int width, int height) {
    if (targets[index] == nullptr) {
        targets[index] = cocos2d::RenderTexture::create(width, height);
        if (targets[index] != nullptr) targets[index]->retain();
    }
    return targets[index];
}

void SceneSpecialEventSkyFortress::draw(cocos2d::RenderTexture*) {
    if (gameWork != nullptr) {
        const PalAnimaChannel& ch = gameWork->commonData.palAnimaChannels[0];
        const int kind = ch.type & 0xFF;
        // Channel 0's current kind decides which value is updated; the other keeps its last level.
        // So the picture stays as opaque as the fade left it while the whitening runs, and both
        // hold once the channel is idle.
        if (kind == kFortressOpacityKind) pictureOpacity = ch.p7;
        else if (kind == kFortressWhiteningKind) whitening = ch.p7;
    }

    // The back layer, repeated upwards as it scrolls.
    if (cocos2d::RenderTexture* back = target(kBackTarget, kBackWidth, kBackHeight)) {
        back->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        if (layerSet != nullptr && chipStore != nullptr) {
            layerSet->drawChipSprites(*chipStore, kChipLayer, nullptr, kBackFlag, kBackGrid, kMapId);
        }
        back->end();
        cocos2d::Texture2D* texture = back->getSprite() != nullptr ? back->getSprite()->getTexture() : nullptr;
        if (texture != nullptr) {
            // The 512 x 512 rectangle is taller than the 256-line texture, so repeat wrapping
            // shows the layer twice, one above the other. OpenGL ES 2 repeats only textures with
            // power-of-two sides, which limits the choice of target size.
            texture->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
            cocos2d::Sprite* sprite =
                cocos2d::Sprite::createWithTexture(texture, cocos2d::Rect(0.0f, 0.0f, kBackRectSide, kBackRectSide));
            if (sprite != nullptr) {
                // A render target's texture is upside down for a plain sprite, so this one needs
                // the flip.
                sprite->setFlippedY(true);
                // The low eight bits let the scroll wrap at the layer's 256-line repeat without a
                // jump. A verticalScroll of -100 gives 156 and a centre at 84. The sprite's span
                // runs from -16..496 at 0 to -271..241 at 255, so the 192 screen lines stay
                // covered.
                sprite->setPosition(kBackCentreX, kBackCentreY - static_cast<float>(verticalScroll & 0xFF));
                sprite->visit();
            }
        }
    }

    // The distorted picture.
    if (cocos2d::RenderTexture* pictureTarget = target(kPictureTarget, kPictureTargetWidth, kPictureTargetHeight)) {
        pictureTarget->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        int32_t lines[kBufferLines];
        for (uint32_t c = 0; c < static_cast<uint32_t>(kBufferLines); ++c) {
            lines[c] = signed16(rd16(kFortressLineOffsets + 2 * c));
        }
        renderDistortion(picture, columnOffset, lines, whitening, pictureBuffer);
        if (!picture.empty() &&
            eventdraw::uploadPixels(pictureTexture, pictureBuffer.data(), kBufferWidth, kPictureTextureLines,
                                    eventdraw::kRgbaBytes) != nullptr) {
            cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(
                pictureTexture, cocos2d::Rect(0.0f, kPictureRectY, kPictureRectWidth, kPictureRectHeight));
            if (sprite != nullptr) {
                float x = kPictureX;
                if (eventdraw::wideLayout()) {
                    const cocos2d::Director* director = cocos2d::Director::getInstance();
                    const float visibleRight = director->getVisibleSize().width + director->getVisibleOrigin().x;
                    x = centerShiftX < 1
                            ? kPictureWideX
                            : static_cast<float>((centerShiftX + static_cast<int>(visibleRight) -
                                                  static_cast<int>(kPictureWideBase)) / 2);
                }
                sprite->setAnchorPoint(cocos2d::Vec2(0.5f, 1.0f));
                sprite->setScale(kPictureScaleX, kPictureScaleY);
                sprite->setPosition(x, kPictureTop);
                sprite->visit();
            }
        }
        pictureTarget->end();
        // The fade is applied to the finished target, after end(), so it acts on the picture as
        // one layer.
        visitCentred(pictureTarget, kOverlayX, kOverlayY, pictureOpacity);
    }

    // The front layers and the priority chips.
    cocos2d::RenderTexture* front = target(kFrontTarget, kFrontWidth, kFrontHeight);
    cocos2d::RenderTexture* priority = target(kPriorityTarget, kPrioritySide, kPrioritySide);
    if (front != nullptr && priority != nullptr && layerSet != nullptr && chipStore != nullptr) {
        front->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        // Grid 1 goes first so that grid 0 lies over it; the priority chips below keep the same
        // order.
        layerSet->drawChipSprites(*chipStore, kChipLayer, nullptr, 0, 1, -1);
        layerSet->drawChipSprites(*chipStore, kChipLayer, nullptr, 0, 0, -1);
        front->end();
        priority->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        layerSet->drawChipsWithPriority(*chipStore, 1, 1, nullptr, 0);
        layerSet->drawChipsWithPriority(*chipStore, 1, 0, nullptr, 0);
        priority->end();
        visitCentred(front, kOverlayX, kOverlayY, kFortressFull);
        visitCentred(priority, kOverlayX, kOverlayY, kFortressFull);
    }
    applyBrightness();
}
