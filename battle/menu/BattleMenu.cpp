/*
 * Carries the battle's state between the logic thread and the nodes the player sees and touches.
 * The logic side records plain values such as the escape request, while update, which does nothing
 * unless the logic is parked, reads the work record and brings window flags, unit targets,
 * toggles, status numbers and the pending message into line. Touches go the other way: a pressed
 * target walks targetCursor towards its unit, and releasing it calls decideCallback unless that
 * touch moved the cursor. gameWork->battleData.work is the state both sides share, so main-thread
 * changes to it have to stay behind the parked test.
 */
#include "battle/menu/BattleMenu.h"

#include <type_traits>

#include "battle/menu/BattleItemMenu.h"
#include "battle/menu/BattleMenuInput.h"
#include "battle/menu/BattleTechMenu.h"
#include "core/state/BattleData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "shell/DesignResolution.h"
#include "sound/game/SoundPort.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

// The fields the translated battle code writes keep the widths it writes.
static_assert(std::is_same_v<decltype(BattleMenu::messageNumbers), int32_t[BattleMenu::kMessageNumbers]>);
static_assert(std::is_same_v<decltype(BattleMenu::messageCharacter), int32_t>);
static_assert(std::is_same_v<decltype(BattleMenu::popupVisible), uint8_t[BattleMenu::kUnits]>);
static_assert(std::is_same_v<decltype(PopupPosition::x), int32_t> && std::is_same_v<decltype(PopupPosition::y), int32_t>);
static_assert(std::is_same_v<decltype(EffectSpriteEntry::visible), uint8_t>);
static_assert(std::is_same_v<decltype(EffectSpriteEntry::x), int32_t> && std::is_same_v<decltype(EffectSpriteEntry::y), int32_t> &&
              std::is_same_v<decltype(EffectSpriteEntry::z), int32_t> && std::is_same_v<decltype(EffectSpriteEntry::cel), int32_t>);
static_assert(std::is_same_v<decltype(BattleMenu::effectSprites), EffectSpriteEntry[BattleMenu::kEffectSprites]>);

namespace {

// Target placement: battle-screen pixels to design points. The +64 undoes
// the stage node's -64; the factors stretch 256 x 192 console pixels over
// the 480 x 320 content area.
constexpr float kTargetStageShift = 64.0f;
// The two factors are 480 / 256 = 1.875 and 320 / 192 = 1.6667, so they have to change together
// with the content area's size.
constexpr float kTargetScaleX = 1.875f;
constexpr float kTargetScaleY = 1.6666666f;
constexpr float kTargetOffsetX = 44.0f;
// Wide screens: the stage is moved right by 108 more console pixels and the
// content area by twice its offset beyond the 115-point standard margin.
constexpr float kWideTargetStageShift = 172.0f;
constexpr float kWideStandardOffset = 115.0f;
// A candidate with this bit cannot be chosen.
constexpr int32_t kCandidateLocked = 0x80;
// The escape request: L and R held together and nothing else.
constexpr uint32_t kShoulders = PadButton::kL | PadButton::kR;
// The cursor sound of the battle menus: sound effect 0 on effect channel 2.
constexpr int kCursorSoundEffect = 0;

}  // namespace

BattleMenu::BattleMenu() {
    for (cocos2d::Color3B& colour : popupColors) colour = cocos2d::Color3B::BLACK;
}

// Gives back the three objects this class retains. The other node pointers belong to the scene
// graph and must not be released here.
BattleMenu::~BattleMenu() {
    auto releaseList = [](cocos2d::Ref* list) {
        if (list != nullptr) list->release();
    };
    releaseList(techListMenu);
    releaseList(itemListMenu);
    releaseList(interfaceTexture);
}

void BattleMenu::onBattleEnd() {
    battleOver = 1;
    // The byte has to be taken before speedSelected is cleared below; in the other order it would
    // be 0 after every battle.
    if (gameWork != nullptr) gameWork->battleData.fastMode = speedSelected != 0 ? 1 : 0;
    // The results run at normal speed; the next battle starts fast again
    // from the byte.
    if (speedSelected != 0) speedSelected = 0;
}

