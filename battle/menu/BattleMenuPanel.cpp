// The standard look's picture: the redraw after every battle tick (command
// window contents, the character panel, the message bar's frame), the HP and
// MP numbers, the panel's X and Y buttons, and the gauges drawn into the
// battle stage (number pop-ups, effect sprites, HP and time bars).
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
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "field/objects/Character.h"
#include "shell/DesignResolution.h"
#include "sound/game/SoundPort.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/UiText.h"

namespace {

// The battle start flag of a special fight: no gauges, no effect sprites,
// the panel's buttons ignored.
constexpr int32_t kPnPanelSpecialFight = 0x20;
// The panel's width and the offsets of its parts, in points.
constexpr float kPnPanelRightX = 324.0f;
// The sum is 74.2 points, taken off the right edge of the wide layout.
constexpr float kPnPanelWideRightInset = 32.2f + 10.0f + 32.0f;
constexpr float kPnPanelWideLeftShift = 156.0f;
constexpr float kPnPanelWideMargin = 32.0f;
constexpr float kPnPanelBoxWidth = 148.0f;
constexpr float kPnPanelBoxHeight = 56.0f;
constexpr uint8_t kPnPanelBoxAlpha = 196;
constexpr float kPnPanelRightEndX = 130.0f;
constexpr float kPnPanelLowerFrameDrop = 30.0f;
constexpr float kPnPanelRowStep = 18.0f;
constexpr float kPnPanelIconX = 8.0f;
constexpr float kPnPanelHpTagX = 30.0f;
constexpr float kPnPanelMpTagX = 100.0f;
constexpr float kPnPanelHpLabelX = 46.0f;
constexpr float kPnPanelMpLabelX = 116.0f;
constexpr float kPnPanelWideLabelShift = 160.0f;
constexpr float kPnPanelSideButtonX = 104.0f;
constexpr float kPnPanelButtonsY = 87.0f;
// Panel at the top (list windows) and at the bottom (command window).
struct PnPanelPlace {
    // All are rows counted downwards, except boxY of the bottom place, which is a height above the
    // layer's bottom. There 58 equals row 320 - 58 = 262, two below frameY 260, just as 38 is two
    // below 36 in the top place.
    float boxY, frameY, iconY, tagY, labelY;
};
constexpr PnPanelPlace kPnPanelTop = {38.0f, 36.0f, 40.0f, 44.0f, 41.0f};
constexpr PnPanelPlace kPnPanelBottom = {58.0f, 260.0f, 264.0f, 268.0f, 265.0f};
// Cells of the interface picture.
const cocos2d::Rect kPnFrameUpperLeft(0, 44, 130, 30);
const cocos2d::Rect kPnFrameLowerLeft(0, 48, 130, 30);
const cocos2d::Rect kPnFrameUpperRight(110, 44, 26, 30);
const cocos2d::Rect kPnFrameLowerRight(110, 48, 26, 30);
const cocos2d::Rect kPnHpTag(39, 9, 11, 7);
const cocos2d::Rect kPnMpTag(50, 9, 11, 7);
const cocos2d::Rect kPnGaugeFrame(39, 0, 40, 9);
constexpr float kPnGaugeFillX = 79.0f;
constexpr float kPnGaugeHeight = 9.0f;
constexpr float kPnIconSize = 16.0f;
// Gauge bars: scale of the cells and the bar's place below the unit.
constexpr float kPnGaugeScaleX = 0.53333336f;
// The 40 x 9 frame cell shrinks to about 21.33 x 5.4 points. The other gauge numbers follow from
// this: kPnGaugeUnitLeft is half that width, which centres the bar on the unit, and kPnTimeBarDrop
// is that height, which puts the time bar directly under the HP bar. Change them together.
constexpr float kPnGaugeScaleY = 0.6f;
// Two cell points at the horizontal scale, 2 x 0.5333.
constexpr float kPnGaugeFillInset = 1.0666667f;
constexpr float kPnGaugeUnitLeft = 10.666667f;
constexpr float kPnGaugeUnitDrop = 19.2f;
constexpr float kPnTimeBarDrop = 5.4f;
constexpr float kPnStageHeight = 256.0f;
constexpr uint8_t kPnTimeFillOpacity = 128;
constexpr int kPnGaugeKindHp = 0;
constexpr int kPnGaugeKindTime = 1;
// Pop-ups: text size, lowest y, and the effect sprites' x shift.
constexpr float kPnPopupTextSize = 12.0f;
constexpr int32_t kPnPopupMinY = 22;
constexpr int kPnEffectShiftX = 128;
constexpr int kPnEffectOpacity = 255;
// The message bar's frame.
constexpr float kPnBarBoxX = 40.0f;
constexpr float kPnBarBoxY = 3.0f;
constexpr float kPnBarBoxWidth = 399.0f;
constexpr float kPnBarBoxHeight = 29.0f;
constexpr uint8_t kPnBarBoxAlpha = 128;
constexpr float kPnBarPiecesY = 1.0f;
constexpr float kPnBarWideCentre = 238.0f;
struct PnBarPiece {
    float x;
    cocos2d::Rect cell;
};
// The pieces join without gaps, each x being the previous x plus its cell width: 36 + 130 = 166,
// 166 + 82 = 248, 248 + 64 = 312. A changed width moves all pieces after it.
const PnBarPiece kPnBarPieces[] = {{36.0f, cocos2d::Rect(0, 44, 130, 34)},
                               {166.0f, cocos2d::Rect(27, 44, 82, 34)},
                               {248.0f, cocos2d::Rect(37, 44, 64, 34)},
                               {312.0f, cocos2d::Rect(5, 44, 131, 34)}};
// Clear colour of the menu's canvas.
constexpr float kPnCanvasClear = 0.0f;
// Character ids of the party's icons: the low bits of the party order.
constexpr int32_t kPnPartyCharacterMask = 0x7F;

// White leaves the switch and shares the last return, which also covers any value outside the
// three.
cocos2d::Color3B pnlPanelColour(battlepanel::StatusColour colour) {
    switch (colour) {
    case battlepanel::StatusColour::yellow: return cocos2d::Color3B::YELLOW;
    case battlepanel::StatusColour::grey: return cocos2d::Color3B::GRAY;
    case battlepanel::StatusColour::white: break;
    }
    return cocos2d::Color3B::WHITE;
}

// Without gameWork the fight counts as an ordinary one, so callers still have to check the pointer
// before using it.
bool pnlSpecialFight() { return gameWork != nullptr && (gameWork->commonData.battleStartFlags & kPnPanelSpecialFight) != 0; }

// openFlag makes a repeated call harmless: a list that is closed already is left alone. Clearing
// listMenuOpen ends the list's hold on the pad. redraw asks for the update to be unscheduled for
// the technique list and not for the item list.
void pnlCloseList(nsBattleListMenu::BattleListMenuBase* list, BattleMenuInput* input, bool unschedule) {
    if (list == nullptr || list->openFlag == 0) return;
    list->close();
    if (unschedule) list->unscheduleUpdate();
    list->openFlag = 0;
    if (input != nullptr) input->listMenuOpen.store(0);
}

}  // namespace

