// FieldMap::paintFrame: the field picture of one display frame, repainted
// into the stage's render targets from the state the logic left: the
// positions of the layers, the background layers with their full-colour
// map pictures and paletted overlays, the sprite passes, the third layer,
// and the battle screen's layers while a battle runs.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/map/Work29000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/FieldBattleLayer.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "field/render/FieldStageLayout.h"
#include "field/script/AtelObjectWords.h"
#include "field/render/FieldSpritePasses.h"
#include "field/render/effects/FieldScreenEffects.h"

namespace {

bool paintMapIn(int map, std::initializer_list<int> maps) {
    return std::find(maps.begin(), maps.end(), map) != maps.end();
}

// The effect phase turns while a screen effect or a battle runs (degrees a
// second; the warp turns it slower).
constexpr float kPaintPhaseSpeed = 360.0f;
constexpr float kPaintWarpPhaseSpeed = 240.0f;
constexpr float kPaintFullTurn = 360.0f;
using namespace fieldframepaintplaces;  // the places of this file, in core/map/
constexpr int kPaintSpotlightZ = 0;               // the spotlight's sprites draw at the front of their target
// The staff text's place in "RT": right of the picture's left margin.
constexpr float kPaintStaffTextX = 384.0f;
constexpr float kPaintStaffTextY = 32.0f;
constexpr int kBattleAdditiveMode = 2;
constexpr int kPaintTimerPhases = 4;
constexpr int kPaintAnimCodePerChip = 100;

constexpr int kMapThirdLayerGated = 80;  // shows its third layer only while the game work says so
// Map 195 hides its high sprites while the leader is in this box.
constexpr int kMapHighSpritesBox = 195;
constexpr int kBoxXFirst = 0x2800;
constexpr int kBoxXLast = 0x2A8F;
constexpr int kBoxYFirst = 478;
constexpr int kBoxYLast = 546;
constexpr int kPaintYUnitsPerPixel = 16;

constexpr int kPaintLayerModeDetachedThird = 1;
constexpr int kPaintDetachLayer1 = 0x02;
constexpr int kPaintDetachLayer2 = 0x04;
constexpr int kPaintWholePalette = 1;  // the paletted layers carry the whole picture
constexpr int kPaintVarBlendSwitch = 524;         // map 422 blends its layer 0 while it is 1

// The drift and position-3 constants of the stage.
constexpr float kDriftLine = 216.0f;
constexpr float kPosition3Shift = 64.0f;
constexpr float kPosition3Height = 256.0f;
constexpr int kThirdLayerCutWide = 280;
constexpr float kMap389SecondCopyY = 50.0f;  // the second copy of map 389's third layer
constexpr int kHiddenChipGroup = 13;         // hides chips 13, 15, 16, 17, 20, 21 together

// The second background of maps 27 and 438: 28 columns x 21 rows in two
// frames, values 1-based cells of the second background picture.
constexpr int kSecondBgColumns = 28;
constexpr int kSecondBgRows = 21;
constexpr int kSecondBgFirstRow = 15;
constexpr int kSecondBgFrame1First = 11;  // frame 1 shows while the counter is 11 to 20
constexpr int kSecondBgCounterLast = 20;
constexpr int kSecondBgRowShift = 19;
constexpr float kSecondBgX = -8.0f;
struct SecondBackgroundTable {
    int cells[2][kSecondBgRows][kSecondBgColumns] = {};
};
constexpr SecondBackgroundTable makeSecondBackground() {
    SecondBackgroundTable t{};
    const bool used[6][kSecondBgColumns] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
        {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1},
    };
    int value = 1025;  // frame 0 counts up by 4 in reading order
    for (int r = 0; r < 6; ++r) {
        for (int k = 0; k < kSecondBgColumns; ++k) {
            if (!used[r][k]) continue;
            const int row = kSecondBgFirstRow + r;
            t.cells[0][row][k] = value;
            // Frame 1 is one cell on, except four cells of the last row.
            const bool blankInFrame1 = row == 20 && (k == 4 || k == 5 || k == 22 || k == 23);
            t.cells[1][row][k] = blankInFrame1 ? 0 : value + 1;
            value += 4;
        }
    }
    return t;
}
constexpr SecondBackgroundTable kSecondBackground = makeSecondBackground();
// Counts the frames the second background was drawn; kept across scenes.
int secondBackgroundCounter = 0;

