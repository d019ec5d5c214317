// The demo game's fight with the bramble mite, played with the default keys:
// a command is picked on Pell's window with up, down and decide (a tech or
// an item then on the list it opens) and its target confirmed with decide,
// and the walk waits for the command's outcome, keeping both fighters' hit
// points on the way. DemoBattleResultsGLTest checks every command of the
// fight with it; the play-through plays the same fight.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "core/state/BattleWork.h"
#include "engine/label/Label.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace apptest {

constexpr int kFightTurnLimit = 1500;       // frames for the next command window
constexpr int kFightEndLimit = 3000;        // frames for the results and the field's return
constexpr int kFightResultsTapFrames = 10;  // frames between two decide taps on the results
constexpr int kFightSettle = 8;             // frames for a tap to reach the next input tick
constexpr int kFightCursorTaps = 4;         // taps at most to reach a row
constexpr int kFightAttempts = 4;           // windows a command may take

// Pell is the first member and the first unit; the mite is unit 3.
constexpr int kFightPell = 0;
constexpr int kFightPellUnit = 0;
constexpr int kFightMiteUnit = 3;
constexpr int kFightUnitHp = 3;     // unit word: hit points
constexpr int kFightUnitMp = 7;     // unit word: magic points
constexpr int kFightUnitMaxHp = 5;  // unit word: most hit points

// The demo data: the mite's 60 hit points take a weapon attack (16) and
// Spark Ring (33) and fall to the next attack; its bite costs Pell 4; the
// Mint Tonic heals 30.
constexpr int kFightMiteHp = 60;
constexpr int kFightAttackDamage = 16;
constexpr int kFightSparkDamage = 33;
constexpr int kFightSparkMp = 3;
constexpr int kFightTonicHeal = 30;
constexpr int kFightMiteBite = 4;
constexpr int32_t kFightMintTonic = 0x4001;
// The results of the fight, in the order the message line shows them.
constexpr const char* kFightResultLines[] = {"Gained 24 experience.", "Found 35 coins.", "Pell reached a new level!"};

// The command window's rows.
constexpr int kFightRowAttack = 0;
constexpr int kFightRowTech = 1;
constexpr int kFightRowItem = 2;

// One pick of a command: a row of the command window, then (for a tech or
// an item) a row of the list it opens. kFightNoList: the command opens no
// list; kFightListCursor: the list's cursor as it stands.
struct CommandPick {
    int commandRow;
    int listRow;
};
constexpr int kFightNoList = -2;
constexpr int kFightListCursor = -1;

// Pell's window asks for his command (no target is being picked).
inline bool commandWindowFor(const BattleWork& w, int member) {
    return w.actingMember == member && w.targetSelecting == 0 && w.commandWindowMode == 0;
}

class FightWalk {
public:
    FightWalk(PadWalk& walk, FieldContext& field, BattleWork& w) : walk_(walk), field_(field), w_(w) {
        miteHp = w.unitWord(kFightMiteUnit, kFightUnitHp);
        pellHp = w.unitWord(kFightPellUnit, kFightUnitHp);
    }

    // Picks the command on Pell's window with up, down and decide and
    // confirms the target under the cursor with decide, letting
    // `settleAfterConfirm` frames pass after that tap. A foe's turn may
    // take the window away before the target is confirmed: then it waits
    // for the window again and starts over. True once the target was
    // confirmed; targetAtConfirm holds the unit the cursor was on.
    bool command(const CommandPick& pick, int settleAfterConfirm = kFightSettle) {
        for (int attempt = 0; attempt < kFightAttempts; ++attempt) {
            if (!awaitPellsTurn()) return false;
            if (!pickRow(w_.commandCursor[kFightPell], pick.commandRow)) continue;
            if (pick.listRow != kFightNoList) {
                if (w_.commandWindowMode == 0) continue;
                const int32_t& cursor = w_.commandWindowMode == 1 ? w_.techCursor[kFightPell] : w_.itemCursor;
                if (!pickRow(cursor, pick.listRow == kFightListCursor ? cursor : pick.listRow)) continue;
            }
            if (w_.targetSelecting == 0 || w_.actingMember != kFightPell) continue;
            targetAtConfirm = w_.selectedTargets[0];
            chosenItem = w_.chosenItem;
            if (!walk_.run({tap(PadButton::kDecide), idle(settleAfterConfirm)})) return false;
            if (w_.targetSelecting == 0) return true;
        }
        return false;
    }

