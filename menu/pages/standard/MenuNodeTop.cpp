/*
 * Builds the menu's top page from left to right: the party's status column, the reserve members,
 * and a column of command buttons, with a status bar showing time, gold and location. Parts that
 * cannot be created are left out and the rest is still built. The buttons are collected by command
 * index, and linkCommands runs last with the starting cursor, when they are all in place.
 */
#include "menu/pages/standard/MenuNodeTop.h"

#include <new>

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;

// Reserve cells start at -48 and follow every 62, so the third is at -48 - 124 = -172. The
// separators below lie in the gaps between them.
constexpr float kStdTopReserveX = 161.0f;
constexpr float kStdTopReserveTop = -48.0f;
constexpr float kStdTopReservePitch = 62.0f;
constexpr float kStdTopSeparatorX = 154.0f;
constexpr float kStdTopSeparatorWidth = 122.0f;
constexpr float kStdTopSeparatorHeight = 3.0f;
constexpr float kStdTopSeparatorYs[3] = {-94.0f, -157.0f, -220.0f};
// Command rows: 36 apart from (299, -34); the icon piece is 37 x 36, the
// row's window starts 42 to its right.
constexpr float kStdTopRowX = 299.0f;
constexpr float kStdTopRowTop = -34.0f;
constexpr float kStdTopRowPitch = 36.0f;
const Size kStdTopIconPiece(37, 36);
constexpr float kStdTopRowWindowX = 42.0f;
// The row window when its picture is missing.
const Size kStdTopFallbackRowWindow(96, 34);
constexpr float kStdTopFontSize = 12.0f;
constexpr float kStdTopTimeFontSize = 10.0f;
// Distances of the two text lines below the top edge of the status bar's extra window.
constexpr float kStdTopTimeDrop = 5.0f;
constexpr float kStdTopGoldDrop = 17.0f;
const cocos2d::Color3B kStdTopDisabledGrey(128, 128, 128);

const Vec2 kStdTopMiddle(0.5f, 0.5f);
const Vec2 kStdTopMiddleTop(0.5f, 1);

}  // namespace

MenuNodeTop* MenuNodeTop::create(int cursor) { return createWithCursor<MenuNodeTop>(cursor); }