float BattleMenu::panelX() const {
    if (isWideScreen == 0) return panelOnRight == 1 ? kPnPanelRightX : 0.0f;
    if (panelOnRight == 1) return battledraw::wideR() - kPnPanelWideRightInset - battledraw::wideE() - contentOffsetX;
    return std::trunc(battledraw::wideE() + kPnPanelWideLeftShift - contentOffsetX) + kPnPanelWideMargin - contentOffsetX;
}

// Rebuilds the menu's picture from nothing: hide the row widgets, paint the current window into
// the canvas, close the lists it did not keep, then paint the panel and, for a full redraw, the
// message bar. When logicParked() is false it leaves at once, and the canvas keeps its last
// picture.
void BattleMenu::redraw(bool full) {
    if (!logicParked()) return;
    for (int i = 0; i < kMembers; ++i) {
        for (cocos2d::Node* node : {static_cast<cocos2d::Node*>(memberIconButtons[i]),
                                    static_cast<cocos2d::Node*>(techPageTabs[i]), static_cast<cocos2d::Node*>(rowLabels[i]),
                                    static_cast<cocos2d::Node*>(commandRowButtons[i])}) {
            // Everything is hidden first, so a widget left over from another window cannot stay on
            // screen; whatever the current window needs has to be shown again below.
            if (node != nullptr) node->setVisible(false);
        }
    }
    for (cocos2d::MenuItemToggle* row : wideRowButtons) {
        if (row != nullptr) row->setVisible(false);
    }
    syncToggles();
    applyPendingMessage();
    if (messageLabel != nullptr) messageLabel->setVisible(full);
    // From here to end() every visit() goes into the canvas, so the drawing calls must stay
    // between the two. Clearing to zero in all four channels makes the canvas transparent.
    if (panelCanvas != nullptr) panelCanvas->beginWithClear(kPnCanvasClear, kPnCanvasClear, kPnCanvasClear, kPnCanvasClear);
    // Both flags have to be cleared before the window is drawn, because a flag still 0 afterwards
    // closes its list.
    keepTechList = 0;
    keepItemList = 0;
    if (gameWork != nullptr) {
        switch (windowMode) {
        case 0: drawCommandWindow(); break;
        case 1: drawTechWindow(); break;
        case 2: drawItemWindow(); break;
        default: break;
        }
    }
    if (keepTechList == 0) pnlCloseList(techListMenu, inputWord, true);
    if (keepItemList == 0) pnlCloseList(itemListMenu, inputWord, false);
    // Comes after the window so that the panel is painted over it.
    drawCharacterPanel();
    if (full) drawMessageBar();
    if (panelCanvas != nullptr) panelCanvas->end();
}