    // Lets frames pass until Pell's command has been carried out (his
    // window is offered again or the mite has fallen), keeping both
    // fighters' hit points and every rise of Pell's on the way.
    bool awaitOutcome() {
        for (int frame = 0; frame < kFightTurnLimit && field_.battle != nullptr; ++frame) {
            if (!walk_.run({idle(1)})) return false;
            if (field_.battle == nullptr) break;
            watch();
            if (commandWindowFor(w_, kFightPell) || miteHp == 0) return true;
        }
        return miteHp == 0;
    }

    // Picks the command and waits for its outcome.
    bool play(const CommandPick& pick) { return command(pick) && awaitOutcome(); }

    void watch() {
        miteHp = w_.unitWord(kFightMiteUnit, kFightUnitHp);
        const int hp = w_.unitWord(kFightPellUnit, kFightUnitHp);
        if (hp > pellHp) heals.push_back({pellHp, hp});
        pellHp = hp;
    }

    // Lets frames pass until Pell's command window is offered.
    bool awaitPellsTurn() {
        for (int frame = 0; frame < kFightTurnLimit && field_.battle != nullptr; ++frame) {
            if (commandWindowFor(w_, kFightPell)) {
                return walk_.run({idle(kFightSettle)}) && commandWindowFor(w_, kFightPell);
            }
            if (!walk_.run({idle(1)})) return false;
            watch();
        }
        return false;
    }

    struct Heal {
        int from;
        int to;
    };
    int miteHp = kFightMiteHp;
    int pellHp = 0;
    std::vector<Heal> heals;
    int32_t targetAtConfirm = -1;
    int32_t chosenItem = 0;

private:
    // Moves the cursor with up and down to `row` of the list whose cursor
    // `cursor` reads, then decides; false when Pell's turn was taken away.
    bool pickRow(const int32_t& cursor, int row) {
        for (int i = 0; i < kFightCursorTaps && cursor != row && w_.actingMember == kFightPell; ++i) {
            const uint32_t step = cursor < row ? PadButton::kDown : PadButton::kUp;
            if (!walk_.run({tap(step), idle(kFightSettle)})) return false;
        }
        if (cursor != row || w_.actingMember != kFightPell) return false;
        return walk_.run({tap(PadButton::kDecide), idle(kFightSettle)}) && w_.actingMember == kFightPell;
    }

    PadWalk& walk_;
    FieldContext& field_;
    BattleWork& w_;
};

// Once the mite has fallen: decide pages through the results until the
// field is back from the battle. Each new line the battle's message line
// shows is handed to `shown` while the player sees it (before the tap that
// pages on); a line that stays hidden is not reported. Decide is tapped
// once a line has been seen, or after kFightResultsTapFrames frames
// without a new one. False when the field does not come back.
inline bool pageFightResults(PadWalk& walk, FieldContext& field, SceneBattle& scene,
                             const std::function<void(const std::string&)>& shown) {
    std::string last;
    int quiet = 0;
    for (int frame = 0; frame < kFightEndLimit; ++frame) {
        const cocos2d::Label* label =
            field.battle != nullptr && scene.menu != nullptr ? scene.menu->messageLabel : nullptr;
        const std::string text = label != nullptr && label->isVisible() ? label->getString() : std::string();
        const bool fresh = !text.empty() && text != last;
        if (fresh) {
            last = text;
            shown(text);
        }
        if (fresh || ++quiet >= kFightResultsTapFrames) {
            quiet = 0;
            if (!walk.run({tap(PadButton::kDecide)})) return false;
        } else if (!walk.run({idle(1)})) {
            return false;
        }
        if (field.battle == nullptr && field.subState == FieldContext::kBattleStart) return true;
    }
    return false;
}

}  // namespace apptest
