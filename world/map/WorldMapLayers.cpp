// The node tree of the world layer, built once after the world has loaded.
#include "engine/2d/RenderTexture.h"
#include "engine/2d/SharpScaledNode.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/label/Label.h"
#include "shell/DesignResolution.h"
#include "ui/widgets/UiText.h"
#include "world/map/WorldFileSets.h"
#include "world/map/WorldMap.h"
#include "world/map/WorldMapNodes.h"

namespace {

constexpr int kLayersCloudWorld = 5;
// World 1's weather is drawn in 128 thin rows that wave.
constexpr int kWavingWeatherWorld = 1;
constexpr int kWaveRowCount = 128;
// The index textures hold 512 texels of 0.5 points: twice that fills a block.
constexpr float kIndexSpriteScale = 2.0f;
// The place label sits in the middle of the view, near the top.
constexpr float kPlaceLabelX = 240.0f;
constexpr float kPlaceLabelDrop = 141.0f;
constexpr float kPlaceLabelFontSize = 12.0f;
// A dark rim this many glyph pixels wide (one point) round every letter of
// the place name, so that each letter stands out in front of whatever is
// drawn under it: grass, water, a lamp's dark iron or its lit glass.
constexpr int kPlaceLabelRim = 2;
// The effect target's node, centred on the widest screen.
constexpr float kEffectNodeX = 328.0f;
constexpr float kHalf = 0.5f;

// Weather layers per world: picture column, names and opacities.
struct WorldWeatherRow {
    int world;
    GLubyte opacity;
    bool second;
};
constexpr WorldWeatherRow kWorldWeather[] = {{0, 128, false}, {1, 40, false}, {2, 44, true}, {4, 48, false}};

// Children of the map node: z orders in world 5 and in the other worlds.
struct MapNodeOrders {
    int foreground, background, additiveB, underlay, additiveA, sprites;
};
constexpr MapNodeOrders kCloudWorldOrders{0, 1, 2, 3, 4, 5};
constexpr MapNodeOrders kMapOrders{3, 0, 1, 2, 4, 5};

cocos2d::RenderTexture* makeOverlayTarget() {
    cocos2d::RenderTexture* target =
        cocos2d::RenderTexture::create(worldnodes::kOverlayWidth, worldnodes::kOverlayHeight);
    if (target != nullptr) target->setPosition(cocos2d::Vec2(worldnodes::kOverlayX, worldnodes::kOverlayY));
    return target;
}

void addIfMade(cocos2d::Node* parent, cocos2d::Node* child, int z) {
    if (parent != nullptr && child != nullptr) parent->addChild(child, z);
}

}  // namespace

