// The two pictures of the sinking fortress: the pulsing silhouette (its
// 32 picture pieces drawn grey into the kept silhouette target, then laid
// into the sprite target line by line as a wave) and the dissolving picture
// (the pieces as they are, with the cleared pixels erased over them).
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/GLConstants.h"
#include "engine/renderer/Texture2D.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldOverlayPainter.h"
#include "world/effects/WorldOverlayState.h"
#include "world/map/WorldMap.h"
#include "world/objects/WorldSpriteDraw.h"

namespace {

// The silhouette's target and its wave.
constexpr int kSilTargetSide = 256;
constexpr int kSilWaveTop = 168;
constexpr int kSilWaveBottom = 40;
constexpr float kSilWavePhase = 880.0f;
constexpr float kSilWaveStep = 16.0f;
constexpr float kSilWaveAmplitude = 8.0f;
constexpr float kSilWaveSliceX = 32.0f;
constexpr float kSilWaveWidth = 240.0f;
constexpr float kSilWaveCentre = 192.0f;
// The picture list the pieces are cut from (the fortress picture; its
// palette version is used when it is loaded).
constexpr int kSilPictureList = 2;
// A picture cell number c is frame (c / 32) x 8 + (c mod 32) / 4.
constexpr int kSilCellsPerRow = 32;
constexpr int kSilCellsPerColumn = 4;
// The pieces in the silhouette target: 32 points right of their first x,
// their rows 16 points apart from 169 down.
constexpr int kSilTargetX = 32;
constexpr int kSilTargetTop = 169;
// The dissolving picture: the pieces 192 points right of their first x,
// from the top of the 224-line picture; its cleared pixels are erased by a
// node 32 points right, each 160 points right of the piece's first x.
constexpr int kSilPictureX = 192;
constexpr int kSilScreenLines = 224;
constexpr float kSilPixelsX = 160.0f;
constexpr float kSilPixelNodeX = 32.0f;
// 32 pieces of 16 pixels in 8 rows: pieces per row and the row's first x.
constexpr int kSilPiece = 16;
constexpr int kSilQuarter = 8;
constexpr int kSilRows = 8;
constexpr int kSilPiecesInRow[kSilRows] = {2, 2, 4, 4, 6, 6, 6, 2};
constexpr int kSilRowFirstX[kSilRows] = {112, 112, 96, 96, 80, 80, 80, 112};
// Picture cell of piece i, row by row, and whether it is mirrored.
constexpr int kSilPieces = 32;
constexpr int kSilPieceCell[kSilPieces] = {0,  0,  4,  4,  8,  12, 12, 8,  16, 20, 20, 16, 24, 28, 32, 32,
                                           28, 24, 36, 40, 44, 44, 40, 36, 48, 52, 56, 56, 52, 48, 60, 60};
constexpr uint8_t kSilPieceMirror[kSilPieces] = {0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1,
                                                 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1};
constexpr uint32_t kSilOpaque = 0xFF000000u;
// The dissolving picture's stipple records are those of the piece's cell:
// record c + quarter.
constexpr int kSilQuarters = 4;
constexpr bool silhouetteCellsHaveRecords() {
    for (int c : kSilPieceCell) {
        if (c + kSilQuarters > WorldOverlayState::kSilhouetteRecords) return false;
    }
    return true;
}
static_assert(silhouetteCellsHaveRecords(), "every piece's cell has its four stipple records");

const cocos2d::BlendFunc kSilErase = {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};

// Piece i's row and its place k in the row.
struct SilhouettePiece {
    int row;
    int k;
};

template <typename Visit>
void forEachSilhouettePiece(Visit visit) {
    int i = 0;
    for (int row = 0; row < kSilRows; ++row) {
        for (int k = 0; k < kSilPiecesInRow[row]; ++k, ++i) visit(i, SilhouettePiece{row, k});
    }
}

int silhouettePieceX(const SilhouettePiece& p) { return kSilRowFirstX[p.row] + kSilPiece * p.k; }

}  // namespace

