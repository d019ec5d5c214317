/*
 * A node holding one number whose text ends at the node's origin and whose colour tells how it
 * compares with reference_. create returns a label only after init has made label_, which is why
 * the setters use it without a null check.
 */
#include "ui/widgets/party/ParameterLabel.h"

#include <new>

#include "engine/label/Label.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace nsMenu {

ParameterLabel* ParameterLabel::create(int cap) {
    auto* label = new (std::nothrow) ParameterLabel(cap);
    if (label == nullptr) return nullptr;
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool ParameterLabel::init() {
    if (!cocos2d::Node::init()) return false;
    label_ = createShadowLabel(cocos2d::Vec2::ZERO, "", cocos2d::Vec2(1.0f, 1.0f), 12.0f);
    if (label_ == nullptr) return false;
    addChild(label_);
    return true;
}

// Equal values are white. The colour follows the real number even when setValue shows stars
// instead.
void ParameterLabel::setCompared(int value, bool altColours) {
    cocos2d::Color3B colour = cocos2d::Color3B::WHITE;
    if (value > reference_) {
        colour = altColours ? cocos2d::Color3B(0, 255, 89) : cocos2d::Color3B(30, 200, 255);
    } else if (value < reference_) {
        colour = altColours ? cocos2d::Color3B(128, 128, 128) : cocos2d::Color3B(255, 50, 30);
    }
    label_->setColor(colour);
    setValue(value);
}

void ParameterLabel::setValue(int value) {
    // With cap_ 99, 98 is printed and 99 becomes two stars; a cap_ of 0 or less turns the stars
    // off.
    label_->setString(cap_ > 0 && value >= cap_ ? "\xE2\x98\x85\xE2\x98\x85" : intToString(value));
}

}  // namespace nsMenu
