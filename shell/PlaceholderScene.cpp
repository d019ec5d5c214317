/*
 * Shows a full-window colour made from the scene id and polls the controller each frame, turning
 * decide or cancel into a result for the scene flow.
 */
#include "shell/PlaceholderScene.h"

#include "engine/2d/LayerColor.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "shell/SceneFlow.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

PlaceholderScene* PlaceholderScene::create(int sceneId, int argument) {
    return cocos2d::createWithInit<PlaceholderScene>(sceneId, argument);
}

bool PlaceholderScene::init(int sceneId, int argument) {
    if (!cocos2d::Layer::init()) return false;
    sceneId_ = sceneId;
    argument_ = argument;
    setTag(sceneId);
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    // Stays within 24-119, so the cast cannot overflow: id 3 gives 24 + 111 % 96 = 39, hence the
    // colour (19, 13, 39).
    const auto shade = static_cast<uint8_t>(24 + (sceneId * 37) % 96);
    cocos2d::LayerColor* backdrop =
        cocos2d::LayerColor::create(cocos2d::Color4B(shade / 2, shade / 3, shade, 255), win.width, win.height);
    if (backdrop != nullptr) addChild(backdrop);
    scheduleUpdate();
    return true;
}

// Decide wins when both are pressed, so a frame reports one result at most.
void PlaceholderScene::update(float) {
    const uint32_t pressed = currentVirtualController().getPressed();
    if (pressed & PadButton::kDecide) {
        SceneFlow::advance(0);
    } else if (pressed & PadButton::kCancel) {
        SceneFlow::advance(-1);
    }
}
