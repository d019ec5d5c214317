/*
 * Assembles the bar graphics and bar buttons from a named sprite frame. createExtrasBarButton
 * builds its normal look with createExtrasTiledBar, then adds the pressed look, the focus
 * highlight and the label. Both functions can return null, so callers must test the result.
 */
#include "app/extras/ExtrasSceneParts.h"

#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Layer.h"
#include "engine/ui/Layout.h"
#include "ui/widgets/CustomButton.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/UiHelpers.h"

cocos2d::Layer* createExtrasTiledBar(const cocos2d::Rect& rect, const std::string& frameName) {
    // Converts 36 texels to points: at a content scale factor of 2 each cap is 18 points wide. The
    // director's scale factor must be set before bars are built.
    const float cap = 36.0f / cocos2d::Director::getInstance()->getContentScaleFactor();
    return createTiledBarFromFrame(rect, cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName),
                                   cap, cap);
}

nsMenu::CustomButton* createExtrasBarButton(float width, const std::string& text, float fontSize,
                                            cocos2d::Node* focus) {
    constexpr float kHeight = 34.0f;
    cocos2d::Layer* normal = createExtrasTiledBar(cocos2d::Rect(0, 0, width, kHeight), "menu/GWin3");
    if (normal == nullptr) return nullptr;
    normal->setPosition(cocos2d::Vec2(0, kHeight));
    cocos2d::ui::Layout* pressedLook = createColorLayout(nsMenu::pressedHighlightColor);
    // Only the normal look is required; a missing pressed look is handed on as null.
    if (pressedLook != nullptr) pressedLook->setContentSize(cocos2d::Size(width, kHeight));
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressedLook, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(cocos2d::Size(width, kHeight));
    button->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    if (focus != nullptr) button->setFocusHighlight(focus);
    // The label is optional too. Order 1 draws it above children of order 0.
    if (cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(width / 2, kHeight / 2), text,
                                                  cocos2d::Vec2(0.5f, 0.5f), fontSize)) {
        button->addChild(label, 1);
    }
    return button;
}
