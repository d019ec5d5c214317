// The standard look's command-window nodes made at set-up: the HP/MP value
// labels, the command and list row buttons with the row labels, the member
// icons, the tech page tabs, the panel-side button, the canvas the panel is
// painted on and the pause overlay's text, with what each button does.
#include <cmath>

#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattlePanelRules.h"
#include "battle/menu/BattleTechListPage.h"
#include "core/MsgData.h"
#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Vector.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "shell/DesignResolution.h"
#include "sound/game/SoundPort.h"
#include "ui/widgets/UiText.h"

namespace {

// The row, icon and tab heights below count down from the top edge, while the engine's y goes up,
// so placement subtracts them from this height.
constexpr float kBtnDesignHeight = 320.0f;
constexpr float kBtnLabelSize = 12.0f;
constexpr int kBtnLabelZ = 1;
// Command rows: three buttons, one row label each.
constexpr float kBtnRowWidth = 137.0f;
constexpr float kBtnRowHeight = 27.0f;
constexpr float kBtnRowX = 6.0f;
constexpr float kBtnRowTopY = 216.0f;
// Row tops fall at 216, 252 and 288; a height of 27 leaves 9 points between rows.
constexpr float kBtnRowStep = 36.0f;
// Row centres, about 13 points below each top, because the labels are anchored at half their
// height. They must follow a change of the row top or step.
constexpr float kBtnRowLabelY[3] = {229.0f, 265.0f, 301.0f};
// List rows: six buttons, two to a line.
constexpr int kBtnWideRows = 6;
constexpr float kBtnWideWidth = 232.0f;
constexpr float kBtnWideX = 2.0f;
// The second column starts at 2 + 235 = 237, 3 points after the first one ends at 234.
constexpr float kBtnWideColumnStep = 235.0f;
constexpr float kBtnWideScale = 1.25f;
constexpr float kBtnWideLeftInset = 8.0f;
constexpr float kBtnWideRightInset = 300.0f;
// The colours of a row button: index 0 grey half-seen, index 1 pale yellow.
const cocos2d::Color3B kBtnRowOff(123, 123, 123);
constexpr uint8_t kBtnRowOffAlpha = 128;
const cocos2d::Color3B kBtnRowOn(254, 255, 221);
constexpr uint8_t kBtnRowOnAlpha = 204;
// Member icons and page tabs above the command rows.
constexpr float kBtnIconY = 184.0f;
// Two points less than the 52-point icon cells, so neighbouring icons overlap slightly; the tabs'
// step equals their width.
constexpr float kBtnIconStep = 50.0f;
constexpr float kBtnTabStep = 68.0f;
const cocos2d::Rect kBtnIconOff(0, 121, 52, 27);
const cocos2d::Rect kBtnIconOn(52, 121, 52, 27);
constexpr float kBtnTabWidth = 68.0f;
constexpr float kBtnTabHeight = 27.0f;
constexpr float kBtnTabOffY = 54.0f;
constexpr float kBtnTabGreyY = 135.0f;
const cocos2d::Rect kBtnSideOff(0, 175, 52, 27);
const cocos2d::Rect kBtnSideOn(52, 175, 52, 27);
// The canvas and the pause overlay.
constexpr int kBtnCanvasWidth = 824;
constexpr int kBtnWideCanvasWidth = 808;
constexpr int kBtnCanvasHeight = 360;
// Half of 824, as 180 is half of 360: the canvas is placed by its centre, so its lower-left corner
// lands on the layer's origin.
constexpr float kBtnCanvasX = 412.0f;
constexpr float kBtnWideCanvasShift = 7.0f;
constexpr float kBtnCanvasY = 180.0f;
constexpr float kBtnPauseWidth = 1080.0f;
constexpr float kBtnPauseHeight = 360.0f;
constexpr float kBtnPauseX = 540.0f;
constexpr uint8_t kBtnPauseOpacity = 128;
constexpr float kBtnPauseTextX = 284.0f;
constexpr float kBtnPauseWideTextX = 348.0f;
constexpr float kBtnPauseTextSize = 16.0f;
constexpr int kBtnMenuTextSlot = 35;  // message file "menu"
constexpr int kBtnPauseTextLine = 30;

// A sprite without a texture draws as a plain white area, so the rectangle gives its size and the
// colour tints it.
cocos2d::Sprite* btnColourSprite(float width, float height, const cocos2d::Color3B& colour, uint8_t alpha) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::create();
    sprite->setTextureRect(cocos2d::Rect(0, 0, width, height));
    sprite->setColor(colour);
    sprite->setOpacity(alpha);
    return sprite;
}

