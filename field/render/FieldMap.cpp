/*
 * Builds the map layer, connects it to the field context and runs its display-frame loop. Each
 * update draws the picture, rebuilds layers that requestRedraw marked, moves the sprite nodes and
 * refreshes the palettes last. Touches leave their position in the layer and, on release, raise
 * the decide input on the context. The destructor gives back the retained targets, frames and
 * shader states.
 */
#include "field/render/FieldMap.h"

#include <new>

#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/renderer/GLProgramState.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldChipStore.h"
#include "field/render/PalettedProgram.h"
#include "shell/AchievementReporter.h"

namespace {

// The console view is 192 lines high at the 320-point design height.
constexpr float kConsoleLines = 192.0f;
constexpr float kDesignHeight = 320.0f;

// The chapter word (flag entry 66): its low six bits name the chapter
// achievement (chapter n unlocks achievement n - 1).
constexpr int kFlagChapter = 66;
constexpr int kChapterMask = 0x3F;

}  // namespace

// A constructor cannot report a failed allocation, so create() checks chipStore afterwards. The
// layer pointers alias the common data's arrays and stay null when there is no game work.
FieldMap::FieldMap() : chipStore(new (std::nothrow) FieldChipStore()) {
    layerSet.tileLayers = gameWork != nullptr ? gameWork->commonData.tileLayers : nullptr;
    layerSet.mapLayers = gameWork != nullptr ? gameWork->commonData.mapLayers : nullptr;
    layerSet.attributeGrids = gameWork != nullptr ? gameWork->commonData.attributeGrids : nullptr;
}

FieldMap* FieldMap::create() {
    FieldMap* map = new (std::nothrow) FieldMap();
    if (map == nullptr) return nullptr;
    if (map->chipStore == nullptr) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

FieldMap::~FieldMap() {
    for (cocos2d::SpriteFrame* frame : animChipFrames) CC_SAFE_RELEASE(frame);
    for (cocos2d::RenderTexture*& target : mapTargets) CC_SAFE_RELEASE_NULL(target);
    for (cocos2d::RenderTexture*& target : extensionTargets) CC_SAFE_RELEASE_NULL(target);
    // The states' callbacks capture this map, so they are detached while both pointers are still
    // set; another holder of a state could otherwise call into a destroyed map.
    tellChangedTexels(false);
    CC_SAFE_RELEASE_NULL(overlayState);
    CC_SAFE_RELEASE_NULL(fullState);
    layerSet.releaseTextures();
}

bool FieldMap::init(FieldContext* context) {
    if (!cocos2d::Layer::init()) return false;
    unlockProgressAchievements();
    if (gameWork != nullptr) {
        // Higher bits of the word are ignored: 0x43 gives chapter 3 and achievement 2. Chapter 0
        // unlocks nothing, which also keeps the index from becoming -1.
        const int chapter = gameWork->commonData.flagEntry(kFlagChapter) & kChapterMask;
        if (chapter != 0) unlockAchievement(chapter - 1);
    }
    fieldContext = context;
    buildProgramStates();
    const float visibleHeight = cocos2d::Director::getInstance()->getVisibleSize().height;
    // Adding 0.5 rounds to the nearest line: a visible height of 320 gives 192 lines, 360 gives
    // 216.
    viewHeight = static_cast<int>(visibleHeight * kConsoleLines / kDesignHeight + 0.5f);

    cocos2d::EventListenerTouchOneByOne* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    return true;
}

bool FieldMap::buildProgramStates() {
    // Each state gets its own program, so each keeps its own palette.
    overlayState = makePalettedProgramState();
    fullState = makePalettedProgramState();
    tellChangedTexels(true);
    return overlayState != nullptr && fullState != nullptr;
}

void FieldMap::update(float dt) {
    // A 0.5 second stall thus advances the field by one step of 1/60 second, not by thirty.
    drawFrame(dt > kLongestFrame ? kLogicStep : dt);
    // Requests raised during drawFrame are served here, so rebuilt layers first show in the next
    // frame. Both copies of the bits are cleared together, after redrawLayers.
    if (redrawBits != 0) {
        redrawLayers();
        redrawBits = 0;
        layerSet.pendingRedraw = 0;
    }
    placeSpriteNodes();
    updatePaletteTextures();
}

void FieldMap::requestRedraw(int bits) {
    redrawBits |= bits;
    layerSet.pendingRedraw = static_cast<uint8_t>(layerSet.pendingRedraw | bits);
}

void FieldMap::placeSpriteNodes() {
    for (cocos2d::Node* node : {stage.layer0Strip, stage.lowSprites, stage.highSprites, stage.tail}) {
        if (node != nullptr) node->setPosition(layerPosition[3]);
    }
}

bool FieldMap::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) {
    touchLocation = touch->getLocation();
    // Returning true claims the touch; without it the moved and ended callbacks would not arrive.
    return true;
}

void FieldMap::onTouchMoved(cocos2d::Touch* touch, cocos2d::Event*) { touchLocation = touch->getLocation(); }

void FieldMap::onTouchEnded(cocos2d::Touch*, cocos2d::Event*) {
    if (fieldContext != nullptr) fieldContext->decidePressed = 1;
}

void FieldMap::onKeyPressed(cocos2d::EventKeyboard::KeyCode, cocos2d::Event*) {}

void FieldMap::dropRenderTargets() {
    stageDropped = 1;
    // Only pointers and paint keys are dropped here; the retained targets stay until the
    // destructor.
    forgetPaintedLayers();
    stage.lowSprites = nullptr;
    stage.highSprites = nullptr;
    stage.effect = nullptr;
    stage.thirdLayer = nullptr;
}
