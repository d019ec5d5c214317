/*
 * Carries out the change from one sub-page to another. Icon taps, keys, swipes and arrows all end
 * in changePage, which wraps the index, updates the icons through setCurrent, asks pageFactory for
 * the new page and slides it in under pageHost while the old one slides out. The owner fills in
 * count, pageFactory, the hosts and iconFrames beforehand. The animating flag is up during a slide
 * and turns further changes away until the slide's finish step clears it.
 */
#include "ui/menu/Pager.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseQuarticActionOut.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/MoveTo.h"
#include "engine/base/Director.h"
#include "ui/menu/ArrowNavigator.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

constexpr float kSwipeMinX = 100.0f;

}  // namespace

// The detector and the arrows hang under controlHost, not under the pager, and their callbacks
// hold a raw this, so they must be taken out here. The releases match the retains made on
// creation; those for iconFrames match the ones taken by whoever filled the vector.
Pager::~Pager() {
    if (swipeDetector != nullptr) {
        swipeDetector->removeFromParent();
        swipeDetector->release();
    }
    if (arrows != nullptr) {
        arrows->removeFromParent();
        arrows->release();
    }
    for (cocos2d::SpriteFrame* frame : iconFrames) {
        if (frame != nullptr) frame->release();
    }
}

cocos2d::SpriteFrame* Pager::neighbourFrame(int index, int k) const {
    const int n = static_cast<int>(iconFrames.size());
    if (n == 0) return nullptr;
    // The remainder of a negative number is negative in C++, hence the second step: index 0 with k
    // -1 and n 4 gives -1, then 3, the last icon.
    return iconFrames[static_cast<std::size_t>((((index + k) % n) + n) % n)];
}

// Changes only the icons, the previews and current; the sub-page itself is switched by changePage.
void Pager::setCurrent(int index) {
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        CustomButton* icon = icons[static_cast<std::size_t>(i)];
        if (icon->normalNode != nullptr) {
            icon->normalNode->setColor(i == index ? cocos2d::Color3B(255, 255, 255) : cocos2d::Color3B(128, 128, 128));
        }
        // The current icon is disabled so that a tap cannot slide a page in over itself.
        icon->setEnabled(i != index);
    }
    for (std::size_t k = 0; k < previews.size(); ++k) {
        // Slot 0 previews the previous sub-page, slot 1 the next. Both are null until createArrows
        // has made them.
        cocos2d::SpriteFrame* frame = neighbourFrame(index, k == 0 ? -1 : +1);
        if (previews[k] != nullptr && frame != nullptr) previews[k]->setSpriteFrame(frame);
    }
    current = index;
}

void Pager::onKey(nsInput::EventType type, int value) {
    if (type != nsInput::EventType::OtherKey) return;
    if (value == static_cast<int>(nsInput::KeyEvent::L)) {
        changePage(current - 1, -1);
    } else if (value == static_cast<int>(nsInput::KeyEvent::R)) {
        changePage(current + 1, +1);
    }
}

