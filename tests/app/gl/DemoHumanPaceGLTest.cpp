// The demo's first fight as a newcomer plays it with the default options
// (battle speed 4): every choice takes the player three seconds of the
// game's frame clock, whether the command, the target or a results page.
// Attacking the bramble mite at that pace wins in Active and in Wait with
// Pell well on his feet, and the results page on to the street; a player
// who presses nothing still loses the fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DefeatWait.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace demohumanpace {

using apptest::idle;
using apptest::tap;
using namespace apptest;  // NOLINT(google-build-using-namespace)

constexpr int kPaceSceneLimit = 900;
// Three seconds of the game's frame clock: what the player takes over each
// choice, from the moment it is offered to the key.
constexpr int kPaceChoiceFrames = 180;
// Frames at most the whole fight may take at that pace (a bound against
// hangs, far beyond a fight of a few minutes).
constexpr int kPaceFightLimit = 60 * 60 * 5;
// The settings' default battle speed, which a new game starts with.
constexpr int32_t kPaceDefaultSpeed = 4;
// Four blows, each a command and a target.
constexpr int kPaceLeastKeys = 8;
constexpr int32_t kPaceActive = 0;  // the settings' battle mode values
constexpr int32_t kPaceWait = 1;

// What the player saw of the fight.
struct PaceRecord {
    std::vector<int> pellHps;  // Pell's hit points after each bite
    int keys = 0;              // keys pressed in the fight
    std::vector<std::string> results;
    std::string log;
};

// What the player is asked for now, if anything.
enum class Choice { kNone, kCommand, kTarget, kResults };

Choice choiceShown(const FieldContext& field, SceneBattle& scene, const BattleWork& w) {
    if (field.battle == nullptr) return Choice::kNone;
    if (w.unitWord(kFightMiteUnit, kFightUnitHp) == 0) {
        const cocos2d::Label* label = scene.menu != nullptr ? scene.menu->messageLabel : nullptr;
        return label != nullptr && label->isVisible() && !label->getString().empty() ? Choice::kResults
                                                                                    : Choice::kNone;
    }
    if (w.actingMember != kFightPell) return Choice::kNone;
    if (w.targetSelecting != 0) return Choice::kTarget;
    return w.commandWindowMode == 0 ? Choice::kCommand : Choice::kNone;
}

// Plays the fight from its first frame: whenever a choice is offered the
// player looks at it for three seconds and then presses its key (up to the
// Attack row, or decide); Pell's hit points are watched on every frame.
// True once the field is back from the battle.
bool fightAtHumanPace(PadWalk& walk, FieldContext& field, SceneBattle& scene, BattleWork& w, PaceRecord& record) {
    int pellHp = w.unitWord(kFightPellUnit, kFightUnitHp);
    std::string lastResult;
    auto watch = [&] {
        if (field.battle == nullptr) return;
        if (choiceShown(field, scene, w) == Choice::kResults) {
            const std::string line = scene.menu->messageLabel->getString();
            if (line != lastResult) {
                record.results.push_back(line);
                record.log += " [" + line + "]@" + std::to_string(walk.frames());
            }
            lastResult = line;
        }
        const int hp = w.unitWord(kFightPellUnit, kFightUnitHp);
        if (hp < pellHp) {
            record.pellHps.push_back(hp);
            record.log += " bite@" + std::to_string(walk.frames()) + "->" + std::to_string(hp);
        }
        pellHp = hp;
    };
    const int limit = walk.frames() + kPaceFightLimit;
    while (walk.frames() < limit) {
        if (field.battle == nullptr && field.subState == FieldContext::kBattleStart) return true;
        if (pellHp == 0) return false;
        if (choiceShown(field, scene, w) == Choice::kNone) {
            if (!walk.run({idle(1)})) return false;
            watch();
            continue;
        }
        // A new results line is a new page to read: the three seconds
        // start again.
        for (int frame = 0; frame < kPaceChoiceFrames && field.battle != nullptr; ++frame) {
            const size_t lines = record.results.size();
            if (!walk.run({idle(1)})) return false;
            watch();
            if (record.results.size() != lines) frame = 0;
        }
        uint32_t key = 0;
        switch (choiceShown(field, scene, w)) {
        case Choice::kCommand:
            key = w.commandCursor[kFightPell] == kFightRowAttack ? PadButton::kDecide : PadButton::kUp;
            break;
        case Choice::kTarget: key = PadButton::kDecide; break;
        case Choice::kResults: key = PadButton::kDecide; break;
        case Choice::kNone: break;
        }
        if (key == 0) continue;
        record.log += std::string(key == PadButton::kUp ? " up@" : " decide@") + std::to_string(walk.frames());
        ++record.keys;
        if (!walk.run({tap(key)})) return false;
        watch();
    }
    return false;
}

struct PaceCase {
    const char* name;
    int32_t mode;
};

void winAtHumanPace(const PaceCase& c) {
    playFreshDemoGame([&](AppDelegate&, PadWalk& walk) {
        ASSERT_TRUE(walkSavedGameToLanternRow(walk, kPaceSceneLimit)) << walk.failure();
        ASSERT_EQ(gameWork->optionData.battleSpeed, kPaceDefaultSpeed) << "a new game's battle speed";
        gameWork->optionData.battleMode = c.mode;
        Battle* battle = startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = demoBattleField();
        ASSERT_NE(field, nullptr);
        SceneBattle& scene = *battle->scene;
        BattleWork& w = *scene.work;
        const int pellMaxHp = w.unitWord(kFightPellUnit, kFightUnitMaxHp);
        PaceRecord record;
        const bool back = fightAtHumanPace(walk, *field, scene, w, record);
        ASSERT_TRUE(back) << c.name << ": the fight was not won;" << record.log;
        ASSERT_FALSE(record.pellHps.empty()) << c.name << ": the mite never bit";
        const int left = record.pellHps.back();
        EXPECT_GE(left * 2, pellMaxHp) << c.name << ": Pell won with " << left << " of " << pellMaxHp << ";"
                                       << record.log;
        EXPECT_GE(record.keys, kPaceLeastKeys) << c.name << ":" << record.log;
        EXPECT_EQ(record.results, std::vector<std::string>(std::begin(kFightResultLines), std::end(kFightResultLines)))
            << c.name;
    });
}

TEST(DemoHumanPaceActiveGLTest, ANewcomerWinsTheFirstFightAtHumanPaceInActive) {
    winAtHumanPace({"Active", kPaceActive});
}

// A player who presses nothing at all: the mite bites on until Pell falls
// and the field waits over the street after the lost fight.
TEST(DemoHumanPaceIdleGLTest, APlayerWhoPressesNothingLosesTheFirstFight) {
    playFreshDemoGame([&](AppDelegate&, PadWalk& walk) {
        ASSERT_TRUE(walkSavedGameToLanternRow(walk, kPaceSceneLimit)) << walk.failure();
        ASSERT_EQ(gameWork->optionData.battleSpeed, kPaceDefaultSpeed) << "a new game's battle speed";
        ASSERT_NE(startDemoBattle(walk), nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = demoBattleField();
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(awaitDefeatWait(walk, *field, kPaceFightLimit)) << "the fight was not lost " << walk.failure();
    });
}

TEST(DemoHumanPaceWaitGLTest, ANewcomerWinsTheFirstFightAtHumanPaceInWait) { winAtHumanPace({"Wait", kPaceWait}); }

}  // namespace demohumanpace
