// The standard look's command window contents: the three mode painters
// (commands, tech list, item list), the one-line display of the chosen
// command while a target is picked, the row frames and row texts, and the
// touch handlers that move the command cursors.
#include <algorithm>
#include <cmath>

#include "battle/menu/BattleItemMenu.h"
#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuDraw.h"
#include "battle/menu/BattleMenuInput.h"
#include "battle/menu/BattlePanelRules.h"
#include "battle/menu/BattleTechMenu.h"
#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/2d/MenuItem.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "shell/DesignResolution.h"
#include "sound/game/SoundPort.h"
#include "ui/widgets/UiText.h"

namespace {

// Paints the command window for the current mode and applies row and member picks to the battle
// work record. drawCommandWindow, drawTechWindow and drawItemWindow read the same cursors that
// selectReadySlot and selectCommandRow write, so a pick shows at the next draw. While a target is
// being picked, each painter reduces to a back button and one framed line on the side away from
// the character panel. Otherwise the command painter draws icons and rows itself, while the tech
// and item painters open their list menus. The painters use gameWork without a null test, so it
// must be set before they run.
constexpr int32_t kCwWindowEmpty = 0x80;      // ready slot or selected slot: no member
constexpr int32_t kCwNoActingMember = 255;
constexpr int kCwUiTextKind = 37;             // a line of the battle interface text
constexpr int kCwTechNameKind = 40;
constexpr int kCwItemNameKind = 38;
constexpr int kCwTargetLineText = 0;          // UI text of the one-line target display
constexpr int kCwAttackText = 0;
constexpr int kCwTechText = 1;
constexpr int kCwComboText = 3;
constexpr int kCwItemText = 2;
constexpr int kCwDoubleGroupText = 13;
constexpr int kCwTripleGroupText = 14;
// Tech entry ids: the two group entries and the three empty places.
constexpr int kCwTechDoubleGroup = 252;
constexpr int kCwTechTripleGroup = 253;
constexpr int kCwTechEmptyA = 251;
constexpr int kCwTechEmptyB = 254;
constexpr int kCwTechEmptyC = 255;
constexpr int kCwDoubleGroupReady = 2;        // members able to act for a double tech
constexpr int kCwTripleGroupReady = 3;
const cocos2d::Color3B kCwGroupColour(0, 255, 255);
// Tech record words: the flag word (bit 7 not usable now) and the costs.
constexpr int kCwWindowTechFlagsWord = 2;
constexpr int kCwWindowTechCostWord = 3;
constexpr int32_t kCwWindowNotUsable = 0x80;
// Item list entry words.
constexpr int kCwWindowItemCodeWord = 0;
constexpr int kCwWindowItemFlagsWord = 2;
constexpr int kCwWindowItemCountWord = 3;
constexpr float kCwItemCountX = 188.0f;
// Row geometry in design-top points.
constexpr float kCwRowTopY = 212.0f;
constexpr float kCwRowStep = 36.0f;
constexpr float kCwLineTextY = 301.0f;
constexpr float kCwTechLineTextY = 294.0f;
// Index 0 is the plain row and index 1 the selected one. Each selected cell lies 68 texels left of
// its plain partner, so all the cell tables must keep the same index order.
const cocos2d::Rect kCwRowLeftCap[2] = {cocos2d::Rect(68, 78, 62, 34), cocos2d::Rect(0, 78, 62, 34)};
const cocos2d::Rect kCwRowMiddle[2] = {cocos2d::Rect(73, 78, 22, 34), cocos2d::Rect(5, 78, 22, 34)};
const cocos2d::Rect kCwRowRight[2] = {cocos2d::Rect(74, 78, 62, 34), cocos2d::Rect(6, 78, 62, 34)};
const cocos2d::Rect kCwWideMiddle[2] = {cocos2d::Rect(74, 78, 56, 34), cocos2d::Rect(6, 78, 56, 34)};
constexpr float kCwRowMiddleX = 64.0f;
constexpr float kCwRowRightX = 86.0f;
constexpr float kCwRowButtonX = 6.0f;
constexpr float kCwRowLabelX = 16.0f;
constexpr float kCwWideLabelShift = 160.0f;
constexpr float kCwWideColumnStep = 235.0f;
constexpr float kCwWideRowRightX = 174.0f;
constexpr float kCwWideRowMiddleA = 118.0f;
constexpr float kCwWideRowMiddleB = 62.0f;
// Side-dependent places.
constexpr float kCwListTextLeftX = 16.0f;
constexpr float kCwListTextRightX = 251.0f;
constexpr float kCwWideShift = 156.0f;
constexpr float kCwWideMargin = 32.0f;
constexpr float kCwWideRowInset = 130.0f;
constexpr float kCwBackButtonY = 240.0f;
constexpr float kCwBackButtonLeftPanelX = 438.0f;
constexpr float kCwBackButtonItemX = 198.0f;
// Comes to 108, measured back from the right edge of the visible area.
constexpr float kCwWideBackButtonInset = 180.0f - 104.0f + 32.0f;
constexpr float kCwWideScale = 1.25f;
constexpr float kCwCommandRowsRightX = 330.0f;
constexpr float kCwWideCommandInset = 36.0f;
constexpr float kCwWideIconInset = 180.0f - 4.0f + 32.0f;
// Member icons above the command rows.
constexpr float kCwIconStep = 50.0f;
constexpr float kCwIconShift = 2.0f;
constexpr float kCwIconCentreX = 26.0f;
constexpr float kCwIconCentreY = 13.0f;
constexpr float kCwIconSize = 16.0f;
constexpr float kCwParticipantStep = 36.0f;
constexpr float kCwParticipantIconY = 300.0f;
constexpr float kCwParticipantCostX = 32.0f;
constexpr float kCwParticipantCostY = 308.0f;
// The member order of a tech's participants for each acting member.
constexpr int kCwParticipantOrder[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};

// Tests bit 7 alone, so 0x80 and 0xFF both count as empty. Callers test this before they mask a
// slot value to a member number.
bool winSlotEmpty(int32_t value) { return (value & kCwWindowEmpty) != 0; }

float winVisibleWidthPlusOrigin() {
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    return director->getVisibleSize().width + director->getVisibleOrigin().x;
}

cocos2d::Color3B winListColour(bool unusable, const cocos2d::Color3B& colour) {
    return unusable ? cocos2d::Color3B::GRAY : colour;
}

// The sheet holds one 16-point cell per character in a single row, so character 3 starts at x 48.
// drawCell is given the top left corner, hence half a cell is taken off x and added to y, which
// grows upwards.
void winDrawCharacterIcon(cocos2d::SpritePool& pool, int character, const cocos2d::Vec2& centre) {
    cocos2d::Texture2D* icons = getUiTexture("chricon");
    const cocos2d::Rect cell(kCwIconSize * static_cast<float>(character), 0, kCwIconSize, kCwIconSize);
    battledraw::drawCell(pool, icons, cell, cocos2d::Vec2(centre.x - kCwIconSize / 2.0f, centre.y + kCwIconSize / 2.0f));
}

}  // namespace

