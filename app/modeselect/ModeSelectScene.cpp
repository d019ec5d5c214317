/*
 * Picks the first mode page and provides the building blocks that the mode pages and the
 * resolution list share. A page calls buildModePageFrame first, which registers the sprite frames
 * and returns the node to fill, then adds buttons with a pressed look and a focus cursor, and may
 * chain them with addVerticalListManager. Results are handed on through SceneFlow. Most builders
 * return null on failure, and the caller has to test for it.
 */
#include "app/modeselect/ModeSelectScene.h"

#include <memory>
#include <string>

#include "app/modeselect/BattleModeSelectScene.h"
#include "app/modeselect/ModeSelectSteamScene.h"
#include "core/files/TextureLoader.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "shell/SceneFlow.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/IconButton.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

namespace {

constexpr const char* kModePicture = "Extension/battle_mode.png";
constexpr const char* kModePrefix = "bms/";
const char* const kModeFrameNames[] = {"modeFrameL", "modeFrameR", "titleFrameL", "titleFrameR"};

}  // namespace

cocos2d::Scene* createModeSelectScene() {
    // Read once, when the scene is made: changing the option on the classic page does not swap the
    // page being shown. Without a game-work object the battle mode page is used.
    const bool classic = gameWork != nullptr && gameWork->optionData.classicUi != 0;
    cocos2d::Node* layer = classic ? static_cast<cocos2d::Node*>(ModeSelectSteamScene::create())
                                   : static_cast<cocos2d::Node*>(BattleModeSelectScene::create());
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene != nullptr) scene->addChild(layer);
    return scene;
}

void registerModeSelectFrames() {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    bool all = true;
    // A single missing frame makes the whole picture load again; when all four are cached the file
    // is not touched.
    for (const char* name : kModeFrameNames) all = all && cache->getSpriteFrameByName(std::string(kModePrefix) + name);
    if (all) return;
    cocos2d::Image image;
    cocos2d::Texture2D* texture = loadTextureWithImage(kModePicture, image);
    if (texture == nullptr) return;
    const SpriteFrameDef defs[] = {
        {kModeFrameNames[0], texture, cocos2d::Rect(0, 0, 512, 238)},
        {kModeFrameNames[1], texture, cocos2d::Rect(200, 238, 312, 238)},
        {kModeFrameNames[2], texture, cocos2d::Rect(0, 238, 188, 72)},
        {kModeFrameNames[3], texture, cocos2d::Rect(0, 310, 188, 72)},
    };
    registerSpriteFrames(defs, sizeof defs / sizeof defs[0], kModePrefix);
}

cocos2d::Node* createPressedLook(const cocos2d::Size& size) {
    cocos2d::ui::Layout* look = createColorLayout(nsMenu::pressedHighlightColor);
    if (look != nullptr) look->setContentSize(size);
    return look;
}

void setFocusCursorHighlight(nsMenu::CustomButton* button, const cocos2d::Size& size) {
    // A button of 250 x 36 gets a cursor of 249 x 35.
    cocos2d::ui::Scale9Sprite* cursor = createFocusCursor(cocos2d::Size(size.width - 1.0f, size.height - 1.0f));
    if (cursor == nullptr) return;
    cursor->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
    cursor->setPosition(0.0f, 1.0f);
    // The button is used unchecked, so callers must pass one that exists; a cursor that could not
    // be made leaves it without this highlight.
    button->setFocusHighlight(cursor);
}

nsMenu::nsInput::Manager* addVerticalListManager(cocos2d::Node* parent,
                                                 const std::vector<nsMenu::CustomButton*>& buttons, int focus,
                                                 const std::function<void(nsMenu::nsInput::EventType, int)>& callback) {
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkVerticalFocusStates(*states, buttons, 0, false);
    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    // On this path the states are freed by their unique_ptr and parent stays unchanged.
    if (manager == nullptr) return nullptr;
    // The states go in before the focus, which is an id among them. From here on the manager owns
    // them and the local pointer is empty.
    manager->setStates(std::move(states));
    manager->setFocus(focus);
    manager->setCallback(callback);
    parent->addChild(manager);
    return manager;
}

void playModePageSound() { playMenuSound(0); }

void onReturnButton() {
    playModePageSound();
    SceneFlow::advance(-1);
}

nsMenu::CustomButton* createReturnButton() {
    return createIconButton("menu/BackFrame", "menu/Return", "menu/ReturnPressed",
                            [](cocos2d::Ref*) { onReturnButton(); });
}

cocos2d::Node* buildModePageFrame(cocos2d::Layer* layer) {
    registerMenuSpriteFrames();
    registerModeSelectFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) layer->addChild(background);
    cocos2d::Layer* fitLayer = createFitLayer(menuDesignSize);
    // A null result may leave the background already added to layer, so the caller should give up
    // the whole page, as ModeSelectSteamScene::init does.
    if (fitLayer == nullptr) return nullptr;
    layer->addChild(fitLayer);
    cocos2d::Node* content = cocos2d::Node::create();
    if (content == nullptr) return nullptr;
    content->setContentSize(fitLayer->getContentSize());
    // Raising the node by the full height puts its origin on the top edge: in a 320 high area a
    // child at y -30 sits 290 above the bottom.
    content->setPosition(0.0f, fitLayer->getContentSize().height);
    fitLayer->addChild(content);
    return content;
}