void WorldOverlayPainter::drawSilhouette(WorldImpl& world, WorldMap& map, cocos2d::RenderTexture* sprites) {
    // The pulse itself is the logic's (worldoverlay::stepSilhouette); this
    // draws the pieces in its grey and the wave.
    if (silhouetteTarget == nullptr) {
        silhouetteTarget = cocos2d::RenderTexture::create(kSilTargetSide, kSilTargetSide);
        if (silhouetteTarget == nullptr) return;
        silhouetteTarget->retain();
        ++targetCreations;
    }
    // Every colour of the pieces' palette is the pulse's grey (colour 0
    // stays clear when the palette is set).
    const uint32_t h = static_cast<uint32_t>(world.overlay.silhouetteGrey) & 0xFF;
    uint32_t grey[WorldPaletteTextures::kColours];
    for (uint32_t& c : grey) c = h | h << 8 | h << 16 | kSilOpaque;
    sprites->end();
    silhouetteTarget->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    forEachSilhouettePiece([&](int i, const SilhouettePiece& p) {
        WorldSpriteDraw d;
        d.list = kSilPictureList;
        d.col = (kSilPieceCell[i] % kSilCellsPerRow) / kSilCellsPerColumn;
        d.row = kSilPieceCell[i] / kSilCellsPerRow;
        d.x = static_cast<float>(silhouettePieceX(p) + kSilTargetX);
        d.y = static_cast<float>(kSilTargetTop - kSilPiece * p.row);
        d.flipX = kSilPieceMirror[i] != 0;
        d.palette = grey;
        map.spriteSlots.drawAtOnce(d, map.charaImages);
    });
    silhouetteTarget->end();
    sprites->begin();
    if (slice_ == nullptr && silhouetteTarget->getSprite() != nullptr) {
        slice_ = cocos2d::Sprite::createWithTexture(silhouetteTarget->getSprite()->getTexture());
        if (slice_ != nullptr) {
            slice_->retain();
            slice_->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
            slice_->setFlippedY(true);
        }
    }
    if (slice_ == nullptr) return;
    for (int n = kSilWaveTop; n >= kSilWaveBottom; --n) {
        const float degrees =
            kSilWavePhase + kSilWaveStep * static_cast<float>(kSilWaveTop - n) + world.overlay.silhouetteRotation;
        const float w = std::sin(degrees * std::numbers::pi_v<float> / 180.0f) * kSilWaveAmplitude;
        slice_->setTextureRect(cocos2d::Rect(kSilWaveSliceX, static_cast<float>(n), kSilWaveWidth, 1.0f));
        slice_->setScaleX((w + kSilWaveWidth) / kSilWaveWidth);
        slice_->setPosition(kSilWaveCentre - w / 2.0f, static_cast<float>(n));
        slice_->visit();
    }
}

void WorldOverlayPainter::drawSilhouettePixels(WorldImpl& world, WorldMap& map) {
    const float shift = static_cast<float>(world.overlay.silhouetteShift);
    // The picture cells, as the pictures are.
    if (cell_ == nullptr && (cell_ = cocos2d::Sprite::create()) != nullptr) {
        cell_->retain();
        cell_->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    }
    if (cell_ != nullptr) {
        forEachSilhouettePiece([&](int i, const SilhouettePiece& p) {
            const int c = kSilPieceCell[i];
            cocos2d::SpriteFrame* frame =
                map.charaImages.frameAt(kSilPictureList, (c % kSilCellsPerRow) / kSilCellsPerColumn, c / kSilCellsPerRow, false);
            if (frame == nullptr) return;
            cell_->setSpriteFrame(frame);
            cell_->setFlippedX(kSilPieceMirror[i] != 0);
            cell_->setScale(1.0f);
            cell_->setPosition(static_cast<float>(silhouettePieceX(p) + kSilPictureX),
                               static_cast<float>(kSilScreenLines - kSilPiece * p.row) - shift);
            cell_->visit();
        });
    }
    // Over them, the pixels the stipple has cleared are erased.
    cocos2d::DrawNode* node = freshNode(kNodePixels);
    if (node == nullptr) return;
    const cocos2d::Color4F white(1.0f, 1.0f, 1.0f, 1.0f);
    forEachSilhouettePiece([&](int i, const SilhouettePiece& p) {
        for (int q = 0; q < kSilQuarters; ++q) {
            // The stipple records belong to the picture cell.
            const uint8_t* record = world.overlay.silhouettePixels[kSilPieceCell[i] + q];
            const int xq = silhouettePieceX(p) + kSilQuarter * (q & 1);
            const int yq = kSilPiece * p.row + kSilQuarter * (q >> 1);
            for (int j = 0; j < WorldOverlayState::kSilhouetteRecordBytes; ++j) {
                for (int b = 0; b < 8; ++b) {
                    if ((record[j] & (1 << b)) == 0) continue;
                    const float x = static_cast<float>(xq + b) + kSilPixelsX;
                    const float y = static_cast<float>(kSilScreenLines - yq - j);
                    node->drawSolidRect(cocos2d::Vec2(x, y), cocos2d::Vec2(x + 1.0f, y - 1.0f), white);
                }
            }
        }
    });
    node->setBlendFunc(kSilErase);
    node->setPosition(kSilPixelNodeX, -shift);
    node->visit();
}