void Pager::changePage(int index, int direction) {
    if (locked || count <= 1 || animating) return;
    // With 3 sub-pages, R on the last asks for 3 and gets 0, and L on the first asks for -1 and
    // gets 2.
    index = ((index % count) + count) % count;
    // Stored before the virtual setCurrent, so an override already sees the new index in current.
    current = index;
    setCurrent(index);
    cocos2d::Node* old = currentPage;
    currentPage = nullptr;
    if (!pageFactory) {
        if (old != nullptr) old->removeFromParent();
        return;
    }
    cocos2d::Node* page = pageFactory(index);
    // Without a new page or a host for it the old page is removed at once, and currentPage stays
    // null although current has moved on.
    if (page == nullptr || pageHost == nullptr) {
        if (old != nullptr) old->removeFromParent();
        return;
    }
    // Raised only after the early returns, because no finish step would follow them to lower it
    // again.
    animating = true;
    pageHost->addChild(page);
    currentPage = page;

    const float width = pageWidth > 0 ? pageWidth : cocos2d::Director::getInstance()->getWinSize().width;
    // With a width of 480 and direction 1 the new page starts at 480 and the old one leaves
    // towards -480.
    const float x = direction > 0 ? width : -width;
    page->setPosition(cocos2d::Vec2(x, 0));
    page->runAction(cocos2d::EaseQuarticActionOut::create(cocos2d::MoveTo::create(kSlideSeconds, cocos2d::Vec2(0, 0))));

    auto finish = [this, old]() {
        if (old != nullptr) old->removeFromParent();
        animating = false;
    };
    if (old == nullptr) {
        // Nothing to slide away: the change ends with the new sub-page's move.
        runAction(
            cocos2d::Sequence::create(cocos2d::DelayTime::create(kSlideSeconds), cocos2d::CallFunc::create(finish), nullptr));
        return;
    }
    // A slide-out still running on this node is dropped and the page put back at rest, so that two
    // moves do not compete.
    old->stopActionByTag(kSlideOutTag);
    old->setPosition(cocos2d::Vec2(0, 0));
    cocos2d::Action* out = cocos2d::Sequence::create(
        cocos2d::EaseQuarticActionOut::create(cocos2d::MoveTo::create(kSlideSeconds, cocos2d::Vec2(-x, 0))),
        cocos2d::CallFunc::create(finish), nullptr);
    out->setTag(kSlideOutTag);
    old->runAction(out);
}

void Pager::createSwipeControl() {
    if (controlHost == nullptr || swipeDetector != nullptr) return;
    swipeDetector = createSwipeDetector(
        [this](float dx, float) {
            // The same sign serves as step and direction: a dx of -120 gives 1, so the next
            // sub-page follows the finger in from the right.
            const int s = dx < 0 ? +1 : -1;
            changePage(current + s, s);
        },
        kSwipeMinX, 0);
    if (swipeDetector == nullptr) return;
    swipeDetector->retain();
    controlHost->addChild(swipeDetector);
}

bool Pager::addIcon(int i, const cocos2d::Vec2& corner) {
    constexpr float kIconButtonSize = 40.0f;
    if (i < 0 || i >= static_cast<int>(iconFrames.size())) return false;
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrame(iconFrames[static_cast<std::size_t>(i)]);
    if (sprite == nullptr) return false;
    sprite->setPosition(cocos2d::Vec2(kIconButtonSize / 2, kIconButtonSize / 2));
    CustomButton* icon = CustomButton::create(sprite, nullptr, nullptr);
    if (icon == nullptr) return false;
    icon->setContentSize(cocos2d::Size(kIconButtonSize, kIconButtonSize));
    const cocos2d::Size size = sprite->getContentSize();
    // For a 30 x 30 picture with its corner at (10, 50) this gives (25, 35), the picture's centre.
    icon->setPosition(corner + cocos2d::Vec2(size.width / 2, -size.height / 2));
    icon->addClickEventListener([this, i](cocos2d::Ref*) { onIconTap(i); });
    addChild(icon);
    // setCurrent matches icons by their place in this vector, so they must be added in order from
    // 0 with none left out.
    icons.push_back(icon);
    return true;
}

void Pager::createArrows() {
    if (controlHost == nullptr || arrows != nullptr) return;
    arrows = ArrowNavigator::create([this](ArrowNavigator::Direction d) {
        const int s = d == ArrowNavigator::Right ? +1 : -1;
        changePage(current + s, s);
    });
    if (arrows == nullptr) return;
    arrows->retain();
    controlHost->addChild(arrows);
    if (iconFrames.empty()) return;
    for (int k = 0; k < 2; ++k) {
        CustomButton* button = arrows->buttons[static_cast<std::size_t>(k)];
        cocos2d::Sprite* preview = cocos2d::Sprite::createWithSpriteFrame(neighbourFrame(current, k == 0 ? -1 : +1));
        if (button == nullptr || preview == nullptr) continue;
        const cocos2d::Size size = button->getContentSize();
        preview->setPosition(cocos2d::Vec2(size.width / 2 + (k == 0 ? 3.0f : -3.0f), size.height / 2));
        button->addChild(preview);
        // Kept so that setCurrent can swap the picture whenever the current sub-page changes.
        previews[static_cast<std::size_t>(k)] = preview;
        ArrowNavigator::runBob(preview, k, preview->getPosition());
    }
}

}  // namespace nsMenu