cocos2d::RenderTexture* paintTarget(cocos2d::Node* node) { return dynamic_cast<cocos2d::RenderTexture*>(node); }
cocos2d::RenderTexture* paintTargetWithTag(cocos2d::Node* node, int tag) {
    return node != nullptr ? paintTarget(node->getChildByTag(tag)) : nullptr;
}

bool paintHiddenAnimChip(int index, int hidden) {
    if (hidden < 0) return false;
    if (index == hidden) return true;
    return hidden == kHiddenChipGroup && paintMapIn(index, {15, 16, 17, 20, 21});
}

int paintTrunc(float v) { return static_cast<int>(v); }

}  // namespace

struct FieldMap::FramePositions {
    int sx = 0, sy = 0;          // layer-0 scroll
    int shakeX = 0, shakeY = 0;
    int sxShaken = 0, syShaken = 0;  // sx' and sy'
    float driftX = 0.0f, driftY = 0.0f;
    cocos2d::Vec2 pos0, pos1, pos3;
    int lx = 0, ly = 0;
    bool layer1Detached = false;
    bool layer2Detached = false;
    FieldBattleLayer* battle = nullptr;
    bool battleParked = false;
    bool scanlines = false;        // the battle draws layer 1 as scanline strips
    bool thirdLayerHidden = false;  // a battle event hides the third layer
    bool wave = false;              // the background layers go through the battle wave
    bool classic = false;  // the paletted layers carry the whole picture
};

void FieldMap::computePositions(FramePositions& p) {
    const FieldScrollData& scroll = gameWork->fieldScrollData;
    FieldContext& context = *fieldContext;
    const int map = mapId;
    p.sx = 8 * scroll.viewLeft + scroll.fineX[0] % 8;
    p.sy = 8 * scroll.viewTop + scroll.fineY[0] % 8;
    p.layer1Detached = (scroll.layerDetach & kPaintDetachLayer1) != 0;
    p.layer2Detached = (scroll.layerDetach & kPaintDetachLayer2) != 0;
    // Layer 1's and the third layer's displacement from layer 0 (the
    // battle's copies of the fine positions while a battle is shown).
    const int* fineX = battleShown != 0 ? scroll.battleFineX : scroll.fineX;
    const int* fineY = battleShown != 0 ? scroll.battleFineY : scroll.fineY;
    const int dx = fineX[1] - fineX[0];
    const int dy = fineY[1] - fineY[0];

    // Step 15: per-map camera limits.
    const float vh = static_cast<float>(viewHeight);
    switch (map) {
    case 219: positionMin.y = vh - static_cast<float>(dy) - 256.0f; break;
    case 163: positionMin.x = positionMax.x = static_cast<float>(dx); break;
    case 397: positionMax.y = -static_cast<float>(dy) - 256.0f; break;
    case 127:
        positionMin.y = -32.0f - static_cast<float>(dy);
        positionMax.y = -static_cast<float>(dy);
        break;
    default: break;
    }

    // Step 16: the battle's shake, read only while its logic is parked (the
    // last one stays otherwise).
    if (p.battle != nullptr && p.battleParked) p.battle->getShake(context.shakeX, context.shakeY);
    p.shakeX = context.shakeX;
    p.shakeY = context.shakeY;

    // Step 17: position 0, the drift and position 3.
    const float mh = static_cast<float>(mapHeight);
    cocos2d::Vec2 pos0(static_cast<float>(-p.sx), vh + static_cast<float>(p.sy) - mh);
    pos0.x = std::clamp(pos0.x, positionMin.x, std::max(positionMin.x, positionMax.x));
    pos0.y = std::clamp(pos0.y, positionMin.y, std::max(positionMin.y, positionMax.y));
    pos0.x += static_cast<float>(p.shakeX);
    pos0.y -= static_cast<float>(p.shakeY);
    p.sxShaken = p.shakeX - p.sx;
    p.syShaken = p.shakeY - p.sy;
    p.driftX = static_cast<float>(p.sxShaken) - pos0.x;
    p.driftY = kDriftLine - (static_cast<float>(p.syShaken) + pos0.y + mh);
    cocos2d::Vec2 pos3(-p.driftX - kPosition3Shift, static_cast<float>(p.syShaken) + pos0.y + mh - kPosition3Height);
    if (battleShown == 0) {
        pos3.x += static_cast<float>(p.shakeX);
        pos3.y -= static_cast<float>(p.shakeY);
    }
    battleShown = p.battle != nullptr ? 1 : 0;

    // Step 18: layer 1.
    int lx = 0;
    int ly = 0;
    if (memoryImage != nullptr && (memoryImage->read8(kLayer1HalfSpeed) & 0x80) != 0) {
        lx = p.shakeX - (scroll.fineX[1] % 16) / 2 - 8 * scroll.layer1ViewLeft;
        ly = p.shakeY - (scroll.fineY[1] % 16) / 2 - 8 * scroll.layer1ViewTop;
    } else {
        lx = p.shakeX - p.sx - dx;
        ly = p.shakeY - p.sy - dy;
    }
    if (layerSet.layerHeight[1] > 0) ly %= 16 * layerSet.layerHeight[1];
    if (paintMapIn(map, {28, 90, 556, 557, 558})) lx = 0;
    switch (map) {
    case 98: ly = ly % 255 - 256; break;
    case 127:
        ly -= 256;
        positionMin.y = -32.0f;
        positionMax.y = 0.0f;
        break;
    case 163: positionMax.x = 0.0f; break;
    case 262:
    case 263:
        lx = 0;
        ly = -32;
        break;
    case 265: ly -= 192; break;
    case 366: ly = (ly & 0xFF) - 256; break;
    case 429: ly -= 240; break;
    default: break;
    }
    if (paintMapIn(map, {346, 347, 348, 349, 350, 456, 457, 459})) p.driftY = 0.0f;
    if (map == 349) p.driftX += 32.0f;
    cocos2d::Vec2 pos1(static_cast<float>(lx), vh - static_cast<float>(ly) - mh);
    if (!p.layer1Detached) {
        pos1.x = std::clamp(pos1.x, positionMin.x, std::max(positionMin.x, positionMax.x));
        pos1.y = std::clamp(pos1.y, positionMin.y, std::max(positionMin.y, positionMax.y));
    }
    p.lx = lx;
    p.ly = ly;
    p.pos0 = pos0;
    p.pos1 = pos1;
    p.pos3 = pos3;
    layerPosition[0] = pos0;
    layerPosition[1] = pos1;
    layerPosition[3] = pos3;
}

