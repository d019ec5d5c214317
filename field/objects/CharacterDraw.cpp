// Drawing a character: every part of the current cel becomes a PNG sprite
// and, over it, a sprite of the palette bitmap drawn through the character's
// paletted program; both are visited at once into the target the caller has
// begun. The sprites come from the character's pool: a steady frame makes none.
#include <algorithm>

#include "engine/2d/Sprite.h"
#include "engine/renderer/GLConstants.h"
#include "engine/renderer/Texture2D.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/Character.h"

namespace {

// Silhouettes and overlays cut a shape out of what lies below.
const cocos2d::BlendFunc kDrawCutOutBlend{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
// The y axis points up here, so 1 is the top edge.
const cocos2d::Vec2 kDrawTopLeft(0.0f, 1.0f);
constexpr float kDrawBitmapScale = 2.0f;     // bitmaps hold one texel per console pixel, pages two
constexpr float kDrawPercent = 100.0f;
constexpr float kDrawBitmapPercent = 50.0f;  // the bitmap's scale of the linear layout
constexpr int kDrawOverlayCellPixels = 8;
// Has to be a power of two, as drawOverlay masks with this value minus 1.
constexpr int kDrawOverlayCellsPerRow = 8;

cocos2d::Sprite* drawPartSprite(cocos2d::SpritePool& pool, cocos2d::Texture2D* texture, float srcX, float srcY,
                                float width, float height) {
    return pool.take(texture, cocos2d::Rect(srcX, srcY, width, height));
}

}  // namespace

// What drawPart and drawOverlay need for one part; the placement is relative to the cel origin,
// and x and y are added when drawing.
struct Character::PartDraw {
    CelPartPlacement place;
    int zOrder = 0;
    int originY = 0;
    bool silhouette = false;
    int opacity = kOpacityUnchanged;
};

// Places each part of the current cel, draws it and gathers the bounds in one pass. With drawParts
// false the bounds are still computed and the overlay is still drawn, so a caller can measure a
// cel without showing it. If nothing is placed, bounds keeps the values of the previous call.
void Character::drawCel(int zOrder, int originY, bool drawParts, bool silhouette, cocos2d::Texture2D* overlayTexture,
                        int opacity, bool noShift) {
    if (!visible || unloaded) return;
    if (sheet.cellCount == 0) return;
    // The unsigned comparison catches negative values too: with 5 cells, both -1 and 9 become 4.
    // The corrected value is stored in the member.
    if (static_cast<unsigned>(currentCel) >= static_cast<unsigned>(sheet.cellCount)) currentCel = sheet.cellCount - 1;
    const int shift = keepX || noShift ? 0 : kDrawShift;
    const bool unsignedXY = (mode & kCelModeUnsignedXY) != 0;
    const int count = sheet.partCount(currentCel);
    bool first = true;
    for (int i = 0; i < count; ++i) {
        CelPart part;
        if (!sheet.part(currentCel, i, unsignedXY, part)) break;
        PartDraw d;
        d.place = placeCelPart(part, mode, linearChips, sheet.pageWidth, clipMode, shift);
        if (d.place.skipped) continue;
        d.zOrder = zOrder;
        d.originY = originY;
        d.silhouette = silhouette;
        d.opacity = opacity;
        // A part the clip mode removed is not drawn but goes on to the bounds below.
        if (drawParts && !d.place.clippedAway) drawPart(d);

        // Uses the full part size, before any clip cut and without scalePercent.
        const int left = x + d.place.left;
        const int top = y + d.place.top;
        const int right = left + d.place.width;
        const int bottom = top + d.place.height;
        // The first placed part sets the box; starting from zeros would pull the drawing area's
        // corner into it.
        if (first) {
            bounds[0] = left;
            bounds[1] = top;
            bounds[2] = right;
            bounds[3] = bottom;
            first = false;
        } else {
            bounds[0] = std::min(bounds[0], left);
            bounds[1] = std::min(bounds[1], top);
            bounds[2] = std::max(bounds[2], right);
            bounds[3] = std::max(bounds[3], bottom);
        }
        // Comes after drawPart, because the overlay cuts its shape out of what is already in the
        // target.
        if (overlayTexture != nullptr) drawOverlay(d, overlayTexture);
    }
}

// Draws up to two sprites at the same spot: the page cut, then the palette bitmap over it. A
// silhouette takes only the first, with the cut-out blend.
void Character::drawPart(const PartDraw& d) {
    const CelPartPlacement& p = d.place;
    const float pageScale = p.branch == CelBranch::kLinearScaled ? static_cast<float>(scalePercent) / kDrawPercent : 1.0f;
    const float bitmapScale =
        p.branch == CelBranch::kLinearScaled ? static_cast<float>(scalePercent) / kDrawBitmapPercent : kDrawBitmapScale;
    // Cel coordinates grow downwards and sprite positions upwards: originY 160, y 40 and drawTop
    // -16 give 136.
    const cocos2d::Vec2 at(static_cast<float>(x + p.left), static_cast<float>(d.originY - y - p.drawTop));

    // Shared by both passes, so that page and bitmap differ only in scale and cover each other.
    auto place = [&](cocos2d::Sprite* sprite, float scale) {
        sprite->setAnchorPoint(kDrawTopLeft);
        sprite->setPosition(at);
        sprite->setScale(scale);
        sprite->setFlippedX(p.flipX);
        sprite->setFlippedY(p.flipY);
        sprite->setLocalZOrder(d.zOrder);
        if (d.opacity != kOpacityUnchanged) sprite->setOpacity(static_cast<GLubyte>(d.opacity));
    };

    // A sheet can name pages that were not loaded, as load stops at the first missing one; the
    // page sprite is then left out.
    if (p.page >= 0 && static_cast<size_t>(p.page) < pages.size()) {
        cocos2d::Sprite* sprite = drawPartSprite(partSprites_, pages[static_cast<size_t>(p.page)], static_cast<float>(p.srcX),
                                             static_cast<float>(p.srcY), static_cast<float>(p.srcWidth),
                                             static_cast<float>(p.srcHeight));
        if (sprite != nullptr) {
            place(sprite, pageScale);
            if (d.silhouette) sprite->setBlendFunc(kDrawCutOutBlend);
            sprite->visit();
        }
    }
    // The bitmap pass needs a palette texture, which setPaletteTexture
    // gives once the owner has chosen the palette.
    if (d.silhouette || !hasPaletteBitmaps || programState == nullptr || paletteTexture_ == nullptr) return;
    // There can be fewer bitmaps than pages, so the index is checked again.
    if (p.page < 0 || static_cast<size_t>(p.page) >= paletteBitmaps.size()) return;
    // The bitmap has half the page's resolution: a 16-pixel cut at 48 becomes 8 texels at 24, and
    // the scale of 2 brings it back to 16.
    cocos2d::Sprite* sprite =
        drawPartSprite(partSprites_, paletteBitmaps[static_cast<size_t>(p.page)], static_cast<float>(p.srcX / 2),
                   static_cast<float>(p.srcY / 2), static_cast<float>(p.srcWidth / 2), static_cast<float>(p.srcHeight / 2));
    if (sprite == nullptr) return;
    place(sprite, bitmapScale);
    sprite->setGLProgramState(programState);
    sprite->visit();
}

// Tiles one 8 x 8 pattern cell over the part's whole rectangle. It starts from top and not
// drawTop, so a clip cut does not shorten it.
void Character::drawOverlay(const PartDraw& d, cocos2d::Texture2D* overlayTexture) {
    const CelPartPlacement& p = d.place;
    const float srcX = static_cast<float>(kDrawOverlayCellPixels * (overlayCell & (kDrawOverlayCellsPerRow - 1)));
    // The row times 8 pixels equals the cell number with its low three bits cleared, because a row
    // holds 8 cells of 8 pixels. Cell 13 gives srcX 40 and srcY 8.
    const float srcY = static_cast<float>(overlayCell & ~(kDrawOverlayCellsPerRow - 1));
    // Rounds up: a height of 16 gives 23 / 8 = 2 rows.
    const int rows = (p.height + kDrawOverlayCellPixels - 1) / kDrawOverlayCellPixels;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < p.width; column += kDrawOverlayCellPixels) {
            cocos2d::Sprite* sprite = drawPartSprite(partSprites_, overlayTexture, srcX, srcY, kDrawOverlayCellPixels, kDrawOverlayCellPixels);
            if (sprite == nullptr) return;
            sprite->setAnchorPoint(kDrawTopLeft);
            sprite->setPosition(static_cast<float>(x + p.left + column),
                                static_cast<float>(d.originY - y - p.top - kDrawOverlayCellPixels * row));
            sprite->setLocalZOrder(d.zOrder);
            sprite->setBlendFunc(kDrawCutOutBlend);
            sprite->visit();
        }
    }
}

// Independent of the cel sheet: it ignores x, y, kDrawShift, visible and the palette bitmaps, and
// needs only page 0 to be loaded.
void Character::drawTextureRect(int originY, int drawX, int drawY, int srcX, int srcY, int width, int height) {
    if (pages.empty()) return;
    cocos2d::Sprite* sprite = drawPartSprite(partSprites_, pages[0], static_cast<float>(srcX), static_cast<float>(srcY),
                                         static_cast<float>(width), static_cast<float>(height));
    if (sprite == nullptr) return;
    sprite->setAnchorPoint(kDrawTopLeft);
    sprite->setPosition(static_cast<float>(drawX), static_cast<float>(originY - drawY));
    sprite->visit();
}