// Updates text and colour and leaves the places to drawCharacterPanel. A member who is not present
// is skipped, and the labels keep their last contents.
void BattleMenu::refreshStatusNumbers() {
    if (gameWork == nullptr) return;
    const BattleWorkRecord& work = gameWork->battleData.work;
    for (int i = 0; i < kMembers; ++i) {
        if (work.unitPresent[i] == 0) continue;
        // One colour, taken from the member's status, serves the name and both numbers.
        const cocos2d::Color3B colour = pnlPanelColour(battlepanel::statusColour(work, i));
        if (nameLabels[i] != nullptr) nameLabels[i]->setColor(colour);
        if (hpLabels[i] != nullptr) {
            hpLabels[i]->setString(
                battlepanel::hpText(work.unitWord(i, battlepanel::kUnitHp), work.unitWord(i, battlepanel::kUnitMaxHp)));
            hpLabels[i]->setColor(colour);
        }
        if (mpLabels[i] != nullptr) {
            mpLabels[i]->setString(
                battlepanel::mpText(work.unitWord(i, battlepanel::kUnitMp), work.unitWord(i, battlepanel::kUnitMaxMp)));
            mpLabels[i]->setColor(colour);
        }
    }
}

// Takes the pad's presses for the panel: X moves it to the other side, Y switches the speed. Both
// are ignored in a special fight and during a pause.
void BattleMenu::handlePanelButtons(uint32_t pressed) {
    if (pnlSpecialFight() || pausedShown) return;
    if ((pressed & PadButton::kX) != 0) {
        playPortSoundEffect(0, 0, 0);
        panelOnRight = panelOnRight == 0 ? 1 : 0;
    }
    if ((pressed & PadButton::kY) != 0) {
        playPortSoundEffect(0, 0, 0);
        if (returnButton != nullptr) returnButton->setVisible(false);
        // Has the same effects as touching the speed toggle. The toggle itself was not touched, so
        // syncToggles follows the change.
        speedSelected = speedSelected == 0 ? 1 : 0;
        syncToggles();
    }
}