// Coordinates run down from the top left corner of content, so y values are negative and grow more
// negative further down.
void MenuNodeTop::buildContent(int cursor) {
    if (cocos2d::Node* party = createPartyStatusColumn()) content->addChild(party);
    for (int i = 0; i < getReservePartyCount(); ++i) {
        if (cocos2d::Layer* cell = createSubCharaCell(getReserveMemberAt(i), false)) {
            cell->setPosition(Vec2(kStdTopReserveX, kStdTopReserveTop - kStdTopReservePitch * static_cast<float>(i)));
            content->addChild(cell);
        }
    }
    for (float y : kStdTopSeparatorYs) {
        if (auto* line = createSeparator(Rect(kStdTopSeparatorX, y, kStdTopSeparatorWidth, kStdTopSeparatorHeight))) {
            content->addChild(line);
        }
    }

    // Each pass of the loop adds one entry, null for a button that could not be made, so an index
    // in commandButtons is always the command's number.
    commandButtons.clear();
    for (int i = 0; i < kTopCommandCount; ++i) {
        cocos2d::Layer* rowLayer = cocos2d::Layer::create();
        rowLayer->setPosition(Vec2(kStdTopRowX, kStdTopRowTop - kStdTopRowPitch * static_cast<float>(i)));
        content->addChild(rowLayer);
        // The icon sits in a frame of its own on the row's layer, outside the button; its centre
        // is at (18.5, -18).
        if (cocos2d::Layer* piece = addFrameBar(rowLayer, "menu/Win1", Rect(0, 0, kStdTopIconPiece.width, kStdTopIconPiece.height),
                                                0, 0)) {
            nsStatusPanel::addFrameSprite(piece, topCommandIconFrame(i), kStdTopMiddle,
                                          Vec2(kStdTopIconPiece.width / 2, -kStdTopIconPiece.height / 2));
        }
        cocos2d::Sprite* window = nsStatusPanel::createFrameSprite("menu/GWin4", Vec2(0, 0), Vec2(kStdTopRowWindowX, 0));
        const Size windowSize = window != nullptr ? window->getContentSize() : kStdTopFallbackRowWindow;
        auto* normal = cocos2d::ui::Layout::create();
        // The normal face is wider than its window by the 42 in front of it, so the button also
        // covers the icon. With the fallback window it is 96 + 42 = 138 wide.
        normal->setContentSize(Size(windowSize.width + kStdTopRowWindowX, windowSize.height));
        if (window != nullptr) normal->addChild(window);
        cocos2d::ui::Layout* pressed = createColorLayout(pressedHighlightColor);
        if (pressed != nullptr) {
            // The highlight covers the window only, so it is shifted right past the icon.
            pressed->setContentSize(windowSize);
            pressed->setPosition(Vec2(kStdTopRowWindowX, 0));
        }
        CustomButton* row = CustomButton::create(normal, pressed, nullptr);
        if (row == nullptr) {
            commandButtons.push_back(nullptr);
            continue;
        }
        row->setContentSize(Size(windowSize.width + kStdTopRowWindowX, windowSize.height));
        row->setAnchorPoint(Vec2(0, 1));
        if (cocos2d::ui::Scale9Sprite* cursorNode =
                createFocusCursor(Size(windowSize.width - 1, windowSize.height - 1))) {
            cursorNode->setAnchorPoint(Vec2(0, 0));
            // Shifted by the same 42, so the focus cursor frames the window and not the icon.
            cursorNode->setPosition(Vec2(kStdTopRowWindowX, 1));
            row->setFocusHighlight(cursorNode);
        }
        if (cocos2d::Label* label =
                createShadowLabel(Vec2(kStdTopRowWindowX + windowSize.width / 2, windowSize.height / 2), topCommandLabel(i),
                                  kStdTopMiddle, kStdTopFontSize)) {
            row->addChild(label);
        }
        rowLayer->addChild(row);
        if (!isTopCommandEnabled(i)) {
            row->setEnabled(false);
            // Cascading has to be on throughout the row for the one colour set on its layer to
            // reach the icon, window and text. The walk covers only nodes already there, so it
            // comes after the children are added.
            forEachNodeRecursive(rowLayer, [](cocos2d::Node* node) { node->setCascadeColorEnabled(true); });
            rowLayer->setColor(kStdTopDisabledGrey);
        }
        commandButtons.push_back(row);
    }

    // The return button calls onReturn; the second button gets no callback here.
    statusBar = StatusBar::create(topPageTitle(), true, [this](cocos2d::Node*) { onReturn(); }, nullptr, false);
    if (statusBar != nullptr) {
        statusBar->yReturns = true;
        content->addChild(statusBar);
        if (cocos2d::Layer* info = statusBar->extraWindow) {
            const Size size = info->getContentSize();
            // The anchor is the middle of the top edge, so both lines hang down from their
            // position, the time at -5 and the gold under it at -17.
            if (cocos2d::Label* time =
                    createShadowLabel(Vec2(size.width / 2, -kStdTopTimeDrop), runningTimeLine(), kStdTopMiddleTop, kStdTopTimeFontSize)) {
                info->addChild(time);
            }
            if (cocos2d::Label* gold =
                    createShadowLabel(Vec2(size.width / 2, -kStdTopGoldDrop), runningGoldText(), kStdTopMiddleTop, kStdTopFontSize)) {
                info->addChild(gold);
            }
        }
        statusBar->setMessage(runningLocationText(), true);
    }
    linkCommands(cursor);
}

}  // namespace nsMenu
