// The whirlpool's frame: the live map, the rotating coarse copy of the
// snapshot, the circular view with the wave lines, and the figures.
#include <cmath>

#include "core/map/Work2E800.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/ViewAngle.h"
#include "event/scenes/EventHeld.h"
#include "event/scenes/whirlpool/SceneSpecialUzu.h"
#include "event/scenes/whirlpool/UzuDrawRules.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/PalettedProgram.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectWords.h"
#include "shell/DesignResolution.h"

namespace {

using namespace scenespecialuzudrawplaces;  // the places of this file, in core/map/

// These index kept_ and keptSize_, so a further target also needs a larger kKeptTargets.
enum { kUwLiveMap, kUwRotated, kUwCoarse, kUwCircle };
constexpr int kUwMapWidth = 512;
constexpr int kUwMapHeight = 768;
// A render texture is centred on its position, so the 768 high map reaches from -512 to 256 and
// the 512 wide one from 0 to 512. The 432 x 256 copies centred on (216, 128) span 0 to 432 and 0
// to 256, and so hold the top 256 rows of the map.
constexpr float kUwMapX = 256.0f;
constexpr float kUwMapY = -128.0f;
constexpr int kUwCopyWidth = 432;
constexpr int kUwCopyHeight = 256;
constexpr float kUwCopyX = 216.0f;
constexpr float kUwCopyY = 128.0f;
constexpr int kUwHalfOpacity = 128;

// The host target's x: narrow displays and wide ones that centre.
constexpr float kUwNarrowX = 192.0f;
constexpr float kUwWideBase = 256.0f;
constexpr float kUwWideShiftBase = 156.0f;

// The circle view: centred on (128, 96) of the console screen, drawn at x 88.
constexpr int kUwCircleX = 128;
constexpr int kUwCircleY = 96;
constexpr float kUwCircleDrawX = 88.0f;
constexpr float kUwMaskLineWidth = 2.0f;
constexpr int kUwMaskSegments = 64;
constexpr float kUwTwoPi = 6.2831853f;

// Wave lines: one console line of layer 2 each.
constexpr int kUwWaterLayer = 2;
constexpr float kUwLineWidthPoints = 128.0f;
constexpr float kUwLineHeightPoints = 0.5f;
constexpr float kUwLineScale = 2.0f;
constexpr int kUwScreenLines = 192;

// The figures: offsets of the two places they are drawn from.
constexpr int kUwFigureShiftOutside = 28;
// The circle view is shown 88 points to the right, and 28 - 88 = -60, so a figure keeps its place
// on the screen whichever way it is drawn. Change these two and kUwCircleDrawX together.
constexpr int kUwFigureShiftInside = -60;
constexpr int kUwIdleShift = 7;  // a figure in state 0 stands this much further left
constexpr int kUwOpaque = 255;

// Chip drawing of map 172: layers 0 and 1 by priority, then extension grid 2.
constexpr int kUwChipLayers = 2;
constexpr int kUwSpriteLayer = 1;
constexpr int kUwSpriteGrid = 2;

}  // namespace

// The target belongs to kept_, so callers must not release it, and they must handle null when it
// can't be created. Rotation, scale and opacity stay on a reused target from frame to frame, so
// each user sets them anew.
cocos2d::RenderTexture* SceneSpecialUzu::keptTarget(int index, int width, int height) {
    cocos2d::RenderTexture*& t = kept_[index];
    if (t != nullptr && (keptSize_[index][0] != width || keptSize_[index][1] != height)) {
        // The creation below depends on the pointer being null after this release.
        eventdraw::releaseHeld(t);
    }
    if (t == nullptr) {
        t = cocos2d::RenderTexture::create(width, height);
        if (t == nullptr) return nullptr;
        t->retain();
        keptSize_[index][0] = width;
        keptSize_[index][1] = height;
    }
    return t;
}

// Draws into whichever target is open, so the caller must have begun one: the snapshot in load(),
// the live map in draw().
void SceneSpecialUzu::drawMapChips() {
    if (layerSet == nullptr || chipStore == nullptr) return;
    for (int layer = 0; layer < kUwChipLayers; ++layer) {
        layerSet->drawChipsWithPriority(*chipStore, 0, layer, nullptr, 0);
        layerSet->drawChipsWithPriority(*chipStore, 1, layer, nullptr, 0);
    }
    layerSet->drawChipSprites(*chipStore, kUwSpriteLayer, nullptr, 0, kUwSpriteGrid, -1);
}

