// What a player reads on the battle screen, for the display walks of the
// demo fight: the message line while it shows, and the names in the command
// window and its lists. The standard look keeps its row and list texts as
// labels in the scene graph; the classic look paints its windows (texts
// included) into its canvas each frame, so its texts are read off the
// window's pixels: the light text pixels of a row must span the width a
// battle label of the expected word takes there.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuDraw.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/widgets/UiText.h"

namespace apptest {

// The battle menus' text size, and the classic look's places (design
// points from the content area's left and the design top): its windows sit
// at the bottom, 92 wide for each ready member, their text rows 18 apart;
// the tech list's second column starts at 214, the item list's at 244.
constexpr float kBattleTextSize = 12.0f;
constexpr float kClassicWindowTop = 260.0f;
constexpr float kClassicCommandWidth = 92.0f;
constexpr float kClassicTextX = 24.0f;
constexpr float kClassicFirstRowY = 12.0f;
constexpr float kClassicRowStep = 18.0f;
constexpr float kClassicTechSecondX = 214.0f;
constexpr float kClassicItemSecondX = 244.0f;
// Half the height of a text row's band, and how far the light pixels of a
// painted word may reach past the width of its label (its shadow, the
// glyphs' own bearings).
constexpr float kTextBandHalf = 7.0f;
constexpr float kTextWidthSlack = 3.0f;
// A text pixel: the white of the battle texts.
constexpr int kTextLight = 200;

// The message line's text while the player sees it; empty while it is
// hidden.
inline std::string battleMessageShown(const SceneBattle& scene) {
    const cocos2d::Label* label = scene.menu != nullptr ? scene.menu->messageLabel : nullptr;
    if (label == nullptr || !label->isVisible()) return std::string();
    return label->getString();
}

// Lets frames pass until the message line shows `text`; false when it does
// not within `limit` frames (or the walk failed).
inline bool awaitBattleMessage(PadWalk& walk, const SceneBattle& scene, const std::string& text, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (battleMessageShown(scene) == text) return true;
        if (!walk.run({idle(1)})) return false;
    }
    return battleMessageShown(scene) == text;
}

// The width a battle label of `text` takes, in design points.
inline float battleLabelWidth(const std::string& text) {
    cocos2d::Label* label = createLabel(text, kBattleTextSize);
    return label != nullptr ? label->getContentSize().width : 0.0f;
}

// The light text pixels of a band of a picture: the leftmost and rightmost
// columns that hold one, in design points; left > right when none does.
struct TextSpan {
    float left = 1.0f;
    float right = 0.0f;
    bool empty() const { return left > right; }
    float width() const { return empty() ? 0.0f : right - left; }
};
inline TextSpan lightTextSpan(cocos2d::Image* picture, const cocos2d::Rect& box) {
    TextSpan span;
    if (picture == nullptr) return span;
    int first = picture->getWidth();
    int last = -1;
    visitShotPixels(picture, box, [&](int x, int, int r, int g, int b) {
        if (r < kTextLight || g < kTextLight || b < kTextLight) return;
        first = std::min(first, x);
        last = std::max(last, x);
    });
    if (first <= last) {
        const float scale = shotScale(picture);
        span.left = static_cast<float>(first) / scale;
        span.right = static_cast<float>(last + 1) / scale;
    }
    return span;
}

// A word the classic look paints with its left end at (x, y) (design points
// of its own placement, y from the top) shows: its row's light pixels, from
// there up to `limit` points right, span the word's label width.
inline bool classicWordShows(cocos2d::Image* picture, const std::string& word, float x, float y, float limit,
                             std::string* why = nullptr) {
    const cocos2d::Vec2 at = battledraw::halfPlaced(x, y);
    const cocos2d::Rect band(at.x, at.y - kTextBandHalf, limit, 2.0f * kTextBandHalf);
    const TextSpan span = lightTextSpan(picture, band);
    const float want = battleLabelWidth(word);
    const bool shows = !span.empty() && span.left <= at.x + kTextWidthSlack &&
                       std::abs(span.width() - want) <= 2.0f * kTextWidthSlack;
    if (!shows && why != nullptr) {
        *why = "\"" + word + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
               (span.empty() ? std::string("no text") : "text " + std::to_string(span.width()) + " wide, the word " +
                                                            std::to_string(want));
    }
    return shows;
}

// The classic command window of ready slot `slot` shows the three commands.
inline bool classicCommandsShow(cocos2d::Image* picture, int slot, const std::string (&rows)[3],
                                std::string* why = nullptr) {
    const float left = kClassicCommandWidth * static_cast<float>(slot);
    const float limit = kClassicCommandWidth - kClassicTextX - kTextBandHalf;
    for (int r = 0; r < 3; ++r) {
        const float y = kClassicWindowTop + kClassicFirstRowY + kClassicRowStep * static_cast<float>(r);
        if (!classicWordShows(picture, rows[r], left + kClassicTextX, y, limit, why)) return false;
    }
    return true;
}

// The classic tech or item list shows `word` as its entry `index` on the
// page (three rows of two entries); `secondX` is the list's second column.
inline bool classicListEntryShows(cocos2d::Image* picture, const std::string& word, int index, float secondX,
                                  std::string* why = nullptr) {
    const float x = index % 2 == 0 ? kClassicTextX : secondX;
    const float y = kClassicWindowTop + kClassicFirstRowY + kClassicRowStep * static_cast<float>(index / 2);
    return classicWordShows(picture, word, x, y, battleLabelWidth(word) + kClassicTextX, why);
}

// The standard look's command window shows the three commands (its row
// labels, which only the shown rows keep visible).
inline bool standardCommandsShow(const std::string (&rows)[3]) {
    return sceneShowsText(rows[0]) && sceneShowsText(rows[1]) && sceneShowsText(rows[2]);
}

// The command window of ready slot `slot` shows the three commands, read
// the way the look draws them: off the picture in the classic look, off
// the row labels in the standard one.
inline bool commandWindowShows(bool classic, int slot, const std::string (&rows)[3], std::string* why = nullptr) {
    if (classic) return classicCommandsShow(readRunningScene(), slot, rows, why);
    if (standardCommandsShow(rows)) return true;
    if (why != nullptr) *why = "the command window's row labels do not read " + rows[0] + ", " + rows[1] + ", " + rows[2];
    return false;
}

// The message line's text is drawn: its box on the picture holds light
// text pixels.
inline bool messageLineDrawn(const SceneBattle& scene, cocos2d::Image* picture) {
    const cocos2d::Label* label = scene.menu != nullptr ? scene.menu->messageLabel : nullptr;
    if (label == nullptr) return false;
    const cocos2d::Vec2 at = label->convertToWorldSpace(cocos2d::Vec2::ZERO);
    const cocos2d::Rect box(at.x, at.y, label->getContentSize().width, label->getContentSize().height);
    return !lightTextSpan(picture, box).empty();
}

}  // namespace apptest
