// FieldMap::createRenderTargets: the stage of render targets the frame
// drawing repaints, built once per map in the order of stageOrder, with the
// pre-rendered full-colour map and extension targets, the side bars and the
// backdrop. A build replaces what an earlier one made: an event script that
// changes the map in place (outside the frame loop: right after a battle, in
// the first frame back from another scene) has the same field map load the
// next map and build its stage again.
#include <algorithm>
#include <initializer_list>

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/SharpScaledNode.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "field/render/FieldStageLayout.h"
#include "shell/DesignResolution.h"

namespace {

bool stageMapIn(int map, std::initializer_list<int> maps) {
    return std::find(maps.begin(), maps.end(), map) != maps.end();
}
bool stageMapBetween(int map, int first, int last) { return map >= first && map <= last; }

// The stage node scales the 256 x 192 console view onto the 480 x 320-point
// content area.
constexpr float kStageScaleX = 1.875f;
constexpr float kStageScaleY = 1.6666666f;
constexpr int kStageDefaultMapHeight = 192;
constexpr int kMap240SpriteHeight = 512;  // map 240's sprite targets are taller
constexpr int kSpriteTargetMinWidth = 512;

// Render-flag bits of the layer table.
constexpr int kStageFlagLayer0Blend = 0x01;  // layer 0 blends; the third layer follows it
constexpr int kStageFlagLayer1Blend = 0x02;  // layer 1 blends; the third layer follows it
constexpr int kStageFlagThirdBlend = 0x04;
constexpr int kStageFlagHighBlend = 0x08;
constexpr int kStageFlagHalfOpacity = 0x40;
constexpr int kStageFlagAdditive = 0x80;
constexpr int kLayerModeThirdBeforeLayer1 = 0x02;  // entry 10 goes once before entry 3

// Maps 368 and 369 show their third layer only after their story state.
constexpr int kStageVarStoryA = 175;  // bit 7
constexpr int kStageVarStoryB = 177;  // bits 0x11
bool stageStoryStateReached() {
    if (gameWork == nullptr) return false;
    const PlayData& play = gameWork->playData;
    return (play.vars[kStageVarStoryA] & 0x80) != 0 || (play.vars[kStageVarStoryB] & 0x11) != 0;
}

// Map 166 starts the alternation of entry 10 with a skip.
constexpr int kMapEntry10SkipsFirst = 166;
// Maps with a dark backdrop behind the stage.
bool stageHasBackdrop(int map) { return stageMapIn(map, {71, 72, 635}); }
const cocos2d::Color4B kBackdropColour(8, 8, 8, 255);
// Map 72 hides its high sprites when the player stands on these positions.
constexpr int kMapHiddenHighSprites = 72;
using namespace fieldstageplaces;  // the places of this file, in core/map/
constexpr int kStageAlternatePositionMaps[] = {126, 127, 397, 659};

bool stageSideBarMap(int map) {
    return stageMapIn(map, {1, 2, 12, 44, 45, 63, 86, 89, 90, 142, 165, 169, 172, 174, 176, 203, 240, 252, 261, 270,
                            271, 282, 334, 384, 398, 402, 404, 416, 447, 594}) ||
           stageMapBetween(map, 36, 38);
}
bool stageStorySideBarMap(int map) { return stageMapIn(map, {367, 368, 369, 372, 374, 375, 444, 445}); }
constexpr int kMapSideBarScript = 594;

// Blend of a layer target's sprite by its type (see blendLayerTarget).
enum LayerBlendType { kBlendThird = 0, kBlendHigh = 1, kBlendLayer0 = 2, kBlendLayer1 = 3, kBlendThirdAgain = 10 };

// The stage's layers are pictures laid one over the other, and a chip may
// be split between two of them: a wall's foot in the layer under the
// people, its top in the high layer over them. The stage draws them all
// into one picture at their own size, texel on texel, and the window
// magnifies that picture once (SharpScaledNode.h), so a chip split in two
// looks as it does drawn whole. The layer targets and the map and extension
// pictures they are painted from are sampled nearest all the same: where
// the stage is drawn straight into the window (a window too small for the
// picture to be magnified), each window pixel shows the same texel of every
// layer, and the layers still lie on one another.
void sampleNearest(cocos2d::RenderTexture* target) {
    cocos2d::Sprite* sprite = target != nullptr ? target->getSprite() : nullptr;
    if (sprite != nullptr && sprite->getTexture() != nullptr) sprite->getTexture()->setAliasTexParameters();
}

void stageSetAdditive(cocos2d::Sprite* sprite, int opacity, bool keepColourFlag) {
    sprite->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
    sprite->setOpacity(static_cast<GLubyte>(opacity));
    if (!keepColourFlag) sprite->setOpacityModifyRGB(false);
}

}  // namespace

