// The minimap: the whole map reduced in the world layer, with blinking marks
// for the player and the vehicle and the name of the current age.
#include <cstdio>

#include "core/MsgData.h"
#include "core/files/TextureLoader.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/FadeTo.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "shell/DesignResolution.h"
#include "ui/widgets/UiText.h"
#include "world/WorldImageAddresses.h"
#include "world/map/WorldMap.h"
#include "world/map/WorldMapNodes.h"
#include "world/map/WorldMinimapRules.h"

namespace {

constexpr const char* kMarkPicturePath = "Game/common/minimap_mark.png";
constexpr int kMinimapCloudWorld = 5;
// The reduced view shows the map from here.
constexpr float kCloudMinimapScrollX = -384.0f;
constexpr float kCloudMinimapScrollY = -192.0f;
constexpr float kMinimapScrollX = 0.0f;
// With this scroll a full-size map stands centred in 320 points: its bottom lands at 64 *
// 0.2777778 = 17.8 and its top at (1024 + 64) * 0.2777778 = 302.2.
constexpr float kMinimapScrollY = 64.0f;
// Map positions count y downwards from the top of the 1,024-unit map.
constexpr float kMinimapMapHeight = 1024.0f;
// A whole blink, out and in again, takes two of these: half a second.
constexpr float kBlinkSeconds = 0.25f;
// Cells of the mark picture: the player's and the vehicle's mark.
constexpr float kMarkSide = 8.0f;
constexpr float kPlayerMarkX = 8.0f;
constexpr float kVehicleMarkX = 16.0f;
// Bit 7 of the vehicle flags: the vehicle stands on a map.
constexpr uint32_t kVehicleOnMap = 0x80;
// The age label box: bottom middle of the screen, black at half opacity.
constexpr float kAgeBoxX = 284.0f;
constexpr float kAgeBoxY = 32.0f;
constexpr GLubyte kAgeBoxOpacity = 128;
constexpr float kAgeFontSize = 12.0f;
constexpr int kStoryProgressVariable = 0;
// The word of a sprite record that shows it.
constexpr int kSpriteShownWord = 3;

// Both readers give 0 without a memory image, so the vehicle flag then reads as clear and no
// vehicle mark is made.
uint32_t imageByte(uint32_t offset) { return memoryImage != nullptr ? memoryImage->read8(offset) : 0; }
uint32_t imageWord(uint32_t offset) { return memoryImage != nullptr ? memoryImage->read16(offset) : 0; }

}  // namespace

// Converts pos in place and reads the scroll member, so the minimap's own scroll has to be set
// before the call. In world 0 with a visible height of 320, (768, 512) becomes x = 768 * 0.3125 =
// 240 plus contentOffsetX, and y = (512 + 64) * 0.2777778 = 160.
void WorldMap::toMinimapPosition(cocos2d::Vec2& pos) const {
    const float visibleHeight = cocos2d::Director::getInstance()->getVisibleSize().height;
    const MinimapPoint p =
        ::toMinimapPosition({pos.x, pos.y}, {scroll.x, scroll.y}, worldIndex, contentOffsetX, visibleHeight);
    pos = cocos2d::Vec2(p.x, p.y);
}

// The scroll is replaced before addMinimapMarks runs, because the marks are placed through it.
// hideMinimap takes back the scale, the block sprites and the added nodes; the earlier scroll is
// not kept.
void WorldMap::showMinimap() {
    for (const char* name : {worldnodes::kWeatherName, worldnodes::kWeather2Name}) {
        if (cocos2d::Node* layer = getChildByName(name)) layer->setVisible(false);
    }
    const MinimapPoint scale = minimapScale(worldIndex);
    if (mapNode != nullptr) mapNode->setScale(scale.x, scale.y);
    for (int k = 0; k < kBlocks; ++k) {
        if (backSprites[k] != nullptr) backSprites[k]->setVisible(false);
        // World 5 keeps its foreground blocks in the reduced view. hideMinimap repeats this test,
        // so the two conditions must stay alike.
        if (worldIndex != kMinimapCloudWorld && foreSprites[k] != nullptr) foreSprites[k]->setVisible(false);
    }
    scroll = worldIndex == kMinimapCloudWorld ? cocos2d::Vec2(kCloudMinimapScrollX, kCloudMinimapScrollY)
                                              : cocos2d::Vec2(kMinimapScrollX, kMinimapScrollY);
    minimapOn = true;
    for (auto& record : spriteRecords) record[kSpriteShownWord] = 0;
    spriteCount = kSpriteRecords;
    if (placeLabel != nullptr) placeLabel->setVisible(false);
    addMinimapMarks();
    addAgeLabel();
}

