/*
 * Builds the world screen and drives one world step per scheduled update. Set-up attaches a map to
 * the world context and then adds the stick, buttons, fade layer and quit dialog. Each frame takes
 * the mode byte as the previous frame left it, sets stick and buttons from it, then either waits
 * on the open minimap or steps the context. The two sides meet in plain fields: menuButtons goes
 * in, fadeRequest and fadeSeconds come out.
 */
#include "core/map/Work2E000.h"
#include "world/WorldBankImages.h"
#include "world/WorldScene.h"

#include <cstdio>
#include <new>

#include "core/state/GameWork.h"
#include "engine/2d/LayerColor.h"
#include "engine/actions/transforms/FadeTo.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "shell/AppEndDialog.h"
#include "shell/DesignResolution.h"
#include "shell/SceneFactory.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/VirtualStick.h"
#include "ui/input/sticks/VirtualStick4.h"
#include "world/WorldButtonRules.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldMenu.h"
#include "world/WorldModes.h"
#include "world/map/WorldMap.h"

namespace {

// The fade layer covers the widest screen.
constexpr float kFadeWidth = 1136.0f;
constexpr float kFadeHeight = 360.0f;
// Fade requests of the world behaviours.
constexpr int kFadeIn = 1;
constexpr int kFadeOut = 2;

cocos2d::Scene* buildWorldScene(int, int) { return sceneWithLayer(WorldScene::create()); }

}  // namespace

void registerWorldScenes() { registerSceneBuilder(kSceneWorld, buildWorldScene); }

WorldScene::WorldScene() : impl(std::make_unique<WorldImpl>(memoryImage, gameWork)) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that class.
WorldScene::~WorldScene() = default;

WorldScene* WorldScene::create() {
    WorldScene* scene = new (std::nothrow) WorldScene();
    if (scene != nullptr && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool WorldScene::init() {
    if (!cocos2d::Layer::init()) return false;
    if (gameWork == nullptr || memoryImage == nullptr) {
        std::fprintf(stderr, "world: no game state to run the world on\n");
        return false;
    }
    WorldMap* map = WorldMap::create();
    if (map == nullptr) return false;
    addChild(map);
    attachWorldMap(map);
    map->setupLayers();

    stick = VirtualStick4::create(VirtualStick4::kEightWay);
    if (stick != nullptr) addChild(stick, 0, "virtualStick");
    activeVirtualStick = stick;
    menu = WorldMenu::create();
    if (menu == nullptr) return false;
    addChild(menu);

    const float shift = static_cast<float>(centerShiftX);
    if (shift < 0.0f) {
        cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
        const cocos2d::Rect visible = view != nullptr ? view->getVisibleRect() : cocos2d::Rect();
        // With shift -88 and a visible right edge of 1136, the layer is 1136 - 176 = 960 wide and
        // starts at x = 88.
        const float width = static_cast<float>(static_cast<int>(visible.getMaxX() + 2.0f * shift));
        fadeLayer = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 255), width, kFadeHeight);
        if (fadeLayer != nullptr) fadeLayer->setPosition(cocos2d::Vec2(-shift, 0.0f));
    } else {
        fadeLayer = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 255), kFadeWidth, kFadeHeight);
        if (fadeLayer != nullptr) fadeLayer->setPosition(cocos2d::Vec2::ZERO);
    }
    // Children of equal local Z draw in the order added, so the fade covers map, stick and
    // buttons. It starts opaque, keeping the screen black until a fade-in is requested.
    if (fadeLayer != nullptr) addChild(fadeLayer);
    if (AppEndDialog* dialog = AppEndDialog::create()) addChild(dialog);
    scheduleUpdate();
    return true;
}

void WorldScene::onEnter() {
    cocos2d::Layer::onEnter();
    activeVirtualStick = stick;
}

void WorldScene::onExit() {
    cocos2d::Layer::onExit();
    // Cleared only while it is still this scene's stick, so one registered by another scene stays
    // active.
    if (activeVirtualStick == stick) activeVirtualStick = nullptr;
}

void WorldScene::attachWorldMap(WorldMap* map) {
    worldMap = map;
    impl->worldMap = map;
    // The bank images must be in before initWorld, which loads the world from the image.
    worldbanks::loadBankImages(*impl);
    impl->initWorld();
    impl->markVisitedWorld();
    WorldImpl* context = impl.get();
    // The callback holds a bare pointer to the context, so it must not be called once this scene
    // has destroyed impl.
    map->tileQuery = [context](int col, int row) { return context->tileAttributeAt(col, row); };
}

void WorldScene::update(float dt) {
    // The title's in-engine demo plays until the player presses a button,
    // which takes the game back to the title.
    if (impl->leaving == 0 && impl->gameWork != nullptr && impl->gameWork->commonData.demoActive != 0 &&
        currentVirtualController().getPressed() != 0) {
        impl->handResult(kWorldResultTitle);
        return;
    }
    dt = WorldImpl::clampFrameSeconds(dt);
    const int mode = static_cast<int>(impl->rd8(worldimage::kWorldMode));
    getActiveVirtualStick()->setEnabled(mode == kWorldModeWalk);
    updateButtons(mode);
    impl->menuButtons = mode == kWorldModeWalk ? menu->buttonWord : 0;
    // Presses made while the world does not walk are dropped.
    menu->buttonWord = 0;
    // True while the minimap is open and also on the frame it closes, so neither the world step
    // nor a pending fade runs then.
    if (impl->waitForMinimap(dt)) return;
    impl->update(dt);
    // Cleared after the step so that one press reaches only one frame.
    impl->menuButtons = 0;
    runFades();
}

void WorldScene::updateButtons(int mode) {
    const bool classic = gameWork->optionData.classicUi != 0;
    const WorldButtonsShown shown =
        worldButtonsShown(mode, static_cast<int>(impl->rd8(worldimage::kRidingState)),
                          static_cast<int>(impl->rd8(worldimage::kCarrierFlags)), classic);
    menu->setVisible(shown.menuLayer);
    if (shown.rightButtons) {
        menu->setButtonsVisible(shown.mapButton);
    } else {
        menu->hideAllButtons();
    }
}

void WorldScene::runFades() {
    const int request = impl->fadeRequest;
    if (request != kFadeIn && request != kFadeOut) return;
    if (fadeLayer != nullptr) {
        if (request == kFadeIn) {
            // The action names refer to the black layer: fading it out brings the world into view.
            fadeLayer->runAction(cocos2d::FadeOut::create(impl->fadeSeconds));
        } else {
            fadeLayer->runAction(cocos2d::FadeIn::create(impl->fadeSeconds));
        }
    }
    // Cleared even without a fade layer; otherwise the same request would be taken up again next
    // frame.
    impl->fadeRequest = 0;
}