// Compares the whole held word, so L and R with a third button does not start a request. It does
// not end one either: with no shoulder released, the current value is kept. Letting go of one
// shoulder is enough to return 0.
int BattleMenu::polledEscapeRequest(int current) {
    const VirtualController& pad = currentVirtualController();
    if (pad.getHeld() == kShoulders) return 1;
    if ((pad.getReleased() & kShoulders) != 0) return 0;
    return current;
}

void BattleMenu::pollEscapeInput() { escapeSelected = polledEscapeRequest(escapeSelected); }

bool BattleMenu::isEscapeRequested() const { return escapeSelected == 1; }

void BattleMenu::clearEscapeRequest() { escapeSelected = 0; }

void BattleMenu::setCommandCallback(std::function<void()> callback) { commandCallback = std::move(callback); }

// Closes the flag of the old mode and opens that of the new one, so one window is open at a time.
// An unchanged mode returns early and leaves the flags alone.
void BattleMenu::followWindowMode(int mode) {
    if (mode == windowMode) return;
    if (mode != 0 && mode != 1 && mode != 2) return;  // any other value changes nothing
    // On the first call windowMode is still kNoMode (-1), which would index outside windowOpen
    // without this range test.
    if (windowMode >= 0 && windowMode < kWindowModes) windowOpen[windowMode] = 0;
    windowOpen[mode] = 1;
    windowMode = mode;
    if (mode == 0 && returnButton != nullptr) returnButton->setVisible(false);
}

// Moves one selectable entry per call, not straight to the unit; placeUnitTargets calls it again
// on later updates while the touch lasts, until the cursor stands on the unit.
bool BattleMenu::stepTargetCursor(int unit) {
    if (gameWork == nullptr) return false;
    BattleWorkRecord& work = gameWork->battleData.work;
    // The logic may leave any value here: the walk starts inside the list.
    int cursor = work.targetCursor % kUnits;
    // The remainder keeps the sign in C++: a cursor of -1 stays -1 and becomes 10 here, while 13
    // has already become 2.
    if (cursor < 0) cursor += kUnits;
    if (work.targetCandidates[cursor] == unit) {
        work.targetCursor = cursor;
        return false;
    }
    // Next selectable candidate; a list without one leaves the cursor.
    for (int step = 1; step <= kUnits; ++step) {
        // At step 11 this is the starting entry again, so a list whose one free entry is under the
        // cursor still returns true.
        const int next = (cursor + step) % kUnits;
        if ((work.targetCandidates[next] & kCandidateLocked) == 0) {
            work.targetCursor = next;
            return true;
        }
    }
    work.targetCursor = cursor;
    return false;
}

