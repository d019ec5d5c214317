// The classic look's picture: painted windows for the commands, the tech
// and item lists and the party's status, the pointing arrow, the scroll
// marks, the fast-mode and escape indicators and the message bar, all in
// fixed places of the content area; top or bottom per panelOnRight.
#include <cstdio>
#include <string>

#include "battle/menu/BattleMenuDraw.h"
#include "battle/menu/BattlePanelRules.h"
#include "battle/menu/ClassicBattleMenu.h"
#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "shell/DesignResolution.h"
#include "ui/widgets/LabelPool.h"

namespace {

constexpr int32_t kClsEmpty = 0x80;        // ready slot, selected slot, cost: none
constexpr int32_t kClsNoActing = 255;
constexpr int kClsUiTextKind = 37;
constexpr int kClsCostText = 5;            // UI text after a member's MP in the cost box
constexpr int kClsAttackText = 0;
constexpr int kClsTechText = 1;
constexpr int kClsComboText = 3;
constexpr int kClsItemText = 2;
// An entry with one of these three ids is skipped, which leaves its place in the list blank.
constexpr int kClsTechEmptyA = 251;
constexpr int kClsTechEmptyB = 254;
constexpr int kClsTechEmptyC = 255;
constexpr int kClsShownRows = 6;           // three lines of two entries
constexpr int kClsTechCostWord = 3;
constexpr int32_t kClsCharacterMask = 0x7F;
// Window rows: bottom windows start at design y 260, top ones at 0.
constexpr float kClsBottomY = 260.0f;
constexpr float kClsWindowHeight = 60.0f;
// Equal to the width of the left and right window cells, so the stretched middle starts where the
// left edge stops.
constexpr float kClsEdge = 16.0f;
constexpr float kClsLineStep = 18.0f;
constexpr float kClsTextY = 12.0f;
constexpr float kClsArrowY = 6.0f;
constexpr float kClsArrowX = 4.0f;
// Command windows: one per ready member, 92 wide.
constexpr float kClsCommandWidth = 92.0f;
// Also the left text column of the tech and item lists.
constexpr float kClsCommandTextX = 24.0f;
constexpr float kClsIconTopY = 60.0f;
constexpr float kClsIconAbove = 16.0f;
// The tech window and its cost box.
constexpr float kClsTechWidth = 380.0f;
constexpr float kClsCostWidth = 100.0f;
constexpr float kClsTechSecondX = 214.0f;
constexpr float kClsTechSecondArrowX = 194.0f;
constexpr float kClsCostTagX = 392.0f;
constexpr float kClsCostMpX = 408.0f;
constexpr float kClsCostTextX = 432.0f;
constexpr float kClsCostValueX = 456.0f;
constexpr float kClsTagDrop = 8.0f;
constexpr float kClsTechMarksX = 360.0f;
// The item window.
constexpr float kClsItemWidth = 480.0f;
constexpr float kClsItemSecondX = 244.0f;
constexpr float kClsItemSecondArrowX = 224.0f;
constexpr float kClsItemMarksX = 460.0f;
constexpr float kClsMarkAboveY = 4.0f;
constexpr float kClsMarkBelowY = 44.0f;
// The status window and the indicators.
constexpr float kClsStatusX = 276.0f;
constexpr float kClsStatusWidth = 204.0f;
constexpr float kClsStatusRowY = 5.0f;
constexpr float kClsNameX = 284.0f;
constexpr float kClsHpX = 370.0f;
constexpr float kClsMpX = 440.0f;
constexpr float kClsHpTagX = 354.0f;
constexpr float kClsMpTagX = 424.0f;
constexpr float kClsFastX = 428.0f;
constexpr float kClsIndicatorTopY = 32.0f;
constexpr float kClsIndicatorBottomY = 261.0f;
// The message bar.
constexpr float kClsBarTopY = 0.0f;
constexpr float kClsBarBottomY = 288.0f;
constexpr float kClsBarLeftX = 40.0f;
constexpr float kClsBarMiddleX = 56.0f;
constexpr float kClsBarMiddleWidth = 368.0f;
constexpr float kClsBarRightX = 424.0f;
constexpr float kClsBarHeight = 32.0f;
constexpr float kClsMessageY = 16.0f;
constexpr float kClsIconSize = 16.0f;
// Cells.
const cocos2d::Rect kClsWindowLeft(0, 0, 16, 60);
const cocos2d::Rect kClsWindowMiddle(16, 0, 4, 60);
const cocos2d::Rect kClsWindowRight(20, 0, 16, 60);
const cocos2d::Rect kClsBarLeft(36, 0, 16, 32);
const cocos2d::Rect kClsBarMiddle(48, 0, 4, 32);
const cocos2d::Rect kClsBarRight(36, 32, 16, 32);
const cocos2d::Rect kClsArrow(52, 32, 18, 14);
const cocos2d::Rect kClsMarkAbove(88, 0, 16, 16);
const cocos2d::Rect kClsMarkBelow(72, 0, 16, 16);
const cocos2d::Rect kClsFastCell(156, 148, 52, 27);
const cocos2d::Rect kClsEscapeCell(104, 175, 52, 27);
const cocos2d::Rect kClsHpTag(39, 9, 11, 7);
const cocos2d::Rect kClsMpTag(50, 9, 11, 7);
constexpr float kClsCanvasClear = 0.0f;

// Tests bit 7 alone, so 0x80 and 0xFF are both empty while 5 is not. Negative values down to -128
// have the bit set too, but others may not, so callers that index with the value also check its
// range.
bool clsEmpty(int32_t v) { return (v & kClsEmpty) != 0; }

// Takes design coordinates with y counted down from the top; halfPlaced turns them into the place
// on the canvas.
void clsCell(cocos2d::SpritePool& pool, const char* texture, const cocos2d::Rect& cell, float x, float y) {
    battledraw::drawCell(pool, getUiTexture(texture), cell, battledraw::halfPlaced(x, y));
}

void clsText(LabelPool& labels, const std::string& text, float x, float y) {
    battledraw::drawText(labels, text, battledraw::halfPlaced(x, y), cocos2d::Vec2(0.0f, 0.5f), cocos2d::Color3B::WHITE);
}

std::string clsTwoDigits(int value) {
    char text[16];
    // The width of two pads with a space, so 7 becomes " 7" and lines up under 42. A longer number
    // is printed whole, and 16 bytes hold any 32-bit value.
    std::snprintf(text, sizeof text, "%2d", value);
    return text;
}

void clsIcon(cocos2d::SpritePool& pool, int character, float x, float y) {
    // The icons stand side by side in one strip, 16 wide each: character 3 is cut out at x 48.
    clsCell(pool, "chricon", cocos2d::Rect(kClsIconSize * static_cast<float>(character), 0, kClsIconSize, kClsIconSize), x, y);
}

}  // namespace

