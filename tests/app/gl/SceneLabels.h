// Reads the running scene's texts for the display walks: whether a label
// in sight reads a text, and whether the labels in sight lie inside the
// windows they are written on.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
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

// Points a label may reach past its window's edge (a shadow, rounding).
constexpr float kLabelWindowSlack = 1.5f;

// The node and all its parents are visible.
inline bool shownOnScreen(const cocos2d::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A box of a node's own coordinates in world (window) points.
inline cocos2d::Rect worldBox(const cocos2d::Node* node, const cocos2d::Rect& box) {
    const cocos2d::Vec2 corners[4] = {
        node->convertToWorldSpace(cocos2d::Vec2(box.getMinX(), box.getMinY())),
        node->convertToWorldSpace(cocos2d::Vec2(box.getMaxX(), box.getMinY())),
        node->convertToWorldSpace(cocos2d::Vec2(box.getMinX(), box.getMaxY())),
        node->convertToWorldSpace(cocos2d::Vec2(box.getMaxX(), box.getMaxY())),
    };
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const cocos2d::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return cocos2d::Rect(x0, y0, x1 - x0, y1 - y0);
}

inline cocos2d::Rect joinedBoxes(const cocos2d::Rect& a, const cocos2d::Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX());
    const float y0 = std::min(a.getMinY(), b.getMinY());
    return cocos2d::Rect(x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0);
}

// A window as the menus build it: a bar of sprite pieces hanging from a
// layer (the pieces of its centre and bottom bars below it count as the
// same window), or a sprite framed by pieces of its own (the message
// window). Its box is where its pieces are drawn.
// A bar: a plain layer holding sprite pieces (and the bars hanging below it).
inline bool isWindowBar(const cocos2d::Node* node) {
    if (node == nullptr || typeid(*node) != typeid(cocos2d::Layer)) return false;
    bool pieces = false;
    for (const cocos2d::Node* child : node->getChildren()) {
        if (typeid(*child) == typeid(cocos2d::Sprite)) pieces = true;
        else if (typeid(*child) != typeid(cocos2d::Layer)) return false;
    }
    return pieces;
}

inline bool windowBox(cocos2d::Node* node, cocos2d::Rect& box) {
    const bool bar = isWindowBar(node) && !isWindowBar(node->getParent());
    const bool framedSprite = typeid(*node) == typeid(cocos2d::Sprite) && node->getChildrenCount() >= 2;
    if ((!bar && !framedSprite) || !shownOnScreen(node)) return false;
    bool any = false;
    forEachNodeRecursive(node, [&](cocos2d::Node* piece) {
        if (piece == node || typeid(*piece) != typeid(cocos2d::Sprite) || !shownOnScreen(piece)) return;
        if (piece->getParent() != node && typeid(*piece->getParent()) != typeid(cocos2d::Layer)) return;
        const cocos2d::Size& size = piece->getContentSize();
        const cocos2d::Rect pieceBox = worldBox(piece, cocos2d::Rect(0, 0, size.width, size.height));
        box = any ? joinedBoxes(box, pieceBox) : pieceBox;
        any = true;
    });
    return any && box.size.width > 0 && box.size.height > 0;
}

// A label in sight that is not written wholly inside the window it stands
// on (the smallest window box that holds the label's anchor point).
struct LabelOutside {
    std::string text;
    cocos2d::Rect label;
    cocos2d::Rect window;
};

// Every label with text in sight under root (the running scene when null)
// that stands on a window and reaches past that window's edges. Labels
// that stand on no window (notes on the backdrop) are not looked at.
inline std::vector<LabelOutside> labelsOutsideTheirWindows(cocos2d::Node* root = nullptr) {
    if (root == nullptr) root = cocos2d::Director::getInstance()->getRunningScene();
    std::vector<cocos2d::Rect> windows;
    std::vector<cocos2d::Label*> labels;
    forEachNodeRecursive(root, [&](cocos2d::Node* node) {
        cocos2d::Rect box;
        if (windowBox(node, box)) windows.push_back(box);
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label != nullptr && !label->getString().empty() && label->getDisplayedOpacity() > 0 &&
            shownOnScreen(label)) {
            labels.push_back(label);
        }
    });
    std::vector<LabelOutside> outside;
    for (cocos2d::Label* label : labels) {
        const cocos2d::Size& size = label->getContentSize();
        const cocos2d::Rect box = worldBox(label, cocos2d::Rect(0, 0, size.width, size.height));
        const cocos2d::Vec2 anchor = label->convertToWorldSpace(
            cocos2d::Vec2(size.width * label->getAnchorPoint().x, size.height * label->getAnchorPoint().y));
        const cocos2d::Rect* home = nullptr;
        for (const cocos2d::Rect& window : windows) {
            if (!window.containsPoint(anchor)) continue;
            if (home == nullptr || window.size.width * window.size.height < home->size.width * home->size.height) {
                home = &window;
            }
        }
        if (home == nullptr) continue;
        const bool inside = box.getMinX() >= home->getMinX() - kLabelWindowSlack &&
                            box.getMaxX() <= home->getMaxX() + kLabelWindowSlack &&
                            box.getMinY() >= home->getMinY() - kLabelWindowSlack &&
                            box.getMaxY() <= home->getMaxY() + kLabelWindowSlack;
        if (!inside) outside.push_back({label->getString(), box, *home});
    }
    return outside;
}

// The labels of labelsOutsideTheirWindows, one a line, for a failure message.
inline std::string describeLabelsOutside(const std::vector<LabelOutside>& outside) {
    std::ostringstream text;
    for (const LabelOutside& o : outside) {
        text << "  \"" << o.text << "\" at (" << o.label.getMinX() << ", " << o.label.getMinY() << ") - ("
             << o.label.getMaxX() << ", " << o.label.getMaxY() << ") on the window (" << o.window.getMinX() << ", "
             << o.window.getMinY() << ") - (" << o.window.getMaxX() << ", " << o.window.getMaxY() << ")\n";
    }
    return text.str();
}

}  // namespace apptest
