// The battle screen's composition: the render-target stack, the background
// placed by the scroll registers and repeated by a tiling mode or drawn line
// by line, the special background's scanline strips and battle event 8's
// overlay.
#include <algorithm>

#include "battle/screen/BattleScreen.h"
#include "battle/screen/BattleScreenMath.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/runtime/WordMath.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"

namespace {

using namespace battlescreen;

using namespace battlecompositionplaces;  // the places of this file, in core/map/
// Battle events with placement rules of their own.
constexpr int kCompEventShiftedBackground = 22;    // the background sits 64 points further left
constexpr int kCompEventShiftedEntries = 0x3D;     // the per-entry lines sit 64 points further left
constexpr int kCompEventLoweredLines = 0x78;       // the per-line drawing sits 32 points lower
constexpr int kCompEventOverlay = 8;
constexpr int kCompEventShift = 64;
constexpr int kCompLoweredLines = 32;
// Geometry.
constexpr int kCompLineTarget = 384;     // width of the line-by-line background target
constexpr int kCompFullHeight = 256;
constexpr int kCompTableLines = 224;
constexpr int kCompEntriesShort = 32;    // table mode 2
constexpr int kCompEntriesLong = 64;     // table mode 3
constexpr int kCompStripBlocks = 32;
constexpr int kCompStripsPerBlock = 8;
constexpr int kCompStripLeft = 24;
constexpr int kCompStripTop = 224;
constexpr float kCompStripWidth = 128.0f;
constexpr int kCompStripLastRow = 255;  // the special picture's last row
constexpr float kCompStripScale = 2.0f;
constexpr int kCompOverlayWidth = 480;
constexpr float kCompOverlayShiftX = 264.0f;
constexpr int kCompHalfOpacity = 127;
constexpr int kCompFullOpacity = 255;
constexpr int kCompMixedRowStart = 8;   // the mixed palette's row starts at colour 16 p + 8
constexpr int kCompOutputBank = 2;

// The sum passes through signed16, so a scroll position and its extra offset wrap together as one
// 16-bit value before any caller negates them.
int32_t compSum16(int a, int b) { return signed16(static_cast<uint32_t>(a + b)); }

}  // namespace

