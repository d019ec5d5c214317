// Checks of what the player sees, for the display tests and the
// play-through's stops: the colours a picture of the screen holds, a label's
// place on the screen and whether it lies inside a node, and which button of
// a pair carries the focus frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Types.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace apptest {

// The distinct colours of a picture of the screen (readRunningScene) within
// box (design points, y up; the whole picture when box is empty), each
// channel cut to its top five bits so that blending noise counts once.
inline int shotColourCount(cocos2d::Image* picture, const cocos2d::Rect& box = cocos2d::Rect()) {
    if (picture == nullptr) return 0;
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const float scale = static_cast<float>(picture->getWidth()) / win.width;
    int x0 = 0, x1 = picture->getWidth(), y0 = 0, y1 = picture->getHeight();
    if (box.size.width > 0 && box.size.height > 0) {
        x0 = std::max(0, static_cast<int>(box.getMinX() * scale));
        x1 = std::min(picture->getWidth(), static_cast<int>(box.getMaxX() * scale));
        y0 = std::max(0, static_cast<int>((win.height - box.getMaxY()) * scale));
        y1 = std::min(picture->getHeight(), static_cast<int>((win.height - box.getMinY()) * scale));
    }
    // One flag per colour of five bits a channel.
    std::vector<bool> seen(size_t{1} << 15);
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        const unsigned char* p = picture->getData() + (static_cast<size_t>(y) * picture->getWidth() + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
            const size_t colour = static_cast<size_t>(p[0] >> 3) << 10 | static_cast<size_t>(p[1] >> 3) << 5 |
                                  static_cast<size_t>(p[2] >> 3);
            if (!seen[colour]) {
                seen[colour] = true;
                ++count;
            }
        }
    }
    return count;
}

// The picture within box is one flat colour (or empty).
inline bool shotIsFlat(cocos2d::Image* picture, const cocos2d::Rect& box = cocos2d::Rect()) {
    return shotColourCount(picture, box) <= 1;
}

// A node's rectangle on the screen (design points, y up).
inline cocos2d::Rect screenBox(const cocos2d::Node* node) {
    if (node == nullptr) return cocos2d::Rect();
    const cocos2d::Size size = node->getContentSize();
    const cocos2d::Vec2 a = node->convertToWorldSpace(cocos2d::Vec2(0, 0));
    const cocos2d::Vec2 b = node->convertToWorldSpace(cocos2d::Vec2(size.width, size.height));
    return cocos2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// inner lies within outer, give or take `slack` points on every side.
inline bool boxWithin(const cocos2d::Rect& inner, const cocos2d::Rect& outer, float slack = 1.0f) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// Every visible label under root (the running scene when null) that reads text.
inline std::vector<cocos2d::Label*> labelsReading(const std::string& text, cocos2d::Node* root = nullptr) {
    std::vector<cocos2d::Label*> found;
    if (root == nullptr) root = cocos2d::Director::getInstance()->getRunningScene();
    forEachNodeRecursive(root, [&](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label != nullptr && label->isVisible() && label->getString() == text) found.push_back(label);
    });
    return found;
}

// A visible label under root reads a text that contains part.
inline bool sceneShowsTextContaining(const std::string& part, cocos2d::Node* root = nullptr) {
    bool found = false;
    if (root == nullptr) root = cocos2d::Director::getInstance()->getRunningScene();
    forEachNodeRecursive(root, [&](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label != nullptr && label->isVisible() && label->getString().find(part) != std::string::npos) found = true;
    });
    return found;
}

// The visible buttons under root, in the order the scene holds them.
inline std::vector<nsMenu::CustomButton*> sceneButtons(cocos2d::Node* root = nullptr) {
    std::vector<nsMenu::CustomButton*> found;
    if (root == nullptr) root = cocos2d::Director::getInstance()->getRunningScene();
    forEachNodeRecursive(root, [&](cocos2d::Node* node) {
        auto* button = dynamic_cast<nsMenu::CustomButton*>(node);
        if (button != nullptr && button->isVisible()) found.push_back(button);
    });
    return found;
}

// The button carries a label reading text, and the label lies within it.
inline bool buttonCarriesLabel(nsMenu::CustomButton* button, const std::string& text) {
    for (cocos2d::Label* label : labelsReading(text, button)) {
        if (boxWithin(screenBox(label), screenBox(button))) return true;
    }
    return false;
}

// The button's focus frame shows and lies on the button.
inline bool focusFrameOn(nsMenu::CustomButton* button) {
    if (button == nullptr || button->focusHighlight == nullptr || !button->focusHighlight->isVisible()) return false;
    return boxWithin(screenBox(button->focusHighlight), screenBox(button), 2.0f);
}

}  // namespace apptest
