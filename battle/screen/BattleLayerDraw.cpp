// One layer of the selected background effect as cell sprites, drawn at once
// into the render target the battle screen has begun. One brush sprite draws
// every cell, so consecutive cells join one batch and a frame makes no
// sprites.
#include "battle/screen/BattleBackground.h"
#include "battle/screen/BattleBuiltinFrames.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"

namespace {

constexpr int kLayTileIndexMask = 0x3F;
constexpr int kLayTileFlipX = 0x40;
constexpr int kLayTileFlipY = 0x80;
constexpr int kLayTextureColumns = 16;      // cells across an effect bitmap
constexpr int kLayStillFillMargin = 8;      // a still fill reaches 8 cells past both sides
constexpr int kLayFrameFillLeft = -4;       // an animated fill starts 4 cells left ...
constexpr int kLayFrameFillRight = 15;      // ... and ends 15 cells past the width ...
constexpr int kLayFrameFillShift = 128;     // ... moved 128 points left
constexpr int kLayStripeStep = 2;           // a still stripe layout repeats every other row
constexpr float kLayStripeHeight = 16.0f;   // the top band of the bitmap, in texture points
constexpr float kLayCellScale = 2.0f;
constexpr int kLayMaskTopBit = 15;          // bit 15 - c: column c of a row mask
constexpr int kLayMaskColumns = 16;

}  // namespace

cocos2d::Sprite* BattleBackground::cellBrush(float srcX, float srcY, float width, float height, float x, float y) {
    if (cellBrush_ == nullptr) {
        cellBrush_ = cocos2d::Sprite::create();
        if (cellBrush_ == nullptr) return nullptr;
        cellBrush_->retain();
        cellBrush_->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        cellBrush_->setScale(kLayCellScale);
    }
    // The texture first: it sets the blend its alpha needs.
    cellBrush_->setTexture(currentTexture);
    cellBrush_->setTextureRect(cocos2d::Rect(srcX, srcY, width, height));
    cellBrush_->setPosition(cocos2d::Vec2(x, y));
    cellBrush_->setFlippedX(false);
    cellBrush_->setFlippedY(false);
    cellBrush_->setOpacity(static_cast<uint8_t>(opacity));
    cellBrush_->setOpacityModifyRGB(false);
    cellBrush_->setGLProgramState(programState);
    return cellBrush_;
}

void BattleBackground::drawRect(float srcX, float srcY, float width, float height, float x, float y) {
    if (cocos2d::Sprite* brush = cellBrush(srcX, srcY, width, height, x, y)) brush->visit();
}

void BattleBackground::drawCell(int tile, float x, float y, bool flipX, bool flipY) {
    const int t = tile & kLayTileIndexMask;
    cocos2d::Sprite* brush = cellBrush(static_cast<float>(kCellTexels * (t % kLayTextureColumns)),
                                       static_cast<float>(kCellTexels * (t / kLayTextureColumns)),
                                       static_cast<float>(kCellTexels), static_cast<float>(kCellTexels), x, y);
    if (brush == nullptr) return;
    brush->setFlippedX(flipX);
    brush->setFlippedY(flipY);
    brush->visit();
}

void BattleBackground::drawLayer(int top) {
    if (currentTexture == nullptr) return;
    // A layout without layers (its file was missing) or a layer it does not
    // have has no record to draw.
    if (layerCount <= 0 || currentLayer < 0 || currentLayer >= layerCount) return;
    if (static_cast<size_t>(currentLayer) >= layerOffsets.size()) return;
    const int rec = layerOffsets[static_cast<size_t>(currentLayer)];
    if (rec < 0 || static_cast<size_t>(rec) >= layoutData.size()) return;
    const uint8_t type = layoutData[static_cast<size_t>(rec)];
    if (layerCount <= 1) {
        drawStill(top, type);
    } else {
        drawFrame(top, type, rec + 1);
    }
}

void BattleBackground::drawStill(int top, uint8_t type) {
    const int rows = cellRows < kMaxRows ? cellRows : kMaxRows;
    switch (type) {
    case kRecordFill:
    case kRecordMaskedSingle:
        for (int r = 0; r < rows; ++r) {
            for (int c = -kLayStillFillMargin; c < cellColumns + kLayStillFillMargin; ++c) {
                drawCell(0, static_cast<float>(originX + kCellPoints * c),
                         static_cast<float>(top - (originY + kCellPoints * r)), false, false);
            }
        }
        break;
    case kRecordMaskedTiles:
        drawRect(0.0f, 0.0f, static_cast<float>(kCellTexels * cellColumns), static_cast<float>(kCellTexels * cellRows),
                 static_cast<float>(originX), static_cast<float>(top - originY));
        break;
    case kRecordTileCycle:
        for (int r = 0; r < cellRows; r += kLayStripeStep) {
            drawRect(0.0f, 0.0f, static_cast<float>(kCellTexels * cellColumns), kLayStripeHeight,
                     static_cast<float>(originX), static_cast<float>(top - (originY + kCellPoints * r)));
        }
        break;
    default:
        break;
    }
}

void BattleBackground::drawFrame(int top, uint8_t type, int p) {
    const int rows = cellRows < kMaxRows ? cellRows : kMaxRows;
    int cycled = 0;
    if (type == kRecordFill) {
        for (int r = 0; r < rows; ++r) rowMasks[r] = 0xFFFF;
        const int b = layoutByte(p);
        for (int r = 0; r < rows; ++r) {
            for (int c = kLayFrameFillLeft; c <= cellColumns + kLayFrameFillRight; ++c) {
                drawCell(b, static_cast<float>(originX + kCellPoints * c - kLayFrameFillShift),
                         static_cast<float>(top - (originY + kCellPoints * r)), (b & kLayTileFlipX) != 0,
                         (b & kLayTileFlipY) != 0);
            }
        }
        return;
    }
    if (type == kRecordMaskedTiles || type == kRecordMaskedSingle) {
        for (int r = 0; r < rows; ++r) {
            rowMasks[r] = layoutByte(p) * 256 + layoutByte(p + 1);
            p += 2;
        }
    }

    if (battleframes::builtinFrameCount(battleEventId) > 0) {
        // The frame comes from the built-in table; a frame beyond it draws
        // nothing.
        const int frame = currentLayer;
        if (frame >= battleframes::builtinFrameCount(battleEventId)) return;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < battleframes::kColumns; ++c) {
                const uint32_t v = battleframes::builtinFrameCell(battleEventId, frame, r, c);
                if (v == 0) continue;
                drawCell(static_cast<int>((v - 1) & kLayTileIndexMask), static_cast<float>(kCellPoints * c),
                         static_cast<float>(top - (originY + kCellPoints * r)), (v & battleframes::kFlipX) != 0,
                         (v & battleframes::kFlipY) != 0);
            }
        }
        return;
    }

    const int columns = cellColumns < kLayMaskColumns ? cellColumns : kLayMaskColumns;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if ((rowMasks[r] & (1 << (kLayMaskTopBit - c))) == 0) continue;
            const int b = layoutByte(p);
            drawCell(b, static_cast<float>(originX + kCellPoints * c), static_cast<float>(top - (originY + kCellPoints * r)),
                     (b & kLayTileFlipX) != 0, (b & kLayTileFlipY) != 0);
            if (type == kRecordMaskedTiles) {
                p += 1;
            } else if (type == kRecordTileCycle) {
                p += 1;
                if (++cycled == kCycleTiles) {
                    p -= kCycleTiles;
                    cycled = 0;
                }
            }
        }
    }
}