namespace {

// The one-line display's text x, away from the character panel.
float winListSideTextX(uint8_t panelOnRight) {
    // On the normal screen the text starts 17 points inside the frame of drawWideRowFrame: 16
    // against a frame at -1, or 251 against one at 234.
    if (isWideScreen == 0) return panelOnRight == 0 ? kCwListTextRightX : kCwListTextLeftX;
    if (panelOnRight != 0) {
        // Follows the wide-screen frame formula of drawWideRowFrame for the same side, plus 16
        // points of inset. A change to either place needs the same change in the other, or the
        // text leaves its frame.
        return std::trunc(battledraw::wideE() + kCwWideShift - contentOffsetX + kCwListTextLeftX + kCwWideMargin) - contentOffsetX;
    }
    return std::trunc(battledraw::wideR() - kCwWideRowInset - battledraw::wideE() + kCwListTextLeftX - kCwWideMargin) -
           contentOffsetX;
}

// The back button's x while a target is picked, in design-top points.
float winBackButtonX(uint8_t panelOnRight, int mode) {
    // The wide screen ignores the mode. On the normal screen the mode matters just when the panel
    // is on the right, where the item display moves the button to 198.
    if (isWideScreen != 0) {
        if (panelOnRight != 0) return kCwWideMargin;
        return winVisibleWidthPlusOrigin() - kCwWideScale * wideVisibleRect.origin.x - kCwWideBackButtonInset;
    }
    if (panelOnRight == 0) return kCwBackButtonLeftPanelX;
    return mode == 2 ? kCwBackButtonItemX : 0.0f;
}

}  // namespace

