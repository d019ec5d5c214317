// The signs of buttons in sight on the running scene, for the display
// tests: what each shows, the name on a key cap or the pad's glyph, by the
// glyph's key event (see buttonGlyphFrame).
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "tests/app/gl/SceneLabels.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputGlyph.h"

namespace apptest {

// The key event of the help bar's Return glyph.
constexpr int kReturnSignEvent = 6;

// What a sign shows: "key <name>" on a key cap, "pad" for the pad's glyph.
inline std::string signShown(const cocos2d::Node* sign) {
    if (dynamic_cast<const cocos2d::Sprite*>(sign) != nullptr) return "pad";
    for (const cocos2d::Node* child : sign->getChildren()) {
        if (auto* label = dynamic_cast<const cocos2d::Label*>(child)) return "key " + label->getString();
    }
    return "blank";
}

// The signs in sight, sorted by key event: every InputGlyph and the help
// bar's Return button.
inline std::vector<std::pair<int, std::string>> signsInSight() {
    std::vector<std::pair<int, std::string>> signs;
    forEachNodeInDrawOrder(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        if (!shownOnScreen(node)) return;
        if (auto* glyph = dynamic_cast<InputGlyph*>(node)) {
            if (glyph->sign() != nullptr) signs.emplace_back(glyph->getTag(), signShown(glyph->sign()));
        } else if (auto* bar = dynamic_cast<nsMenu::StatusBar*>(node)) {
            if (bar->returnButton == nullptr || !shownOnScreen(bar->returnButton)) return;
            if (cocos2d::Node* sign = bar->returnButton->getChildByTag(kReturnSignEvent)) {
                signs.emplace_back(kReturnSignEvent, signShown(sign));
            }
        }
    });
    std::sort(signs.begin(), signs.end());
    return signs;
}

}  // namespace apptest