// Handles the buttons before it reads panelX(), so a change of side shows in this very drawing.
// The frame, tags and icons are painted at once, while the number labels and the two buttons are
// lasting nodes that are just moved to match.
void BattleMenu::drawCharacterPanel() {
    handlePanelButtons(currentVirtualController().getPressed());
    if (gameWork == nullptr) return;
    const float p = panelX();
    cocos2d::Texture2D* icons = getUiTexture("chricon");
    // An open list window moves the panel to the top; the command window has it at the bottom.
    const bool top = windowMode != 0;
    const PnPanelPlace& place = top ? kPnPanelTop : kPnPanelBottom;
    auto at = [top](float x, float y) { return top ? battledraw::visibleTop(x, y) : battledraw::designTop(x, y); };
    if (top) {
        battledraw::drawBox(drawSprites, at(p + 4.0f, place.boxY), kPnPanelBoxWidth, kPnPanelBoxHeight, cocos2d::Color3B::BLACK, kPnPanelBoxAlpha);
    } else {
        // boxY is already a layer height here, so it must not go through at(), which would
        // subtract it from 320.
        battledraw::drawBox(drawSprites, cocos2d::Vec2(contentOffsetX + p + 4.0f, place.boxY), kPnPanelBoxWidth, kPnPanelBoxHeight,
                            cocos2d::Color3B::BLACK, kPnPanelBoxAlpha);
    }
    const float lowerY = place.frameY + kPnPanelLowerFrameDrop;
    battledraw::drawCell(drawSprites, interfaceTexture, kPnFrameUpperLeft, at(p, place.frameY));
    battledraw::drawCell(drawSprites, interfaceTexture, kPnFrameLowerLeft, at(p, lowerY));
    battledraw::drawCell(drawSprites, interfaceTexture, kPnFrameUpperRight, at(p + kPnPanelRightEndX, place.frameY));
    battledraw::drawCell(drawSprites, interfaceTexture, kPnFrameLowerRight, at(p + kPnPanelRightEndX, lowerY));
    // The two buttons belong to the bottom panel and stay hidden in a demo.
    const bool showButtons = !top && gameWork->commonData.demoActive == 0;
    float buttonX = contentOffsetX + p;
    if (isWideScreen != 0) buttonX = contentOffsetX + battledraw::wideButtonX(panelOnRight == 1);
    for (cocos2d::MenuItem* button :
         {static_cast<cocos2d::MenuItem*>(speedToggle), static_cast<cocos2d::MenuItem*>(panelSideButton)}) {
        if (button == nullptr) continue;
        button->setVisible(showButtons);
        if (!showButtons) continue;
        button->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        // The speed button stands at the row's start and the side button 104 points further: with
        // buttonX 324 they are at 324 and 428.
        button->setPosition(buttonX + (button == panelSideButton ? kPnPanelSideButtonX : 0.0f), kPnPanelButtonsY);
    }
    const BattleWorkRecord& work = gameWork->battleData.work;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    for (int i = 0; i < kMembers; ++i) {
        if (work.unitPresent[i] == 0) continue;
        // The row follows the member's slot, not a count of those present, so an absent member
        // leaves a gap. In the bottom panel, slot 2 puts its icon at row 264 + 36 = 300.
        const float r = kPnPanelRowStep * static_cast<float>(i);
        // The masked id picks a 16-point cell from the strip of icons, so id 3 starts at x 48.
        const int character = gameWork->playData.partyOrder[i] & kPnPartyCharacterMask;
        battledraw::drawCell(drawSprites, icons, cocos2d::Rect(kPnIconSize * static_cast<float>(character), 0, kPnIconSize, kPnIconSize),
                             at(p + kPnPanelIconX, r + place.iconY));
        battledraw::drawCell(drawSprites, interfaceTexture, kPnHpTag, at(p + kPnPanelHpTagX, r + place.tagY));
        battledraw::drawCell(drawSprites, interfaceTexture, kPnMpTag, at(p + kPnPanelMpTagX, r + place.tagY));
        float hpX = contentOffsetX + p + kPnPanelHpLabelX;
        float mpX = contentOffsetX + p + kPnPanelMpLabelX;
        if (isWideScreen != 0) {
            // contentOffsetX counts twice here and 160 is taken off, so the result matches the
            // normal formula when contentOffsetX is exactly 160 and otherwise differs by
            // contentOffsetX - 160.
            hpX = 2.0f * contentOffsetX + p + kPnPanelHpLabelX - kPnPanelWideLabelShift;
            mpX = 2.0f * contentOffsetX + p + kPnPanelMpLabelX - kPnPanelWideLabelShift;
        }
        // The same conversion as at(), written out because x already contains contentOffsetX,
        // which at() would add again.
        const float labelY = top ? director->getVisibleOrigin().y + director->getVisibleSize().height - (r + place.labelY)
                                 : 320.0f - (r + place.labelY);
        for (auto [label, x] : {std::pair{hpLabels[i], hpX}, std::pair{mpLabels[i], mpX}}) {
            if (label == nullptr) continue;
            label->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
            label->setPosition(x, labelY);
        }
    }
}

