// The demo fight's actions on the demo's own battle data: each action's
// sequence set-up finds the animation index its tables lead to, whole (all
// sixteen animations, the scan ended by the sixteenth separator), and logs
// nothing about it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceSetup.h"
#include "core/files/FileBuffer.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"
#include "tests/support/FreshLogOnce.h"
#include "tools/demodata/DemoDataGroups.h"

namespace {

// The demo fight's units: Pell is unit 0, the mite unit 3 (unit u is bit
// 0x8000 >> u of a target mask).
constexpr int kPell = 0;
constexpr int kMite = 3;
constexpr int32_t kPellBit = 0x8000 >> kPell;
constexpr int32_t kMiteBit = 0x8000 >> kMite;

constexpr int kAttack = 1, kTech = 2, kItem = 3;
constexpr int kSparkRing = 2;         // Pell's third tech
constexpr int kMintTonic = 0x4001;
constexpr int kMiteBite = 0;          // the mite's one tech

struct DemoAction {
    const char* name;
    int actor;
    int kind;
    int number;      // the tech or the item; for the mite, its monster tech
    int32_t target;
};

constexpr DemoAction kDemoActions[] = {
    {"Pell's blow", kPell, kAttack, 0, kMiteBit},
    {"Spark Ring", kPell, kTech, kSparkRing, kMiteBit},
    {"the Mint Tonic", kPell, kItem, kMintTonic, kPellBit},
    {"the mite's bite", kMite, kTech, kMiteBite, kPellBit},
};

class DemoDataBattleSequencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const std::filesystem::path root = h.base.sandbox.folder.path();
        ASSERT_TRUE(writeBattleEventDemoData(root, &error)) << error;
        ASSERT_TRUE(writeBattleSequenceDemoData(root, &error)) << error;
        // What the battle loads when it opens: the data image, the monster
        // sequences and the tables.
        const FileBuffer image("Game/battle/TORVAK6.BIN");
        ASSERT_TRUE(image.found());
        h.image().writeArea(battleimage::kBattleDataImage, battleimage::kBattleDataImageSize, image.data, image.size());
        const FileBuffer monster("Game/battle/MonSeqDat.bin");
        ASSERT_TRUE(monster.found());
        h.battle->work->monSeqData.assign(monster.data, monster.data + monster.size());
        loadBattleTables(h.game().battleData);
        loadBattleEffectTables(h.battle->effectTables);
    }

    void request(const DemoAction& a) const {
        BattleState& st = *h.battle->state;
        st.at(BattleState::kRequestActor) = a.actor;
        st.at(BattleState::kRequestKind) = a.kind;
        st.at(BattleState::kRequestNumber) = a.number;
        st.at(BattleState::kActionTechNumber) = a.number;
        st.at(BattleState::kRequestTargetMask) = a.target;
        st.at(BattleState::kRequestOtherTargets) = 0;
        st.at(BattleState::kRequestPartner1) = 0xFF;
        st.at(BattleState::kRequestPartner2) = 0xFF;
        st.at(BattleState::kRequestOptions) = 0;
    }

    battletest::BattleHarness h;
};

TEST_F(DemoDataBattleSequencesTest, EveryActionFindsItsAnimationIndexWhole) {
    for (const DemoAction& action : kDemoActions) {
        SCOPED_TRACE(action.name);
        BattleWork& w = *h.battle->work;
        bseq::resetSequenceWork(*h.battle);
        for (int k = 0; k < BattleWorkRecord::kAnimEntries; ++k) w.animEntryOffset[k] = w.animEntryLength[k] = -1;
        request(action);
        testsupport::freshLogOnce();
        testing::internal::CaptureStderr();
        bseq::setupSequence(*h.battle);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("animation"), std::string::npos) << log;
        // Sixteen entries, each found after the one before, the first where
        // the action's animation offset points.
        EXPECT_EQ(w.animEntryOffset[0], w.animOffset);
        int found = w.animEntryLength[0] >= 0 ? 1 : 0;
        while (found < BattleWorkRecord::kAnimEntries && w.animEntryOffset[found] > w.animEntryOffset[found - 1] &&
               w.animEntryLength[found] >= 0) {
            ++found;
        }
        EXPECT_EQ(found, BattleWorkRecord::kAnimEntries);
    }
}

}  // namespace