// Builds two equal sprites because a node can have one parent only, and the item takes each as a
// child. As they look alike, a press shows no change by itself; the toggle's index does that.
cocos2d::MenuItemSprite* btnColourItem(float width, float height, const cocos2d::Color3B& colour, uint8_t alpha) {
    return cocos2d::MenuItemSprite::create(btnColourSprite(width, height, colour, alpha),
                                           btnColourSprite(width, height, colour, alpha), nullptr);
}

// A toggle of the two row colours.
cocos2d::MenuItemToggle* btnRowToggle(float width, const cocos2d::ccMenuCallback& callback) {
    // The order fixes the meaning of the index: 0 is the grey look, 1 the yellow one. The closing
    // nullptr ends the argument list and must stay.
    return cocos2d::MenuItemToggle::createWithCallback(callback, btnColourItem(width, kBtnRowHeight, kBtnRowOff, kBtnRowOffAlpha),
                                                       btnColourItem(width, kBtnRowHeight, kBtnRowOn, kBtnRowOnAlpha), nullptr);
}

// Without a texture the sprite still gets the cell's size, so the button built from it keeps its
// touch area.
cocos2d::Sprite* btnCell(cocos2d::Texture2D* texture, const cocos2d::Rect& cell) {
    if (texture != nullptr) return cocos2d::Sprite::createWithTexture(texture, cell);
    cocos2d::Sprite* sprite = cocos2d::Sprite::create();
    sprite->setTextureRect(cocos2d::Rect(0, 0, cell.size.width, cell.size.height));
    return sprite;
}

cocos2d::MenuItemSprite* btnCellItem(cocos2d::Texture2D* texture, const cocos2d::Rect& normal, const cocos2d::Rect& pressed) {
    return cocos2d::MenuItemSprite::create(btnCell(texture, normal), btnCell(texture, pressed), nullptr);
}

// Puts the node's top-left corner at x, y of the content area. A y of 216 becomes 320 - 216 = 104,
// and contentOffsetX shifts x to where the content area starts.
void btnPlaceTopLeft(cocos2d::Node* node, float x, float y) {
    node->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    node->setPosition(contentOffsetX + x, kBtnDesignHeight - y);
}

}  // namespace

void BattleMenu::buildValueLabels(cocos2d::Layer* layer) {
    for (int i = 0; i < kMembers; ++i) {
        // Walks over the addresses of the two members so that one body can fill both label arrays.
        for (cocos2d::Label** slot : {&hpLabels[i], &mpLabels[i]}) {
            cocos2d::Label* label = createLabel("", kBtnLabelSize);
            // Anchored at the right edge, so a value with more digits grows to the left and the
            // last digits stay in line.
            label->setAnchorPoint(cocos2d::Vec2(1.0f, 1.0f));
            label->setPosition(contentOffsetX, kBtnDesignHeight);
            label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
            prepareLabelFor(label, battlepanel::kValueTextSample);
            layer->addChild(label, kBtnLabelZ);
            *slot = label;
        }
    }
}

// The engine's toggle steps its own index before the callback, so touching a selected row would
// turn it grey. Setting all rows again makes the touched one yellow whatever it was before.
void BattleMenu::onCommandRowButton(int row) {
    for (int r = 0; r < kMembers; ++r) {
        if (commandRowButtons[r] != nullptr) commandRowButtons[r]->setSelectedIndex(r == row ? 1u : 0u);
    }
    // selectCommandRow comes first in the test so that the row is selected even when no
    // decideCallback is installed.
    if (selectCommandRow(row) && decideCallback) decideCallback();
}