// Paints one bar with its top left corner at (x, y), y counting upwards. The frame goes first so
// that the fill lies on it.
void BattleMenu::drawGaugeBar(float x, float y, float ratio, int kind) {
    if (battleOver != 0) return;
    auto place = [x, y](cocos2d::Sprite* sprite, float shift) {
        sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        sprite->setScale(kPnGaugeScaleX, kPnGaugeScaleY);
        sprite->setPosition(x + shift, y);
    };
    if (cocos2d::Sprite* frame =
            drawSprites.take(interfaceTexture, interfaceTexture != nullptr ? kPnGaugeFrame : cocos2d::Rect::ZERO)) {
        place(frame, 0.0f);
        frame->visit();
    }
    const float width = battlepanel::gaugeFillWidth(ratio);
    // An empty gauge shows just its frame.
    if (width == 0.0f) return;
    // The cell is cut to the fill's width, so the bar gets shorter instead of being squeezed.
    const cocos2d::Rect cell(kPnGaugeFillX, 0, width, kPnGaugeHeight);
    cocos2d::Sprite* fill =
        drawSprites.take(interfaceTexture, interfaceTexture != nullptr ? cell : cocos2d::Rect(0, 0, width, kPnGaugeHeight));
    if (fill == nullptr) return;
    place(fill, kPnGaugeFillInset);
    if (kind == kPnGaugeKindHp) {
        fill->setColor(cocos2d::Color3B::GREEN);
    } else if (kind == kPnGaugeKindTime) {
        // A full time bar is yellow and a partial one half transparent. The exact comparison works
        // as long as gaugeFillWidth returns this very constant for a full bar.
        if (width == battlepanel::kGaugeFillWidth) {
            fill->setColor(cocos2d::Color3B::YELLOW);
        } else {
            fill->setOpacity(kPnTimeFillOpacity);
        }
    }
    fill->visit();
}

// Makes a label for each visible pop-up, visits it once and adds it to no parent, so nothing has
// to be removed afterwards.
void BattleMenu::drawUnitPopups() {
    for (int u = 0; u < kUnits; ++u) {
        if (popupVisible[u] == 0) continue;
        cocos2d::Label* label = createLabel(popupTexts[u], kPnPopupTextSize);
        if (label == nullptr) continue;
        label->setAnchorPoint(cocos2d::Vec2(0.5f, 1.0f));
        // Stage rows count downwards, so the limit keeps a number from leaving at the top: y 10
        // becomes 22 and is drawn at 256 - 22 = 234.
        const int32_t y = popupPositions[u].y < kPnPopupMinY ? kPnPopupMinY : popupPositions[u].y;
        label->setPosition(static_cast<float>(popupPositions[u].x), kPnStageHeight - static_cast<float>(y));
        label->setColor(popupColors[u]);
        label->enableOutline(cocos2d::Color4B::BLACK, -1);
        label->setLocalZOrder(1);
        label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
        label->visit();
    }
}