// Makes another ready member the selected one. Choosing the current slot again or an empty slot
// changes nothing and plays no sound.
void BattleMenu::selectReadySlot(int slot) {
    if (gameWork == nullptr || slot < 0 || slot >= kMembers) return;
    BattleWorkRecord& work = gameWork->battleData.work;
    if (slot == work.selectedReadySlot || winSlotEmpty(work.readySlots[slot])) return;
    work.selectedReadySlot = slot;
    // With no acting member the masked value is 255, which fails the range test below, so no
    // cursor is copied but the slot change and its sound still happen.
    const int acting = work.actingMember & 0xFF;
    const int named = work.readySlots[slot] & 0xFF;
    // One rule for keys and touch: with the cursor-memory bit the new
    // member takes the acting member's cursor, else the acting member's
    // cursor goes back to its saved one.
    if (acting < kMembers && named < kMembers) {
        // For example, with member 0 acting on row 2 and member 1 newly chosen, the memory bit
        // sets member 1's cursor to 2; without it member 1's cursor stays and member 0's returns
        // to its saved row.
        if (gameWork->optionData.cursorMemoryBit0 != 0) {
            work.commandCursor[named] = work.commandCursor[acting];
        } else {
            work.commandCursor[acting] = work.savedCommandCursor[acting];
        }
    }
    playPortSoundEffect(0, 0, 0);
}

// Returns true when the touched row counts as a decision. A command row decides at the first
// touch, but in the tech and item modes the first touch on another row just moves the cursor and
// returns false; a second touch on that row then returns true.
bool BattleMenu::selectCommandRow(int row) {
    if (gameWork == nullptr) return false;
    BattleWorkRecord& work = gameWork->battleData.work;
    switch (windowMode) {
    case 0: {
        const int32_t selected = work.selectedReadySlot;
        if (winSlotEmpty(selected) || selected < 0 || selected >= kMembers) return false;
        const int named = work.readySlots[selected] & 0xFF;
        if (named >= kMembers) return false;
        // The cursor belongs to the member named by the ready slot, not to the slot number, since
        // drawCommandWindow reads it back by member.
        work.commandCursor[named] = row;
        return true;
    }
    case 1: {
        const int acting = work.actingMember & 0xFF;
        if (acting == kCwNoActingMember || acting >= kMembers) return false;
        if (row == work.techCursor[acting]) return true;
        // Rows count from the top of the visible part, so the top row is added before comparing
        // with the total. With top row 4 and a total of 6, row 1 gives entry 5 and is accepted,
        // while row 2 gives 6 and is refused.
        if (work.techTopRow[acting] + row >= work.commandTotal[acting]) return false;
        work.techCursor[acting] = row;
        playPortSoundEffect(0, 0, 0);
        return false;
    }
    case 2: {
        // The item cursor is shared by the whole party, so the acting member is tested for
        // presence and not used as an index.
        if ((work.actingMember & 0xFF) == kCwNoActingMember) return false;
        if (row == work.itemCursor) return true;
        if (work.itemTopRow + row >= work.battleItemCount) return false;
        work.itemCursor = row;
        playPortSoundEffect(0, 0, 0);
        return false;
    }
    default: return false;
    }
}

