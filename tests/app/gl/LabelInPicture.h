// Whether a label's text is in the picture the player sees, not only in the
// label node. The label is drawn by itself into a target of the window's
// size over black and over white: the two readings tell, pixel by pixel,
// how much of it the label covers and with what colour, so that what the
// label makes of any pixel under it can be worked out. The running scene is
// drawn once with the label hidden (what lies under it) and once as it is
// (the picture): where the label covers a pixel, the picture must show the
// label over what lies under it. A label that is hidden (itself or a
// parent), drawn under something or covered by something drawn after it
// shows few of its pixels there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Types.h"
#include "engine/base/Utils.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "tests/app/gl/PictureBox.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/widgets/UiHelpers.h"

namespace apptest {

// How far the picture may be from what the label makes of a pixel (the
// rounding of blending).
constexpr int kLabelPixelTolerance = 12;
// The label covers a pixel when it hides at least half of what lies under
// it, and covers it fully when it lets through no more than this much of
// it (out of 255).
constexpr int kLabelCoveredThrough = 128;
constexpr int kLabelSolidThrough = 12;
// The share of the pixels a label covers that the picture must show as the
// label makes them for the text to be in it.
constexpr float kLabelShownShare = 0.97f;
// A name in sight covers at least this many pixels of the picture.
constexpr int kLabelLeastPixels = 100;

// The label drawn by itself where the running scene draws it, over black
// and over white (three bytes a pixel each, rows from the picture's top).
struct LabelDrawing {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> overBlack;
    std::vector<unsigned char> overWhite;

    size_t index(int x, int y) const { return static_cast<size_t>(y) * width + x; }
    // How much of the pixel under it the label lets through (0-255, the
    // most of the three channels).
    int through(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 255;
        const size_t i = index(x, y) * 3;
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, overWhite[i + c] - overBlack[i + c]);
        return most;
    }
    bool covers(int x, int y) const { return through(x, y) <= kLabelCoveredThrough; }
    bool coversFully(int x, int y) const { return through(x, y) <= kLabelSolidThrough; }
    // Channel c of what the label makes of the pixel when `under` lies
    // under it.
    int over(int x, int y, int c, int under) const {
        const size_t i = index(x, y) * 3 + c;
        return overBlack[i] + (overWhite[i] - overBlack[i]) * under / 255;
    }
};

// A picture of the label alone, drawn where the running scene draws it,
// over a clear grey level (null when no target is made).
inline cocos2d::Image* labelAloneOver(cocos2d::Label* label, float clear) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size win = director->getWinSize();
    cocos2d::RenderTexture* target =
        cocos2d::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (target == nullptr) return nullptr;
    target->beginWithClear(clear, clear, clear, 1);
    const cocos2d::Node* parent = label->getParent();
    label->visit(director->getRenderer(),
                 parent != nullptr ? parent->getNodeToWorldAffineTransform() : cocos2d::AffineTransform::IDENTITY);
    target->end();
    return cocos2d::utils::readTarget(target);
}

inline std::vector<unsigned char> pictureRgb(const cocos2d::Image& picture) {
    const size_t pixels = static_cast<size_t>(picture.getWidth()) * picture.getHeight();
    std::vector<unsigned char> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = picture.getData()[i * 4 + c];
    }
    return rgb;
}

inline LabelDrawing labelDrawing(cocos2d::Label* label) {
    LabelDrawing drawing;
    if (label == nullptr) return drawing;
    cocos2d::Image* overBlack = labelAloneOver(label, 0.0f);
    cocos2d::Image* overWhite = labelAloneOver(label, 1.0f);
    if (overBlack == nullptr || overWhite == nullptr || overBlack->getWidth() != overWhite->getWidth() ||
        overBlack->getHeight() != overWhite->getHeight()) {
        return drawing;
    }
    drawing.width = overBlack->getWidth();
    drawing.height = overBlack->getHeight();
    drawing.overBlack = pictureRgb(*overBlack);
    drawing.overWhite = pictureRgb(*overWhite);
    return drawing;
}