// Paints pop-ups first, then effect sprites, then the bars, which therefore lie on top. The
// pop-ups come before the special-fight check and so appear in such fights too. Nothing is drawn
// while logicParked() is false.
void BattleMenu::drawGauges() {
    if (!logicParked()) return;
    drawUnitPopups();
    if (pnlSpecialFight() || gameWork == nullptr) return;
    if (effectCharacter != nullptr) {
        for (const EffectSpriteEntry& entry : effectSprites) {
            if (entry.visible == 0) continue;
            // The one character serves as a brush for all the effect sprites. Its place and cel
            // are overwritten for each entry and not restored, so they mean nothing afterwards. An
            // entry at x 192 is drawn at 64.
            effectCharacter->x = entry.x - kPnEffectShiftX;
            effectCharacter->y = entry.y;
            effectCharacter->currentCel = entry.cel;
            effectCharacter->drawCel(entry.z, static_cast<int>(kPnStageHeight), true, false, nullptr, kPnEffectOpacity, false);
        }
    }
    const BattleWorkRecord& work = gameWork->battleData.work;
    for (int i = 0; i < kMembers; ++i) {
        if (work.unitPresent[i] == 0) continue;
        // A home position of exactly (0, 0) counts as not placed, so the unit gets no bars.
        if (unitHomePositions[i].x == 0.0f && unitHomePositions[i].y == 0.0f) continue;
        // Either of the two flags is enough to hide both bars.
        if (work.gaugeHidden[0][i] != 0 || work.gaugeHidden[1][i] != 0) continue;
        const float x = unitPositions[i].x - kPnGaugeUnitLeft;
        // For a unit at (100, 100) the HP bar starts at x 89.33 and y 256 - 100 - 19.2 = 136.8,
        // and the time bar at y 131.4.
        const float y = kPnStageHeight - unitPositions[i].y - kPnGaugeUnitDrop;
        drawGaugeBar(x, y,
                     battlepanel::hpRatio(work.unitWord(i, battlepanel::kUnitHp), work.unitWord(i, battlepanel::kUnitMaxHp)),
                     kPnGaugeKindHp);
        drawGaugeBar(x, y - kPnTimeBarDrop, battlepanel::timeGaugeRatio(work.gaugeEighths[i], work.gaugeRemainder[i]),
                     kPnGaugeKindTime);
    }
}

// Paints the dark box first and the frame pieces over it. redraw calls this for a full redraw,
// within the canvas.
void BattleMenu::drawMessageBar() {
    float shift = 0.0f;
    if (isWideScreen != 0) {
        const float visibleWidth = cocos2d::Director::getInstance()->getVisibleSize().width;
        // With contentOffsetX 30 and a visible width of 568 the inner sum is 156 - 30 + 284 - 238
        // = 172, and the shift is 142. visibleTop then adds the 30 back once.
        shift = std::trunc(std::trunc(kPnPanelWideLeftShift - contentOffsetX + 0.5f * visibleWidth - kPnBarWideCentre) -
                           contentOffsetX);
    }
    battledraw::drawBox(drawSprites, battledraw::visibleTop(shift + kPnBarBoxX, kPnBarBoxY), kPnBarBoxWidth, kPnBarBoxHeight,
                        cocos2d::Color3B::BLACK, kPnBarBoxAlpha);
    for (const PnBarPiece& piece : kPnBarPieces) {
        battledraw::drawCell(drawSprites, interfaceTexture, piece.cell, battledraw::visibleTop(shift + piece.x, kPnBarPiecesY));
    }
}