// With 10 entries, top 2 gives both marks (2 > 0 and 2 < 4), and top 4 gives only the one above.
// With six entries or fewer the difference is zero or negative, so a list at top 0 has no mark.
int ClassicBattleMenu::scrollMarks(int top, int count) {
    int marks = 0;
    if (top > 0) marks |= kMarkAbove;
    if (top < count - kClsShownRows) marks |= kMarkBelow;
    return marks;
}

// Draws two fixed edges and a middle stretched between them. For w 92 the middle is 60 wide from x
// + 16 and the right edge starts at x + 76. A width under 32 would make the middle negative.
void ClassicBattleMenu::drawBattleMenuWindow(float x, float y, float w) {
    cocos2d::Texture2D* texture = getUiTexture("battle_menu");
    battledraw::drawCell(drawSprites, texture, kClsWindowLeft, battledraw::halfPlaced(x, y));
    battledraw::drawScaledCell(drawSprites, texture, kClsWindowMiddle, battledraw::halfPlaced(x + kClsEdge, y), w - 2.0f * kClsEdge,
                               kClsWindowHeight);
    battledraw::drawCell(drawSprites, texture, kClsWindowRight, battledraw::halfPlaced(x + w - kClsEdge, y));
}

void ClassicBattleMenu::redraw(bool messageBar) {
    if (!logicParked()) return;
    // This look has no list layers, but the keep flags still mark a redraw.
    keepTechList = 0;
    keepItemList = 0;
    // The message label is a node and not part of the canvas, so it is handled before the canvas
    // test and is updated even when there is no canvas.
    if (messageLabel != nullptr) messageLabel->setVisible(messageBar);
    applyPendingMessage();
    if (panelCanvas == nullptr || gameWork == nullptr) return;
    panelCanvas->beginWithClear(kClsCanvasClear, kClsCanvasClear, kClsCanvasClear, kClsCanvasClear);
    // The tech and item windows set windowMode back to 0 when no member is acting.
    // drawClassicStatus has to come after them, as it reads the mode and then shows the status
    // window in the same redraw.
    switch (windowMode) {
    case 0: drawClassicCommandWindow(); break;
    case 1: drawClassicTechWindow(); break;
    case 2: drawClassicItemWindow(); break;
    default: break;
    }
    drawClassicStatus();
    if (messageBar) drawClassicMessageBar();
    panelCanvas->end();
}

