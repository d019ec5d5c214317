// Where a chip of the world map lies on a picture of the screen: the
// world's camera (layer 1's scroll) puts map pixel (x, y) at (x - scroll x,
// y - scroll y) of the 256 x 192 console view, which the map node draws
// scaled at the top of the screen, the centred content's offset in from the
// left.
#pragma once

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "shell/DesignResolution.h"
#include "tests/app/gl/PictureBox.h"
#include "world/map/WorldMapNodes.h"

namespace apptest {

// A world chip is 16 x 16 map pixels.
constexpr int kWorldChipPixels = 16;

// The box the chip at (column, row) fills on a picture of the running world.
inline PictureBox worldChipBox(const cocos2d::Image& shot, int column, int row) {
    const float scale = static_cast<float>(shot.getHeight()) / cocos2d::Director::getInstance()->getVisibleSize().height;
    const int scrollX = static_cast<int>(memoryImage->read16(worldimage::kLayer1ScrollX));
    const int scrollY = static_cast<int>(memoryImage->read16(worldimage::kLayer1ScrollY));
    const float viewX = static_cast<float>(column * kWorldChipPixels - scrollX);
    const float viewY = static_cast<float>(row * kWorldChipPixels - scrollY);
    const float chipWidth = kWorldChipPixels * worldnodes::kMapScaleX * scale;
    const float chipHeight = kWorldChipPixels * worldnodes::kMapScaleY * scale;
    PictureBox box;
    box.left = static_cast<int>((contentOffsetX + viewX * worldnodes::kMapScaleX) * scale);
    box.top = static_cast<int>(viewY * worldnodes::kMapScaleY * scale);
    box.right = box.left + static_cast<int>(chipWidth) - 1;
    box.bottom = box.top + static_cast<int>(chipHeight) - 1;
    return box;
}

}  // namespace apptest
