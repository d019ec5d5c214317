// The battle's interface object: the only road from the translated battle
// logic to the player's side of a fight (message line, command window and its
// toggles, unit pop-ups, effect sprites, pause overlay, escape request and
// fast mode). It is a plain polymorphic class; its nodes are children of the
// battle layer.
//
// Threads: the logic thread calls onBattleEnd, pollEscapeInput,
// isEscapeRequested, showMessage, setMessageName and the pop-up setters and
// writes the public message, pop-up, position and effect-sprite fields, all
// inside a logic step. Those calls only record state; every engine call they
// imply is made on the main thread by update/redraw, which (like setPaused
// and drawGauges) do nothing while the logic is not parked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/2d/SpritePool.h"
#include "engine/base/Types.h"
#include "ui/widgets/LabelPool.h"

struct BattleMenuInput;
class GameWork;
struct OptionData;
class Character;
namespace cocos2d {
template <class T>
class Vector;
class MenuItem;
class Label;
class Layer;
class Menu;
class MenuItemSprite;
class MenuItemToggle;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace cocos2d
namespace nsBattleListMenu {
class BattleTechMenu;
class BattleItemMenu;
enum class EventType : int;
}  // namespace nsBattleListMenu

// A small sprite of sprite set 999 that the battle logic places by index.
struct EffectSpriteEntry {
    uint8_t visible = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;    // z order given to the cel drawing
    int32_t cel = 0;  // cel of sprite set 999
};

// Where a unit's pop-up stands, in battle-screen pixels; y is the bounce
// target the results display steps.
struct PopupPosition {
    int32_t x = 0;
    int32_t y = 0;
};

class BattleMenu {
public:
    static constexpr int kUnits = 11;
    static constexpr int kMembers = 3;
    static constexpr int kMessageNumbers = 4;
    static constexpr int kEffectSprites = 41;
    static constexpr int kWindowModes = 3;  // 0 command, 1 tech, 2 item
    static constexpr int kWideRows = 6;
    static constexpr int kNoMode = -1;      // windowMode before the first update
    static constexpr int kPopupSlotBase = 66;  // pop-up slot = unit + 66
    // effectSprites indices the battle logic uses.
    static constexpr int kMainTargetMarker = 23;
    static constexpr int kExtraTargetMarkers = 24;  // 24-26
    static constexpr int kActingMemberMarker = 29;
    static constexpr int kUnitStatusIcons = 30;  // 30-40: units 0-10

    BattleMenu();
    virtual ~BattleMenu();
    BattleMenu(const BattleMenu&) = delete;
    BattleMenu& operator=(const BattleMenu&) = delete;

    // The nine operations of both looks.
    virtual void init(Character* battleCharacter, cocos2d::Layer* layer);
    virtual void onBattleEnd();
    virtual void update(const cocos2d::Vec2* stagePosition, float scale);
    virtual void redraw(bool full);
    virtual void pollEscapeInput();
    virtual bool isEscapeRequested() const;
    virtual void clearEscapeRequest();
    virtual void setCommandCallback(std::function<void()> callback);

    // Whether the look has a speed toggle, and its selected index (not 0 =
    // fast). A look without one runs fast from BattleData's fast-mode byte.
    virtual bool hasSpeedToggle() const { return true; }
    int speedIndex() const { return speedSelected; }

    // Messages and pop-ups (logic thread: they only record).
    virtual void showMessage(int kind, int line);
    void setMessageName(int kind, int line);
    std::string messageText(int kind, int line) const;
    std::string expandMessageTags(const std::string& text) const;
    void setPopupText(int slot);
    void setPopupNumber(int slot, int value, const cocos2d::Color3B& colour);

    // Main thread, every tick while the logic is parked.
    void setPaused(bool paused);
    bool isPaused() const { return pausedShown; }
    void drawGauges();
    // The status panel: HP/MP labels' texts and colours (every update), the
    // X and Y buttons of the panel, the panel picture, one gauge bar (kind 0
    // HP, 1 time gauge), the number pop-ups and the message bar's frame.
    void refreshStatusNumbers();
    void handlePanelButtons(uint32_t pressed);
    void drawCharacterPanel();
    void drawGaugeBar(float x, float y, float ratio, int kind);
    void drawUnitPopups();
    void drawMessageBar();
    // x of the character panel for the side it is on.
    float panelX() const;

    // The command window's contents for modes 0, 1 and 2 and their parts.
    void drawCommandWindow();
    void drawTechWindow();
    void drawItemWindow();
    void drawCommandRow(float panelXValue, int row, bool selected, float wideX, int labelId);
    void drawWideRowFrame(int index, bool selected);
    void drawTechRowText(int member, int index, int x, int y, const cocos2d::Color3B& colour);
    void drawItemRowText(int index, int x, int y, const cocos2d::Color3B& colour);
    // Touches on a member icon (its ready slot) and on a command row; a
    // true return from selectCommandRow confirms the row.
    void selectReadySlot(int slot);
    bool selectCommandRow(int row);

