// A layer target is painted again only when what it shows changed: its
// key (LayerPaintKey.h) names every input of the picture, and a frame with
// the key the target was last painted with leaves the target as it is.
// Painting is clipped to the part of the target the window shows.
#include <algorithm>
#include <cmath>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "field/render/FieldMap.h"

namespace {

// A window edge this close to a whole point of the target is taken as on
// it: the stage's scale is not exact in floats.
constexpr float kRoundingSlack = 1.0f / 64.0f;

cocos2d::Renderer* repaintRenderer() { return cocos2d::Director::getInstance()->getRenderer(); }

}  // namespace

void FieldMap::shownPartOf(cocos2d::RenderTexture* target, LayerPaintKey& key) const {
    cocos2d::Sprite* sprite = target != nullptr ? target->getSprite() : nullptr;
    if (sprite == nullptr) return;
    const cocos2d::Size size = sprite->getContentSize();
    // The target's picture is its sprite: from the window's points to the
    // sprite's own, whose points are the target's.
    const cocos2d::AffineTransform toWorld =
        target->getNodeToWorldAffineTransform() * sprite->getNodeToParentAffineTransform();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    const cocos2d::Rect shown = toWorld.inverse().applyToRect(window);
    const auto whole = [](float v, float high) {
        return static_cast<int>(std::clamp(v, 0.0f, high));
    };
    // Out to whole points, past the rounding of the stage's scale.
    key.shownX0 = whole(std::floor(shown.getMinX() + kRoundingSlack), size.width);
    key.shownY0 = whole(std::floor(shown.getMinY() + kRoundingSlack), size.height);
    key.shownX1 = whole(std::ceil(shown.getMaxX() - kRoundingSlack), size.width);
    key.shownY1 = whole(std::ceil(shown.getMaxY() - kRoundingSlack), size.height);
}

LayerPaintKey FieldMap::paintKey(cocos2d::RenderTexture* target, int textureLayer, bool animChips, int x, int yPrime,
                                 int pictureX, int variant) const {
    LayerPaintKey key;
    key.painted = true;
    key.x = x;
    key.yPrime = yPrime;
    key.mapId = mapId;
    key.viewHeight = viewHeight;
    key.pictureX = pictureX;
    key.variant = variant;
    key.animStep = animChips ? animStep_ : 0;
    // Only the colours the layer's texture holds count; the animated chips
    // count every change.
    const uint64_t(&used)[4] = layerSet.usedColours[textureLayer];
    key.palettes = overlayPalette_.lastChangeOf(used) + fullPalette_.lastChangeOf(used) +
                   (animChips ? fullPalette_.changes() : 0);
    key.textures = layerSet.textureBuilds;
    key.pictures = pictureFills_;
    shownPartOf(target, key);
    return key;
}

bool FieldMap::stillShown(LayerPaintKey& painted, const LayerPaintKey& now) {
    if (painted == now) return true;
    painted = now;
    return false;
}

void FieldMap::forgetPaintedLayers() {
    for (LayerPaintKey& key : paintedLayers_) key = LayerPaintKey();
    for (LayerPaintKey& key : paintedThird_) key = LayerPaintKey();
}

void FieldMap::clipToShownPart(const LayerPaintKey& key) {
    repaintRenderer()->pushScissor(cocos2d::Rect(static_cast<float>(key.shownX0), static_cast<float>(key.shownY0),
                                                 static_cast<float>(key.shownX1 - key.shownX0),
                                                 static_cast<float>(key.shownY1 - key.shownY0)));
}

void FieldMap::endClip() { repaintRenderer()->popScissor(); }
