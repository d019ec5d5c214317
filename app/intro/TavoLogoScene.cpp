/*
 * Runs a timed logo sequence on top of a layer that starts black. init builds the background and,
 * if its picture loads, the logo, then starts one action on the scene that tints both together and
 * reports 0 when it is done. Meanwhile update looks each frame for a skip, so either path can end
 * the scene.
 */
#include "app/intro/TavoLogoScene.h"

#include "app/intro/IntroSkip.h"
#include "core/files/TextureLoader.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/actions/transforms/TintTo.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "shell/AppEndDialog.h"
#include "shell/SceneFlow.h"

namespace {

constexpr float kFadeInSeconds = 2.0f;
constexpr float kHoldSeconds = 5.0f;
constexpr float kFadeOutSeconds = 2.0f;

}  // namespace

TavoLogoScene* TavoLogoScene::create() { return cocos2d::createWithInit<TavoLogoScene>(); }

bool TavoLogoScene::init() {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->setDisplayStats(false);
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();

    cocos2d::Sprite* logo = nullptr;
    cocos2d::Image image;
    // A missing picture is tolerated: the background still runs its fade and the scene still ends
    // by itself.
    if (cocos2d::Texture2D* texture = loadTextureWithImage("tvlogo.png", image)) {
        logo = cocos2d::Sprite::createWithTexture(texture);
    }
    if (logo != nullptr) {
        logo->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
        logo->setPosition(origin + cocos2d::Vec2(visible.width / 2.0f, visible.height / 2.0f));
        // The sprite's colour multiplies its picture, so black hides it until the tint towards
        // white, which starts from the current colour, brings it out.
        logo->setColor(cocos2d::Color3B::BLACK);
    }
    cocos2d::LayerColor* background =
        cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 255), visible.width, visible.height);
    if (background == nullptr) return false;
    background->setPosition(origin);
    // Added before the logo, so that it is drawn beneath it.
    addChild(background);
    background_ = background;
    if (logo != nullptr) {
        addChild(logo);
        logo_ = logo;
    }

    cocos2d::Sequence* fade = cocos2d::Sequence::create(
        cocos2d::TintTo::create(kFadeInSeconds, cocos2d::Color3B::WHITE), cocos2d::DelayTime::create(kHoldSeconds),
        cocos2d::TintTo::create(kFadeOutSeconds, cocos2d::Color3B::BLACK));
    cocos2d::FiniteTimeAction* both = nullptr;
    if (logo != nullptr) {
        // A running action keeps its own target and progress, so the two nodes need separate
        // instances; the clone goes to the background.
        both = cocos2d::Spawn::create(cocos2d::TargetedAction::create(background, fade->clone()),
                                      cocos2d::TargetedAction::create(logo, fade));
    } else {
        both = cocos2d::Spawn::create(cocos2d::TargetedAction::create(background, fade));
    }
    // The report follows the 2 + 5 + 2 = 9 seconds of the fade.
    runAction(cocos2d::Sequence::create(both, cocos2d::CallFunc::create([] { SceneFlow::advance(0); })));

    addIntroTouchListener(this);
    if (AppEndDialog* dialog = AppEndDialog::create()) addChild(dialog);
    // Without this, update would not be called and a decide press would go unnoticed.
    scheduleUpdate();
    return true;
}

void TavoLogoScene::update(float) { reportOnDecideRelease(); }