void FieldMap::drawLayerTexture(int layer, int x, int yPrime, cocos2d::GLProgramState* state, int cutWidth,
                                float offsetY) {
    cocos2d::Texture2D* texture = layerSet.layerTextures[layer];
    // Without the paletted program the index picture has no colours to show.
    if (texture == nullptr || state == nullptr) return;
    // The layer's chips sit textureOffsetX pixels right in its texture; the
    // cut puts them where the map pictures are (64 pixels right of x).
    const float cutX = static_cast<float>(layerSet.textureOffsetX[layer] - x - fieldstage::kMapTargetShift) / 2.0f;
    const float cutY = static_cast<float>(yPrime) / -2.0f;
    cocos2d::Sprite* sprite =
        paintSprites_.take(texture, cocos2d::Rect(cutX, cutY, static_cast<float>(cutWidth), fieldstage::kLayerCutHeight));
    if (sprite == nullptr) return;
    sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
    sprite->setPosition(cocos2d::Vec2(0.0f, offsetY));
    sprite->setScale(fieldstage::kLayerTextureScale);
    sprite->setGLProgramState(state);
    sprite->visit();
}

void FieldMap::drawAnimChips(int entry, float originX, float originY, bool skipHidden) {
    if (entry < 1 || entry > 3) return;
    const int hidden = skipHidden && gameWork != nullptr ? gameWork->commonData.hiddenAnimChip : -1;
    const std::vector<AnimChipPlacement>& list = animPlacements[entry - 1];
    for (size_t i = 0; i < list.size(); ++i) {
        if (paintHiddenAnimChip(static_cast<int>(i), hidden)) continue;
        const AnimChipPlacement& placement = list[i];
        const int timer = placement.code % kPaintAnimCodePerChip;
        if (timer < 0 || static_cast<size_t>(timer) >= bgAnimeTimers.size()) continue;
        const int phase = paintTrunc(bgAnimeTimers[static_cast<size_t>(timer)].phase) & (kPaintTimerPhases - 1);
        const size_t frame = static_cast<size_t>((placement.code / kPaintAnimCodePerChip) * kPaintTimerPhases + phase);
        if (placement.code < 0 || frame >= animChipFrames.size()) continue;
        cocos2d::SpriteFrame* chipFrame = animChipFrames[frame];
        if (chipFrame == nullptr) continue;
        cocos2d::Sprite* sprite = paintSprites_.take(chipFrame->getTexture(), chipFrame->getRect());
        if (sprite == nullptr) continue;
        if (fullState != nullptr) sprite->setGLProgramState(fullState);
        sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        sprite->setPosition(
            cocos2d::Vec2(originX + static_cast<float>(placement.x), originY + static_cast<float>(placement.y)));
        sprite->setScale(fieldstage::kLayerTextureScale);
        sprite->visit();
    }
}

