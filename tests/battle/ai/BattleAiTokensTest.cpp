// The AI target tokens over one eleven-unit layout, the pick among marked
// candidates, the unit masks and the narrowing of a condition's list.
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiTokens.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleAiFixture.h"

namespace {

using aitest::AiFixture;
using aitest::list;

// Reads the token at script position 1, as a condition op would.
void readToken(AiFixture& f, int token) {
    f.wk().aiScriptBuffer = {0x08, static_cast<uint8_t>(token), 0, 0, 0xFE, 0xFE, 0xFF};
    f.st().at(BattleState::kAiPos) = 0;
    battleai::readAiToken(*f.battle);
}

TEST(BattleAiTokens, EveryTokenOnTheElevenUnitLayout) {
    struct Case {
        int token;
        std::vector<int> targets;
        int count;
    };
    const int kept = 7;  // the count a token that selects nothing leaves
    const Case cases[] = {
        {0x00, list({}), kept},
        {0x01, list({0, 2}), 2},
        {0x02, list({0, 2, 3, 5, 6}), 5},
        {0x03, list({5}), 1},
        {0x04, list({2}), 1},
        {0x05, list({0}), 1},
        {0x06, list({2}), 1},
        {0x07, list({0}), 1},
        {0x08, list({2}), 1},
        {0x09, list({0}), 1},
        {0x0A, list({2}), 1},
        {0x0B, list({}), 0},
        {0x0C, list({}), 0},
        {0x0D, list({0}), 1},
        {0x0E, list({2}), 1},
        {0x0F, list({}), 0},
        {0x10, list({}), 0},
        {0x11, list({}), 0},
        {0x12, list({0}), 1},
        {0x13, list({}), 0},
        {0x14, list({}), 0},
        {0x15, list({3, 6}), 2},
        {0x16, list({3, 5, 6}), 3},
        {0x17, list({6}), 1},
        {0x18, list({}), 0},
        {0x19, list({5}), 1},
        {0x1A, list({}), 0},
        {0x1B, list({3}), 1},
        {0x1C, list({6}), 1},
        {0x1D, list({6}), 1},
        {0x1E, list({}), 0},
        {0x1F, list({}), 0},
        {0x20, list({}), 0},
        {0x21, list({}), 0},
        {0x22, list({6}), 1},
        {0x23, list({}), 0},
        {0x24, list({}), 0},
        {0x25, list({}), 0},
        {0x26, list({5}), 1},
        {0x27, list({3}), 1}, {0x28, list({4}), 1}, {0x29, list({5}), 1}, {0x2A, list({6}), 1},
        {0x2B, list({7}), 1}, {0x2C, list({8}), 1}, {0x2D, list({9}), 1}, {0x2E, list({10}), 1},
        {0x2F, list({1}), 1},
        {0x30, list({0}), 1}, {0x31, list({1}), 1}, {0x32, list({2}), 1},
        {0x33, list({3}), 1}, {0x34, list({4}), 1}, {0x35, list({5}), 1}, {0x36, list({6}), 1},
        {0x37, list({0}), 1},
        {0x38, list({3}), 1},
        {0x39, list({}), kept},
        {0x7F, list({}), kept},
    };
    for (const Case& c : cases) {
        AiFixture f;
        f.standardLayout();
        f.st().at(BattleState::kTokenTargetCount) = kept;
        readToken(f, c.token);
        EXPECT_EQ(f.targets(), c.targets) << "token " << c.token;
        EXPECT_EQ(f.st().at(BattleState::kTokenTargetCount), c.count) << "token " << c.token;
        EXPECT_EQ(f.st().at(BattleState::kAiPos), 1);
        EXPECT_EQ(f.st().at(BattleState::kTokenFirstTarget), c.targets[0]) << "token " << c.token;
        for (int i = 0; i < 11; ++i) EXPECT_EQ(f.st().at(BattleState::kActionTargets + i), c.targets[static_cast<size_t>(i)]);
    }
}

TEST(BattleAiTokens, EdgesOfTheSelections) {
    {  // HP ties: 0x08 keeps the earlier member, 0x37 takes the later one.
        AiFixture f;
        f.setUnit(0, 1, 0);
        f.setUnit(1, 2, 120);
        f.setUnit(2, 3, 120);
        readToken(f, 0x08);
        EXPECT_EQ(f.targets()[0], 1);
        f.setUnit(0, 1, 120);
        f.setUnit(1, 2, 0);
        readToken(f, 0x37);
        EXPECT_EQ(f.targets()[0], 2);
    }
    {  // Every monster at HP 0: 0x19 leaves the free mark with count 1.
        AiFixture f;
        f.setUnit(3, 0x20, 0);
        readToken(f, 0x19);
        EXPECT_EQ(f.targets()[0], 0xFF);
        EXPECT_EQ(f.st().at(BattleState::kTokenTargetCount), 1);
    }
    {  // A lone monster: 0x38 finds nobody. One flagged slot: 0x2F draws nothing.
        AiFixture f;
        f.setUnit(3, 0x20, 10);
        f.st().at(BattleState::kAiMonsterSlot) = 0;
        readToken(f, 0x38);
        EXPECT_EQ(f.st().at(BattleState::kTokenTargetCount), 0);
        f.st().at(BattleState::kMonsterAiFlags + 6) = 0x80;
        f.fillRandomTable();
        const uint32_t index = f.image().read8(battleimage::kRandomIndexByte);
        readToken(f, 0x2F);
        EXPECT_EQ(f.targets()[0], 6);
        EXPECT_EQ(f.image().read8(battleimage::kRandomIndexByte), index) << "no number was drawn";
    }
    {  // The last hitter's record naming a unit past 10 selects nobody.
        AiFixture f;
        f.image().write8(0x29192 + 4 * 3, 0x4E);
        f.st().at(BattleState::kAiMonsterSlot) = 0;
        readToken(f, 0x04);
        EXPECT_EQ(f.st().at(BattleState::kTokenTargetCount), 0);
    }
    {  // Token 0x05 with the party gone runs no presence update.
        AiFixture f;
        f.standardLayout();
        f.image().write8(0x2E024, 1);
        f.calls.clear();
        readToken(f, 0x05);
        EXPECT_EQ(f.st().at(BattleState::kTokenTargetCount), 0);
        EXPECT_TRUE(f.calls.empty());
    }
    {  // Token 0x05 in a fight whose draws always give member 0, who is gone.
        AiFixture f;
        f.setUnit(2, 3, 10);
        f.fillRandomTable(std::vector<uint8_t>(256, 0));
        readToken(f, 0x05);
        EXPECT_EQ(f.targets()[0], 2);
    }
    {  // A token byte of 0x80 or more names the first condition's target.
        AiFixture f;
        f.st().at(BattleState::kAiFirstCondTarget) = 1;
        f.st().at(BattleState::kTokenTargetCount) = 1;
        readToken(f, 0x85);
        EXPECT_EQ(f.targets(), list({1}));
        EXPECT_EQ(f.st().at(BattleState::kTokenTargetCount), 1);
        EXPECT_EQ(f.st().at(BattleState::kActionTargets), 0xFF);
    }
}

TEST(BattleAiTokens, PickAmongMarkedCandidates) {
    {  // Members 0 and 1 qualify, member 1 carries the 0x80 mark.
        AiFixture f;
        f.standardLayout();
        f.setUnit(1, 2, 10);
        f.wk().setUnitByte(0, 30, 0x01);
        f.wk().setUnitByte(1, 30, 0x01);
        f.wk().setUnitByte(1, 32, 0x10);
        f.st().at(BattleState::kRandomMonsterOrder) = 1;
        f.st().at(BattleState::kRandomMonsterOrder + 1) = 0;
        readToken(f, 0x0A);
        EXPECT_EQ(f.targets()[0], 1);
        EXPECT_EQ(f.st().at(BattleState::kTokenTargetCount), 1);
    }
    {  // Monster candidates are taken by their slot in the order: unit 10 is slot 7.
        AiFixture f;
        f.setUnit(9, 0x40, 10);
        f.setUnit(10, 0x41, 10);
        f.wk().setUnitByte(9, 31, 0x01);
        f.wk().setUnitByte(10, 31, 0x01);
        const int order[9] = {7, 6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        for (int i = 0; i < 9; ++i) f.st().at(BattleState::kRandomMonsterOrder + i) = order[i];
        readToken(f, 0x1F);
        EXPECT_EQ(f.targets()[0], 10);
    }
    {  // The 0x40 mark hands the choice to the farthest member.
        AiFixture f;
        f.standardLayout();
        f.setUnit(1, 2, 10);
        f.wk().setUnitByte(0, 30, 0x01);
        f.wk().setUnitByte(1, 30, 0x01);
        f.wk().setUnitByte(0, 32, 0x20);
        f.st().at(BattleState::kRandomMonsterOrder) = 0;
        f.rangeResults[1] = 2;
        readToken(f, 0x0A);
        EXPECT_EQ(f.targets()[0], 2);
        EXPECT_EQ(f.rangeModes, (std::vector<int>{1}));
    }
}

TEST(BattleAiTokens, UnitMasks) {
    AiFixture f;
    const int entries[3] = {3, 4, 6};
    for (int i = 0; i < 3; ++i) f.st().at(BattleState::kTokenTargets + i) = entries[i];
    f.st().at(BattleState::kTokenTargetCount) = 3;
    battleai::firstTargetMask(*f.battle);
    battleai::targetMask(*f.battle);
    EXPECT_EQ(f.st().at(BattleState::kTargetMask), 0x1000);
    EXPECT_EQ(f.st().at(BattleState::kSecondTargetMask), 0x0A00);
    f.st().at(BattleState::kTokenTargets) = 0xFF;
    battleai::firstTargetMask(*f.battle);
    EXPECT_EQ(f.st().at(BattleState::kTargetMask), 0);
    EXPECT_EQ(f.battle->scratch[0], 0xFF);
    f.st().at(BattleState::kTokenTargetCount) = 1;
    battleai::targetMask(*f.battle);
    EXPECT_EQ(f.st().at(BattleState::kSecondTargetMask), 0);
}

TEST(BattleAiTokens, PickMarkedTarget) {
    struct Case {
        std::vector<int> entries;
        int count;
        int result;
        int first;
    };
    const Case cases[] = {
        {{4, 5, 0x86}, 1, 0, 6},        // the only mark, on entry 2
        {{4, 5, 6}, 1, 0, 4},           // no mark: entry 0
        {{4, 5, 6}, 2, 1, 4},           // two and no mark: the condition fails
        {{0x84, 0x85, 6}, 2, 0, 5},     // two marked: unit 5 comes first in the order
        {{}, 0, 1, 0xFF},
    };
    for (const Case& c : cases) {
        AiFixture f;
        f.standardLayout();
        battleai::clearTargetLists(*f.battle);
        for (size_t i = 0; i < c.entries.size(); ++i) f.st().at(BattleState::kTokenTargets + static_cast<int>(i)) = c.entries[i];
        f.st().at(BattleState::kTokenTargetCount) = c.count;
        f.st().at(BattleState::kAiCondResult) = 0;
        battleai::pickMarkedTarget(*f.battle);
        EXPECT_EQ(f.st().at(BattleState::kAiCondResult), c.result);
        EXPECT_EQ(f.st().at(BattleState::kTokenTargets), c.first);
    }
    // A second failure is still one failure.
    AiFixture f;
    f.st().at(BattleState::kTokenTargetCount) = 0;
    f.st().at(BattleState::kAiCondResult) = 1;
    battleai::pickMarkedTarget(*f.battle);
    EXPECT_EQ(f.st().at(BattleState::kAiCondResult), 1);
}

}  // namespace