// Targets nest by suspension: the one on top is ended before the new one begins, and
// popRenderTarget begins it again. A null target is not pushed, so a caller must not pop for it,
// or it would close the outer target instead. With `keep` false the new target starts fully
// transparent.
void BattleScreen::pushRenderTarget(cocos2d::RenderTexture* target, bool keep) {
    if (target == nullptr) return;
    if (!renderTargets.empty()) renderTargets.back()->end();
    renderTargets.push_back(target);
    if (keep) {
        target->begin();
    } else {
        target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void BattleScreen::popRenderTarget() {
    if (renderTargets.empty()) return;
    renderTargets.back()->end();
    renderTargets.pop_back();
    // The outer target resumes with a plain begin, not a clearing one, so what was drawn into it
    // before the push stays.
    if (!renderTargets.empty()) renderTargets.back()->begin();
}

void BattleScreen::drawBackground(int height, bool ownPalette, bool applyOrigin) {
    if (imageByte(kCompBackgroundShown) == 0) return;
    // When neither branch runs, because gameWork is null, the palette bound earlier stays in use.
    if (ownPalette) {
        background.bindPalette();
    } else if (gameWork != nullptr) {
        const int p = gameWork->battleData.backgroundPalette & 0x0F;
        // Only the low four bits pick the row: p = 3 starts at colour 16 * 3 + 8 = 56, and since
        // bindMixedPalette takes entries 1-7 of that row, colours 57-63 go over the bitmaps' own.
        background.bindMixedPalette(&gameWork->commonData.paletteBanks[kCompOutputBank][16 * p + kCompMixedRowStart]);
    }
    // The palette must be bound before this branch, as both ways of drawing end in the same
    // drawLayer. The line path takes no height and works on the full 256.
    if (lineScrollEnabled != 0) {
        drawBackgroundByLines(applyOrigin);
        return;
    }
    const bool extra = backgroundExtraOffsetOff == 0;
    const int x = compSum16(imageWord(kCompScrollX), extra ? imageWord(kCompExtraX) : 0);
    const int y = compSum16(imageWord(kCompScrollY), extra ? imageWord(kCompExtraY) : 0);
    // The scroll registers move the view, so the picture goes the opposite way: a scroll of 10
    // places it at -10.
    drawBackgroundTiled(height, -x, -y, backgroundFrame, applyOrigin);
}

void BattleScreen::drawBackgroundTiled(int height, int x, int y, int layer, bool applyOrigin) {
    if (background.currentTexture == nullptr) return;
    int x0 = x;
    int y0 = y;
    if (applyOrigin) {
        x0 = x + maskOriginX + objectOriginX - (battleEventId() == kCompEventShiftedBackground ? kCompEventShift : 0);
        y0 = y + objectOriginY;
    }
    // The layer is held to the last one the layout has: with 3 layers, a request for 5 gives 2.
    // With no layers the limit is -1, which the next line lifts to 0, and drawLayer then draws
    // nothing.
    background.currentLayer = layer < background.layerCount - 1 ? layer : background.layerCount - 1;
    if (background.currentLayer < 0) background.currentLayer = 0;
    const int w = background.cellColumns * BattleBackground::kCellPoints;
    const int h = background.cellRows * BattleBackground::kCellPoints;
    // Each placement passes its corner to drawLayer through originX and originY, so both must be
    // set before the call and hold the last placement afterwards. The layer's y runs down from
    // `height`.
    forEachTilePlacement(tilingMode, x0, y0, w, h, [&](int px, int py) {
        background.originX = px;
        background.originY = py;
        background.drawLayer(height);
    });
}

// Works in two passes: the tiled background goes into a target of its own, then drawTextureByLines
// cuts that picture into lines one point high and lays each into the outer target at its table
// offset.
void BattleScreen::drawBackgroundByLines(bool applyOrigin) {
    cocos2d::RenderTexture* lines = cocos2d::RenderTexture::create(kCompLineTarget, kCompFullHeight);
    if (lines == nullptr) return;
    pushRenderTarget(lines, false);
    int x = fixedOriginX;
    int y = fixedOriginY;
    if (backgroundFixedOrigin == 0) {
        const bool extra = backgroundExtraOffsetOff == 0;
        x = -compSum16(imageWord(kCompScrollX), extra ? imageWord(kCompExtraX) : 0);
        y = -compSum16(imageWord(kCompScrollY), extra ? imageWord(kCompExtraY) : 0);
    }
    // The origin is left out here because drawTextureByLines adds it when it places the lines;
    // applying it in both passes would shift the picture twice.
    drawBackgroundTiled(kCompFullHeight, x, y, backgroundFrame, false);
    // The outer target has to be current again before the lines are drawn, or they would go into
    // the very texture they are read from.
    popRenderTarget();
    cocos2d::Texture2D* texture = lines->getSprite() != nullptr ? lines->getSprite()->getTexture() : nullptr;
    drawTextureByLines(kCompFullHeight, texture, x + lineOffsetX, y + lineOffsetY, applyOrigin, halfOpacity != 0, false);
}

// Takes its offsets from the scroll registers even when a fixed background origin is set, and asks
// for the mask blends, so the texture's lines shape what the target already holds.
void BattleScreen::drawMaskByLines(int height, cocos2d::Texture2D* texture) {
    const bool extra = backgroundExtraOffsetOff == 0;
    const int x = compSum16(imageWord(kCompScrollX), extra ? imageWord(kCompExtraX) : 0);
    const int y = compSum16(imageWord(kCompScrollY), extra ? imageWord(kCompExtraY) : 0);
    drawTextureByLines(height, texture, -x, -y, false, false, true);
}

// Table mode 1 gives each of 224 lines its own entry; modes 2 and 3 repeat 32 or 64 entries down
// all 256 lines. Other modes draw nothing. Entries lie 4 bytes apart in both tables.
void BattleScreen::drawTextureByLines(int height, cocos2d::Texture2D* texture, int dx, int dy, bool applyOrigin,
                                      bool half, bool maskBlend) {
    if (texture == nullptr) return;
    const float w = texture->getContentSize().width;
    const int event = battleEventId();
    auto piece = [&](float srcX, float srcY, float width, float x, float y, const cocos2d::BlendFunc* blend) {
        cocos2d::Sprite* sprite = lineBrush(texture, cocos2d::Rect(srcX, srcY, width, 1.0f));
        if (sprite == nullptr) return;
        sprite->setPosition(cocos2d::Vec2(x, y));
        // The brush is shared, so opacity is set for every piece. A null blend keeps the one
        // setTexture has just chosen.
        sprite->setOpacity(half ? kCompHalfOpacity : kCompFullOpacity);
        if (blend != nullptr) sprite->setBlendFunc(*blend);
        sprite->visit();
    };
    const int mode = imageByte(kCompLineTableMode);
    if (mode == 1) {
        const cocos2d::BlendFunc* blend = maskBlend ? &kBlendErase : nullptr;
        for (int i = 0; i < kCompTableLines; ++i) {
            const uint32_t at = 4 * static_cast<uint32_t>(i);
            int x = wrapLineX(imageWord(kCompLineTableX + at) + dx);
            int line = i;
            if (applyOrigin) {
                x += maskOriginX + objectOriginX;
                line = i + objectOriginY;
            }
            const int row = kCompFullHeight - (imageWord(kCompLineTableY + at) + dy + i);
            const int lowered = event == kCompEventLoweredLines ? kCompLoweredLines : 0;
            piece(0.0f, static_cast<float>(row), w, static_cast<float>(x), static_cast<float>(height - line - lowered),
                  blend);
        }
        return;
    }
    if (mode != 2 && mode != 3) return;
    const int n = mode == 2 ? kCompEntriesShort : kCompEntriesLong;
    const cocos2d::BlendFunc* blend = maskBlend ? &kBlendKeepInside : nullptr;
    for (int j = 0; j < n; ++j) {
        const uint32_t at = 4 * static_cast<uint32_t>(j);
        int x = imageWord(kCompEntryTableX + at) + dx;
        if (applyOrigin) x += maskOriginX + objectOriginX - (event == kCompEventShiftedEntries ? kCompEventShift : 0);
        const int yo = imageWord(kCompEntryTableY + at) + dy;
        for (int l0 = j; l0 < kCompFullHeight; l0 += n) {
            const int line = applyOrigin ? l0 + objectOriginY : l0;
            const float row = static_cast<float>(kCompFullHeight - l0 - yo);
            const float y = static_cast<float>(height - line);
            piece(0.0f, row, w, static_cast<float>(x), y, blend);
            if (maskModeShapeOverBackground == 0) continue;
            // The line wraps round the picture's width.
            if (x > 0) {
                // With w = 384 and x = 40, the last 40 columns, from 344, fill the gap at the left
                // edge.
                piece(w - static_cast<float>(x), row, static_cast<float>(x), 0.0f, y, blend);
            } else if (x < 0) {
                // With w = 384 and x = -40, the line is drawn again from 344 to cover the gap on
                // the right.
                piece(0.0f, row, w, static_cast<float>(x) + w, y, blend);
            }
        }
    }
}

// Every call reshapes the same sprite, so a caller must draw it before asking for the next line.
// It is retained because create returns an autoreleased object, and flipped vertically because
// render target textures are upside down.
cocos2d::Sprite* BattleScreen::lineBrush(cocos2d::Texture2D* texture, const cocos2d::Rect& source) {
    if (lineBrush_ == nullptr) {
        lineBrush_ = cocos2d::Sprite::create();
        if (lineBrush_ == nullptr) return nullptr;
        lineBrush_->retain();
        lineBrush_->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        lineBrush_->setFlippedY(true);
    }
    // The texture first: it sets the blend its alpha needs.
    lineBrush_->setTexture(texture);
    lineBrush_->setTextureRect(source);
    return lineBrush_;
}

// Interleaves 32 offset pairs over 256 lines: block b moves lines b, b + 32, b + 64 and so on.
void BattleScreen::drawScanlineStrips(cocos2d::GLProgramState* state) {
    if (specialTexture == nullptr) return;
    for (int b = 0; b < kCompStripBlocks; ++b) {
        const uint32_t at = 4 * static_cast<uint32_t>(b);
        // Each offset is a low byte plus a ninth bit, taken from bit 0 of the byte after it.
        const int xo = stripOffset(imageByte(kCompStripX + at), (imageByte(kCompStripX + at + 1) & 1) != 0);
        const int yo = stripOffset(imageByte(kCompStripY + at), (imageByte(kCompStripY + at + 1) & 1) != 0);
        const int x = maskOriginX + kCompStripLeft + xo;
        for (int k = 0; k < kCompStripsPerBlock; ++k) {
            const int line = b + kCompStripBlocks * k;
            // A negative offset on the first lines would reach above the
            // picture: the row stays on it.
            const int row = std::clamp((yo + line) / 2, 0, kCompStripLastRow);
            cocos2d::Sprite* sprite =
                cocos2d::Sprite::createWithTexture(specialTexture, cocos2d::Rect(0.0f, static_cast<float>(row), kCompStripWidth, 1.0f));
            if (sprite == nullptr) continue;
            if (state != nullptr) sprite->setGLProgramState(state);
            sprite->setScale(kCompStripScale);
            sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
            sprite->setPosition(cocos2d::Vec2(static_cast<float>(x), static_cast<float>(kCompStripTop - objectOriginY - line)));
            sprite->visit();
        }
    }
}

// Builds the overlay off screen: window shape 1 becomes a mask, both object planes are drawn over
// opaque black, and the mask then trims that picture before it goes into the field's target.
void BattleScreen::drawEventOverlay(cocos2d::RenderTexture* fieldTarget, const cocos2d::Vec2& camera) {
    if (battleEventId() != kCompEventOverlay || shapeEnabled[1] == 0) return;
    // Without the field's target in hand the overlay's own targets nest
    // inside the one the field has begun.
    if (fieldTarget != nullptr) fieldTarget->end();
    cocos2d::RenderTexture* mask = cocos2d::RenderTexture::create(kCompOverlayWidth, kCompFullHeight);
    cocos2d::RenderTexture* picture = cocos2d::RenderTexture::create(kCompOverlayWidth, kCompFullHeight);
    if (mask != nullptr && picture != nullptr) {
        mask->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        if (cocos2d::DrawNode* node = makeMaskNode()) {
            drawWindowShape(node, kCompFullHeight, 1, kMaskCover);
            node->visit();
        }
        mask->end();
        if (mask->getSprite() != nullptr) mask->getSprite()->setBlendFunc(kBlendKeepInside);

        picture->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
        // The flag is up just for these two plane calls and must be back at 0 before other
        // drawing.
        overlayPass = 1;
        drawObjectPlane0(fieldTarget, kCompFullHeight, false);
        drawObjectPlane1(fieldTarget, kCompFullHeight, false);
        overlayPass = 0;
        mask->setPosition(cocos2d::Vec2(kCompOverlayWidth / 2.0f, kCompFullHeight / 2.0f));
        mask->visit();
        picture->end();
    }
    // Pairs with the end above and runs even when a target could not be created, so the field's
    // target is always left begun.
    if (fieldTarget != nullptr) fieldTarget->begin();
    if (picture != nullptr) {
        // A render texture is placed by its centre: 264 less half of 480 puts the left edge 24
        // points right of the camera, and the bottom edge lies at camera.y.
        picture->setPosition(cocos2d::Vec2(camera.x + kCompOverlayShiftX, camera.y + kCompFullHeight / 2.0f));
        picture->visit();
    }
}
