/*
 * Puts one stored name in the middle of the visible area and waits for decide or cancel.
 * createScene makes the scene and hangs the layer in it; init fills the layer with a label and an
 * input manager that has one focus state. Either accepted event plays a sound and hands control to
 * SceneFlow, so the layer itself changes no data.
 */
#include "menu/NameInputScene.h"

#include <memory>
#include <string>

#include "core/GameWork.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "shell/SceneFlow.h"
#include "ui/InputManager.h"
#include "ui/MenuSound.h"
#include "ui/StateMachine.h"
#include "ui/UiHelpers.h"

cocos2d::Scene* NameInputScene::createScene(int slot) {
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene == nullptr) return nullptr;
    if (NameInputScene* layer = create(slot)) scene->addChild(layer);
    return scene;
}

NameInputScene* NameInputScene::create(int slot) {
    return cocos2d::createWithInit<NameInputScene>(slot);
}

bool NameInputScene::init(int nameSlot) {
    if (!cocos2d::Layer::init()) return false;
    slot = nameSlot;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 centre = director->getVisibleOrigin() + cocos2d::Vec2(director->getVisibleSize().width / 2,
                                                                              director->getVisibleSize().height / 2);
    // Without a running game the label gets an empty name, and init still goes on to set up the
    // input.
    const std::string name = gameWork != nullptr ? gameWork->commonData.names.getName(slot) : std::string();
    if (cocos2d::Label* label = createShadowLabel(centre, name, cocos2d::Vec2(0.5f, 0.5f), 16)) addChild(label);
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // Entry 0 is the id that setFocus(0) takes below.
    nsStateMachine::makeState((*states)[0]);
    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) return false;
    manager->setStates(std::move(states));
    manager->setFocus(0);
    // The callback captures nothing, so it does not depend on the layer being alive.
    manager->setCallback([](nsMenu::nsInput::EventType type, int) {
        if (type != nsMenu::nsInput::EventType::Decide && type != nsMenu::nsInput::EventType::Cancel) return;
        playMenuSound(0);
        SceneFlow::advance(0);
    });
    addChild(manager);
    return true;
}
