/*
 * Shows one credit page as a timed layer of about two seconds. init() draws the page chosen by the
 * creditPage counter in the shared game state, moves that counter on, and lays a black cover over
 * the text; the cover's alpha gives the fades, and its last action advances the scene flow with 0.
 * A touch only sets done, and update() turns that flag or a held button into an advance with -1.
 * The page must be built before the counter moves, because buildCreditPage() reads the same
 * counter.
 */
#include "event/ending/SceneSpecialEventOpStaffRoll.h"

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/LayerColor.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/FadeTo.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/label/Label.h"
#include "engine/platform/GLView.h"
#include "event/ending/OpeningCreditTables.h"
#include "shell/DesignResolution.h"
#include "shell/SceneFlow.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/UiText.h"

using namespace openingcredits;

namespace {

constexpr float kOcSmallFont = 12.0f;
constexpr float kOcLargeFont = 16.0f;
constexpr int kOcLargeIndent = 12;      // console pixels a large line sits further right
constexpr int kOcLeft = 85;             // console x of a small line
constexpr int kOcLargeStep = 14;        // console lines a large line takes
constexpr int kOcSmallStep = 10;
constexpr float kOcScaleX = 1.875f;     // console pixels to points
constexpr float kOcScaleY = 1.6666666f;
constexpr float kOcContentHeight = 320.0f;
constexpr float kOcCoverWidth = 1136.0f;
constexpr float kOcFade = 0.5f;
constexpr float kOcHold = 1.0f;
constexpr uint32_t kOcLeaveButtons = PadButton::kDecide | PadButton::kCancel;
constexpr uint16_t kOcPastLastPage = kPages;  // the index stops here

}  // namespace

namespace openingcredits {

// The indent is multiplied by large, so large must be 0 or 1. With a page top of 0 and 14 console
// lines above it, a small line lands at x 85 * 1.875 = 159.375 and y 320 - 14 * 1.6666666, about
// 296.7; a large one starts at 97 * 1.875 = 181.875.
cocos2d::Vec2 linePosition(int pageTop, int consoleY, int large) {
    return cocos2d::Vec2(static_cast<float>(kOcLeft + kOcLargeIndent * large) * kOcScaleX,
                         kOcContentHeight - static_cast<float>(pageTop + consoleY) * kOcScaleY);
}

}  // namespace openingcredits

SceneSpecialEventOpStaffRoll* SceneSpecialEventOpStaffRoll::create() {
    return cocos2d::createWithInit<SceneSpecialEventOpStaffRoll>();
}

bool SceneSpecialEventOpStaffRoll::init() {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr) return false;
    node->setName("node");
    node->setPosition(contentOffsetX, (visible.height - kOcContentHeight) / 2.0f);
    addChild(node, 0);
    buildCreditPage(node);
    // The counter stops at kPages, one past the last valid index, so further openings draw no page
    // but still run the cover.
    if (gameWork != nullptr && gameWork->commonData.creditPage < kOcPastLastPage) {
        ++gameWork->commonData.creditPage;
    }
    cocos2d::LayerColor* cover =
        cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 255), kOcCoverWidth, visible.height);
    if (cover != nullptr) {
        // Centres the fixed width on the visible area: at a width of 960 and origin 0, x is 480 -
        // 568 = -88.
        cover->setPosition(origin.x + visible.width / 2.0f - kOcCoverWidth / 2.0f, origin.y);
        addChild(cover);
        cover->runAction(cocos2d::Sequence::create(
            cocos2d::FadeTo::create(kOcFade, 0), cocos2d::DelayTime::create(kOcHold),
            cocos2d::FadeTo::create(kOcFade, 255), cocos2d::CallFunc::create([]() { SceneFlow::advance(0); })));
    }
    done = 0;
    scheduleUpdate();
    cocos2d::EventListenerTouchOneByOne* listener = cocos2d::EventListenerTouchOneByOne::create();
    if (listener != nullptr) {
        // Returning true claims the touch; without it onTouchEnded would not be called.
        listener->onTouchBegan = [](cocos2d::Touch*, cocos2d::Event*) { return true; };
        listener->onTouchEnded = [this](cocos2d::Touch*, cocos2d::Event*) { done = 1; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    return true;
}

void SceneSpecialEventOpStaffRoll::buildCreditPage(cocos2d::Node* node) {
    if (gameWork == nullptr || node == nullptr) return;
    const int p = gameWork->commonData.creditPage;
    // A page past the five (a sixth opening in one run) shows nothing.
    if (p < 0 || p >= kPages) return;
    const int n = kLineCounts[p];
    int y = 0;
    for (int k = 0; k < n && k < kMaxLines; ++k) {
        const int f = kLargeLine[p][k];
        cocos2d::Label* label = createLabel(kLineTexts[p][k], f == 1 ? kOcLargeFont : kOcSmallFont);
        if (label != nullptr) {
            label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
            label->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
            label->setPosition(linePosition(kPageTops[p], y, f));
            node->addChild(label);
        }
        // Advances even when no label was made, so later lines keep their places: after a large
        // and a small line the next starts at 24.
        y += f == 1 ? kOcLargeStep : kOcSmallStep;
    }
}

void SceneSpecialEventOpStaffRoll::update(float) {
    // Tests held buttons, not fresh presses, so one already down when the scene opens leaves on
    // the first update.
    if ((currentVirtualController().getHeld() & kOcLeaveButtons) != 0) done = 1;
    if (done != 0) SceneFlow::advance(-1);
}