// Draws one window for each ready slot, side by side, and the arrow in the selected one. In fast
// mode it draws no window and makes the choice itself.
void ClassicBattleMenu::drawClassicCommandWindow() {
    BattleWorkRecord& work = gameWork->battleData.work;
    if (fastMode != 0) {
        // While no target is being chosen, row 0 is picked first and then confirmed. During target
        // choice only the confirmation is given, so the row stays as it is.
        if (work.targetSelecting == 0) selectCommandRow(0);
        if (decideCallback) decideCallback();
        return;
    }
    const int32_t selected = work.selectedReadySlot;
    // This must come before the slot is used as an index in the next line.
    if (clsEmpty(selected) || selected < 0 || selected >= kMembers) return;
    if (clsEmpty(work.readySlots[selected]) || work.readyLock != 0) return;
    // The selected slot names a member, and the cursor row is kept by member, not by slot. The
    // range test below guards that second index.
    const int member = work.readySlots[selected] & 0xFF;
    if (member >= kMembers) return;
    const int cursor = work.commandCursor[member];
    // With panelOnRight at 1 the windows lie at the top of the picture, otherwise at the bottom.
    const float y0 = panelOnRight == 1 ? 0.0f : kClsBottomY;
    for (int k = 0; k < kMembers; ++k) {
        if (work.unitPresent[k] == 0 || clsEmpty(work.readySlots[k])) continue;
        // The place depends on the slot number, so a skipped slot leaves a gap: slot 2 is at x 184
        // even when slot 1 is empty.
        const float x = kClsCommandWidth * static_cast<float>(k);
        drawBattleMenuWindow(x, y0, kClsCommandWidth);
        // The second row changes its word when comboTechTest holds for this slot; the other two
        // are fixed. The rows are centred 12, 30 and 48 below the window's top.
        const int texts[3] = {kClsAttackText, comboTechTest(work, k) ? kClsComboText : kClsTechText, kClsItemText};
        for (int r = 0; r < 3; ++r) {
            clsText(drawLabels, messageText(kClsUiTextKind, texts[r]), x + kClsCommandTextX,
                    y0 + kClsTextY + kClsLineStep * static_cast<float>(r));
        }
        // The icon sits on the window's inner side: just under a top window at y 60, or just over
        // a bottom one at 260 - 16 = 244.
        clsIcon(drawSprites, gameWork->playData.partyOrder[k] & kClsCharacterMask, x + kClsArrowX,
                panelOnRight == 1 ? kClsIconTopY : y0 - kClsIconAbove);
    }
    // The arrow is left out during target choice. For slot 1 and cursor 2 in a bottom window it is
    // at x 92 + 4 = 96 and y 36 + 260 + 6 = 302.
    if (work.targetSelecting == 0) {
        clsCell(drawSprites, "yazirushi", kClsArrow, kClsCommandWidth * static_cast<float>(selected) + kClsArrowX,
                kClsLineStep * static_cast<float>(cursor) + y0 + kClsArrowY);
    }
}

