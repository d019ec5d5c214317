// What the running field scene shows at a place of its map, read from a
// picture of the scene (SceneShot.h) or from the window's own picture
// (utils::readFrame): one pixel's colour, whether a colour shows in a
// rectangle, and the pixels around a figure's feet, to tell one of its
// poses from another.
#pragma once

#include <cstdlib>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Director.h"
#include "engine/base/Types.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "core/state/AtelObject.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"

namespace apptest {

struct ShownColour {
    int r = -1, g = -1, b = -1;

    bool operator==(const ShownColour&) const = default;
};

// A picture of the scene (SceneShot.h) has two pixels a design point.
constexpr float kScenePicturePixelsPerPoint = 2.0f;

// How a picture places the design's points: its pixels a point, and where
// the design's origin lands in it (pixels, y up).
struct PicturePlacement {
    float scale = kScenePicturePixelsPerPoint;
    cocos2d::Vec2 origin;
};

// A picture of the scene, from the design's origin.
inline PicturePlacement scenePicture() { return {}; }

// The window's own picture (utils::readFrame, the window's size): the view's
// scale, from its viewport, which may start off the window.
inline PicturePlacement windowPicture() {
    const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    if (view == nullptr) return {};
    return {view->getScaleX(), view->getViewPortRect().origin};
}

// The colour the picture shows at pixel (px, py) (from the top left) of
// the map; px and py may lie beyond the map's edges, where the field draws
// what it draws there.
inline ShownColour mapPixelShown(FieldMap* map, cocos2d::Image* shot, float px, float py,
                                 const PicturePlacement& at = scenePicture()) {
    cocos2d::Node* stage = map != nullptr ? map->getChildByName("fieldmap") : nullptr;
    if (stage == nullptr || shot == nullptr) return {};
    // The map's top-left corner sits at position 0 plus the map's height in
    // the stage's console pixels.
    const cocos2d::Vec2 point(map->layerPosition[0].x + px,
                              map->layerPosition[0].y + static_cast<float>(map->mapHeight) - py);
    const cocos2d::Vec2 world = stage->convertToWorldSpace(point);
    const int x = static_cast<int>(world.x * at.scale + at.origin.x);
    const int y = shot->getHeight() - 1 - static_cast<int>(world.y * at.scale + at.origin.y);
    if (x < 0 || y < 0 || x >= shot->getWidth() || y >= shot->getHeight()) return {};
    const unsigned char* p = shot->getData() + (static_cast<size_t>(y) * shot->getWidth() + x) * 4;
    return {p[0], p[1], p[2]};
}

// Whether the picture shows colour c (within a small tolerance) anywhere in
// the map rectangle [left, left + width) x [top, top + height).
inline bool mapShowsColour(FieldMap* map, cocos2d::Image* shot, int left, int top, int width, int height, ShownColour c,
                           const PicturePlacement& at = scenePicture()) {
    constexpr int kTolerance = 6;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const ShownColour got =
                mapPixelShown(map, shot, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, at);
            if (std::abs(got.r - c.r) <= kTolerance && std::abs(got.g - c.g) <= kTolerance &&
                std::abs(got.b - c.b) <= kTolerance) {
                return true;
            }
        }
    }
    return false;
}

constexpr int kMapUnitsPerPixel = 16;  // an object's position units per map pixel

// The map pixels of a width x height box standing on the object's feet
// (its position, at the box's bottom middle), row by row.
inline std::vector<ShownColour> figurePixels(FieldMap* map, cocos2d::Image* shot, const AtelObject& o, int width,
                                             int height) {
    const int feetX = o.v[atelword::kPosX] / kMapUnitsPerPixel;
    const int feetY = o.v[atelword::kPosY] / kMapUnitsPerPixel;
    std::vector<ShownColour> pixels;
    for (int y = feetY - height + 1; y <= feetY; ++y) {
        for (int x = feetX - width / 2; x < feetX + width / 2; ++x) {
            pixels.push_back(mapPixelShown(map, shot, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
    return pixels;
}

// For each pixel, the index of the first of `colours` it shows (exactly),
// or -1: a figure's own pixels, whatever stands behind it.
inline std::vector<int> colourMask(const std::vector<ShownColour>& pixels, const std::vector<ShownColour>& colours) {
    std::vector<int> mask;
    mask.reserve(pixels.size());
    for (const ShownColour& p : pixels) {
        int index = -1;
        for (size_t i = 0; i < colours.size() && index < 0; ++i) {
            if (p == colours[i]) index = static_cast<int>(i);
        }
        mask.push_back(index);
    }
    return mask;
}

// How many pixels of a width x height box standing on the object's feet
// show colour c (exactly).
inline int figureColourCount(FieldMap* map, cocos2d::Image* shot, const AtelObject& o, int width, int height,
                             const ShownColour& c) {
    int count = 0;
    for (int index : colourMask(figurePixels(map, shot, o, width, height), {c})) count += index == 0 ? 1 : 0;
    return count;
}

}  // namespace apptest
