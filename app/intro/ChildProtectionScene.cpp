/*
 * Builds the notice in init and leaves three independent routes to SceneFlow::advance(0): the
 * action sequence run on the layer, the touch listener from addIntroTouchListener, and the decide
 * button polled in update. The timed route works with or without a label. The settings are written
 * during init, so leaving the notice early makes no difference to the flag.
 */
#include "app/intro/ChildProtectionScene.h"

#include "app/intro/IntroSkip.h"
#include "core/state/GameWork.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/actions/transforms/TintTo.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "shell/SceneFlow.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

const char* const ChildProtectionScene::kNoticeText =
    "＜未成年の方へ＞\n"
    "\n"
    "あらかじめ保護者の同意を得てから、このゲームをご利用ください。\n"
    "ゲームの利用方法（利用時間等）は、保護者とよく相談して決めてください。";

namespace {

constexpr float kShownSeconds = 3.0f;
constexpr float kFadeSeconds = 2.0f;

}  // namespace

ChildProtectionScene* ChildProtectionScene::create() { return cocos2d::createWithInit<ChildProtectionScene>(); }

bool ChildProtectionScene::init() {
    if (!cocos2d::Layer::init()) return false;
    registerMenuSpriteFrames();

    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 centre =
        director->getVisibleOrigin() + cocos2d::Vec2(visible.width / 2.0f, visible.height / 2.0f);
    cocos2d::Label* label =
        createShadowLabel(centre + cocos2d::Vec2(0.0f, 20.0f), kNoticeText, cocos2d::Vec2(0.5f, 0.5f), 12.0f);
    cocos2d::FiniteTimeAction* fade = nullptr;
    if (label != nullptr) {
        label->setHorizontalAlignment(cocos2d::TextHAlignment::CENTER);
        addChild(label);
        label_ = label;
        // The layer runs the whole timeline and TargetedAction redirects the tint to the label, so
        // the callback can follow in the same sequence. TintTo darkens the letters rather than
        // making them transparent.
        fade = cocos2d::TargetedAction::create(
            label, cocos2d::Sequence::create(cocos2d::DelayTime::create(kShownSeconds),
                                             cocos2d::TintTo::create(kFadeSeconds, cocos2d::Color3B::BLACK)));
    } else {
        // Without a label the scene still lasts 3 + 2 = 5 seconds before it reports.
        fade = cocos2d::DelayTime::create(kShownSeconds + kFadeSeconds);
    }
    runAction(cocos2d::Sequence::create(cocos2d::Spawn::create(fade),
                                        cocos2d::CallFunc::create([] { SceneFlow::advance(0); })));

    addIntroTouchListener(this);
    scheduleUpdate();

    // With no gameWork there is no record to clear, and the notice still runs.
    if (gameWork != nullptr) {
        gameWork->commonData.configData.noticeFlag = 0;
        gameWork->commonData.configData.save();
    }
    return true;
}

void ChildProtectionScene::update(float) { reportOnDecideRelease(); }