void ClassicBattleMenu::drawClassicTechWindow() {
    BattleWorkRecord& work = gameWork->battleData.work;
    const int m = work.actingMember & 0xFF;
    // Both tests protect the arrays below, which are indexed by member. Falling back to mode 0
    // brings the command windows at the next redraw.
    if (m == kClsNoActing || m >= kMembers) {
        windowMode = 0;
        return;
    }
    // During target choice the list gives way to the status window, which drawClassicStatus then
    // draws in any mode.
    if (work.targetSelecting != 0) return;
    const float y0 = panelOnRight == 1 ? 0.0f : kClsBottomY;
    drawBattleMenuWindow(0.0f, y0, kClsTechWidth);
    // The cost box continues the list window: 380 and 100 together fill 480.
    drawBattleMenuWindow(kClsTechWidth, y0, kClsCostWidth);
    const int top = work.techTopRow[m];
    for (int i = 0; i < kClsShownRows; ++i) {
        const int entry = top + i;
        if (entry < 0 || entry >= BattleWorkRecord::kTechListEntries) continue;
        // The lists of all members lie one after another in pairs, so the member's number times
        // the list length gives the start. Word 0 of a pair is the id, word 1 the slot used below
        // to find the cost.
        const int id = work.pairs[m * BattleWorkRecord::kTechListEntries + entry][0];
        if (id == kClsTechEmptyA || id == kClsTechEmptyB || id == kClsTechEmptyC) continue;
        // Even places go left and odd ones right, and i / 2 is the line: place 3 is on the right
        // of the second line.
        const int x = i % 2 == 0 ? static_cast<int>(kClsCommandTextX) : static_cast<int>(kClsTechSecondX);
        drawTechRowText(m, entry, x, static_cast<int>(kClsLineStep * static_cast<float>(i / 2) + y0 + kClsTextY),
                        cocos2d::Color3B::WHITE);
    }
    const int cursor = work.techCursor[m];
    // The cursor counts from the first shown entry, not from the start of the list, so it maps to
    // column and line just as i does above.
    clsCell(drawSprites, "yazirushi", kClsArrow, cursor % 2 == 0 ? kClsArrowX : kClsTechSecondArrowX,
            kClsLineStep * static_cast<float>(cursor / 2) + y0 + kClsArrowY);
    const int entry = top + cursor;
    // The slot stays empty when the cursor points outside the list. The box then still shows each
    // present member's MP, but no cost.
    int32_t slot = kClsEmpty;
    if (entry >= 0 && entry < BattleWorkRecord::kTechListEntries) {
        slot = work.pairs[m * BattleWorkRecord::kTechListEntries + entry][1];
    }
    // One row a party member: a slot no one fills shows nothing.
    for (int u = 0; u < kMembers; ++u) {
        if (work.unitPresent[u] == 0) continue;
        const float t = kClsLineStep * static_cast<float>(u);
        battledraw::drawCell(drawSprites, interfaceTexture, kClsMpTag, battledraw::halfPlaced(kClsCostTagX, y0 + kClsTagDrop + t));
        clsText(drawLabels, clsTwoDigits(work.unitWord(u, battlepanel::kUnitMp)), kClsCostMpX, y0 + kClsTextY + t);
        clsText(drawLabels, messageText(kClsUiTextKind, kClsCostText), kClsCostTextX, y0 + kClsTextY + t);
        // The slot is checked here, after the MP is drawn and before it becomes an index into the
        // tech rows.
        if (clsEmpty(slot) || slot < 0 || slot >= BattleData::kTechEntries) continue;
        // Each party member has a cost word of their own from word 3 on: member 1 reads word 4. A
        // cost with bit 7 set means this member pays nothing, and the place stays blank.
        const int32_t cost = gameWork->battleData.rows[m * BattleData::kTechEntries + slot][kClsTechCostWord + u];
        if (clsEmpty(cost)) continue;
        clsText(drawLabels, clsTwoDigits(cost), kClsCostValueX, y0 + kClsTextY + t);
    }
    const int marks = scrollMarks(top, work.commandTotal[m]);
    if ((marks & kMarkAbove) != 0) clsCell(drawSprites, "return", kClsMarkAbove, kClsTechMarksX, y0 + kClsMarkAboveY);
    if ((marks & kMarkBelow) != 0) clsCell(drawSprites, "return", kClsMarkBelow, kClsTechMarksX, y0 + kClsMarkBelowY);
}

void ClassicBattleMenu::drawClassicItemWindow() {
    BattleWorkRecord& work = gameWork->battleData.work;
    // Only the value for no acting member is tested, as this window indexes nothing by member.
    if ((work.actingMember & 0xFF) == kClsNoActing) {
        windowMode = 0;
        return;
    }
    if (work.targetSelecting != 0) return;
    const float y0 = panelOnRight == 1 ? 0.0f : kClsBottomY;
    drawBattleMenuWindow(0.0f, y0, kClsItemWidth);
    for (int i = 0; i < kClsShownRows; ++i) {
        // The same two-column order as the tech list, with the right column further out because
        // the window is wider.
        const int x = i % 2 == 0 ? static_cast<int>(kClsCommandTextX) : static_cast<int>(kClsItemSecondX);
        drawItemRowText(work.itemTopRow + i, x, static_cast<int>(kClsLineStep * static_cast<float>(i / 2) + y0 + kClsTextY),
                        cocos2d::Color3B::WHITE);
    }
    // itemCursor is relative to itemTopRow, so the arrow stays within the shown rows: cursor 4
    // points at the left entry of the third line.
    clsCell(drawSprites, "yazirushi", kClsArrow, work.itemCursor % 2 == 0 ? kClsArrowX : kClsItemSecondArrowX,
            kClsLineStep * static_cast<float>(work.itemCursor / 2) + y0 + kClsArrowY);
    const int marks = scrollMarks(work.itemTopRow, work.battleItemCount);
    if ((marks & kMarkAbove) != 0) clsCell(drawSprites, "return", kClsMarkAbove, kClsItemMarksX, y0 + kClsMarkAboveY);
    if ((marks & kMarkBelow) != 0) clsCell(drawSprites, "return", kClsMarkBelow, kClsItemMarksX, y0 + kClsMarkBelowY);
}