// Draws one command row from three cells, and updates the toggle button and label that belong to
// it. wideX places the button on a wide screen, while panelXValue places the cells and the label.
// A negative labelId gives a row without text and leaves the label as it was.
void BattleMenu::drawCommandRow(float panelXValue, int row, bool selected, float wideX, int labelId) {
    if (row < 0 || row >= kMembers) return;
    const int pick = selected ? 1 : 0;
    if (cocos2d::MenuItemToggle* button = commandRowButtons[row]) {
        button->setVisible(true);
        button->setPositionX(isWideScreen != 0 ? wideX + kCwRowButtonX : contentOffsetX + kCwRowButtonX + panelXValue);
        button->setSelectedIndex(static_cast<unsigned>(pick));
    }
    const float y = kCwRowStep * static_cast<float>(row) + kCwRowTopY;
    // The cells meet without gaps: the 62-point cap starts at 2, the 22-point middle at 64 and the
    // right part at 86. Row 2 lies at 36 * 2 + 212 = 284 from the top.
    battledraw::drawCell(drawSprites, interfaceTexture, kCwRowLeftCap[pick], battledraw::designTop(panelXValue + 2.0f, y));
    battledraw::drawCell(drawSprites, interfaceTexture, kCwRowMiddle[pick], battledraw::designTop(panelXValue + kCwRowMiddleX, y));
    battledraw::drawCell(drawSprites, interfaceTexture, kCwRowRight[pick], battledraw::designTop(panelXValue + kCwRowRightX, y));
    if (labelId < 0) return;
    cocos2d::Label* label = rowLabels[row];
    if (label == nullptr) return;
    label->setVisible(true);
    // When the panel is on the right, drawCommandWindow has taken contentOffsetX off its
    // wide-screen x twice, once inside the truncation and once after it; the doubled offset here
    // puts both back.
    label->setPositionX(isWideScreen != 0 ? 2.0f * contentOffsetX + kCwRowLabelX + panelXValue - kCwWideLabelShift
                                          : contentOffsetX + kCwRowLabelX + panelXValue);
    label->setString(messageText(kCwUiTextKind, labelId));
    // The label object is kept between draws, so both branches set colour and shadow in full;
    // without disableEffect a row that becomes selected would keep the shadow from its plain
    // state.
    if (selected) {
        label->setColor(cocos2d::Color3B::BLACK);
        label->disableEffect();
    } else {
        label->setColor(cocos2d::Color3B::WHITE);
        label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
    }
}

// Draws a wide row frame, numbered left to right and then downwards: the low bit gives the column
// and half the index the row. On the normal screen index 4 is the left frame of the third row at x
// -1, and index 5 the right one at x 234, both at y 284.
void BattleMenu::drawWideRowFrame(int index, bool selected) {
    if (index < 0 || index >= kWideRows) return;
    const int pick = selected ? 1 : 0;
    if (cocos2d::MenuItemToggle* button = wideRowButtons[index]) {
        button->setVisible(true);
        button->setSelectedIndex(static_cast<unsigned>(pick));
    }
    float x = kCwWideColumnStep * static_cast<float>(index & 1) - 1.0f;
    // On a wide screen only index 5 takes the right-hand place; every other index gets the
    // left-hand one, whatever its column.
    if (isWideScreen != 0) {
        x = index == 5 ? battledraw::wideR() - kCwWideRowInset - battledraw::wideE() - kCwWideMargin - contentOffsetX
                       : battledraw::wideE() + kCwWideShift - contentOffsetX + kCwWideMargin - contentOffsetX;
    }
    const float y = kCwRowStep * static_cast<float>(index / 2) + kCwRowTopY;
    // The parts join at 62, 118 and 174 and end at 236. That is one point more than the column
    // step of 235, so neighbouring columns overlap by a point.
    battledraw::drawCell(drawSprites, interfaceTexture, kCwRowRight[pick], battledraw::designTop(x + kCwWideRowRightX, y));
    battledraw::drawCell(drawSprites, interfaceTexture, kCwWideMiddle[pick], battledraw::designTop(x + kCwWideRowMiddleA, y));
    battledraw::drawCell(drawSprites, interfaceTexture, kCwWideMiddle[pick], battledraw::designTop(x + kCwWideRowMiddleB, y));
    battledraw::drawCell(drawSprites, interfaceTexture, kCwRowLeftCap[pick], battledraw::designTop(x, y));
}

