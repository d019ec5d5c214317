/*
 * Builds the field screen and steps it once per frame. The scene table calls the registered
 * builder, which goes through create and init; init prepares the field context, hands it the map
 * and the message window, and stacks the overlays. From then on update polls the menu, sets the
 * brightness and tends the battle layer, in that order. The battle step is steered by the
 * context's subState and battle pointer: it acts only in kBattleRunning and answers with
 * kBattleFinished when the layer is done or could not be made.
 */
#include "field/FieldScene.h"

#include <cstdio>
#include <new>

#include "core/map/Work29000.h"
#include "core/state/GameWork.h"
#include "engine/2d/LayerColor.h"
#include "field/EventIconMark.h"
#include "field/FieldBattleLayer.h"
#include "field/FieldMenu.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/render/FieldMap.h"
#include "shell/AppEndDialog.h"
#include "shell/SceneFactory.h"
#include "ui/input/sticks/VirtualPad.h"
#include "ui/input/sticks/VirtualStick.h"
#include "ui/message/MsgWindow.h"
#include "field/map/FieldMapRoutines.h"
#include "field/logic/FieldFrameLogic.h"

namespace {

// The brightness overlay covers the widest screen.
constexpr float kOverlayWidth = 1136.0f;
constexpr float kOverlayHeight = 360.0f;
constexpr int kOverlayDark = 255;  // the overlay's opacity at brightness 0 and in a forced blank

FieldBattleLayerFactory& battleFactory() {
    static FieldBattleLayerFactory factory = nullptr;
    return factory;
}

cocos2d::Scene* buildFieldScene(int, int) { return sceneWithLayer(FieldScene::create()); }

}  // namespace

void setFieldBattleLayerFactory(FieldBattleLayerFactory factory) { battleFactory() = factory; }
FieldBattleLayerFactory fieldBattleLayerFactory() { return battleFactory(); }

void registerFieldScenes() { registerSceneBuilder(kSceneField, buildFieldScene); }

FieldScene::FieldScene() : fieldContext(std::make_unique<FieldContext>(memoryImage, gameWork)) {
    // The constructor runs before init has refused a missing game state, so it needs its own null
    // check.
    if (gameWork != nullptr) {
        gameWork->commonData.battleGlow = 0;
        gameWork->commonData.battleGlowOnce = 0;
    }
}

// Defined here because the unique_ptr can only delete FieldContext where that type is complete.
FieldScene::~FieldScene() = default;

FieldScene* FieldScene::create() {
    FieldScene* scene = new (std::nothrow) FieldScene();
    if (scene != nullptr && scene->init()) {
        scene->autorelease();
        return scene;
    }
    // Reached with null after a failed allocation, where delete does nothing, or with a scene
    // whose init failed and which is not yet autoreleased.
    delete scene;
    return nullptr;
}

bool FieldScene::init() {
    if (!cocos2d::Layer::init()) return false;
    if (gameWork == nullptr || memoryImage == nullptr) {
        std::fprintf(stderr, "field: no game state to run the field on\n");
        return false;
    }
    FieldContext& context = *fieldContext;
    FieldMap* map = FieldMap::create();
    if (map == nullptr) return false;
    // The context gets its map, mode and subState before map->init receives the context.
    context.fieldMap = map;
    maproutine::loadCommonFiles(context);
    context.mode = FieldContext::kModeEntry;
    context.subState = 0;
    if (!map->init(&context)) return false;
    addChild(map);

    virtualPad = VirtualPad::create(gameWork->playData.mapId);
    if (virtualPad != nullptr) addChild(virtualPad, 0, "virtualStick");
    eventIconMark = EventIconMark::create();
    if (eventIconMark != nullptr) addChild(eventIconMark, 0, "eventIconMark");
    fieldMenu = FieldMenu::create();
    if (fieldMenu != nullptr) addChild(fieldMenu);
    MsgWindow* window = MsgWindow::create();
    context.msgWindow = window;
    if (window != nullptr) addChild(window);
    // Children of equal z-order draw in the order they were added, so the overlay has to come
    // after the map, pad, button and message window it darkens, and before the quit dialog.
    brightnessLayer = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 255), kOverlayWidth, kOverlayHeight);
    if (brightnessLayer != nullptr) {
        brightnessLayer->setPosition(cocos2d::Vec2::ZERO);
        addChild(brightnessLayer);
    }
    if (AppEndDialog* dialog = AppEndDialog::create()) addChild(dialog);
    scheduleUpdate();
    return true;
}