void FieldMap::drawSecondBackground(int yPrime) {
    if (++secondBackgroundCounter > kSecondBgCounterLast) secondBackgroundCounter = 0;
    const int frame = secondBackgroundCounter >= kSecondBgFrame1First ? 1 : 0;
    for (int r = 0; r < kSecondBgRows; ++r) {
        for (int k = 0; k < kSecondBgColumns; ++k) {
            const int c = kSecondBackground.cells[frame][r][k];
            if (c == 0) continue;
            const float sourceX = static_cast<float>(16 * ((c - 1) % 16));
            const float sourceY = static_cast<float>(16 * (((c - 1) % 256) / 16));
            layerSet.drawSecondBackgroundCell(
                kSecondBgX + static_cast<float>(16 * k),
                static_cast<float>(16 * (mapHeight / 16 - r - kSecondBgRowShift) - yPrime), sourceX, sourceY);
        }
    }
}

bool FieldMap::paintsFromItsKey(int entry, const FramePositions& p) const {
    const int map = mapId;
    const bool ownChips = map != 126 && map != 659;
    if (entry == 3) {
        // The spot circle, and the chips of a detached layer 1 drawn one
        // by one from the live grids, are not in the key.
        if (fieldContext != nullptr && fieldContext->effects.spotCircle != 0) return false;
        return p.classic || !((p.layer1Detached || map == 473) && ownChips);
    }
    if (entry == 1) {
        if (!p.classic && alternatePosition == 1 && p.layer1Detached && ownChips) return false;
        // The second background turns every frame.
        return !((map == 27 || map == 438) && animChipsOn != 0 && gameWork != nullptr &&
                 gameWork->commonData.secondBackgroundStop == 0);
    }
    return true;
}

