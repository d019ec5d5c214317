// The battle menu's set-up: the effect-sprite prefill, the fast mode carried
// from the last battle, and the nodes of the standard look that the menu
// object itself drives (message line, unit targets, escape, speed and back
// buttons, pause overlay, the two list layers).
#include "battle/menu/BattleItemMenu.h"
#include "battle/menu/BattleListMenuBase.h"
#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuInput.h"
#include "battle/menu/BattleTechMenu.h"
#include "core/state/GameWork.h"
#include "core/files/UiTextureCache.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "shell/DesignResolution.h"
#include "ui/widgets/BattleInterfaceFrames.h"
#include "ui/widgets/InputGlyph.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "sound/game/SoundPort.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/UiText.h"

namespace {

// Effect-sprite prefill: three rows of six cells (the gauge dots of the
// panel), two hidden cursors, the acting-member and target markers.
constexpr int kDotRows = 3;
// Row r and cell c use slot r * 6 + c, so the dots fill slots 0 to 17. The last one, row 2 and
// cell 5, stands at x 192 + 40 = 232 and y 24 + 24 = 48.
constexpr int kDotCells = 6;
constexpr int kDotFirstY = 24;
constexpr int kDotRowStep = 12;
constexpr int kDotFirstX = 192;
constexpr int kDotCellStep = 8;
constexpr int kDotFirstCel = 4;
constexpr int kDotLastCel = 14;
constexpr int kDotMiddleCel = 0;
// Gives every slot from first to last, both included, the same cel.
struct EffectPrefill {
    int first;
    int last;
    int cel;
};
constexpr EffectPrefill kEffectPrefill[] = {
    {18, 18, 15}, {19, 19, 16},  // panel ends
    {20, 20, 33}, {21, 21, 34},  // hidden cursors
    {22, 22, 3},                 // row cursor
    {23, 26, 2},                 // target markers
    {29, 29, 1},                 // acting member
};

// Node geometry of the standard look, in points.
constexpr float kTargetSize = 80.0f;
constexpr float kMessageX = 48.0f;  // visible-top placement of the message line
constexpr float kMessageY = 18.0f;
constexpr float kMessageFontSize = 16.0f;
constexpr float kEscapeX = 2.0f;
constexpr float kEscapeY = 2.0f;
constexpr float kReturnX = 438.0f;
constexpr float kReturnY = 152.0f;
constexpr int kInitCursorSound = 0;   // sound effect 0: the cursor
constexpr int kCancelKeyEvent = 6;    // the back button's hint: the cancel key
constexpr float kWideMenuScale = 1.25f;
constexpr int kMessageZ = 1;
constexpr int kPauseZ = 2;
// Cells of the UI texture "return", in points of the texture.
const cocos2d::Rect kEscapeOffCell(35, 27, 32, 32);
const cocos2d::Rect kEscapeOnCell(1, 61, 32, 32);
const cocos2d::Rect kReturnCell(180, 61, 41, 41);
const cocos2d::Rect kReturnPressedCell(180, 104, 41, 41);
const cocos2d::Rect kSpeedOffCell(0, 148, 52, 27);
const cocos2d::Rect kSpeedOnCell(52, 148, 52, 27);

// Same formula as battledraw::visibleTop, kept local to this file.
cocos2d::Vec2 visibleTop(float x, float y) {
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    return cocos2d::Vec2(contentOffsetX + x, director->getVisibleSize().height + director->getVisibleOrigin().y - y);
}

// Without the texture an empty sprite stands in, so the menu items are still built and the code
// that positions or hides them needs no separate path.
cocos2d::Sprite* cellSprite(cocos2d::Texture2D* texture, const cocos2d::Rect& cell) {
    return texture != nullptr ? cocos2d::Sprite::createWithTexture(texture, cell) : cocos2d::Sprite::create();
}

// The item gets no callback of its own: buildNodes sets one on the back button, and for the
// toggles the enclosing MenuItemToggle carries it.
cocos2d::MenuItemSprite* cellItem(cocos2d::Texture2D* texture, const cocos2d::Rect& normal, const cocos2d::Rect& pressed) {
    return cocos2d::MenuItemSprite::create(cellSprite(texture, normal), cellSprite(texture, pressed), nullptr);
}

}  // namespace

