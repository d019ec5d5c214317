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
#include "engine/ui/Scale9Sprite.h"
#include "ui/widgets/UiHelpers.h"

namespace apptest {

// The node and all its parents are visible.
inline bool shownOnScreen(const cocos2d::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A label of the running scene that is shown (it and its parents visible)
// and not fully transparent reads text. It says nothing of what is drawn
// over the label: LabelInPicture.h looks for the text in the picture.
inline bool sceneShowsText(const std::string& text) {
    bool found = false;
    forEachNodeRecursive(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label != nullptr && shownOnScreen(label) && label->getDisplayedOpacity() > 0 && label->getString() == text) {
            found = true;
        }
    });
    return found;
}

// Points a label may reach past its window's edge (a shadow, rounding).
constexpr float kLabelWindowSlack = 1.5f;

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

// A bar: a plain layer with sprite pieces hanging from its origin (what is
// written on it and the bars hanging below it may be children too).
inline bool isWindowBar(const cocos2d::Node* node) {
    if (node == nullptr || typeid(*node) != typeid(cocos2d::Layer)) return false;
    for (const cocos2d::Node* child : node->getChildren()) {
        if (typeid(*child) == typeid(cocos2d::Sprite) && child->getAnchorPoint().equals(cocos2d::Vec2(0, 1)) &&
            child->getPosition().y == 0.0f) {
            return true;
        }
    }
    return false;
}

// The least width and height of a nine-slice frame that is a window (a
// thinner one is a separator line or a scroll bar).
constexpr float kFrameWindowMinSide = 16.0f;

// A window as the menus build it: a bar of sprite pieces hanging from a
// layer (the pieces of its centre and bottom bars below it count as the
// same window), a sprite framed by pieces of its own (the message window)
// or a nine-slice frame (a framed message box, a focus frame). Its box is
// where its pieces are drawn.
inline bool windowBox(cocos2d::Node* node, cocos2d::Rect& box) {
    if (typeid(*node) == typeid(cocos2d::ui::Scale9Sprite)) {
        const cocos2d::Size& size = node->getContentSize();
        if (!shownOnScreen(node) || size.width < kFrameWindowMinSide || size.height < kFrameWindowMinSide) return false;
        box = worldBox(node, cocos2d::Rect(0, 0, size.width, size.height));
        return true;
    }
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
// on.
struct LabelOutside {
    std::string text;
    cocos2d::Rect label;
    cocos2d::Rect window;
};

// Calls visit on node and its descendants in the order they are drawn:
// children below (negative z) first, then the node, then the others, each
// group by z and then by the order they were added.
template <typename Visit>
void forEachNodeInDrawOrder(cocos2d::Node* node, const Visit& visit) {
    if (node == nullptr) return;
    std::vector<cocos2d::Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const cocos2d::Node* a, const cocos2d::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) forEachNodeInDrawOrder(children[i], visit);
    visit(node);
    for (; i < children.size(); ++i) forEachNodeInDrawOrder(children[i], visit);
}

// A label in sight with its box and the window it stands on (none: a note
// on the backdrop, or a label that lost its window).
struct PlacedLabel {
    std::string text;
    cocos2d::Rect label;
    bool onWindow = false;
    cocos2d::Rect window;
};

// Every label with text in sight under root (the running scene when null),
// with the window it stands on: the topmost window drawn before it under
// its anchor point, never one drawn over it (a dialog over the page).
inline std::vector<PlacedLabel> placedLabels(cocos2d::Node* root = nullptr) {
    if (root == nullptr) root = cocos2d::Director::getInstance()->getRunningScene();
    struct Drawn {
        cocos2d::Rect box;
        size_t order;
    };
    std::vector<Drawn> windows;
    std::vector<std::pair<cocos2d::Label*, size_t>> labels;
    size_t order = 0;
    forEachNodeInDrawOrder(root, [&](cocos2d::Node* node) {
        ++order;
        cocos2d::Rect box;
        if (windowBox(node, box)) windows.push_back({box, order});
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label != nullptr && !label->getString().empty() && label->getDisplayedOpacity() > 0 &&
            shownOnScreen(label)) {
            labels.emplace_back(label, order);
        }
    });
    std::vector<PlacedLabel> placed;
    for (const auto& [label, labelOrder] : labels) {
        const cocos2d::Size& size = label->getContentSize();
        PlacedLabel p;
        p.text = label->getString();
        p.label = worldBox(label, cocos2d::Rect(0, 0, size.width, size.height));
        const cocos2d::Vec2 anchor = label->convertToWorldSpace(
            cocos2d::Vec2(size.width * label->getAnchorPoint().x, size.height * label->getAnchorPoint().y));
        for (const Drawn& drawn : windows) {
            if (drawn.order < labelOrder && drawn.box.containsPoint(anchor)) {
                p.onWindow = true;
                p.window = drawn.box;
            }
        }
        placed.push_back(p);
    }
    return placed;
}