void WorldMap::setupLayers() {
    uint16_t ids[kWorldFileSetColumns] = {};
    worldFileSetIds(ids, worldIndex);
    const bool clouds = worldIndex == kLayersCloudWorld;
    waveRows = worldIndex == kWavingWeatherWorld;
    waveRowCount = kWaveRowCount;

    cocos2d::Node* background = cocos2d::Node::create();
    cocos2d::Node* foreground = cocos2d::Node::create();
    if (background == nullptr || foreground == nullptr) return;
    for (int k = 0; k < kBlocks; ++k) {
        const cocos2d::Vec2 at(static_cast<float>((k % kBlockColumns) * kBlockSide),
                               static_cast<float>((1 - k / kBlockColumns) * kBlockSide));
        backTargets[k] = cocos2d::RenderTexture::create(kBlockSide, kBlockSide);
        if (backTargets[k] != nullptr) {
            backTargets[k]->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
            backTargets[k]->setPosition(at);
            background->addChild(backTargets[k]);
            drawBackBlock(k);
        }
        if (mapTexturesFull[k] != nullptr) {
            backSprites[k] = cocos2d::Sprite::createWithTexture(mapTexturesFull[k]);
            if (backSprites[k] != nullptr) {
                backSprites[k]->setGLProgramState(paletteState);
                backSprites[k]->setPosition(at);
                backSprites[k]->setScale(kIndexSpriteScale);
                background->addChild(backSprites[k]);
            }
        }
        foreTargets[k] = cocos2d::RenderTexture::create(kBlockSide, kBlockSide);
        if (foreTargets[k] != nullptr) {
            foreTargets[k]->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
            foreTargets[k]->setPosition(at);
            foreground->addChild(foreTargets[k]);
            drawForeBlock(k);
        }
        if (!clouds && mapTexturesPriority[k] != nullptr) {
            foreSprites[k] = cocos2d::Sprite::createWithTexture(mapTexturesPriority[k]);
            if (foreSprites[k] != nullptr) {
                foreSprites[k]->setGLProgramState(paletteState);
                foreSprites[k]->setPosition(at);
                foreSprites[k]->setScale(kIndexSpriteScale);
                foreground->addChild(foreSprites[k]);
            }
        }
    }
    for (cocos2d::RenderTexture*& target : overlayTargets) target = makeOverlayTarget();

    // The map, its overlays and its figures are drawn at their own size into
    // one picture, which the window magnifies once (SharpScaledNode.h): every
    // console pixel keeps its width as the map scrolls.
    mapNode = cocos2d::SharpScaledNode::create();
    if (mapNode == nullptr) return;
    addChild(mapNode, 0, worldnodes::kMapNodeName);
    cocos2d::RenderTexture* additiveA = makeOverlayTarget();
    cocos2d::RenderTexture* additiveB = makeOverlayTarget();
    for (cocos2d::RenderTexture* additive : {additiveA, additiveB}) {
        if (additive != nullptr && additive->getSprite() != nullptr) {
            additive->getSprite()->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
        }
    }
    const MapNodeOrders& z = clouds ? kCloudWorldOrders : kMapOrders;
    mapNode->addChild(foreground, z.foreground, clouds ? worldnodes::kCloudsName : worldnodes::kForegroundName);
    mapNode->addChild(background, z.background, worldnodes::kBackgroundName);
    if (additiveB != nullptr) mapNode->addChild(additiveB, z.additiveB, worldnodes::kAdditiveBTag);
    addIfMade(mapNode, overlayTargets[0], z.underlay);
    if (additiveA != nullptr) mapNode->addChild(additiveA, z.additiveA, worldnodes::kAdditiveATag);
    addIfMade(mapNode, overlayTargets[1], z.sprites);
    const float visibleHeight = cocos2d::Director::getInstance()->getVisibleSize().height;
    mapNode->setScale(worldnodes::kMapScaleX, worldnodes::kMapScaleY);
    mapNode->setPosition(cocos2d::Vec2(contentOffsetX, visibleHeight - worldnodes::kDesignHeight));

    for (const WorldWeatherRow& row : kWorldWeather) {
        if (row.world != worldIndex) continue;
        buildWeatherLayer(ids[kWorldFileWeatherPicture], worldnodes::kWeatherName, row.opacity);
        if (row.second && layerVariant != 1 && layerVariant != 2) {
            buildWeatherLayer(ids[kWorldFileWeatherPicture], worldnodes::kWeather2Name, row.opacity);
        }
    }

    cocos2d::Node* effectNode = cocos2d::Node::create();
    if (effectNode != nullptr) {
        addIfMade(effectNode, overlayTargets[2], 0);
        effectNode->setScale(worldnodes::kMapScaleX, worldnodes::kMapScaleY);
        effectNode->setPosition(
            cocos2d::Vec2(kEffectNodeX, (visibleHeight - worldnodes::kDesignHeight) * kHalf));
        addChild(effectNode, worldnodes::kEffectTargetZ);
    }
    placeLabel = addTextLabel("", cocos2d::Vec2(contentOffsetX + kPlaceLabelX, visibleHeight - kPlaceLabelDrop),
                              cocos2d::Vec2(kHalf, kHalf), this, kPlaceLabelFontSize, true);
    if (placeLabel != nullptr) {
        placeLabel->enableOutline(cocos2d::Color4B::BLACK, kPlaceLabelRim);
        placeLabel->setLocalZOrder(worldnodes::kPlaceLabelZ);
    }
    minimapOn = false;
    loadCharaImages(worldIndex, ids[kWorldFileObjectPictures]);
    advance(0.0f, 0, false);

    cocos2d::EventListenerTouchOneByOne* listener = cocos2d::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