void SceneSpecialUzu::draw(cocos2d::RenderTexture* h) {
    if (h == nullptr) return;
    // The host hands its target over open. It is closed here because the passes below render into
    // targets of their own; each pass opens it again just to add its result, without clearing. The
    // last begin() leaves it open for the host, so an early return after this line would break
    // that pairing.
    h->end();
    if (isWideScreen == 0) {
        h->setPositionX(kUwNarrowX);
    } else if (centerShiftX >= 0) {
        // This comes to 100 + contentOffsetX. A wide display with a negative centerShiftX keeps
        // the position it had.
        h->setPositionX(kUwWideBase - (kUwWideShiftBase - contentOffsetX));
    }
    if (cocos2d::RenderTexture* live = keptTarget(kUwLiveMap, kUwMapWidth, kUwMapHeight)) {
        live->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        drawMapChips();
        live->end();
        live->setPosition(kUwMapX, kUwMapY);
        h->begin();
        live->visit();
        h->end();
    }
    drawRotatingCopy(h);
    drawCircleView(h);
    h->begin();
    // With the flag clear, the figures go on top of everything, circle view included. With it set,
    // drawCircleView() draws them inside the circle, and a radius of 0 then shows none.
    if (uzu.uzuFlags[0] == 0) drawCharacters(characterOffsetX + kUwFigureShiftOutside, characterOffsetY);
}

void SceneSpecialUzu::drawRotatingCopy(cocos2d::RenderTexture* h) {
    // The value is a divisor below, so zero must leave before the scaling; it means no copy this
    // frame.
    const int v = uzu.uzuDirection;
    if (v == 0 || snapshot == nullptr) return;
    const float angle = specialevent::viewAngleDegrees(rd16(kUwAngleWord));
    const float zoom = uzudraw::copyZoom(rd16(kUwZoomWord));
    cocos2d::RenderTexture* b = keptTarget(kUwRotated, kUwCopyWidth, kUwCopyHeight);
    cocos2d::RenderTexture* c = keptTarget(kUwCoarse, kUwCopyWidth, kUwCopyHeight);
    if (b == nullptr || c == nullptr) return;
    b->setPosition(kUwCopyX, kUwCopyY);
    b->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    snapshot->setPosition(kUwMapX, kUwMapY);
    snapshot->visit();
    b->end();
    // The turn applies when b is drawn into c, about the centre of the 432 x 256 area. The pixels
    // inside b stay upright.
    b->setRotation(angle);
    c->setPosition(kUwCopyX, kUwCopyY);
    c->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    // The coarse look comes from shrinking by v here and enlarging c by v afterwards, which leaves
    // a net scale of zoom. With v = 4 and zoom 1 the picture is drawn at 108 x 64 and blown up to
    // 432 x 256, so each point becomes a 4 x 4 block.
    b->setScale(zoom / static_cast<float>(v));
    b->visit();
    c->end();
    c->setScale(static_cast<float>(v));
    if (c->getSprite() != nullptr) c->getSprite()->setOpacity(kUwHalfOpacity);
    h->begin();
    c->visit();
    h->end();
}