// Writes the name of one tech list entry. The entry's first word is the tech id or one of the
// special ids, and its second word is the index of the member's tech record, from which the usable
// flag is read.
void BattleMenu::drawTechRowText(int member, int index, int x, int y, const cocos2d::Color3B& colour) {
    if (gameWork == nullptr || member < 0 || member >= kMembers || index < 0 ||
        index >= BattleWorkRecord::kTechListEntries) {
        return;
    }
    const BattleWorkRecord& work = gameWork->battleData.work;
    const int32_t* pair = work.pairs[member * BattleWorkRecord::kTechListEntries + index];
    const int id = pair[0];
    std::string text;
    cocos2d::Color3B shown = colour;
    if (id == kCwTechDoubleGroup || id == kCwTechTripleGroup) {
        // Groups are judged by the number of members able to act, 2 for the double and 3 for the
        // triple group. Their cyan or grey replaces the caller's colour, even on the one-line
        // display that asks for black.
        const bool ready = work.ableCount >= (id == kCwTechDoubleGroup ? kCwDoubleGroupReady : kCwTripleGroupReady);
        // Built in place: the group's name between brackets.
        text = messageText(kCwUiTextKind, id == kCwTechDoubleGroup ? kCwDoubleGroupText : kCwTripleGroupText);
        text.insert(text.begin(), '[');
        text.push_back(']');
        shown = ready ? kCwGroupColour : cocos2d::Color3B::GRAY;
    } else if (id == kCwTechEmptyA || id == kCwTechEmptyB || id == kCwTechEmptyC) {
        return;
    } else {
        const int slot = pair[1];
        bool unusable = false;
        // A record index out of range skips the flag lookup, and the name is then shown in the
        // caller's colour as usable.
        if (slot >= 0 && slot < BattleData::kTechEntries) {
            unusable = (gameWork->battleData.rows[member * BattleData::kTechEntries + slot][kCwWindowTechFlagsWord] &
                        kCwWindowNotUsable) != 0;
        }
        text = messageText(kCwTechNameKind, id);
        shown = winListColour(unusable, colour);
    }
    battledraw::drawText(drawLabels, text, battledraw::halfPlaced(static_cast<float>(x), static_cast<float>(y)),
                         cocos2d::Vec2(0.0f, 0.5f), shown);
}

// Writes an item's name and its count. An entry with a count of 0 or a code of 0 is an empty place
// and draws nothing.
void BattleMenu::drawItemRowText(int index, int x, int y, const cocos2d::Color3B& colour) {
    if (gameWork == nullptr || index < 0 || index >= BattleData::kItemListEntries) return;
    const int32_t* entry = gameWork->battleData.itemList[index];
    if (entry[kCwWindowItemCountWord] == 0 || entry[kCwWindowItemCodeWord] == 0) return;
    const cocos2d::Color3B shown = winListColour((entry[kCwWindowItemFlagsWord] & kCwWindowNotUsable) != 0, colour);
    const float fy = static_cast<float>(y);
    const int line = battlepanel::itemNameLine(entry[kCwWindowItemCodeWord]);
    // A negative line means there is no name text to fetch; the count is still drawn.
    if (line >= 0) {
        battledraw::drawText(drawLabels, messageText(kCwItemNameKind, line), battledraw::halfPlaced(static_cast<float>(x), fy),
                             cocos2d::Vec2(0.0f, 0.5f), shown);
    }
    // The anchor at x 1 makes the count right-aligned, so one and two digits end at the same
    // place: a row at x 16 has its count end at 204.
    battledraw::drawText(drawLabels, intToString(entry[kCwWindowItemCountWord]),
                         battledraw::halfPlaced(static_cast<float>(x) + kCwItemCountX, fy), cocos2d::Vec2(1.0f, 0.5f), shown);
}

