#include "ui/widgets/WrappedTextLabels.h"

#include "core/files/FileAccess.h"
#include "engine/label/Label.h"
#include "ui/widgets/UiHelpers.h"

WrappedTextLabels::WrappedTextLabels(size_t slots, float fontSize) : _slots(slots), _fontSize(fontSize) {}

WrappedTextLabels::~WrappedTextLabels() {
    for (Kept& kept : _slots) {
        if (kept.label != nullptr) kept.label->release();
    }
}

cocos2d::Label* WrappedTextLabels::makeLabel(const std::string& text, float width) const {
    const cocos2d::Vec2 bottomLeft(0, 0);
    cocos2d::Label* label = createShadowLabel(bottomLeft, std::string(), bottomLeft, _fontSize);
    if (label == nullptr) return nullptr;
    // Wrapped at the width before the text goes in, so that the text is laid
    // out once.
    label->setWidth(width);
    label->setString(text);
    return label;
}

cocos2d::Label* WrappedTextLabels::take(size_t slot, const std::string& text, float width) {
    if (slot >= _slots.size()) return makeLabel(text, width);
    Kept& kept = _slots[slot];
    if (kept.label != nullptr && kept.label->getString() == text && kept.width == width &&
        kept.language == languageIndex) {
        // Still a child of the view it was shown in last, which may not be
        // gone yet.
        kept.label->removeFromParent();
        return kept.label;
    }
    cocos2d::Label* label = makeLabel(text, width);
    if (label == nullptr) return nullptr;
    label->retain();
    // The old label stays wherever it still is until its tree lets it go.
    if (kept.label != nullptr) kept.label->release();
    kept = Kept{label, width, languageIndex};
    return label;
}