void BattleMenu::onWideRowButton(int row) {
    for (int r = 0; r < kWideRows; ++r) {
        if (wideRowButtons[r] != nullptr) wideRowButtons[r]->setSelectedIndex(r == row ? 1u : 0u);
    }
    // While a target is being chosen, a list row confirms at once and selectCommandRow is skipped,
    // so the touch does not go through row selection again.
    const bool targeting = gameWork != nullptr && gameWork->battleData.work.targetSelecting != 0;
    if ((targeting || selectCommandRow(row)) && decideCallback) decideCallback();
}

// Makes everything hidden. The buttons go into items for the caller to put in a menu, whereas the
// row labels are added to the layer directly. The order of the pushBack calls is the order of the
// items, so keep it when adding a button.
void BattleMenu::buildCommandWindowButtons(cocos2d::Layer* layer, cocos2d::Vector<cocos2d::MenuItem*>& items) {
    for (int r = 0; r < kMembers; ++r) {
        // r is captured by value, so each button keeps its own row. this is a bare pointer, so the
        // buttons must not fire after the menu object is gone.
        cocos2d::MenuItemToggle* button = btnRowToggle(kBtnRowWidth, [this, r](cocos2d::Ref*) { onCommandRowButton(r); });
        button->setTag(r);
        btnPlaceTopLeft(button, kBtnRowX, kBtnRowTopY + kBtnRowStep * static_cast<float>(r));
        button->setVisible(false);
        commandRowButtons[r] = button;
        items.pushBack(button);
        cocos2d::Label* label = createLabel("", kBtnLabelSize);
        label->setAnchorPoint(cocos2d::Vec2(0.0f, 0.5f));
        label->setPosition(contentOffsetX, kBtnDesignHeight - kBtnRowLabelY[r]);
        label->setVisible(false);
        layer->addChild(label, kBtnLabelZ);
        rowLabels[r] = label;
    }
    for (int i = 0; i < kBtnWideRows; ++i) {
        cocos2d::MenuItemToggle* button = btnRowToggle(kBtnWideWidth, [this, i](cocos2d::Ref*) { onWideRowButton(i); });
        button->setTag(i);
        // The remainder picks the column and i / 2 the line: button 3 stands at x 237 in the
        // second line, at y 252.
        float x = kBtnWideX + kBtnWideColumnStep * static_cast<float>(i % 2);
        if (isWideScreen != 0) {
            const cocos2d::Director* director = cocos2d::Director::getInstance();
            // On wide screens the columns hang from the two screen edges instead of a fixed step,
            // cut to whole points. With both origins at 0 and a visible width of 640, the left
            // column is at 8 and the right one at 340, before contentOffsetX is added.
            x = i % 2 == 0 ? std::trunc(wideVisibleRect.origin.x * kBtnWideScale + director->getVisibleOrigin().x * 0.5f +
                                        kBtnWideLeftInset)
                           : std::trunc(director->getVisibleSize().width + director->getVisibleOrigin().x -
                                        kBtnWideScale * wideVisibleRect.origin.x - kBtnWideRightInset);
        }
        btnPlaceTopLeft(button, x, kBtnRowTopY + kBtnRowStep * static_cast<float>(i / 2));
        button->setVisible(false);
        wideRowButtons[i] = button;
        items.pushBack(button);
    }
    cocos2d::Texture2D* buttons = getUiTexture("return");
    for (int k = 0; k < kMembers; ++k) {
        // Both looks of one state use the same cell, so a press does not change the picture; the
        // off and on cells are told apart by the toggle's index.
        cocos2d::MenuItemToggle* icon = cocos2d::MenuItemToggle::createWithCallback(
            [this, k](cocos2d::Ref*) { selectReadySlot(k); }, btnCellItem(buttons, kBtnIconOff, kBtnIconOff),
            btnCellItem(buttons, kBtnIconOn, kBtnIconOn), nullptr);
        icon->setTag(k);
        btnPlaceTopLeft(icon, kBtnIconStep * static_cast<float>(k), kBtnIconY);
        icon->setVisible(false);
        memberIconButtons[k] = icon;
        items.pushBack(icon);
    }
    cocos2d::Texture2D* tabs = getUiTexture("waza");
    for (int k = 0; k < kMembers; ++k) {
        // The tab pictures are stacked from the bottom up: members 0, 1 and 2 read y 54, 27 and 0
        // for off and on, and 135, 108 and 81 for grey.
        const float row = kBtnTabHeight * static_cast<float>(k);
        const cocos2d::Rect off(0, kBtnTabOffY - row, kBtnTabWidth, kBtnTabHeight);
        const cocos2d::Rect on(kBtnTabWidth, kBtnTabOffY - row, kBtnTabWidth, kBtnTabHeight);
        const cocos2d::Rect grey(0, kBtnTabGreyY - row, kBtnTabWidth, kBtnTabHeight);
        // Three looks in a fixed order: index 0 off, 1 on, 2 grey. The callback changes the page
        // through gameWork and needs nothing from this object.
        cocos2d::MenuItemToggle* tab = cocos2d::MenuItemToggle::createWithCallback(
            [k](cocos2d::Ref*) {
                if (gameWork != nullptr) selectTechListPage(gameWork->battleData.work, gameWork->optionData, k);
            },
            btnCellItem(tabs, off, off), btnCellItem(tabs, on, on), btnCellItem(tabs, grey, grey), nullptr);
        tab->setTag(k);
        // Tabs and member icons share this height and both start at the left, so they would cover
        // each other if shown together.
        btnPlaceTopLeft(tab, kBtnTabStep * static_cast<float>(k), kBtnIconY);
        tab->setVisible(false);
        techPageTabs[k] = tab;
        items.pushBack(tab);
    }
}