// Paints the command mode. Depending on the state it decides at once without drawing, shows the
// one-line target display, or draws the member icons and the three command rows of the selected
// ready member.
void BattleMenu::drawCommandWindow() {
    BattleWorkRecord& work = gameWork->battleData.work;
    if (speedToggle != nullptr && speedSelected == 1) {
        // Row 0 is picked just outside target selection, so the cursor is left alone while
        // decideCallback confirms the target.
        if (work.targetSelecting == 0) selectCommandRow(0);
        if (decideCallback) decideCallback();
        return;
    }
    // The flag is 1 when the panel is on the left; added to 4 it chooses frame 5 on the right, so
    // the line stays clear of the panel.
    const uint8_t onLeft = panelOnRight == 0 ? 1 : 0;
    if (work.targetSelecting != 0) {
        if (returnButton != nullptr) {
            returnButton->setVisible(true);
            // The anchor makes the position mean the button's top left corner, which is what
            // winBackButtonX and the y constant give.
            returnButton->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
            returnButton->setPosition(battledraw::designTop(winBackButtonX(panelOnRight, 0), kCwBackButtonY));
        }
        drawWideRowFrame(4 + onLeft, true);
        battledraw::drawText(drawLabels, messageText(kCwUiTextKind, kCwTargetLineText),
                             battledraw::designTop(winListSideTextX(panelOnRight), kCwLineTextY), cocos2d::Vec2(0.0f, 0.5f),
                             cocos2d::Color3B::BLACK);
        return;
    }
    if (returnButton != nullptr) returnButton->setVisible(false);
    const int32_t selected = work.selectedReadySlot;
    // The selected slot must hold a real index before it is used on readySlots, so this test has
    // to stay ahead of the next one.
    if (winSlotEmpty(selected) || selected < 0 || selected >= kMembers) return;
    if (winSlotEmpty(work.readySlots[selected]) || work.readyLock != 0) return;
    const int member = work.readySlots[selected] & 0xFF;
    if (member >= kMembers) return;
    const int cursor = work.commandCursor[member];
    // q is the x of the drawn cells and x0 that of the touch buttons on a wide screen, where the
    // two are worked out separately. On the normal screen the buttons take their x from q as well.
    float q = panelOnRight != 0 ? 0.0f : kCwCommandRowsRightX;
    float x0 = kCwWideMargin;
    if (isWideScreen != 0) {
        if (panelOnRight != 0) {
            q = std::trunc(battledraw::wideE() + kCwWideShift - contentOffsetX) + kCwWideMargin - contentOffsetX;
        } else {
            q = std::trunc(layoutRect.getMaxX() - kCwWideCommandInset - battledraw::wideE()) - kCwWideMargin - contentOffsetX;
            x0 = std::trunc(winVisibleWidthPlusOrigin() - kCwWideScale * wideVisibleRect.origin.x - kCwWideIconInset);
        }
    }
    const float wideX = std::trunc(x0 + contentOffsetX);
    for (int k = 0; k < kMembers; ++k) {
        // A skipped member leaves a gap, because the icon step depends on the slot number and not
        // on how many icons were drawn.
        if (work.unitPresent[k] == 0 || winSlotEmpty(work.readySlots[k])) continue;
        const float step = kCwIconStep * static_cast<float>(k);
        float buttonX = contentOffsetX - kCwIconShift + step + q;
        if (isWideScreen != 0) buttonX = step - kCwIconShift + wideX;
        cocos2d::Vec2 buttonPlace(buttonX, 0.0f);
        if (cocos2d::MenuItemToggle* button = memberIconButtons[k]) {
            button->setVisible(true);
            button->setPositionX(buttonX);
            button->setSelectedIndex(k == selected ? 1u : 0u);
            // The button's y is set elsewhere and is read back here, so that the icon lines up
            // with it; without a button, y stays 0.
            buttonPlace = button->getPosition();
        }
        float iconX = buttonPlace.x + kCwIconCentreX;
        // On a wide screen the icon goes by q, like the drawn rows, and not by the button's own x.
        // On the normal screen with q at 330, slot 2's button is at 100 - 2 + 330 = 428 plus
        // contentOffsetX, and its icon centre 26 further right.
        if (isWideScreen != 0) iconX = std::trunc(std::trunc(step - kCwIconShift + q) + contentOffsetX) + kCwIconCentreX;
        winDrawCharacterIcon(drawSprites, battlepanel::memberCharacter(work, k),
                          cocos2d::Vec2(iconX, buttonPlace.y - kCwIconCentreY));
    }
    // The second row reads as the combination text instead of the tech text when comboTechTest
    // accepts the selected slot.
    const int rowTexts[3] = {kCwAttackText, comboTechTest(work, selected) ? kCwComboText : kCwTechText, kCwItemText};
    for (int r = 0; r < kMembers; ++r) drawCommandRow(q, r, cursor == r, wideX, rowTexts[r]);
}