// Hides each target and shows it again just when it can be chosen now, so nothing is left over
// from an earlier selection. gameWork must not be null; update tests it first.
void BattleMenu::placeUnitTargets(const cocos2d::Vec2& scroll, float scale) {
    const BattleWorkRecord& work = gameWork->battleData.work;
    bool anyPressed = false;
    for (int u = 0; u < kUnits; ++u) {
        cocos2d::MenuItemSprite* target = unitTargets[u];
        if (target == nullptr) continue;
        target->setVisible(false);
        bool candidate = false;
        // A locked entry holds the unit with 0x80 added, so unit 5 reads as 133, does not match,
        // and gets no target.
        for (int k = 0; k < kUnits; ++k) candidate = candidate || work.targetCandidates[k] == u;
        if (work.targetSelecting == 0 || work.unitPresent[u] == 0 || !candidate) continue;
        const cocos2d::Vec2 p = unitPositions[u];
        // With p.x = 100 and scroll.x = -64, x is 100 * 1.875 + 44 = 231.5.
        float x = (p.x + scroll.x + kTargetStageShift) * kTargetScaleX + kTargetOffsetX;
        if (isWideScreen != 0) {
            x = (p.x + scroll.x + kWideTargetStageShift) * kTargetScaleX + 2.0f * (contentOffsetX - kWideStandardOffset);
        }
        // Turns the downward battle y into the engine's upward y. scale is added as a height here,
        // not multiplied: with scroll.y 0, scale 192 and p.y 96, the result is about 160.
        const float y = (scroll.y + scale - p.y) * kTargetScaleY;
        target->setPosition(x, y);
        target->setVisible(true);
        if (!target->isSelected()) continue;
        anyPressed = true;
        const int32_t cursor = work.targetCursor % kUnits;
        if (work.targetCandidates[cursor < 0 ? cursor + kUnits : cursor] == u) continue;
        // The latch keeps the sound to one per touch although the cursor may step on several
        // updates.
        if (targetTouchLatch == 0) {
            playPortSoundEffect(0, kCursorSoundEffect, 0);
            targetTouchLatch = 1;
        }
        stepTargetCursor(u);
    }
    // Cleared on the next update without a pressed target, so a release handled before that still
    // finds the latch set.
    if (!anyPressed) targetTouchLatch = 0;
}

void BattleMenu::update(const cocos2d::Vec2* stagePosition, float scale) {
    // The parked test comes first because what follows reads and writes state that the logic
    // thread also uses.
    if (!logicParked() || gameWork == nullptr) return;
    followWindowMode(gameWork->battleData.work.commandWindowMode);
    placeUnitTargets(stagePosition != nullptr ? *stagePosition : cocos2d::Vec2(), scale);
    syncToggles();
    refreshStatusNumbers();
    applyPendingMessage();
}

// A touch that moved the cursor does not also confirm the target; touching the unit under the
// cursor does.
void BattleMenu::onTargetReleased() {
    if (targetTouchLatch == 0 && decideCallback) decideCallback();
}

// Copies the recorded indices to the toggles, and touches a toggle just when its index differs.
void BattleMenu::syncToggles() {
    if (escapeToggle != nullptr && escapeToggle->getSelectedIndex() != static_cast<unsigned>(escapeSelected)) {
        escapeToggle->setSelectedIndex(static_cast<unsigned>(escapeSelected));
    }
    if (speedToggle != nullptr && speedToggle->getSelectedIndex() != static_cast<unsigned>(speedSelected)) {
        speedToggle->setSelectedIndex(static_cast<unsigned>(speedSelected));
    }
}

// A call while the logic is running is dropped, pausedShown included, so the caller has to repeat
// it on a later tick.
void BattleMenu::setPaused(bool paused) {
    if (!logicParked()) return;
    pausedShown = paused;
    if (pauseOverlay != nullptr) pauseOverlay->setVisible(paused);
    if (buttonMenu != nullptr) buttonMenu->setEnabled(!paused);
    if (techListMenu != nullptr) techListMenu->setButtonsEnabled(!paused);
    if (itemListMenu != nullptr) itemListMenu->setButtonsEnabled(!paused);
}

bool comboTechTest(const BattleWorkRecord& work, int member) {
    if (member < 0 || member >= BattleWorkRecord::kMembers) return false;
    if (work.comboSwitch == 0) return false;
    if (work.doubleTechCount[member] == 0 && work.tripleTechCount[member] == 0) return false;
    // Without a hold, or with ableCount at kMembers, having double or triple techs is enough.
    // Otherwise the holder decides: the holder itself gets false, and another member gets true
    // just when the holder's ready slot has bit 0x80.
    if (work.comboHold == 0 || work.ableCount == BattleWorkRecord::kMembers) return true;
    const int holder = work.comboHoldMember;
    if (holder == member) return false;
    // A holder outside the party slots reads as not ready.
    if (holder < 0 || holder >= BattleWorkRecord::kMembers) return true;
    return (work.readySlots[holder] & kCandidateLocked) != 0;
}