void ClassicBattleMenu::drawClassicStatus() {
    const BattleWorkRecord& work = gameWork->battleData.work;
    // The indicators go to the side the panel leaves free: y 261 when it is at the top, 32 when it
    // is at the bottom.
    const float indicatorY = panelOnRight == 1 ? kClsIndicatorBottomY : kClsIndicatorTopY;
    if (fastMode != 0) clsCell(drawSprites, "return", kClsFastCell, kClsFastX, indicatorY);
    if (escapeRequested != 0) clsCell(drawSprites, "return", kClsEscapeCell, 0.0f, indicatorY);
    // Clearing the canvas does not touch the labels, as they are nodes on the layer. All are
    // hidden first, so absent members and the early return below leave no old text standing.
    for (int i = 0; i < kMembers; ++i) {
        for (cocos2d::Label* label : {nameLabels[i], hpLabels[i], mpLabels[i]}) {
            if (label != nullptr) label->setVisible(false);
        }
    }
    // An open tech or item list uses the same space, so the status window waits until the list is
    // closed or a target is being chosen.
    if (windowMode != 0 && work.targetSelecting == 0) return;
    const float y0 = panelOnRight == 1 ? 0.0f : kClsBottomY;
    drawBattleMenuWindow(kClsStatusX, y0, kClsStatusWidth);
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    for (int i = 0; i < kMembers; ++i) {
        if (work.unitPresent[i] == 0) continue;
        const float r = kClsStatusRowY + kClsLineStep * static_cast<float>(i);
        // Node positions count y from the bottom while the canvas places count from the top, hence
        // the subtraction. In a bottom window, member 1 has r 23 and lands at 320 - 283 = 37. A
        // top window is measured from the visible top edge instead.
        const float y = panelOnRight == 1 ? director->getVisibleSize().height + director->getVisibleOrigin().y - (y0 + r)
                                          : 320.0f - (y0 + r);
        const float xs[3] = {kClsNameX, kClsHpX, kClsMpX};
        cocos2d::Label* labels[3] = {nameLabels[i], hpLabels[i], mpLabels[i]};
        for (int k = 0; k < 3; ++k) {
            if (labels[k] == nullptr) continue;
            labels[k]->setVisible(true);
            // Replaces the top right anchor set in buildNodes, because the x values here are left
            // edges.
            labels[k]->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
            labels[k]->setPosition(contentOffsetX + xs[k], y);
        }
        const float tagY = y0 + kClsTagDrop + kClsLineStep * static_cast<float>(i);
        // The tags are painted into the canvas and so take design coordinates, without the flip
        // the labels needed.
        battledraw::drawCell(drawSprites, interfaceTexture, kClsHpTag, battledraw::halfPlaced(kClsHpTagX, tagY));
        battledraw::drawCell(drawSprites, interfaceTexture, kClsMpTag, battledraw::halfPlaced(kClsMpTagX, tagY));
    }
}

void ClassicBattleMenu::drawClassicMessageBar() {
    cocos2d::Texture2D* texture = getUiTexture("battle_menu");
    // The bar takes the side opposite the panel, so the two never overlap. Its parts join without
    // a gap: 40 + 16 = 56 and 56 + 368 = 424.
    const float b = panelOnRight == 1 ? kClsBarBottomY : kClsBarTopY;
    battledraw::drawCell(drawSprites, texture, kClsBarLeft, battledraw::halfPlaced(kClsBarLeftX, b));
    battledraw::drawScaledCell(drawSprites, texture, kClsBarMiddle, battledraw::halfPlaced(kClsBarMiddleX, b), kClsBarMiddleWidth,
                               kClsBarHeight);
    battledraw::drawCell(drawSprites, texture, kClsBarRight, battledraw::halfPlaced(kClsBarRightX, b));
    if (messageLabel == nullptr) return;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    // The label is centred on the bar by its own upward y. The bottom bar spans 288 to 320, so its
    // centre is 16 above the lower edge; the top bar's centre is 16 below the visible top.
    messageLabel->setPositionY(panelOnRight == 1 ? kClsMessageY
                                                 : director->getVisibleSize().height + director->getVisibleOrigin().y -
                                                       kClsMessageY);
}