// Every label in sight that stands on a window and reaches past its edges.
inline std::vector<LabelOutside> labelsOutsideTheirWindows(cocos2d::Node* root = nullptr) {
    std::vector<LabelOutside> outside;
    for (const PlacedLabel& p : placedLabels(root)) {
        if (!p.onWindow) continue;
        const cocos2d::Rect& window = p.window;
        const bool inside = p.label.getMinX() >= window.getMinX() - kLabelWindowSlack &&
                            p.label.getMaxX() <= window.getMaxX() + kLabelWindowSlack &&
                            p.label.getMinY() >= window.getMinY() - kLabelWindowSlack &&
                            p.label.getMaxY() <= window.getMaxY() + kLabelWindowSlack;
        if (!inside) outside.push_back({p.text, p.label, window});
    }
    return outside;
}

// The texts of the labels in sight that stand on no window, for screens
// that write every text on a window.
inline std::vector<std::string> labelsOnNoWindow(cocos2d::Node* root = nullptr) {
    std::vector<std::string> homeless;
    for (const PlacedLabel& p : placedLabels(root)) {
        if (!p.onWindow) homeless.push_back(p.text);
    }
    return homeless;
}

// Points two windows side by side may share (their rims meet).
constexpr float kWindowSeamSlack = 3.0f;

// Whether box a holds box b, give or take the seam slack.
inline bool boxHolds(const cocos2d::Rect& a, const cocos2d::Rect& b) {
    return b.getMinX() >= a.getMinX() - kWindowSeamSlack && b.getMaxX() <= a.getMaxX() + kWindowSeamSlack &&
           b.getMinY() >= a.getMinY() - kWindowSeamSlack && b.getMaxY() <= a.getMaxY() + kWindowSeamSlack;
}

// Two windows in sight drawn across each other: they share more than a
// seam and neither holds the other (a window laid out apart from another
// that reaches into it).
struct WindowsCrossing {
    cocos2d::Rect first;
    cocos2d::Rect second;
};
inline std::vector<WindowsCrossing> windowsCrossing(cocos2d::Node* root = nullptr) {
    if (root == nullptr) root = cocos2d::Director::getInstance()->getRunningScene();
    std::vector<cocos2d::Rect> windows;
    forEachNodeInDrawOrder(root, [&](cocos2d::Node* node) {
        cocos2d::Rect box;
        if (windowBox(node, box)) windows.push_back(box);
    });
    std::vector<WindowsCrossing> crossing;
    for (size_t i = 0; i < windows.size(); ++i) {
        for (size_t j = i + 1; j < windows.size(); ++j) {
            const cocos2d::Rect& a = windows[i];
            const cocos2d::Rect& b = windows[j];
            const float shareX = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
            const float shareY = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
            if (shareX <= kWindowSeamSlack || shareY <= kWindowSeamSlack || boxHolds(a, b) || boxHolds(b, a)) continue;
            crossing.push_back({a, b});
        }
    }
    return crossing;
}

// The pairs of windowsCrossing, one a line, for a failure message.
inline std::string describeWindowsCrossing(const std::vector<WindowsCrossing>& crossing) {
    std::ostringstream text;
    for (const WindowsCrossing& c : crossing) {
        text << "  (" << c.first.getMinX() << ", " << c.first.getMinY() << ") - (" << c.first.getMaxX() << ", "
             << c.first.getMaxY() << ") across (" << c.second.getMinX() << ", " << c.second.getMinY() << ") - ("
             << c.second.getMaxX() << ", " << c.second.getMaxY() << ")\n";
    }
    return text.str();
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