// Stores the button in panelSideButton and returns the same pointer; placing it and adding it to a
// menu are left to the caller.
cocos2d::MenuItemSprite* BattleMenu::buildPanelSideButton() {
    panelSideButton = btnCellItem(getUiTexture("return"), kBtnSideOff, kBtnSideOn);
    panelSideButton->setCallback([this](cocos2d::Ref*) {
        // Tested before the sound and the flip, so a touch during a pause neither clicks nor moves
        // the panel.
        if (pausedShown) return;
        playPortSoundEffect(0, 0, 0);
        // Just the flag changes here; the drawing code reads the side from it, so no node has to
        // be moved in the callback.
        panelOnRight = panelOnRight == 0 ? 1 : 0;
    });
    panelSideButton->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    return panelSideButton;
}

// Makes the canvas and fills in the pause overlay, which has to exist already; if pauseOverlay is
// null, the canvas is still made and the rest is skipped.
void BattleMenu::buildCanvasAndPause(cocos2d::Layer* layer) {
    const int width = isWideScreen != 0 ? kBtnWideCanvasWidth : kBtnCanvasWidth;
    panelCanvas = cocos2d::RenderTexture::create(width, kBtnCanvasHeight);
    // create can return null; panelCanvas then stays null and nothing is added to the layer.
    if (panelCanvas != nullptr) {
        const float x = isWideScreen != 0 ? layoutRect.getMidX() + kBtnWideCanvasShift : kBtnCanvasX;
        panelCanvas->setPosition(x, kBtnCanvasY);
        layer->addChild(panelCanvas);
    }
    if (pauseOverlay == nullptr) return;
    // Centred at 540, 180, the 1080 x 360 rectangle covers x 0 to 1080 and y 0 to 360, so it
    // reaches past the 480 x 320 content area.
    pauseOverlay->setTextureRect(cocos2d::Rect(0, 0, kBtnPauseWidth, kBtnPauseHeight));
    pauseOverlay->setColor(cocos2d::Color3B::BLACK);
    pauseOverlay->setOpacity(kBtnPauseOpacity);
    pauseOverlay->setPosition(kBtnPauseX, kBtnCanvasY);
    // Without message data the label is still made, with an empty text.
    const std::string text = msgData != nullptr ? msgData->getLine(kBtnMenuTextSlot, kBtnPauseTextLine) : std::string();
    cocos2d::Label* label = createLabel(text, kBtnPauseTextSize);
    label->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    label->setPosition(isWideScreen != 0 ? kBtnPauseWideTextX : kBtnPauseTextX, kBtnCanvasY);
    // As a child of the overlay the text is shown and hidden with it by setPaused, and its
    // position counts from the overlay's lower-left corner.
    pauseOverlay->addChild(label);
}