// Sets the plain state first and builds the nodes after it, because buildNodes reads speedSelected
// for the speed toggle's first index. With a null layer the state is still set and no nodes are
// made. The character is kept for drawGauges, which moves it about to paint the effect sprites.
void BattleMenu::init(Character* battleCharacter, cocos2d::Layer* layer) {
    effectCharacter = battleCharacter;
    // Clearing first leaves the slots that neither the dots nor the table fill, such as 27 and 28,
    // at their defaults.
    for (EffectSpriteEntry& entry : effectSprites) entry = EffectSpriteEntry();
    for (int row = 0; row < kDotRows; ++row) {
        for (int cell = 0; cell < kDotCells; ++cell) {
            EffectSpriteEntry& entry = effectSprites[row * kDotCells + cell];
            entry.x = kDotFirstX + kDotCellStep * cell;
            entry.y = kDotFirstY + kDotRowStep * row;
            // The two ends of a row differ from its middle: cell 0 gets cel 4, cells 1 to 4 get
            // cel 0 and cell 5 gets cel 14.
            entry.cel = cell == 0 ? kDotFirstCel : (cell == kDotCells - 1 ? kDotLastCel : kDotMiddleCel);
        }
    }
    for (const EffectPrefill& fill : kEffectPrefill) {
        for (int i = fill.first; i <= fill.last; ++i) effectSprites[i].cel = fill.cel;
    }
    speedSelected = gameWork != nullptr && gameWork->battleData.fastMode != 0 ? 1 : 0;
    escapeSelected = 0;
    if (layer != nullptr) buildNodes(layer);
    // A fresh menu keeps no list open.
    keepTechList = 0;
    keepItemList = 0;
}

