/*
 * Holds the state that the world logic pushes into the map layer and draws a plain backdrop in one
 * colour. The setters just store their values. The per-frame advance records the latest colour and
 * weather settings, drops any redraw request and decides whether an open minimap closes.
 */
#include "world/WorldMap.h"

#include "core/MemoryImage.h"
#include "engine/Create.h"
#include "engine/LayerColor.h"
#include "ui/PadButton.h"
#include "ui/VirtualController.h"

namespace {

// The backdrop covers the widest screen.
constexpr float kBackdropWidth = 1136.0f;
constexpr float kBackdropHeight = 360.0f;
// Deep sea blue, so the world is told apart from the other scenes.
constexpr GLubyte kSeaRed = 16;
constexpr GLubyte kSeaGreen = 40;
constexpr GLubyte kSeaBlue = 96;

}  // namespace

WorldMap* WorldMap::create() { return cocos2d::createWithInit<WorldMap>(); }

bool WorldMap::init() {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::LayerColor* backdrop =
        cocos2d::LayerColor::create(cocos2d::Color4B(kSeaRed, kSeaGreen, kSeaBlue, 255), kBackdropWidth, kBackdropHeight);
    // A missing backdrop does not fail init; only the base layer can do that.
    if (backdrop != nullptr) addChild(backdrop);
    return true;
}

void WorldMap::setupLayers() {}

bool WorldMap::loadMapSet(int worldIndex) {
    MemoryImage* image = createMemoryImage();
    return mapData.loadMapSet(worldIndex, *image);
}

void WorldMap::advance(float, int colourMathEnable, bool weatherVisible) {
    lastColourMath = colourMathEnable;
    lastWeatherVisible = weatherVisible;
    redrawPending = 0;
    // Cancel counts only while the minimap is open, and closing it leaves the press itself
    // unconsumed here.
    if (minimapOn && (currentVirtualController().getPressed() & PadButton::kCancel) != 0) minimapOn = false;
}

void WorldMap::showMinimap() { minimapOn = true; }

void WorldMap::setCameraPosition(float x, float y) {
    cameraX = x;
    cameraY = y;
}
