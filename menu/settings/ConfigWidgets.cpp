/*
 * Builds the buttons and captions of the settings screens from sprite frames and plain colour
 * layers. A button maker prepares a normal and a pressed picture, hands both to
 * CustomButton::create, then sets the size and anchor of the result. Where a sprite was wanted and
 * cannot be made, a clear layer takes its place, so the button keeps its area. The caller
 * positions a button and adds it to a parent, while addConfigLabel adds its label itself.
 */
#include "menu/settings/ConfigWidgets.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

// Counted in texels; dividing by the content scale factor gives points, so a factor of 2 makes
// each cap 18 points wide.
constexpr float kCfgWidgetCapTexels = 36.0f;
// The arrows are the up arrow turned a quarter to the left, at 0.6 size.
constexpr float kCfgArrowScale = 0.6f;
constexpr float kCfgArrowRotation = 270.0f;
const cocos2d::Size kCfgArrowFallbackSize(47, 23);

// Scaling leaves the content size unchanged, so half of it is the middle of a button given that
// same size.
cocos2d::Sprite* cfgArrowSprite(const char* name, bool flipped) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(name);
    if (sprite == nullptr) return nullptr;
    const cocos2d::Size size = sprite->getContentSize();
    sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
    sprite->setFlippedY(flipped);
    sprite->setScale(kCfgArrowScale);
    return sprite;
}

}  // namespace

CustomButton* createConfigWindowButton(const std::string& frame, const cocos2d::Size& size, bool focusCursor) {
    const float cap = kCfgWidgetCapTexels / cocos2d::Director::getInstance()->getContentScaleFactor();
    cocos2d::Node* normal = createTiledBarFromFrame(cocos2d::Rect(0, size.height, size.width, size.height),
                                                    cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame),
                                                    cap, cap);
    if (normal == nullptr) {
        normal = createColorLayout(cocos2d::Color4B(0, 0, 0, 0));
        if (normal == nullptr) return nullptr;
        normal->setContentSize(size);
    }
    cocos2d::ui::Layout* pressed = createColorLayout(pressedHighlightColor);
    if (pressed != nullptr) pressed->setContentSize(size);
    CustomButton* button = CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(size);
    button->setAnchorPoint(cocos2d::Vec2(0, 1));
    if (focusCursor) {
        // One point smaller each way and raised by one, the cursor ends level with the button's
        // top edge and one point short of its right edge.
        if (cocos2d::ui::Scale9Sprite* cursor = createFocusCursor(cocos2d::Size(size.width - 1, size.height - 1))) {
            cursor->setAnchorPoint(cocos2d::Vec2(0, 0));
            cursor->setPosition(cocos2d::Vec2(0, 1));
            button->setFocusHighlight(cursor);
        }
    }
    return button;
}

CustomButton* createConfigTransparentButton(const cocos2d::Size& size) {
    cocos2d::ui::Layout* normal = createColorLayout(cocos2d::Color4B(0, 0, 0, 0));
    cocos2d::ui::Layout* pressed = createColorLayout(cocos2d::Color4B(0, 0, 0, 0));
    if (normal == nullptr) return nullptr;
    normal->setContentSize(size);
    if (pressed != nullptr) pressed->setContentSize(size);
    CustomButton* button = CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(size);
    button->setAnchorPoint(cocos2d::Vec2(0, 1));
    return button;
}

CustomButton* createConfigArrowButton(bool right) {
    // Flipped, the up arrow points down, and the button's turn of 270 degrees clockwise then makes
    // that right.
    cocos2d::Node* normal = cfgArrowSprite("menu/upArrow", right);
    cocos2d::Node* pressed = cfgArrowSprite("menu/upArrowPressed", right);
    if (normal == nullptr) {
        // Without the menu atlas the arrow still takes touches where it stands.
        normal = createColorLayout(cocos2d::Color4B(0, 0, 0, 0));
        if (normal == nullptr) return nullptr;
        normal->setContentSize(kCfgArrowFallbackSize);
    }
    CustomButton* arrow = CustomButton::create(normal, pressed, nullptr);
    if (arrow == nullptr) return nullptr;
    // A sprite reports its unscaled size here, so the button's box is larger than the arrow drawn
    // in it.
    arrow->setContentSize(normal->getContentSize());
    arrow->setRotation(kCfgArrowRotation);
    arrow->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    // Lets the pictures fade together with the button's own opacity.
    arrow->setCascadeOpacityEnabled(true);
    return arrow;
}

cocos2d::Label* addConfigLabel(cocos2d::Node* parent, const cocos2d::Vec2& position, const std::string& text,
                               const cocos2d::Vec2& anchor, float fontSize) {
    if (parent == nullptr) return nullptr;
    cocos2d::Label* label = createShadowLabel(position, text, anchor, fontSize);
    if (label != nullptr) parent->addChild(label, 1);
    return label;
}

}  // namespace nsMenu