void FieldMap::blendLayerTarget(cocos2d::RenderTexture* target, int type) const {
    cocos2d::Sprite* sprite = target != nullptr ? target->getSprite() : nullptr;
    if (sprite == nullptr) return;
    const int r = layerSet.renderFlags;
    const int opacity = (r & kStageFlagHalfOpacity) != 0 ? fieldstage::kHalfOpacity : fieldstage::kFullOpacity;
    const bool keep = (r & kStageFlagAdditive) != 0;
    switch (type) {
    case kBlendThird:
    case kBlendThirdAgain:
        if (type == kBlendThird && (r & kStageFlagThirdBlend) == 0) return;
        if ((r & kStageFlagAdditive) != 0) {
            stageSetAdditive(sprite, opacity, true);
        } else if ((r & kStageFlagHalfOpacity) != 0) {
            sprite->setBlendFunc(cocos2d::BlendFunc::ALPHA_NON_PREMULTIPLIED);
            sprite->setOpacity(fieldstage::kHalfOpacity);
            sprite->setOpacityModifyRGB(false);
        } else {
            stageSetAdditive(sprite, fieldstage::kFullOpacity, false);
        }
        break;
    case kBlendHigh:
        if ((r & kStageFlagHighBlend) != 0) stageSetAdditive(sprite, opacity, keep);
        break;
    case kBlendLayer0:
        if (layerSet.layerMode != 0 && (r & kStageFlagLayer0Blend) != 0) {
            stageSetAdditive(sprite, fieldstage::kFullOpacity, keep);
        }
        break;
    case kBlendLayer1:
        if (layerSet.layerMode != 0 && (r & kStageFlagLayer1Blend) != 0) {
            stageSetAdditive(sprite, fieldstage::kFullOpacity, keep);
        }
        break;
    default: break;
    }
}

cocos2d::RenderTexture* FieldMap::addLayerTarget(cocos2d::Node* stageNode, int z, int blendType) {
    cocos2d::RenderTexture* target =
        cocos2d::RenderTexture::create(fieldstage::kLayerTargetWidth, fieldstage::kLayerTargetHeight);
    if (target == nullptr) return nullptr;
    target->setPosition(cocos2d::Vec2(fieldstage::kLayerTargetX, fieldstage::kLayerTargetY));
    // The third layer lies over the others whole (weather, light): it keeps
    // its soft magnification.
    if (blendType == kBlendHigh || blendType == kBlendLayer0 || blendType == kBlendLayer1) sampleNearest(target);
    stageNode->addChild(target, z);
    blendLayerTarget(target, blendType);
    return target;
}

