// Reads the running scene's texts for the display walks: whether a label
// in sight reads a text.
#pragma once

#include <string>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "ui/widgets/UiHelpers.h"

namespace apptest {

// A visible, not fully transparent label of the running scene reads text.
inline bool sceneShowsText(const std::string& text) {
    bool found = false;
    forEachNodeRecursive(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label != nullptr && label->isVisible() && label->getDisplayedOpacity() > 0 && label->getString() == text) {
            found = true;
        }
    });
    return found;
}

}  // namespace apptest