    // Whether main-thread work may touch battle state now; true when no
    // query is installed (tests and a battle without logic thread).
    bool logicParked() const { return !parkedQuery || parkedQuery(); }
    // Puts a message recorded on the logic thread on messageLabel.
    void applyPendingMessage();
    // The cursor walk of a touched unit target: advances targetCursor
    // (reduced mod 11 first) until the candidate there is selectable, at
    // most once round the list. Returns true when it moved.
    bool stepTargetCursor(int unit);

    // Written by the battle logic.
    int32_t messageNumbers[kMessageNumbers] = {};
    int32_t messageCharacter = 0;
    std::string messageName;
    std::string popupTexts[kUnits];
    PopupPosition popupPositions[kUnits];
    cocos2d::Color3B popupColors[kUnits];
    uint8_t popupVisible[kUnits] = {};
    BattleMenuInput* inputWord = nullptr;  // SceneBattle::touchInput

    // Nodes (owned by the scene graph unless noted; null in a look or a
    // battle without them).
    cocos2d::Texture2D* interfaceTexture = nullptr;  // retained
    cocos2d::SpritePool drawSprites;  // the cells and boxes drawn into the canvas and the stage
    LabelPool drawLabels;              // the texts drawn into the canvas and the stage
    cocos2d::RenderTexture* panelCanvas = nullptr;
    cocos2d::Sprite* pauseOverlay = nullptr;
    cocos2d::Label* nameLabels[kMembers] = {};
    cocos2d::Menu* buttonMenu = nullptr;
    cocos2d::MenuItemToggle* escapeToggle = nullptr;
    cocos2d::MenuItemSprite* returnButton = nullptr;
    cocos2d::MenuItemToggle* speedToggle = nullptr;
    cocos2d::MenuItemSprite* panelSideButton = nullptr;
    cocos2d::MenuItemSprite* unitTargets[kUnits] = {};
    cocos2d::Label* hpLabels[kMembers] = {};
    cocos2d::Label* mpLabels[kMembers] = {};
    cocos2d::Label* messageLabel = nullptr;
    cocos2d::Label* rowLabels[kMembers] = {};
    cocos2d::MenuItemToggle* memberIconButtons[kMembers] = {};
    cocos2d::MenuItemToggle* techPageTabs[kMembers] = {};
    cocos2d::MenuItemToggle* commandRowButtons[kMembers] = {};
    cocos2d::MenuItemToggle* wideRowButtons[kWideRows] = {};
    std::function<void()> decideCallback;
    std::function<void()> commandCallback;
    cocos2d::Vec2 unitPositions[kUnits];
    cocos2d::Vec2 unitHomePositions[kUnits];
    uint8_t targetTouchLatch = 0;
    nsBattleListMenu::BattleTechMenu* techListMenu = nullptr;  // retained
    nsBattleListMenu::BattleItemMenu* itemListMenu = nullptr;  // retained
    uint8_t keepTechList = 0;
    uint8_t keepItemList = 0;
    Character* effectCharacter = nullptr;
    EffectSpriteEntry effectSprites[kEffectSprites];
    uint8_t windowOpen[kWindowModes] = {};
    int32_t windowMode = kNoMode;
    uint8_t panelOnRight = 0;
    uint8_t battleOver = 0;

    // The toggles' selected indices as recorded state: the logic thread
    // changes them, the toggles show them from the next update.
    int escapeSelected = 0;
    int speedSelected = 0;
    bool pausedShown = false;
    // Installed by the battle host: true while the logic is parked.
    std::function<bool()> parkedQuery;
    // The unit targets' touch state, as the engine reports it each tick.
    bool targetPressed[kUnits] = {};

protected:
    // The escape request after this frame's pad: set while L and R alone are
    // held, cleared when either is released, else kept.
    static int polledEscapeRequest(int current);
    void followWindowMode(int mode);
    void placeUnitTargets(const cocos2d::Vec2& scroll, float scale);
    void syncToggles();
    virtual void buildNodes(cocos2d::Layer* layer);
    void onTargetReleased();
    // The standard look's value labels, command and list row buttons with
    // their labels, member icons, page tabs, panel-side button, canvas and
    // pause text; buttons go to `items` in the menu's order.
    void buildValueLabels(cocos2d::Layer* layer);
    void buildCommandWindowButtons(cocos2d::Layer* layer, cocos2d::Vector<cocos2d::MenuItem*>& items);
    cocos2d::MenuItemSprite* buildPanelSideButton();
    void buildCanvasAndPause(cocos2d::Layer* layer);
    // A touched row button: it alone shows selected; a true result decides.
    void onCommandRowButton(int row);
    void onWideRowButton(int row);
    // A list's report: decide and cancel become pad bits for the logic, a
    // cursor move the acting member's (or the item list's) rows.
    void onListEvent(bool techList, nsBattleListMenu::EventType type, int index);

    cocos2d::Layer* layer_ = nullptr;
    bool messagePending_ = false;
    std::string pendingText_;
    int pendingElement_ = -1;
};

// The menu of the look the options choose: the classic look when classicUi
// is not 0, else the standard one.
std::unique_ptr<BattleMenu> createBattleMenu(const OptionData& options);

// Whether the tech row of member m reads as the combination command: the
// combination switch is on, m has double or triple techs, and no other
// member holds the combination.
struct BattleWorkRecord;
bool comboTechTest(const BattleWorkRecord& work, int member);