void FieldMap::fillMapTargets(int entry) {
    if (entry < 1 || entry > 3 || mapWidth <= 0 || mapHeight <= 0) return;
    ++pictureFills_;
    const int slot = entry - 1;
    std::vector<AnimChipPlacement>& list = animPlacements[slot];
    list.clear();
    const FieldChipStore& store = *chipStore;
    auto retainTarget = [](cocos2d::RenderTexture*& held, int w, int h) {
        if (held != nullptr) held->release();
        held = w > 0 && h > 0 ? cocos2d::RenderTexture::create(w, h) : nullptr;
        if (held != nullptr) held->retain();
        sampleNearest(held);
        return held;
    };
    if (layerSet.extensionPresent != 0 && layerSet.extensionWidth > 0) {
        if (cocos2d::RenderTexture* target =
                retainTarget(extensionTargets[slot], layerSet.extensionWidth * fieldstage::kChipPoints, mapHeight)) {
            target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
            if (entry == 1) {
                layerSet.drawChipSprites(store, 1, &list, 0, fieldstage::kGridOverlayBack, fieldstage::kAnyGrid);
                layerSet.drawChipSprites(store, 1, &list, 0, fieldstage::kGridOverlayFront, fieldstage::kAnyGrid);
            } else if (entry == 2) {
                layerSet.drawChipSprites(store, 0, &list, 1, fieldstage::kGridLayer0, fieldstage::kAnyGrid);
            } else {
                layerSet.drawChipSprites(store, 1, &list, 2, fieldstage::kGridLayer1, fieldstage::kAnyGrid);
            }
            target->end();
        }
    }
    if (cocos2d::RenderTexture* target = retainTarget(mapTargets[slot], mapWidth, mapHeight)) {
        target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        if (entry == 1) {
            layerSet.drawChipsWithPriority(store, 1, 1, &list, 0);
            layerSet.drawChipsWithPriority(store, 1, 0, &list, 0);
        } else {
            layerSet.drawChipsWithPriority(store, 0, entry == 2 ? 0 : 1, &list, 0);
        }
        target->end();
    }
}

void FieldMap::redrawStageTargets() {
    if (getChildByName(fieldstage::kStageNodeName) == nullptr || stageDropped != 0) return;
    if (stage.highTarget != nullptr) fillMapTargets(1);
    if (stage.layer0Target != nullptr) fillMapTargets(2);
    if (stage.layer1Target != nullptr) fillMapTargets(3);
}

cocos2d::Node* FieldMap::addSpriteNode(cocos2d::Node* stageNode, int z) {
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr) return nullptr;
    const int w = std::max(kSpriteTargetMinWidth, mapWidth);
    for (int tag : {fieldstage::kSpriteTargetTag, fieldstage::kSpriteDrawTag}) {
        cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(w, fieldstage::kSpriteTargetHeight);
        if (target == nullptr) continue;
        target->setPosition(
            cocos2d::Vec2(static_cast<float>(w) / 2.0f - fieldstage::kSpriteTargetShift, fieldstage::kStripCentreY));
        node->addChild(target, 0, tag);
    }
    stageNode->addChild(node, z);
    return node;
}