// Paints the tech mode: it opens the tech list menu while a tech is being chosen, and shows the
// chosen tech with its participants and their costs once a target is being picked.
void BattleMenu::drawTechWindow() {
    BattleWorkRecord& work = gameWork->battleData.work;
    const int m = work.actingMember & 0xFF;
    if (m == kCwNoActingMember || m >= kMembers) {
        // With no valid acting member there is no list to show, so the window falls back to the
        // command mode and draws nothing in this call.
        windowMode = 0;
        return;
    }
    const int entry = work.techTopRow[m] + work.techCursor[m];
    if (work.targetSelecting == 0) {
        // The openFlag test keeps the menu from being opened again on each draw, which would call
        // open with the entry over and over. keepTechList, in contrast, is set on every draw in
        // this state.
        if (techListMenu != nullptr && techListMenu->openFlag == 0) {
            techListMenu->open(m, entry);
            if (inputWord != nullptr) inputWord->listMenuOpen.store(1);
        }
        keepTechList = 1;
        if (returnButton != nullptr) returnButton->setVisible(false);
        return;
    }
    if (returnButton != nullptr) {
        returnButton->setVisible(true);
        returnButton->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        returnButton->setPosition(battledraw::designTop(winBackButtonX(panelOnRight, 1), kCwBackButtonY));
    }
    const uint8_t onLeft = panelOnRight == 0 ? 1 : 0;
    drawWideRowFrame(4 + onLeft, true);
    const float textX = winListSideTextX(panelOnRight);
    // The tech line stands at 294, seven points higher than the other one-line texts, which leaves
    // room for the participant icons from 300 down.
    drawTechRowText(m, entry, static_cast<int>(textX), static_cast<int>(kCwTechLineTextY), cocos2d::Color3B::BLACK);
    // drawTechRowText makes its own range test, but the entry is used as an index again below and
    // needs this one too.
    if (entry < 0 || entry >= BattleWorkRecord::kTechListEntries) return;
    const int slot = work.pairs[m * BattleWorkRecord::kTechListEntries + entry][1];
    if (slot < 0 || slot >= BattleData::kTechEntries) return;
    const int32_t* record = gameWork->battleData.rows[m * BattleData::kTechEntries + slot];
    float x = textX;
    // The acting member comes first. With member 2 acting and cost words 4, 0x80 and 6 for members
    // 0 to 2, member 2 is drawn with 6, then member 0 with 4 one step of 36 points to the right;
    // member 1 has bit 7 set and takes no part.
    for (int u : kCwParticipantOrder[m]) {
        const int32_t cost = record[kCwWindowTechCostWord + u];
        if ((cost & kCwWindowNotUsable) != 0) continue;
        winDrawCharacterIcon(drawSprites, battlepanel::memberCharacter(work, u),
                          battledraw::designTop(x + kCwIconSize / 2.0f, kCwParticipantIconY + kCwIconSize / 2.0f));
        battledraw::drawText(drawLabels, intToString(cost), battledraw::designTop(x + kCwParticipantCostX, kCwParticipantCostY),
                             cocos2d::Vec2(1.0f, 0.5f), cocos2d::Color3B::BLACK);
        // Advances after a drawn participant, not after a skipped one, so the icons stand side by
        // side without gaps.
        x += kCwParticipantStep;
    }
}

// Paints the item mode in the same two states as drawTechWindow, but with one list position for
// the whole party instead of one per member.
void BattleMenu::drawItemWindow() {
    BattleWorkRecord& work = gameWork->battleData.work;
    if ((work.actingMember & 0xFF) == kCwNoActingMember) {
        windowMode = 0;
        return;
    }
    const int entry = work.itemTopRow + work.itemCursor;
    if (work.targetSelecting == 0) {
        // Opens the list once at the current entry and sets listMenuOpen in the input word along
        // with it; later draws find openFlag set and go straight on to keepItemList.
        if (itemListMenu != nullptr && itemListMenu->openFlag == 0) {
            itemListMenu->open(entry);
            if (inputWord != nullptr) inputWord->listMenuOpen.store(1);
        }
        keepItemList = 1;
        if (returnButton != nullptr) returnButton->setVisible(false);
        return;
    }
    if (returnButton != nullptr) {
        returnButton->setVisible(true);
        returnButton->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        returnButton->setPosition(battledraw::designTop(winBackButtonX(panelOnRight, 2), kCwBackButtonY));
    }
    const uint8_t onLeft = panelOnRight == 0 ? 1 : 0;
    drawWideRowFrame(4 + onLeft, true);
    // An entry outside the item list, or an empty one, leaves the frame without text, since
    // drawItemRowText makes both tests itself.
    drawItemRowText(entry, static_cast<int>(winListSideTextX(panelOnRight)), static_cast<int>(kCwLineTextY),
                    cocos2d::Color3B::BLACK);
}