void FieldMap::paintBackgroundLayer(int entry, const FramePositions& p, cocos2d::RenderTexture* wave) {
    cocos2d::RenderTexture* target = nullptr;
    cocos2d::Vec2 position = p.pos0;
    int textureLayer = 0;
    switch (entry) {
    case 3:
        target = paintTarget(stage.layer1Target);
        position = p.pos1;
        textureLayer = 1;
        break;
    case 2:
        target = paintTarget(stage.layer0Target);
        textureLayer = 0;
        break;
    default:
        target = paintTarget(stage.highTarget);
        if (alternatePosition == 1) position = p.pos1;
        textureLayer = FieldLayerSet::kLayerTextures - 1;  // the high-priority overlay
        break;
    }
    if (target == nullptr) return;
    // The battle's strips are drawn only while its logic is parked; until
    // then the target keeps its last picture.
    if (entry == 3 && p.scanlines && !p.battleParked) return;
    const int map = mapId;
    const float mh = static_cast<float>(mapHeight);
    const float vh = static_cast<float>(viewHeight);
    int x = paintTrunc(position.x);
    int y = -paintTrunc(mh + position.y - vh);
    if (entry == 3) {
        if (p.layer1Detached) {
            x = p.lx;
            y = p.ly;
        } else if (memoryImage != nullptr && (memoryImage->read8(kLayer1HalfSpeed) & 0x80) != 0) {
            x = paintTrunc(p.pos0.x / 2.0f);
            y = paintTrunc(-(mh + p.pos0.y - vh) / 2.0f);
        }
    }
    cocos2d::Sprite* targetSprite = target->getSprite();
    const bool scanlines = p.scanlines;
    if (entry == 2 && targetSprite != nullptr) {
        targetSprite->setOpacity(scanlines ? 127 : fieldstage::kFullOpacity);
        const uint8_t battleMode = memoryImage != nullptr ? memoryImage->read8(kBattleBlendMode) : 0;
        const bool additive = (map == 422 && gameWork != nullptr &&
                               (gameWork->playData.vars[kPaintVarBlendSwitch] == 1 || battleShown != 0)) ||
                              (map == 397 && battleShown != 0 && battleMode == kBattleAdditiveMode);
        if (additive) targetSprite->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
    }

    const int slot = entry - 1;
    const bool alternateDetached = alternatePosition == 1 && p.layer1Detached;
    const bool titleDemo = map == 173 && gameWork != nullptr && gameWork->commonData.demoActive != 0;
    const int hiddenChip = entry == 1 && gameWork != nullptr ? gameWork->commonData.hiddenAnimChip : -1;
    const int extensionStart = mapOffsetX + 8 * layerSet.extensionWidth;
    const int yPrime = y + fieldstage::kLayerTargetHeight - viewHeight;
    LayerPaintKey& painted = paintedLayers_[slot];
    const bool keyed = wave == nullptr && p.battle == nullptr && paintsFromItsKey(entry, p);
    if (keyed) {
        const int variant = (p.classic ? 1 : 0) | (titleDemo ? 2 : 0) | (p.layer1Detached ? 4 : 0) | ((hiddenChip + 1) << 3);
        const LayerPaintKey key =
            paintKey(target, textureLayer, !animPlacements[slot].empty(), x + fieldstage::kLayerTargetMargin, yPrime,
                     extensionStart, variant);
        if (stillShown(painted, key)) return;
    } else {
        painted = LayerPaintKey();
    }

    if (wave != nullptr) {
        target->clear(0.0f, 0.0f, 0.0f, 0.0f);
        target = wave;
        target->begin();
    } else {
        target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (keyed) clipToShownPart(painted);
    x += fieldstage::kLayerTargetMargin;
    cocos2d::GLProgramState* state = p.classic ? fullState : overlayState;
    const float extensionX = static_cast<float>(extensionStart + x);
    const float pictureY = vh + mh / 2.0f - static_cast<float>(y) - mh;
    auto drawExtension = [&](float shift) {
        if (cocos2d::RenderTexture* extension = extensionTargets[slot]) {
            extension->setPosition(cocos2d::Vec2(extensionX + shift, pictureY));
            extension->visit();
        }
    };
    auto drawMapPicture = [&]() {
        if (cocos2d::RenderTexture* picture = mapTargets[slot]) {
            picture->setPosition(cocos2d::Vec2(
                static_cast<float>(mapWidth) / 2.0f + static_cast<float>(x + fieldstage::kMapTargetShift), pictureY));
            picture->visit();
        }
    };
    const float chipsY = static_cast<float>(fieldstage::kLayerTargetHeight - yPrime) - mh;
    const FieldChipStore& store = *chipStore;

    if (entry == 3) {
        if (scanlines) {
            if (p.battleParked) p.battle->drawScanlineStrips(layerSet.layerTextures[1], fullState, x, yPrime);
        } else {
            if (!p.classic) {
                if (!p.layer1Detached) {
                    drawExtension(0.0f);
                    drawMapPicture();
                }
                if ((p.layer1Detached || map == 473) && map != 126 && map != 659) {
                    int bandX = x;
                    if (paintMapIn(map, {422, 423, 467, 591})) bandX += fieldstage::kMapTargetShift;
                    if (map == 472) bandX += extensionOffsetX;
                    layerSet.drawVisibleLayer(store, 0, 1, -bandX, -yPrime);
                }
            }
            if (paintMapIn(map, {28, 347, 422, 423, 467, 591})) x += 32;
            drawLayerTexture(textureLayer, x, yPrime, state, fieldstage::kLayerCutWidth);
            drawAnimChips(entry, static_cast<float>(x + fieldstage::kMapTargetShift), chipsY, false);
        }
        if (fieldContext != nullptr)
            screeneffect::drawSpotCircle(*fieldContext, static_cast<float>(x), static_cast<float>(y));
    } else if (entry == 2) {
        if (!p.classic) {
            drawExtension(0.0f);
            drawMapPicture();
        }
        drawLayerTexture(textureLayer, x, yPrime, state, fieldstage::kLayerCutWidth);
        drawAnimChips(entry, static_cast<float>(x + fieldstage::kMapTargetShift), chipsY, false);
    } else {
        const bool extensionInFront = paintMapIn(map, {109, 110, 302, 303, 406});
        const float extensionShift = map == 364 ? 256.0f : 0.0f;
        if (!p.classic) {
            if (!extensionInFront) drawExtension(extensionShift);
            if (!alternateDetached && !titleDemo) drawMapPicture();
            if (alternateDetached && map != 126 && map != 659) {
                layerSet.drawVisibleLayer(store, 1, 1, -x, -yPrime);
                layerSet.drawVisibleLayer(store, 1, 0, -x, -yPrime);
            }
        }
        drawLayerTexture(textureLayer, x, yPrime, state, fieldstage::kLayerCutWidth);
        drawAnimChips(entry, static_cast<float>(x + fieldstage::kMapTargetShift), chipsY, true);
        if (!p.classic && extensionInFront) drawExtension(extensionShift);
        if ((map == 27 || map == 438) && animChipsOn != 0 && gameWork != nullptr &&
            gameWork->commonData.secondBackgroundStop == 0) {
            drawSecondBackground(yPrime);
        }
        if (p.battle != nullptr && p.battleParked) {
            const uint8_t battleMode = memoryImage != nullptr ? memoryImage->read8(kBattleBlendMode) : 0;
            if (targetSprite != nullptr && battleMode == kBattleAdditiveMode &&
                ((map == 219 && battleShown != 0) || map == 422)) {
                targetSprite->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
            }
            p.battle->drawEventOverlay(p.pos3.x, p.pos3.y);
        }
    }
    if (keyed) endClip();
    target->end();
}

void FieldMap::paintWaveLayers(const FramePositions& p) {
    cocos2d::RenderTexture* layer0 = paintTarget(stage.layer0Target);
    cocos2d::RenderTexture* wave = screeneffect::waveTarget(*fieldContext);
    if (layer0 == nullptr || wave == nullptr) {
        for (int entry : {3, 2, 1}) paintBackgroundLayer(entry, p);
        return;
    }
    // Layer 1's strips come only while the battle logic is parked; until
    // then every layer keeps its last picture.
    if (p.scanlines && !p.battleParked) return;
    // The three layers share one picture, which the wave then lays into the
    // layer-0 target; the layer-1 and high targets stay empty meanwhile.
    wave->clear(0.0f, 0.0f, 0.0f, 0.0f);
    for (int entry : {3, 2, 1}) paintBackgroundLayer(entry, p, wave);
    layer0->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    screeneffect::drawWaveLayer(*fieldContext,
                                wave->getSprite() != nullptr ? wave->getSprite()->getTexture() : nullptr);
    layer0->end();
}

void FieldMap::paintThirdLayer(cocos2d::RenderTexture* target, const FramePositions& p) {
    if (target == nullptr) return;
    const FieldScrollData& scroll = gameWork->fieldScrollData;
    const float mh = static_cast<float>(mapHeight);
    const float vh = static_cast<float>(viewHeight);
    int ox = 0;
    int oy = 0;
    if (p.layer2Detached) {
        const int* fineX = battleShown != 0 ? scroll.battleFineX : scroll.fineX;
        const int* fineY = battleShown != 0 ? scroll.battleFineY : scroll.fineY;
        ox = p.shakeX - fineX[2];
        oy = p.shakeY - fineY[2];
    } else {
        const int* fineX = battleShown != 0 ? scroll.battleFineX : scroll.fineX;
        const int* fineY = battleShown != 0 ? scroll.battleFineY : scroll.fineY;
        ox = p.sxShaken - (fineX[2] - fineX[0]);
        oy = p.syShaken - (fineY[2] - fineY[0]);
    }
    int x = 0;
    int y = 0;
    if (!p.layer2Detached || layerSet.layerMode == kPaintLayerModeDetachedThird) {
        cocos2d::Vec2 point(static_cast<float>(ox), vh - static_cast<float>(oy) - mh);
        point.x = std::clamp(point.x, positionMin.x, std::max(positionMin.x, positionMax.x));
        point.y = std::clamp(point.y, positionMin.y, std::max(positionMin.y, positionMax.y));
        x = paintTrunc(point.x);
        y = -paintTrunc(mh + point.y - vh);
    } else {
        x = paintTrunc(static_cast<float>(ox) - p.driftX);
        y = paintTrunc(static_cast<float>(oy) + p.driftY);
    }
    x += fieldstage::kLayerTargetMargin;
    const int yPrime = y + fieldstage::kLayerTargetHeight - viewHeight;
    const bool hidden = p.thirdLayerHidden;
    LayerPaintKey& painted = paintedThird_[target == stage.thirdLayer ? 0 : 1];
    const bool keyed = p.battle == nullptr;
    if (keyed) {
        LayerPaintKey key = paintKey(target, 2, false, x, yPrime, 0, hidden ? 1 : 0);
        key.pictures = 0;  // it shows no full-colour map picture
        if (stillShown(painted, key)) return;
    } else {
        painted = LayerPaintKey();
    }
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    if (keyed) clipToShownPart(painted);
    if (!hidden) {
        const int cutWidth = paintMapIn(mapId, {392, 393, 394, 626}) ? kThirdLayerCutWide : fieldstage::kLayerCutWidth;
        drawLayerTexture(2, x, yPrime, fullState, cutWidth);
        if (mapId == 389) {
            drawLayerTexture(2, x, yPrime, fullState, cutWidth, kMap389SecondCopyY);
        }
    }
    if (keyed) endClip();
    target->end();
}

void FieldMap::paintFrame(float dt) {
    if (gameWork == nullptr || fieldContext == nullptr || chipStore == nullptr) return;
    FieldContext& context = *fieldContext;
    const int map = mapId;

    // Step 5: the effect phase.
    const bool effectByte = memoryImage != nullptr && memoryImage->read8(kScreenEffectByte) != 0;
    if (context.mode == FieldContext::kModeWarp) {
        context.effectPhase += dt * kPaintWarpPhaseSpeed;
    } else if (effectByte || battleShown != 0) {
        context.effectPhase += dt * kPaintPhaseSpeed;
    } else {
        context.effectPhase = 0.0f;
    }
    if (context.effectPhase > kPaintFullTurn) context.effectPhase -= kPaintFullTurn;

    // Step 6.
    if (context.noDraw != 0) return;
    // Step 7: the warp picture takes the whole screen (drawn by the warp).
    if (context.mode == FieldContext::kModeWarp && context.subState > 0) {
        for (const char* name : {fieldstage::kSideLeftName, fieldstage::kSideRightName}) {
            if (cocos2d::Node* bar = getChildByName(name)) bar->setVisible(false);
        }
        if (stage.effect != nullptr)
            screeneffect::drawWarpEffect(context,
                                         paintTarget(stage.effect->getChildByName(fieldstage::kEffectTargetName)));
        return;
    }
    // Step 8: the background animation timers.
    if (animChipsOn != 0) {
        for (BgAnimeTimer& timer : bgAnimeTimers) {
            const int k = paintTrunc(timer.phase) & (kPaintTimerPhases - 1);
            timer.phase += timer.rate[k] * dt;
            // A long frame can carry the phase past several turns: it keeps
            // the remainder.
            if (timer.phase >= static_cast<float>(kPaintTimerPhases)) {
                timer.phase = std::fmod(timer.phase, static_cast<float>(kPaintTimerPhases));
            }
            // The animated chips show another frame: their layers repaint.
            if ((paintTrunc(timer.phase) & (kPaintTimerPhases - 1)) != k) ++animStep_;
        }
    }
    // Step 9.
    if (map == kMapThirdLayerGated && stage.thirdLayer != nullptr) {
        stage.thirdLayer->setVisible(gameWork->commonData.map80LayerShown != 0);
    }

    FramePositions p;
    p.battle = context.battle;
    // The battle paints the layer targets its own way; after it they all
    // paint again.
    if (p.battle != nullptr) forgetPaintedLayers();
    p.battleParked = p.battle != nullptr && p.battle->isLogicParked();
    p.classic = gameWork->optionData.graphicMode == kPaintWholePalette;
    // The battle screen's switches are read while its logic is parked and
    // kept for the frames in between.
    if (p.battle == nullptr) {
        battleScanlines = 0;
        battleHidesThirdLayer = 0;
        battleWave = 0;
    } else if (p.battleParked) {
        battleScanlines = p.battle->specialActive() ? 1 : 0;
        battleHidesThirdLayer = p.battle->eventDisplayActive() ? 1 : 0;
        battleWave = p.battle->fieldIntermediate() ? 1 : 0;
    }
    p.scanlines = battleScanlines != 0;
    p.thirdLayerHidden = battleHidesThirdLayer != 0;
    p.wave = battleWave != 0;

    // Step 10: the low sprites (or the battle's window layers 3 and 0).
    if (stage.lowSprites != nullptr) {
        if (p.battle != nullptr) {
            if (p.battleParked) {
                p.battle->drawWindowLayer3(stage.layer0Strip);
                p.battle->drawWindowLayer0(stage.lowSprites);
            }
        } else if (cocos2d::RenderTexture* target = paintTargetWithTag(stage.lowSprites, fieldstage::kSpriteDrawTag)) {
            target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
            spritepass::drawLowSpritePass(context);
            target->end();
        }
    }
    // Step 11.
    if (map == kMapHighSpritesBox && stage.highSprites != nullptr) {
        bool inBox = false;
        if (const AtelObject* leader = context.playData != nullptr ? context.leaderObject() : nullptr) {
            const int x = leader->v[atelword::kXFraction];
            const int y = leader->v[atelword::kYFraction] / kPaintYUnitsPerPixel;
            inBox = x >= kBoxXFirst && x <= kBoxXLast && y >= kBoxYFirst && y <= kBoxYLast;
        }
        stage.highSprites->setVisible(!inBox);
    }
    // Step 12: the high sprites and the mark (or the battle's window layer 1).
    if (stage.highSprites != nullptr) {
        if (p.battle != nullptr) {
            if (p.battleParked) p.battle->drawWindowLayer1(stage.highSprites);
        } else if (cocos2d::RenderTexture* target = paintTargetWithTag(stage.highSprites, fieldstage::kSpriteDrawTag)) {
            // The spotlight paints its own target first; it is then drawn
            // over the high sprites.
            cocos2d::RenderTexture* spotlight = screeneffect::drawSpotlight(context, kPaintSpotlightZ);
            target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
            spritepass::drawHighSpritePass(context);
            if (spotlight != nullptr) spotlight->visit();
            target->end();
        }
    }
    // Step 13.
    screeneffect::updateColorFlash(context, dynamic_cast<cocos2d::Sprite*>(stage.colorFlash));

    // Step 14.
    screeneffect::stepLineWipe(context);

    // Steps 15 to 18.
    computePositions(p);

    // Step 19: the background layers.
    if (p.wave) {
        paintWaveLayers(p);
    } else {
        for (int entry : {3, 2, 1}) paintBackgroundLayer(entry, p);
    }

    // Step 20: the window colour effects start from an empty "rect".
    if (auto* rect = dynamic_cast<cocos2d::DrawNode*>(stage.rect)) {
        rect->clear();
        screeneffect::drawWindowQuadAdditive(context, rect, layerSet.layerMode);
    }

    // Step 21: the tail node (the battle's own layer and gauges).
    if (stage.tail != nullptr) {
        if (p.battle != nullptr) {
            if (p.battleParked) p.battle->render(stage.tail);
        } else if (cocos2d::RenderTexture* gauges = paintTargetWithTag(stage.tail, fieldstage::kTailGaugeTag)) {
            gauges->clear(0.0f, 0.0f, 0.0f, 0.0f);
        }
    }

    // Step 22: the effect node starts empty each frame.
    if (stage.effect != nullptr) {
        if (auto* shapes =
                dynamic_cast<cocos2d::DrawNode*>(stage.effect->getChildByName(fieldstage::kShapesNodeName))) {
            shapes->setPosition(cocos2d::Vec2(-p.driftX, kPosition3Height - static_cast<float>(viewHeight) + p.pos3.y));
            shapes->clear();
            shapes->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
            screeneffect::drawWindowShapes(context, shapes, layerSet.layerMode);
        }
        if (cocos2d::RenderTexture* picture =
                paintTarget(stage.effect->getChildByName(fieldstage::kEffectTargetName))) {
            picture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
            screeneffect::drawStaffTextLayer(context, kPaintStaffTextX + static_cast<float>(p.shakeX),
                                       kPaintStaffTextY + static_cast<float>(p.shakeY));
            screeneffect::drawLineWipe(context);
            picture->end();
        }
    }

    // Step 23: the third layer; spotlight B draws it inside its own target.
    if (context.effects.spotlightB != 0) {
        for (LayerPaintKey& key : paintedThird_) key = LayerPaintKey();
        for (cocos2d::Node* node : {stage.thirdLayer, thirdLayerAgain}) {
            if (cocos2d::RenderTexture* target = paintTarget(node)) target->clear(0.0f, 0.0f, 0.0f, 0.0f);
        }
        return;
    }
    paintThirdLayer(paintTarget(stage.thirdLayer), p);
    paintThirdLayer(paintTarget(thirdLayerAgain), p);
}
