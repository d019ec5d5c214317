/*
 * Builds a title, a panel, a return button and an arrow navigator once in init, and rebuilds the
 * scroll view and its bar in showPage for each page. Page turns from the arrows or from update go
 * through turnPage, which defers showPage by a short action. The busy flag joins these paths: it
 * is set when a turn or an exit begins, and the input handlers do nothing while it is set. A turn
 * clears it again; an exit leaves it set, so no second exit or turn can start.
 */
#include "app/intro/LicenseScene.h"

#include <algorithm>
#include <string>

#include "app/FrontEndSound.h"
#include "core/files/FileAccess.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/base/StringUtils.h"
#include "engine/label/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "shell/SceneFlow.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/ArrowNavigator.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/IconButton.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

namespace {

namespace PB = PadButton;

const cocos2d::Size kTextSize(440, 240);
const cocos2d::Size kPanelSize(450, 250);
const cocos2d::Color4B kPanelColour(24, 24, 24, 255);
const cocos2d::Size kScrollBarSize(10, 250);
constexpr float kTitleFontSize = 16.0f;
// Shorter than a frame at 60 a second; it moves the page change out of the input callback that
// asked for it.
constexpr float kPageDelay = 1.0f / 120.0f;
constexpr uint32_t kLeaveButtons = PB::kDecide | PB::kX | PB::kCancel | PB::kY;

void playLicenseCursorSound() { playMenuSound(0); }

}  // namespace

// Page numbers start at 0 and file numbers at 1: n = 0 gives license_001.txt, n = 16 gives
// license_017.txt.
std::string licenseFileName(int n) { return cocos2d::StringUtils::format("license_%03d.txt", n + 1); }

LicenseScene* LicenseScene::create() {
    return cocos2d::createWithInit<LicenseScene>();
}

bool LicenseScene::init() {
    if (!cocos2d::Layer::init()) return false;
    stopMusicNow();
    registerMenuSpriteFrames();
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 o = director->getVisibleOrigin();
    const cocos2d::Size s = director->getVisibleSize();
    titleLabel = createShadowLabel(o + cocos2d::Vec2(s.width / 2, s.height - 8), std::string(), cocos2d::Vec2(0.5f, 1),
                                   kTitleFontSize);
    if (titleLabel != nullptr) addChild(titleLabel);
    if (cocos2d::ui::Layout* panel = createColorLayout(kPanelColour)) {
        panel->setContentSize(kPanelSize);
        panel->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
        panel->setPosition(o + cocos2d::Vec2(s.width / 2, s.height / 2));
        addChild(panel);
    }
    showPage(0);
    if (nsMenu::CustomButton* back = createIconButton("menu/BackFrame", "menu/Return", "menu/ReturnPressed",
                                                      [this](cocos2d::Ref*) {
                                                          // This handler runs outside update, so it needs its
                                                          // own busy test.
                                                          if (busy) return;
                                                          busy = true;
                                                          playLicenseCursorSound();
                                                          SceneFlow::advance(-1);
                                                      })) {
        const cocos2d::Size size = back->getContentSize();
        back->setPosition(o + cocos2d::Vec2(s.width - size.width / 2, size.height / 2));
        addChild(back);
    }
    auto* arrows = nsMenu::ArrowNavigator::create([this](nsMenu::ArrowNavigator::Direction direction) {
        if (!busy) turnPage(direction == nsMenu::ArrowNavigator::Right ? 1 : -1);
    });
    if (arrows != nullptr) addChild(arrows);
    scheduleUpdate();
    return true;
}

// Drops the old view and bar before building new ones, and nulls both pointers so that a failed
// create leaves update with a null view it can test.
void LicenseScene::showPage(int n) {
    if (scrollView != nullptr) {
        scrollView->removeFromParent();
        scrollView = nullptr;
    }
    if (scrollBar != nullptr) {
        scrollBar->removeFromParent();
        scrollBar = nullptr;
    }
    pageIndex = n;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 o = director->getVisibleOrigin();
    const cocos2d::Size s = director->getVisibleSize();
    const cocos2d::Vec2 centre = o + cocos2d::Vec2(s.width / 2, s.height / 2);

    // A file found nowhere gives an empty page.
    const std::string text = readTextFile(licenseFileName(n));
    scrollView = cocos2d::ui::ScrollView::create();
    if (scrollView != nullptr) {
        scrollView->setContentSize(kTextSize);
        scrollView->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
        scrollView->setPosition(centre);
        addChild(scrollView);
        // The offsets from the centre are 220 + 9 = 229 across and 120 + 5 = 125 up: 4 points
        // right of the panel's edge at 225 and level with its top. The bar is as high as the
        // panel.
        const cocos2d::Vec2 barTopLeft = centre + cocos2d::Vec2(kTextSize.width / 2 + 9, kTextSize.height / 2 + 5);
        scrollBar = attachScrollBar(scrollView, this, barTopLeft, kScrollBarSize, nullptr);
        if (cocos2d::Label* label = pageTexts.take(static_cast<size_t>(n), text, kTextSize.width)) {
            // The inner container takes the text's size, from which update works out how far the
            // page can scroll.
            scrollView->setInnerContainerSize(label->getContentSize());
            scrollView->addChild(label);
        }
        scrollView->jumpToTop();
    }
    if (titleLabel != nullptr) {
        titleLabel->setString(cocos2d::StringUtils::format("Licenses %d/%d", n + 1, kPageCount));
    }
}

void LicenseScene::turnPage(int direction) {
    playLicenseCursorSound();
    busy = true;
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kPageDelay), cocos2d::CallFunc::create([this, direction] {
                                            // Adding kPageCount keeps the left side of % from
                                            // going negative: back from page 0 is (0 - 1 + 17) %
                                            // 17 = 16, and on from page 16 is (16 + 1 + 17) % 17 =
                                            // 0.
                                            showPage((pageIndex + direction + kPageCount) % kPageCount);
                                            busy = false;
                                        }),
                                        nullptr));
}

void LicenseScene::leave() {
    busy = true;
    playLicenseCursorSound();
    unscheduleUpdate();
    SceneFlow::advance(-1);
}

void LicenseScene::update(float dt) {
    if (busy) return;
    const VirtualController& pad = currentVirtualController();
    // Leaving is tested first and returns, so a frame that leaves neither scrolls nor turns.
    if ((pad.getReleased() & kLeaveButtons) != 0) {
        leave();
        return;
    }
    const uint32_t held = pad.getHeld();
    // Up and down held together cancel to 0.
    const int d = ((held & PB::kDown) != 0 ? 1 : 0) - ((held & PB::kUp) != 0 ? 1 : 0);
    if (d != 0 && scrollView != nullptr) {
        cocos2d::Node* inner = scrollView->getInnerContainer();
        // The container's y runs from -range at the top of the text to 0 at the bottom. A text
        // 1000 points high gives a range of 1000 - 240 = 760; one no higher than the view gives 0.
        const float range = std::max(scrollView->getInnerContainerSize().height - kTextSize.height, 0.0f);
        const float y = std::clamp(inner->getPosition().y + static_cast<float>(d) * kScrollSpeed * dt, -range, 0.0f);
        scrollView->setInnerContainerPosition(cocos2d::Vec2(inner->getPosition().x, y));
    }
    const uint32_t pressed = pad.getPressed();
    const int e = ((pressed & PB::kR) != 0 ? 1 : 0) - ((pressed & PB::kL) != 0 ? 1 : 0);
    if (e != 0) turnPage(e);
}