// Collects the buttons in one list and makes a single Menu of them, so an item has to be in the
// list before createWithArray runs. The menu lies at z 0, the message line at 1 and the pause
// overlay at 2, above both. The callbacks capture this, so the nodes must not fire once the menu
// object is gone.
void BattleMenu::buildNodes(cocos2d::Layer* layer) {
    layer_ = layer;
    cocos2d::Texture2D* buttons = getUiTexture("return");
    // The vector retains its items, which keeps them alive until the Menu takes them as children.
    cocos2d::Vector<cocos2d::MenuItem*> items;
    buildValueLabels(layer);
    for (int u = 0; u < kUnits; ++u) {
        const cocos2d::Color4B clear(0, 0, 0, 0);
        auto* normal = cocos2d::Sprite::create();
        // The rect gives the textureless sprite its size, and the menu item takes its touch area
        // from that. Opacity 0 keeps the area unseen while it still reacts.
        normal->setTextureRect(cocos2d::Rect(0, 0, kTargetSize, kTargetSize));
        normal->setOpacity(clear.a);
        auto* pressed = cocos2d::Sprite::create();
        pressed->setTextureRect(cocos2d::Rect(0, 0, kTargetSize, kTargetSize));
        pressed->setOpacity(clear.a);
        cocos2d::MenuItemSprite* target =
            cocos2d::MenuItemSprite::create(normal, pressed, [this](cocos2d::Ref*) { onTargetReleased(); });
        target->setTag(u);
        // A Menu passes over invisible items when it looks for the touched one, so a target takes
        // no touches until it is shown.
        target->setVisible(false);
        unitTargets[u] = target;
        items.pushBack(target);
    }
    // Index 0 is the off item and 1 the on item. Their cells are swapped, so holding the button
    // already shows the state it will change to. The toggle advances its index before it calls
    // back, so the callback reads the new state.
    escapeToggle = cocos2d::MenuItemToggle::createWithCallback(
        [this](cocos2d::Ref*) {
            escapeSelected = static_cast<int>(escapeToggle->getSelectedIndex());
            playPortSoundEffect(0, kInitCursorSound, 0);
        },
        cellItem(buttons, kEscapeOffCell, kEscapeOnCell), cellItem(buttons, kEscapeOnCell, kEscapeOffCell), nullptr);
    escapeToggle->setPosition(visibleTop(kEscapeX, kEscapeY));
    items.pushBack(escapeToggle);
    messageLabel = createLabel("", kMessageFontSize);
    messageLabel->setAnchorPoint(cocos2d::Vec2(0.0f, 0.5f));
    messageLabel->setPosition(visibleTop(kMessageX, kMessageY));
    // Stays hidden until redraw shows it, which happens for a full redraw.
    messageLabel->setVisible(false);
    layer->addChild(messageLabel, kMessageZ);
    buildCommandWindowButtons(layer, items);
    returnButton = cellItem(buttons, kReturnCell, kReturnPressedCell);
    returnButton->setCallback([this](cocos2d::Ref*) {
        if (commandCallback) commandCallback();
    });
    returnButton->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    // This y counts up from the bottom of the layer, unlike the escape button's, which is measured
    // down from the visible top.
    returnButton->setPosition(contentOffsetX + kReturnX, kReturnY);
    returnButton->setVisible(false);
    items.pushBack(returnButton);
    items.pushBack(buildPanelSideButton());
    speedToggle = cocos2d::MenuItemToggle::createWithCallback(
        [this](cocos2d::Ref*) {
            // The choice is recorded even during a pause; the sound and the hiding of the back
            // button are then left out.
            speedSelected = static_cast<int>(speedToggle->getSelectedIndex());
            if (pausedShown) return;
            playPortSoundEffect(0, 0, 0);
            if (returnButton != nullptr) returnButton->setVisible(false);
        },
        cellItem(buttons, kSpeedOffCell, kSpeedOffCell), cellItem(buttons, kSpeedOnCell, kSpeedOnCell), nullptr);
    // Shows the speed carried over by init. Setting the index does not run the callback, so no
    // sound plays here.
    speedToggle->setSelectedIndex(static_cast<unsigned>(speedSelected));
    items.pushBack(speedToggle);
    // A demo hides the player's buttons and gives the back button, hidden already, no key hint.
    if (gameWork != nullptr && gameWork->commonData.demoActive != 0) {
        escapeToggle->setVisible(false);
        panelSideButton->setVisible(false);
        speedToggle->setVisible(false);
    } else {
        addInputGlyph(returnButton, PadButton::kCancel, kCancelKeyEvent);
    }
    buttonMenu = cocos2d::Menu::createWithArray(items);
    buttonMenu->setPosition(cocos2d::Vec2::ZERO);
    // Moving the parent shifts all buttons together by wideE() - contentOffsetX. With a visible
    // origin x of 0, wideVisibleRect x 40 and contentOffsetX 30, that is 0 - 30 + 50 = 20.
    if (isWideScreen != 0) {
        const float x = cocos2d::Director::getInstance()->getVisibleOrigin().x * 0.5f - contentOffsetX +
                        wideVisibleRect.origin.x * kWideMenuScale;
        buttonMenu->setPosition(x, 0.0f);
    }
    layer->addChild(buttonMenu, 0);
    pauseOverlay = cocos2d::Sprite::create();
    pauseOverlay->setVisible(false);
    layer->addChild(pauseOverlay, kPauseZ);
    buildCanvasAndPause(layer);
    // The button hints' glyphs come with the menu atlas.
    if (cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu/BtnL") == nullptr) registerMenuSpriteFrames();

    // The lookup below goes by frame name, so the registration has to come first.
    registerBattleInterfaceFrames();
    // The interface picture stays with the menu for the battle.
    if (cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("battle/FrameWide")) {
        // The null check keeps a second call from retaining the texture again. The extra reference
        // keeps it alive even if the texture cache drops its own.
        if (interfaceTexture == nullptr && frame->getTexture() != nullptr) {
            interfaceTexture = frame->getTexture();
            interfaceTexture->retain();
        }
    }
    techListMenu = nsBattleListMenu::BattleTechMenu::create();
    itemListMenu = nsBattleListMenu::BattleItemMenu::create();
    // Both lists are handled through their common base. The retain gives this menu its own
    // reference besides the layer's, so its pointers stay valid if a list is taken off the layer.
    for (nsBattleListMenu::BattleListMenuBase* list :
         {static_cast<nsBattleListMenu::BattleListMenuBase*>(techListMenu),
          static_cast<nsBattleListMenu::BattleListMenuBase*>(itemListMenu)}) {
        if (list == nullptr) continue;
        list->retain();
        list->ownerMenu = this;
        // One handler serves both lists; comparing the pointers tells it whether the event came
        // from the technique list.
        list->eventCallback = [this, list](nsBattleListMenu::EventType type, int index) {
            onListEvent(list == techListMenu, type, index);
        };
        layer->addChild(list);
    }
}

// Turns touches on a list into what the pad would have sent: decide and cancel become bits in the
// input word, and a cursor move is written straight into the battle work record.
void BattleMenu::onListEvent(bool techList, nsBattleListMenu::EventType type, int index) {
    switch (type) {
    case nsBattleListMenu::EventType::decide:
        // fetch_or adds the bit without losing others that are still waiting to be read.
        if (inputWord != nullptr) inputWord->word.fetch_or(PadButton::kDecide);
        break;
    case nsBattleListMenu::EventType::cancel:
        if (inputWord != nullptr) inputWord->word.fetch_or(PadButton::kCancel);
        break;
    case nsBattleListMenu::EventType::cursorMoved: {
        if (gameWork == nullptr || index < 0) break;
        BattleWorkRecord& work = gameWork->battleData.work;
        // The logic keeps the first shown row (even) and the column.
        const int top = index & ~1;
        const int column = index & 1;
        // The item list has one cursor for the whole party, while techniques keep one per member.
        if (!techList) {
            work.itemTopRow = top;
            work.itemCursor = column;
            break;
        }
        const int member = work.actingMember & 0xFF;
        // The low byte can exceed the party size, and the per-member arrays must not be indexed
        // with it then.
        if (member >= BattleWorkRecord::kMembers) break;
        work.techTopRow[member] = top;
        work.techCursor[member] = column;
        break;
    }
    }
}