void SceneSpecialUzu::drawCircleView(cocos2d::RenderTexture* h) {
    const int r = uzu.uzuValue;
    if (r <= 0) return;
    // The target reaches from the circle's left and lower edges to the right and top edges of the
    // 256 x 192 screen. A radius of 50 gives 178 x 146 points starting at (78, 46), and 78 + 178 =
    // 256, 46 + 146 = 192. The size follows the radius, so keptTarget() makes a new target
    // whenever the radius changes.
    const int width = kUwCircleX + r;
    const int height = kUwCircleY + r;
    cocos2d::RenderTexture* d = keptTarget(kUwCircle, width, height);
    if (d == nullptr) return;
    d->setVirtualViewport(cocos2d::Vec2(static_cast<float>(kUwCircleX - r), static_cast<float>(kUwCircleY - r)),
                          cocos2d::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
                          cocos2d::Rect(0.0f, 0.0f, 2.0f * static_cast<float>(width), 2.0f * static_cast<float>(height)));
    d->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    drawWaveLines();
    if (uzu.uzuFlags[0] != 0) drawCharacters(characterOffsetX + kUwFigureShiftInside, characterOffsetY);
    // The mask must come after the wave lines and figures and before end(), because it clears what
    // the target already holds.
    if (cocos2d::DrawNode* mask = cocos2d::DrawNode::create(kUwMaskLineWidth)) {
        // Everything outside the circle becomes transparent: a ring of alpha
        // 0 from the rim out past the view's corners, drawn so that the
        // target keeps its colour times the ring's alpha. (A dot of alpha 1
        // alone would change nothing: only its own disc is drawn.)
        const float inner = static_cast<float>(r);
        // For a radius of 50 the ring runs from 50 to 50 + 448 + 100 = 598, far beyond the corners
        // of the view.
        const float outer = inner + static_cast<float>(2 * (kUwCircleX + kUwCircleY) + 2 * r);
        for (int i = 0; i < kUwMaskSegments; ++i) {
            const float a0 = kUwTwoPi * static_cast<float>(i) / kUwMaskSegments;
            const float a1 = kUwTwoPi * static_cast<float>(i + 1) / kUwMaskSegments;
            const cocos2d::Vec2 u0(std::cos(a0), std::sin(a0));
            const cocos2d::Vec2 u1(std::cos(a1), std::sin(a1));
            const cocos2d::Vec2 ring[4] = {u0 * inner, u0 * outer, u1 * outer, u1 * inner};
            mask->drawSolidPoly(ring, 4, cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
        }
        mask->setPosition(static_cast<float>(kUwCircleX), static_cast<float>(kUwCircleY));
        mask->setBlendFunc(cocos2d::BlendFunc{GL_ZERO, GL_SRC_ALPHA});
        mask->visit();
    }
    d->end();
    if (cocos2d::Sprite* sprite = d->getSprite()) {
        sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        // The target's origin stands for (128 - r, 96 - r), so its sprite is moved back by that
        // amount. The circle's centre thus stays in place while the radius changes.
        sprite->setPosition(static_cast<float>(kUwCircleX - r), static_cast<float>(kUwCircleY - r));
    }
    d->setPosition(kUwCircleDrawX, 0.0f);
    h->begin();
    d->visit();
    h->end();
}

void SceneSpecialUzu::drawWaveLines() {
    if (layerSet == nullptr || gameWork == nullptr) return;
    cocos2d::Texture2D* layer = layerSet->layerTextures[kUwWaterLayer];
    if (layer == nullptr) return;
    if (palettedState != nullptr) {
        // The program state is shared by all the line sprites, so the palette is set once before
        // the loop. If no texture can be made, the uniform keeps its earlier one.
        cocos2d::Texture2D* palette =
            makePaletteTexture(gameWork->commonData.paletteBanks[2], uzudraw::kPaletteColours);
        if (palette != nullptr) palettedState->setUniformTexture(kPaletteSamplerUniform, palette);
    }
    for (int k = 0; k < kUwScreenLines; ++k) {
        // One history value per line serves twice: it shifts the line sideways and helps to choose
        // the row that is shown.
        const int a = uzu.lineHistory[k];
        const int row = uzudraw::waveLineRow(k, a);
        // The layer texture is cut in half-size units, so offset and row are halved with the
        // fraction dropped: offsets 10 and 11 both start at 5. The piece of 128 x 0.5 is then
        // doubled to 256 points by one line.
        cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(
            layer, cocos2d::Rect(static_cast<float>(a / 2), static_cast<float>(row / 2), kUwLineWidthPoints,
                                 kUwLineHeightPoints));
        if (sprite == nullptr) continue;
        if (palettedState != nullptr) sprite->setGLProgramState(palettedState);
        sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        sprite->setPosition(0.0f, static_cast<float>(kUwScreenLines - k));
        sprite->setScale(kUwLineScale);
        sprite->visit();
    }
}

// The caller must have a target open. Slots are drawn in order, so party members cover the extra
// figure where they overlap.
void SceneSpecialUzu::drawCharacters(int dx, int dy) {
    if (gameWork == nullptr) return;
    for (int slot = 0; slot < kFigures; ++slot) {
        if (!characterLoaded[slot]) continue;
        // The record is looked up again each frame, while the sheet stays the one load() chose for
        // the slot. A member whose object slot has become empty is therefore skipped.
        const int record = figureRecord(slot);
        if (record < 0) continue;
        const AtelObject& o = gameWork->commonData.fieldObjects[record];
        Character& c = characters[slot];
        // With screen x 100 and a shift of 28 a figure stands at 128, or at 121 in state 0.
        c.x = o.v[atelword::kScreenX] + dx - (o.v[atelword::kSpriteState] == 0 ? kUwIdleShift : 0);
        c.y = o.v[atelword::kScreenY] + dy;
        c.currentCel = uzudraw::partyCel(o, gameWork->commonData.slotAddressBytes);
        c.refreshPaletteTexture();
        c.drawCel(0, kUwScreenLines, true, false, nullptr, kUwOpaque, false);
    }
}