void FieldMap::createRenderTargets() {
    layerSet.drawMapId = mapId;
    const int map = mapId;
    const int renderFlags = layerSet.renderFlags;
    // The staff-text screen takes the third layer's place and wants the side
    // bars (a map's start-up scripts have started it by now).
    const bool staffText = fieldContext != nullptr && fieldContext->effects.staffText != 0;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    const cocos2d::Size visible = director->getVisibleSize();

    removeChildByName(fieldstage::kBackdropName);
    if (stageHasBackdrop(map)) {
        if (cocos2d::LayerColor* backdrop =
                cocos2d::LayerColor::create(kBackdropColour, visible.width, visible.height)) {
            backdrop->setPosition(origin);
            backdrop->setName(fieldstage::kBackdropName);
            addChild(backdrop, fieldstage::kBackdropZ);
        }
    }
    removeChildByName(fieldstage::kStageNodeName);
    stage = StageNodes();
    forgetPaintedLayers();
    thirdLayerAgain = nullptr;
    // The stage is drawn at its own size into one picture, which the window
    // magnifies once (SharpScaledNode.h); on a map with a backdrop the
    // picture starts from the backdrop's colour, as the window would.
    cocos2d::SharpScaledNode* stageNode = cocos2d::SharpScaledNode::create();
    if (stageNode == nullptr) return;
    if (stageHasBackdrop(map)) stageNode->setClearColor(cocos2d::Color4F(kBackdropColour));
    stageNode->setName(fieldstage::kStageNodeName);
    addChild(stageNode, 0);

    int z = 0;
    bool pending = false;
    bool insertedBeforeLayer1 = false;
    int entry10Count = 0;
    const bool entry10Once = (layerSet.layerMode & kLayerModeThirdBeforeLayer1) != 0;

    auto thirdLayerAllowed = [&]() {
        if (staffText || (renderFlags & (kStageFlagLayer0Blend | kStageFlagLayer1Blend)) != 0) return false;
        if ((map == 368 || map == 369) && !stageStoryStateReached()) return false;
        return layerSet.layer2Present != 0;
    };
    auto processEntry10 = [&]() {
        if (staffText) return;
        ++entry10Count;
        const bool creates = map == kMapEntry10SkipsFirst ? entry10Count % 2 == 0 : entry10Count % 2 == 1;
        if (!creates || layerSet.layer2Present == 0) return;
        cocos2d::RenderTexture* target = addLayerTarget(stageNode, z++, kBlendThirdAgain);
        if (stage.thirdLayer == nullptr) {
            stage.thirdLayer = target;
        } else {
            thirdLayerAgain = target;
        }
    };
    auto processEntry = [&](int entry) {
        switch (entry) {
        case 0:
            if (thirdLayerAllowed()) {
                cocos2d::RenderTexture* target = addLayerTarget(stageNode, z++, kBlendThird);
                if (stage.thirdLayer == nullptr) {
                    stage.thirdLayer = target;
                } else {
                    thirdLayerAgain = target;
                }
            }
            break;
        case 1:
            if (mapWidth == 0) break;
            fillMapTargets(1);
            stage.highTarget = addLayerTarget(stageNode, z++, kBlendHigh);
            if (cocos2d::DrawNode* rect = cocos2d::DrawNode::create(fieldstage::kDrawNodeLineWidth)) {
                rect->setName(fieldstage::kRectNodeName);
                rect->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
                stageNode->addChild(rect, z++);
                stage.rect = rect;
            }
            break;
        case 2:
            if (mapWidth == 0) break;
            if (cocos2d::Node* strip = cocos2d::Node::create()) {
                if (cocos2d::RenderTexture* target =
                        cocos2d::RenderTexture::create(fieldstage::kStripWidth, fieldstage::kStripHeight)) {
                    target->setPosition(cocos2d::Vec2(fieldstage::kStripCentreX, fieldstage::kStripCentreY));
                    strip->addChild(target, 0, fieldstage::kSpriteTargetTag);
                }
                stageNode->addChild(strip, z++);
                stage.layer0Strip = strip;
            }
            fillMapTargets(2);
            stage.layer0Target = addLayerTarget(stageNode, z++, kBlendLayer0);
            if ((renderFlags & kStageFlagLayer0Blend) != 0) pending = true;
            break;
        case 3:
            if (mapWidth == 0) break;
            fillMapTargets(3);
            stage.layer1Target = addLayerTarget(stageNode, z++, kBlendLayer1);
            if ((renderFlags & kStageFlagLayer1Blend) != 0) pending = true;
            break;
        case kLowSpriteEntry:
            if (mapHeight == 0) mapHeight = map == 240 ? kMap240SpriteHeight : kStageDefaultMapHeight;
            stage.lowSprites = addSpriteNode(stageNode, z++);
            break;
        case kHighSpriteEntry:
            if (mapHeight == 0) mapHeight = kStageDefaultMapHeight;
            stage.highSprites = addSpriteNode(stageNode, z++);
            if (cocos2d::Sprite* flash = cocos2d::Sprite::create()) {
                flash->setTextureRect(cocos2d::Rect(0.0f, 0.0f, fieldstage::kFlashWidth, fieldstage::kFlashHeight));
                flash->setPosition(cocos2d::Vec2(fieldstage::kFlashX, fieldstage::kFlashY));
                flash->setName(fieldstage::kColorFlashName);
                flash->setVisible(false);
                stageNode->addChild(flash, z++);
                stage.colorFlash = flash;
            }
            if (map == kMapHiddenHighSprites && stage.highSprites != nullptr && memoryImage != nullptr) {
                const int px = memoryImage->read8(kStagePlayerPosX);
                const int py = memoryImage->read8(kStagePlayerPosY);
                if (px == 56 && (py == 12 || py == 6)) stage.highSprites->setVisible(false);
            }
            break;
        default: break;
        }
    };

    for (int k = 0; k < stageOrderCount && k < kStageEntries; ++k) {
        const int entry = stageOrder[k];
        if (entry10Once) {
            if (entry == 3 && !insertedBeforeLayer1) {
                insertedBeforeLayer1 = true;
                processEntry10();
            }
        } else if (pending) {
            pending = false;
            processEntry10();
        }
        processEntry(entry);
    }

    if (mapHeight == 0) mapHeight = kStageDefaultMapHeight;
    if (cocos2d::Node* tail = cocos2d::Node::create()) {
        if (cocos2d::RenderTexture* gauges = cocos2d::RenderTexture::create(fieldstage::kTailWidth, mapHeight)) {
            gauges->setPosition(cocos2d::Vec2(fieldstage::kTailCentreX, static_cast<float>(mapHeight) / 2.0f));
            tail->addChild(gauges, 0, fieldstage::kTailGaugeTag);
        }
        if (cocos2d::RenderTexture* output =
                cocos2d::RenderTexture::create(fieldstage::kStripWidth, fieldstage::kStripHeight)) {
            output->setPosition(cocos2d::Vec2(fieldstage::kStripCentreX, fieldstage::kStripCentreY));
            tail->addChild(output, 0, fieldstage::kTailOutputTag);
        }
        stageNode->addChild(tail, z++);
        stage.tail = tail;
    }
    if (cocos2d::Node* effect = cocos2d::Node::create()) {
        effect->setPosition(cocos2d::Vec2(0.0f, static_cast<float>(viewHeight - fieldstage::kConsoleViewHeight)));
        if (cocos2d::DrawNode* shapes = cocos2d::DrawNode::create(fieldstage::kDrawNodeLineWidth)) {
            shapes->setName(fieldstage::kShapesNodeName);
            shapes->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
            effect->addChild(shapes);
        }
        if (cocos2d::RenderTexture* picture =
                cocos2d::RenderTexture::create(fieldstage::kEffectTargetWidth, fieldstage::kStripHeight)) {
            picture->setName(fieldstage::kEffectTargetName);
            picture->setPosition(cocos2d::Vec2(0.0f, fieldstage::kEffectTargetY));
            effect->addChild(picture, 1);
        }
        stageNode->addChild(effect, z++);
        stage.effect = effect;
    }

    stageNode->setScale(kStageScaleX, kStageScaleY);
    stageNode->setPosition(cocos2d::Vec2(contentOffsetX, 0.0f));

    if (stageSideBarMap(map)) {
        const bool request = gameWork != nullptr && gameWork->commonData.sideBarRequest != 0;
        const bool script =
            map == kMapSideBarScript && fieldContext != nullptr && fieldContext->scriptNumber == kMapSideBarScript;
        if (staffText || request || script) sideBars = 1;
    }
    if (stageStorySideBarMap(map) && stageStoryStateReached()) sideBars = 1;
    if (map == 423 || map == 467) sideBars = 0;
    removeChildByName(fieldstage::kSideLeftName);
    removeChildByName(fieldstage::kSideRightName);
    if (sideBars != 0) {
        const float barWidth = (visible.width - fieldstage::kContentWidthPoints) / 2.0f;
        for (bool left : {true, false}) {
            cocos2d::Sprite* bar = cocos2d::Sprite::create();
            if (bar == nullptr) continue;
            bar->setTextureRect(cocos2d::Rect(0.0f, 0.0f, barWidth, visible.height));
            bar->setColor(cocos2d::Color3B(0, 0, 0));
            bar->setAnchorPoint(cocos2d::Vec2(left ? 0.0f : 1.0f, 0.0f));
            bar->setPosition(left ? origin : cocos2d::Vec2(origin.x + visible.width, origin.y));
            bar->setName(left ? fieldstage::kSideLeftName : fieldstage::kSideRightName);
            addChild(bar, fieldstage::kSideBarZ);
        }
    }
    alternatePosition = 0;
    for (int alternate : kStageAlternatePositionMaps) {
        if (alternate == map) alternatePosition = 1;
    }
    animChipsOn = 1;
}
