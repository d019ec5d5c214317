#include "ui/widgets/LabelPool.h"

#include "core/files/FileAccess.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "ui/widgets/UiText.h"

namespace {

// The pool's own retain is the only one: nobody else holds the label.
constexpr unsigned int kLabelPoolOnlyReference = 1;
constexpr GLubyte kLabelOpaque = 255;

// A label in no tree back to the state createLabel gives a new one of its
// text: order, name, placement, colour, opacity and effects.
void renewLabel(cocos2d::Label* label, const std::string& text) {
    label->setLocalZOrder(0);
    label->setTag(cocos2d::Node::INVALID_TAG);
    if (!label->getName().empty()) label->setName(std::string());
    label->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    label->setPosition(cocos2d::Vec2());
    label->setScale(1.0f);
    label->setRotation(0.0f);
    label->setVisible(true);
    label->setIgnoreAnchorPointForPosition(false);
    label->setColor(cocos2d::Color3B::WHITE);
    label->setOpacity(kLabelOpaque);
    label->setTextColor(cocos2d::Color4B::WHITE);
    label->disableEffect();
    label->setString(text);
}

}  // namespace

LabelPool::~LabelPool() {
    for (Kept& kept : _labels) kept.label->release();
}

cocos2d::Label* LabelPool::take(const std::string& text, float fontSize) {
    const unsigned int frame = cocos2d::Director::getInstance()->getTotalFrames();
    if (frame != _frame) {
        _frame = frame;
        _next = 0;
    }
    if (_next < _labels.size()) {
        Kept& kept = _labels[_next];
        if (kept.label->getReferenceCount() == kLabelPoolOnlyReference && kept.label->getParent() == nullptr &&
            kept.fontSize == fontSize && kept.language == languageIndex) {
            ++_next;
            renewLabel(kept.label, text);
            return kept.label;
        }
    }
    // None kept yet at this place, or the one kept is held elsewhere or of
    // another font: a new label takes the place.
    cocos2d::Label* label = createLabel(text, fontSize);
    if (label == nullptr) return nullptr;
    label->retain();
    const Kept fresh{label, fontSize, languageIndex};
    if (_next < _labels.size()) {
        _labels[_next].label->release();
        _labels[_next] = fresh;
    } else {
        _labels.push_back(fresh);
    }
    ++_next;
    return label;
}
