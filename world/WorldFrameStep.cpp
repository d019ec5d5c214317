// The world's frame step: what runs once per rendered frame around the
// logic steps.
#include <cstring>

#include "core/map/Work26000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/GameWork.h"
#include "ui/input/VirtualController.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldScreenOverlays.h"
#include "world/map/WorldGraphics.h"
#include "world/map/WorldMapPort.h"
#include "world/objects/WorldObjectDraw.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using namespace worldimage;

// Sprite palettes 8 to 15 are uploaded every frame.
constexpr int kFirstSpritePalette = 8;
constexpr int kSpritePaletteCount = 8;
// Fixed-colour register writes: the top bits pick blue, green or red.
constexpr uint32_t kFixedBlueSelect = 0x80;
constexpr uint32_t kFixedGreenSelect = 0x40;
constexpr uint32_t kFixedRedSelect = 0x20;
constexpr uint32_t kFixedIntensityMask = 0x1F;
// Bit of the pressed word (and of the world menu word) read as "select".
constexpr uint32_t kSelectBit = 0x04;
// Play brightness runs 0..16; the register holds 0..15.
constexpr int kMaxRegisterBrightness = 15;
constexpr uint32_t kHdmaScanlineChannel = 0x01;
// World 5 scrolls its map with the second layer's pair.
constexpr int kSecondLayerCameraWorld = 5;
// Camera of the map layer: x = 128 - (X + 128), y = (Y + 96) + 96.
constexpr float kCameraHalfWidth = 128.0f;
constexpr float kCameraHalfHeight = 96.0f;

using namespace worldframestepplaces;  // the places of this file, in core/map/

}  // namespace

void WorldImpl::frameStep() {
    worldgfx::uploadPalettes(*this, kSpritePalettes, kFirstSpritePalette, kSpritePaletteCount);
    wr8(kChangeFlags, 0);
    copyRegisterShadows();
    copyScanlineWords();
    takeInput();
    setBrightness();
    setScanlineTransfer();
    for (int step = 0; step < stepsThisFrame; ++step) {
        stepCounter = 0;
        worldobj::resetSpriteLinks(*this);
        wr8(kSpriteCount, 0);
        hideAllSprites();
        updateObjects();
    }
    worldsprite::buildDisplayListSprites(*this);
    worldgfx::runTransferQueue(*this);
    placeCamera();
    worldsprite::drawObjectSprites(*this, static_cast<int>(rd8(kSpriteCount)));
    const float red = static_cast<float>(rd8(kFixedRed) & kFixedIntensityMask) / 31.0f;
    const float green = static_cast<float>(rd8(kFixedGreen) & kFixedIntensityMask) / 31.0f;
    const float blue = static_cast<float>(rd8(kFixedBlue) & kFixedIntensityMask) / 31.0f;
    worldoverlay::applyColourMath(*this, red, static_cast<int>(rd8(kRegColourMathA)), static_cast<int>(rd8(kRegColourMathB)), green, blue);
    worldoverlay::applyWindows(*this, static_cast<int>(rd8(kRegWindowFirst)), static_cast<int>(rd8(kRegWindowMain)),
                               static_cast<int>(rd8(kRegWindowLogic)));
}

void WorldImpl::copyRegisterShadows() {
    wr8(kRegBgMode, rd8(kBgModeShadow));
    wr8(kRegMosaic, rd8(kMosaicShadow));
    for (int i = 0; i < kWindowShadowCount; ++i) {
        wr8(kRegWindowFirst + static_cast<uint32_t>(i), rd8(kWindowShadows + static_cast<uint32_t>(i)));
    }
    // One register takes the three intensities in turn; the last write stays.
    wr8(kRegFixedColour, rd8(kFixedBlue) | kFixedBlueSelect);
    wr8(kRegFixedColour, rd8(kFixedGreen) | kFixedGreenSelect);
    wr8(kRegFixedColour, rd8(kFixedRed) | kFixedRedSelect);
}

void WorldImpl::copyScanlineWords() {
    for (int i = 0; i < 10; ++i) wr16(kLineScrollTargets[i], rd16(kLineScrollWords + 2 * static_cast<uint32_t>(i)));
    for (uint32_t target : kScanlineTargets) wr16(target, rd16(kScanlineWord));
}

void WorldImpl::takeInput() {
    const uint32_t pressed = currentVirtualController().getPressed();
    const bool select = ((pressed | static_cast<uint32_t>(menuButtons)) & kSelectBit) != 0;
    wr8(kSelectPressed, select ? 1 : 0);
}

void WorldImpl::setBrightness() {
    int b = gameWork != nullptr ? gameWork->playData.brightness : kMaxRegisterBrightness;
    if (b > kMaxRegisterBrightness) b = kMaxRegisterBrightness;
    if (b < 0) b = 0;
    wr8(kRegBrightness, rd8(kBrightnessShadowA) | rd8(kBrightnessShadowB) | static_cast<uint32_t>(b));
}

void WorldImpl::setScanlineTransfer() {
    const uint32_t enable = rd8(kHdmaShadow);
    wr8(kRegHdmaEnable, enable);
    if (enable & kHdmaScanlineChannel) {
        hdmaOn = 1;
    } else {
        hdmaOn = 0;
        std::memset(scanlineBuffer, 0, sizeof scanlineBuffer);
    }
}

void WorldImpl::placeCamera() {
    const bool secondLayer = worldIndex == kSecondLayerCameraWorld;
    const float x = static_cast<float>(rd16(secondLayer ? kLayer2ScrollX : kLayer1ScrollX));
    const float y = static_cast<float>(rd16(secondLayer ? kLayer2ScrollY : kLayer1ScrollY));
    if (worldMap != nullptr) {
        worldMap->setCameraPosition(kCameraHalfWidth - (x + kCameraHalfWidth), (y + kCameraHalfHeight) + kCameraHalfHeight);
    }
}
