#include "app/title/TapToStartMode.h"

#include "app/title/TitleCurves.h"
#include "core/MsgData.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "shell/SceneFlow.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/InputWording.h"
#include "ui/widgets/UiText.h"

namespace {

constexpr int kTitleMessageSlot = 65;
constexpr int kTapToStartLine = 58;
// The keyboard player's wording of the start line ("Press any key"); a data
// set without it shows line 58 to every player.
constexpr int kTapToStartKeyboardLine = 200;
constexpr float kBlinkPeriod = 2.0f;
constexpr float kBlinkShown = 1.0f;

}  // namespace

void TapToStartMode::enter() {
    keyboardWording = currentVirtualController().keyboardLastUsed();
    const std::string text =
        inputWording(msgData, kTitleMessageSlot, kTapToStartLine, kTapToStartKeyboardLine, keyboardWording);
    const float offX = currentTitleGeometry().offX;
    const float height = cocos2d::Director::getInstance()->getVisibleSize().height;
    label = addTextLabel(text, cocos2d::Vec2(offX + 240.0f, height - 184.0f), cocos2d::Vec2(0.5f, 1.0f), scene, 22.0f,
                         true);
    update(0.0f);
}

void TapToStartMode::showWording(bool keyboard) {
    keyboardWording = keyboard;
    if (label != nullptr) {
        label->setString(inputWording(msgData, kTitleMessageSlot, kTapToStartLine, kTapToStartKeyboardLine, keyboard));
    }
}

void TapToStartMode::update(float dt) {
    // The line follows the player's hand when a pad is picked up or put down.
    if (const bool keyboard = currentVirtualController().keyboardLastUsed(); keyboard != keyboardWording) {
        showWording(keyboard);
    }
    blink += dt;
    if (blink >= kBlinkPeriod) blink -= kBlinkPeriod;
    if (label != nullptr) label->setVisible(blink < kBlinkShown);
    if (!scene->hasTitleMusicEnded()) return;
    // Data without the in-engine demo's map shows the demo movie in its turn.
    if (nextDemoIsMovie == 1 || !hasTitleDemoMap()) {
        nextDemoIsMovie = 0;
        SceneFlow::advance(8);
    } else {
        nextDemoIsMovie = 1;
        startTitleDemo();
    }
}

void TapToStartMode::leave() {
    if (label != nullptr) label->removeFromParentAndCleanup(true);
    label = nullptr;
}

void TapToStartMode::onTouchEnded(cocos2d::Touch*, cocos2d::Event*) {
    scene->switchToMode(TitleScene::kTitleMenuMode);
}
