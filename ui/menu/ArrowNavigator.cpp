/*
 * Builds both arrows in one loop, where i is 0 for the left edge and 1 for the right and doubles
 * as the Direction value and the index into buttons and arrowSprites. A tap runs from the button's
 * listener to onArrow; the L and R glyphs are only drawn, and no key is read here. Positions are
 * worked out once, in init(), from the visible area.
 */
#include "ui/menu/ArrowNavigator.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/FadeTo.h"
#include "engine/actions/transforms/MoveTo.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputGlyph.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

constexpr float kDesignWidth = 480.0f;
constexpr GLubyte kFaintOpacity = 56;
// The key events of the L and R glyphs (see buttonGlyphFrame).
constexpr int kPagerLeftEvent = 7;
constexpr int kPagerRightEvent = 8;

}  // namespace

ArrowNavigator* ArrowNavigator::create(const std::function<void(Direction)>& onArrow) {
    return cocos2d::createWithInit<ArrowNavigator>(onArrow);
}

// base must be the node's resting position, since each round ends there. The factor 1 - 2 * i
// gives +10 for the left arrow and -10 for the right, both toward the centre; the move of duration
// 0 makes the jump.
void ArrowNavigator::runBob(cocos2d::Node* node, int i, const cocos2d::Vec2& base) {
    const cocos2d::Vec2 inward = base + cocos2d::Vec2(static_cast<float>(1 - 2 * i) * 10.0f, 0);
    node->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(1.0f), cocos2d::MoveTo::create(0, inward), cocos2d::MoveTo::create(0.5f, base), nullptr)));
}

bool ArrowNavigator::init(const std::function<void(Direction)>& arrowCallback) {
    if (!cocos2d::Node::init()) return false;
    onArrow = arrowCallback;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 o = director->getVisibleOrigin();
    const cocos2d::Size visible = director->getVisibleSize();
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    cocos2d::SpriteFrame* arrowFrame = cache->getSpriteFrameByName("menu/BigYajirushi");
    cocos2d::SpriteFrame* pressedFrame = cache->getSpriteFrameByName("menu/BigYajirushiPressed");
    if (arrowFrame == nullptr || pressedFrame == nullptr) return false;
    const float a = arrowFrame->getOriginalSize().width;
    // Both side margins together must hold two arrows: with an arrow 60 wide, any visible width
    // under 480 + 120 = 600 counts as narrow.
    const bool narrow = visible.width - kDesignWidth - 2 * a < 0;

    for (int i = 0; i < 2; ++i) {
        const float d = i == 0 ? 1.0f : -1.0f;
        cocos2d::Sprite* normal = cocos2d::Sprite::createWithSpriteFrame(arrowFrame);
        cocos2d::Sprite* pressed = cocos2d::Sprite::createWithSpriteFrame(pressedFrame);
        if (normal == nullptr || pressed == nullptr) return false;
        for (cocos2d::Sprite* s : {normal, pressed}) {
            // Centres the picture on half its own size, so its lower left corner falls on the
            // origin of its parent. One picture serves both sides, mirrored for the left arrow.
            s->setPosition(cocos2d::Vec2(s->getContentSize().width / 2, s->getContentSize().height / 2));
            s->setFlippedX(i == 0);
        }
        CustomButton* button = CustomButton::create(normal, pressed, nullptr);
        if (button == nullptr) return false;
        // Puts the outer edge of the arrow on the screen edge: with a visible width of 800 and an
        // arrow 60 wide, x is 0 + 30 = 30 on the left and 800 - 30 = 770 on the right, plus the
        // origin.
        button->setPosition(o + cocos2d::Vec2(static_cast<float>(i) * visible.width + d * a / 2, visible.height / 2));
        // The listener is attached only if a callback was given to init(), so setting onArrow
        // later on an arrow pair made without one has no effect. The inner test covers a callback
        // emptied afterwards.
        if (onArrow) {
            const auto direction = static_cast<Direction>(i);
            button->addClickEventListener([this, direction](cocos2d::Ref*) {
                if (onArrow) onArrow(direction);
            });
        }
        addChild(button);
        buttons[static_cast<std::size_t>(i)] = button;
        arrowSprites[static_cast<std::size_t>(i)] = normal;
        // Both pictures get the same bob, so the arrow does not shift when the button swaps one
        // for the other.
        runBob(normal, i, normal->getPosition());
        runBob(pressed, i, pressed->getPosition());

        // The pad's L or R, or the key bound to it for a keyboard player.
        const int glyphEvent = i == 0 ? kPagerLeftEvent : kPagerRightEvent;
        if (InputGlyph* glyph = InputGlyph::create(i == 0 ? PadButton::kL : PadButton::kR, glyphEvent)) {
            glyph->setTag(glyphEvent);
            const cocos2d::Size size = button->getContentSize();
            glyph->setPosition(cocos2d::Vec2(size.width / 2 + d * 3, size.height / 2 + 16));
            runBob(glyph, i, glyph->getPosition());
            button->addChild(glyph);
        }
        if (narrow) {
            button->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.0f),
                                                        cocos2d::FadeTo::create(3.0f, kFaintOpacity), nullptr));
            // Opacity cascades only through nodes that allow it, so without this the fade would
            // stop at the button. It comes after the glyph is added so that the glyph fades too.
            forEachNodeRecursive(button, [](cocos2d::Node* n) { n->setCascadeOpacityEnabled(true); });
        }
    }
    return true;
}

}  // namespace nsMenu