void FieldScene::onEnter() {
    cocos2d::Layer::onEnter();
    activeVirtualStick = virtualPad;
    SoundController& sound = gameWork->soundController;
    sound.setBgmVolume(gameWork->commonData.bgmVolume);
    sound.setSeVolume(gameWork->commonData.seVolume);
}

void FieldScene::onExit() {
    cocos2d::Layer::onExit();
    // The global pointer does not own the pad; clearing it keeps it from outliving this scene's
    // time on screen.
    activeVirtualStick = nullptr;
}

int FieldScene::overlayOpacity(int brightness) {
    if ((brightness & kBrightnessBlankBit) != 0) return kOverlayDark;
    const int level = brightness & kBrightnessFull;  // the low four bits
    // Multiplying first keeps the integer division exact, 17 opacity steps per level: level 5
    // gives 10 * 255 / 15 = 170.
    return (kBrightnessFull - level) * kOverlayDark / kBrightnessFull;
}

void FieldScene::update(float) {
    FieldContext& context = *fieldContext;
    const bool allowed = fieldframe::canOpenMenu(context);
    // The poll runs even when the menu is not allowed, since it also hides the button and drops
    // old touches.
    context.menuRequest = fieldMenu != nullptr && fieldMenu->pollOpen(allowed) ? 1 : 0;
    updateBrightness();
    updateBattleLayer();
}

void FieldScene::updateBrightness() {
    if (brightnessLayer == nullptr) return;
    // While a battle layer exists the battle's own brightness is shown: the
    // field's brightness register copy is written by both threads then.
    const int brightness = fieldContext->battle != nullptr ? memoryImage->read8(fieldimage::kBattleBrightness)
                                                           : gameWork->playData.brightness;
    brightnessLayer->setOpacity(static_cast<GLubyte>(overlayOpacity(brightness)));
}

void FieldScene::updateBattleLayer() {
    FieldContext& context = *fieldContext;
    if (context.subState != FieldContext::kBattleRunning ||
        (gameWork->playData.fieldRequest & kRequestBattle) == 0) {
        return;
    }
    if (context.battle == nullptr) {
        FieldBattleLayerFactory factory = battleFactory();
        FieldBattleLayer* battle = factory != nullptr ? factory() : nullptr;
        if (battle == nullptr) {
            // No battle can be shown: the field finishes it as one that is over.
            std::fprintf(stderr, "field: no battle layer could be made; the battle counts as finished\n");
            // Leaving kBattleRunning makes the check at the top return on later frames, so the
            // factory is not tried again for this battle.
            context.subState = FieldContext::kBattleFinished;
            return;
        }
        context.battle = battle;
        // Attached before addChild, which can run the layer's onEnter at once, so the map is
        // already there by then.
        battle->attachFieldMap(context.fieldMap);
        addChild(battle);
        // Hides the whole menu layer; pollOpen goes on switching only the button inside it.
        if (fieldMenu != nullptr) fieldMenu->setVisible(false);
        return;
    }
    if (context.battle->isRunning()) return;
    context.battle->removeFromParentAndCleanup(true);
    // Removal may destroy the layer, so the pointer must not be kept. Once it is null,
    // updateBrightness reads the field's own brightness again from the next frame.
    context.battle = nullptr;
    context.subState = FieldContext::kBattleFinished;
    if (fieldMenu != nullptr) fieldMenu->setVisible(true);
}