void WorldMap::addMinimapMarks() {
    cocos2d::Sequence* blink =
        cocos2d::Sequence::create(cocos2d::FadeOut::create(kBlinkSeconds), cocos2d::FadeIn::create(kBlinkSeconds));
    cocos2d::Image image;
    cocos2d::Texture2D* picture = loadTextureWithImage(kMarkPicturePath, image);
    if (picture == nullptr || blink == nullptr) {
        std::fprintf(stderr, "world: mark picture %s not found; the minimap has no marks\n", kMarkPicturePath);
        return;
    }
    // The image counts y from the top, the layer from the bottom: a stored y of 200 becomes 824.
    cocos2d::Vec2 player(static_cast<float>(imageWord(worldimage::kPlayerPixelX)),
                         kMinimapMapHeight - static_cast<float>(imageWord(worldimage::kPlayerPixelY)));
    toMinimapPosition(player);
    if (cocos2d::Sprite* mark =
            cocos2d::Sprite::createWithTexture(picture, cocos2d::Rect(kPlayerMarkX, 0.0f, kMarkSide, kMarkSide))) {
        mark->setPosition(player);
        mark->runAction(cocos2d::RepeatForever::create(blink));
        // The mark hangs on the layer, not on mapNode, so the map's reduced scale does not shrink
        // it; its position has already been reduced.
        addChild(mark, worldnodes::kMinimapZ, worldnodes::kPlayerMarkName);
    }
    // The flag alone is not enough: the vehicle may stand on another map, and its pixel position
    // would then mean nothing on this one.
    const bool vehicleShown = (imageByte(worldimage::kCarrierFlags) & kVehicleOnMap) != 0 &&
                              imageWord(worldimage::kVehicleMapNumber) == imageWord(worldimage::kMapNumber);
    if (!vehicleShown) return;
    cocos2d::Vec2 vehicle(static_cast<float>(imageWord(worldimage::kVehiclePixelX)),
                          kMinimapMapHeight - static_cast<float>(imageWord(worldimage::kVehiclePixelY)));
    toMinimapPosition(vehicle);
    if (cocos2d::Sprite* mark =
            cocos2d::Sprite::createWithTexture(picture, cocos2d::Rect(kVehicleMarkX, 0.0f, kMarkSide, kMarkSide))) {
        mark->setPosition(vehicle);
        // An action instance can run on one node at a time, so the second mark needs its own copy
        // of the blink.
        mark->runAction(cocos2d::RepeatForever::create(blink->clone()));
        addChild(mark, worldnodes::kMinimapZ, worldnodes::kVehicleMarkName);
    }
}

void WorldMap::addAgeLabel() {
    const int progress = gameWork != nullptr ? gameWork->playData.vars[kStoryProgressVariable] : 0;
    const int line = minimapAgeLine(worldIndex, static_cast<int>(imageByte(worldimage::kAgeFlags)), progress);
    const std::string text = msgData != nullptr ? msgData->getLine(kAgeNameFile, line) : std::string();
    cocos2d::Label* label = createLabel(text, kAgeFontSize);
    cocos2d::Sprite* box = cocos2d::Sprite::create();
    if (label == nullptr || box == nullptr) return;
    // Anchored at its lower left corner and left at the origin, the label covers exactly the box
    // that takes its size from it below.
    label->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
    label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f));
    box->setTextureRect(label->getBoundingBox());
    box->setPosition(cocos2d::Vec2(kAgeBoxX, kAgeBoxY));
    // Colour and opacity are set on the box alone; cocos2d nodes do not pass them on to children
    // by default, so the text stays fully opaque.
    box->setColor(cocos2d::Color3B(0, 0, 0));
    box->setOpacity(kAgeBoxOpacity);
    box->addChild(label);
    addChild(box, worldnodes::kMinimapZ, worldnodes::kAgeLabelName);
}

void WorldMap::hideMinimap() {
    if (mapNode != nullptr) mapNode->setScale(worldnodes::kMapScaleX, worldnodes::kMapScaleY);
    for (int k = 0; k < kBlocks; ++k) {
        if (backSprites[k] != nullptr) backSprites[k]->setVisible(true);
        if (worldIndex != kMinimapCloudWorld && foreSprites[k] != nullptr) foreSprites[k]->setVisible(true);
    }
    // The label goes with its box. The vehicle's mark may never have been added, and removing an
    // absent name changes nothing; the cleanup flag also stops the endless blinks.
    removeChildByName(worldnodes::kAgeLabelName, true);
    removeChildByName(worldnodes::kPlayerMarkName, true);
    removeChildByName(worldnodes::kVehicleMarkName, true);
    minimapOn = false;
}
