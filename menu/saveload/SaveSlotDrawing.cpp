/*
 * Builds the bars, windows and texts of the save and load pages and turns a slot summary into the
 * strings shown on them. The adding functions create a node, hang it under the given parent and
 * put up with a null parent, so a missing frame costs a piece of the picture and not the page. The
 * summary functions format values already read from the slot and touch no file; the era alone also
 * depends on the running game.
 */
#include "menu/saveload/SaveSlotDrawing.h"

#include "core/MsgData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "menu/MenuMessageSlots.h"
#include "menu/pages/MenuStatusTexts.h"
#include "menu/saveload/SaveSlotSummary.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

constexpr float kPageFontSize = 12.0f;
}  // namespace

cocos2d::Layer* addFrameBar(cocos2d::Node* parent, const std::string& frame, const cocos2d::Rect& rect,
                            float leftCapTexels, float rightCapTexels) {
    cocos2d::SpriteFrame* spriteFrame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (spriteFrame == nullptr || parent == nullptr) return nullptr;
    // The caps arrive in texels but the bar is built in points: at a content scale of 2, a cap of
    // 36 texels becomes 18 points.
    const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
    cocos2d::Layer* bar = createTiledBarFromFrame(rect, spriteFrame, leftCapTexels / scale, rightCapTexels / scale);
    if (bar != nullptr) parent->addChild(bar);
    return bar;
}

void addPageText(cocos2d::Node* parent, const cocos2d::Vec2& position, const std::string& text,
                 const cocos2d::Vec2& anchor) {
    if (parent == nullptr) return;
    if (cocos2d::Label* label = createShadowLabel(position, text, anchor, kPageFontSize)) parent->addChild(label);
}

int summaryEra(const SaveSlotSummary& summary) {
    if (gameWork == nullptr) return 0;
    // Map, era flags and progress come from the save, while the override flags come from the
    // running game, so one slot can show another era once that variable changes. Without a game
    // the era is 0.
    return summary.eraIndex(gameWork->commonData.menuTables, gameWork->playData.vars[kEraOverrideVariable]);
}

std::string playTimeCaption() { return playTimeCaptionText(); }

std::string summaryPlayTime(const SaveSlotSummary& summary) {
    return formatPlayTime(summary.playTimeSeconds(), timeSeparatorText());
}

std::string summaryGold(const SaveSlotSummary& summary) {
    return formatGold(summary.names.money(), goldUnitText());
}

std::string summaryName(const SaveSlotSummary& summary, int c) { return summary.names.getName(c); }

}  // namespace nsMenu

namespace nsMenu {

cocos2d::Node* addThreePieceWindow(cocos2d::Node* parent, const ThreePieceWindow& w) {
    cocos2d::Node* window = cocos2d::Node::create();
    if (window == nullptr || parent == nullptr) return nullptr;
    window->setPosition(w.rect.origin);
    parent->addChild(window);
    const cocos2d::Size size = w.rect.size;
    // The node already stands at the rect's corner, so the top bar starts at (0, 0) inside it;
    // adding the origin again would shift the window twice.
    cocos2d::Layer* top = addFrameBar(window, w.stem + "Top", cocos2d::Rect(0, 0, size.width, size.height),
                                      w.leftCapTexels, w.rightCapTexels);
    // Centre and bottom are children of the top bar and cannot be placed without it. The empty
    // node is still returned, so callers can add their texts.
    if (top == nullptr) return window;
    if (cocos2d::Layer* centre = addFrameBar(top, w.stem + "Center", cocos2d::Rect(0, w.centreY, size.width, size.height),
                                             w.leftCapTexels, w.rightCapTexels)) {
        if (w.centrePin == ThreePieceWindow::CentrePin::kBarBottom) centre->setAnchorPoint(cocos2d::Vec2(0, 0));
        centre->setScaleY(w.centreScaleY);
    }
    addFrameBar(top, w.stem + "Bottom", cocos2d::Rect(0, w.bottomY, size.width, size.height), w.leftCapTexels,
                w.rightCapTexels);
    return window;
}

}  // namespace nsMenu