// The label with this text in the running scene (shown or not), or null.
inline cocos2d::Label* labelWithText(const std::string& text) {
    cocos2d::Label* found = nullptr;
    forEachNodeRecursive(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label != nullptr && label->getString() == text) found = label;
    });
    return found;
}

// The running scene drawn with the label hidden: what lies under it.
inline cocos2d::Image* sceneUnderLabel(cocos2d::Label* label) {
    const bool visible = label->isVisible();
    label->setVisible(false);
    cocos2d::Image* under = readRunningScene();
    label->setVisible(visible);
    return under;
}

// Of the pixels the label covers within the box (the whole picture when
// none is given), how many there are and how many the picture shows as the
// label makes them over what lies under it.
struct LabelShown {
    int pixels = 0;
    int shown = 0;

    bool inPicture() const { return pixels >= kLabelLeastPixels && shown >= kLabelShownShare * pixels; }
};

inline LabelShown labelShownIn(const LabelDrawing& drawing, cocos2d::Image* picture, cocos2d::Image* under,
                               const PictureBox& box = {}) {
    LabelShown seen;
    for (cocos2d::Image* p : {picture, under}) {
        if (p == nullptr || p->getWidth() != drawing.width || p->getHeight() != drawing.height) return seen;
    }
    const bool whole = box.right < box.left;
    const int x0 = whole ? 0 : std::max(box.left, 0);
    const int x1 = whole ? drawing.width - 1 : std::min(box.right, drawing.width - 1);
    const int y0 = whole ? 0 : std::max(box.top, 0);
    const int y1 = whole ? drawing.height - 1 : std::min(box.bottom, drawing.height - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!drawing.covers(x, y)) continue;
            const size_t i = drawing.index(x, y) * 4;
            ++seen.pixels;
            bool same = true;
            for (int c = 0; c < 3; ++c) {
                const int expected = drawing.over(x, y, c, under->getData()[i + c]);
                same = same && std::abs(picture->getData()[i + c] - expected) <= kLabelPixelTolerance;
            }
            if (same) ++seen.shown;
        }
    }
    return seen;
}

// The pixels of the label's letters within the box (covered fully in the
// label's text colour) that touch a pixel the label does not cover fully:
// where a letter runs straight into what lies under it instead of being set
// off from it by a dark rim of the label's own.
inline int lettersWithoutRim(const LabelDrawing& drawing, const cocos2d::Color4B& textColour, const PictureBox& box) {
    const int letter[3] = {textColour.r, textColour.g, textColour.b};
    int bare = 0;
    for (int y = std::max(box.top, 0); y <= std::min(box.bottom, drawing.height - 1); ++y) {
        for (int x = std::max(box.left, 0); x <= std::min(box.right, drawing.width - 1); ++x) {
            if (!drawing.coversFully(x, y)) continue;
            const size_t i = drawing.index(x, y) * 3;
            bool inLetter = true;
            for (int c = 0; c < 3; ++c) {
                inLetter = inLetter && std::abs(drawing.overBlack[i + c] - letter[c]) <= kLabelPixelTolerance;
            }
            if (!inLetter) continue;
            if (!drawing.coversFully(x - 1, y) || !drawing.coversFully(x + 1, y) || !drawing.coversFully(x, y - 1) ||
                !drawing.coversFully(x, y + 1)) {
                ++bare;
            }
        }
    }
    return bare;
}

// The picture of the running scene (kept as shotName under the folder the
// dump variable names) shows the text of the label that reads it.
inline LabelShown labelTextInPicture(const std::string& text, const char* shotName,
                                     const char* dumpVariable = "MERIDIAN_SHOT_DIR") {
    cocos2d::Label* label = labelWithText(text);
    if (label == nullptr) return {};
    const LabelDrawing drawing = labelDrawing(label);
    cocos2d::Image* under = sceneUnderLabel(label);
    return labelShownIn(drawing, sceneShot(shotName, dumpVariable), under);
}

inline bool textInPicture(const std::string& text, const char* shotName) {
    return labelTextInPicture(text, shotName).inPicture();
}

}  // namespace apptest
