// Applying the hit records and defeats (the records kept as they are), the
// unit departures as recorded call lists with the graphics-transfer timing,
// and a whole action from the party preparation to the departure of the
// defeated monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/results/BattleDefeats.h"
#include "battle/flow/results/BattleDepartures.h"
#include "core/map/Work11000.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleState.h"
#include "core/state/SharedStateData.h"
#include "tests/battle/BattleEffectFixture.h"

namespace {

using effecttest::EffectBattle;

// One hit record as a test row. A positive value takes points away and a negative one gives them
// back. In the kind, 0x40 sends the value to MP instead of HP, 0x80 goes with the restoring
// records and 0x20 stands for a miss, so 0xC0 is an MP restore.
struct Record {
    int line, value, kind;
};

// Every case gets a fresh battle with one prepared unit, and its records are handled by a single
// processDefeats call. The last three expectations are the HP, the MP and the defeat bit 0x80 in
// unit byte 29.
TEST(BattleDefeatsTest, HitRecordsApplyToHpAndMp) {
    struct Case {
        const char* name;
        int unit, hp, maxHp, mp, maxMp;
        std::vector<Record> records;
        int wantHp, wantMp;
        bool defeated;
    };
    const Case cases[] = {
        {"damage, restore, damage", 3, 100, 200, 10, 50, {{0, 30, 0x00}, {1, -50, 0x80}, {2, 20, 0x00}}, 100, 10, false},
        {"limited by the maximum", 3, 100, 90, 10, 50, {{0, 30, 0x00}, {1, -50, 0x80}, {2, 20, 0x00}}, 90, 10, false},
        {"an MP record on line 0 skips the HP records", 3, 100, 200, 40, 50, {{0, 30, 0x40}, {1, 50, 0x00}, {2, -5, 0xC0}}, 100, 15, false},
        {"MP below 0 ends at 0", 3, 100, 200, 10, 50, {{0, 0, 0x00}, {1, 30, 0x40}}, 100, 0, false},
        {"a miss on line 1 drops every value", 3, 100, 200, 10, 50, {{0, 80, 0x00}, {1, 0, 0x20}}, 100, 10, false},
        {"a member at exactly 0 is defeated", 0, 30, 200, 10, 50, {{0, 30, 0x00}}, 0, 10, true},
        {"a heal past 32767 is limited, not a defeat", 3, 30000, 40000, 0, 0, {{0, -5000, 0x80}}, 35000, 0, false},
        {"a revived unit at 0 HP falls again", 3, 0, 200, 0, 0, {}, 0, 0, true},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        // Unit words 3, 5, 7 and 9 hold HP, maximum HP, MP and maximum MP. They are unsigned
        // 16-bit values, which the case ending at 35000 depends on: read as signed, that HP would
        // be negative and look like a defeat.
        h.work().setUnitWord(c.unit, 3, static_cast<uint16_t>(c.hp));
        h.work().setUnitWord(c.unit, 5, static_cast<uint16_t>(c.maxHp));
        h.work().setUnitWord(c.unit, 7, static_cast<uint16_t>(c.mp));
        h.work().setUnitWord(c.unit, 9, static_cast<uint16_t>(c.maxMp));
        for (const Record& r : c.records) h.setHitRecord(r.line, c.unit, r.value, r.kind);
        // The mark starts at 1 so that the miss case can show it being cleared; from 0 the check
        // below would pass without any work done.
        h.state().at(BattleState::kDefeatMarks + 5 + c.unit) = 1;
        bflow::processDefeats(*h.battle);
        EXPECT_EQ(h.work().unitWord(c.unit, 3), c.wantHp) << c.name;
        EXPECT_EQ(h.work().unitWord(c.unit, 7), c.wantMp) << c.name;
        EXPECT_EQ((h.work().unitByte(c.unit, 29) & 0x80) != 0, c.defeated) << c.name;
        // The empty check has to come first, because the revived unit has no records and back() on
        // an empty vector is undefined.
        const bool missed = !c.records.empty() && c.records.back().kind == 0x20;
        if (missed) {
            EXPECT_EQ(h.state().at(BattleState::kDefeatMarks + 5 + c.unit), 0) << c.name;
        }
        // A defeated monster gives its rewards, which marks its slot.
        const int32_t marked = c.unit >= 3 ? h.state().at(BattleState::kMonsterSlotDefeated + c.unit - 3) : 0;
        // Monster slots start at unit 3, so unit 3 is slot 0. A party member has no such slot, and
        // for it the expected mark is 0 even when it is defeated, as in the case with unit 0.
        EXPECT_EQ(marked, c.defeated && c.unit >= 3 ? 1 : 0) << c.name;
    }
}

TEST(BattleDefeatsTest, TheRecordsStayAsTheyAreAfterTheHandling) {
    // Damage, a heal and an MP cost: applied, and the records still hold
    // them afterwards (the next preparation clears them), so handling the
    // same records again would apply them again.
    EffectBattle h;
    h.work().setUnitWord(3, 3, 100);
    h.work().setUnitWord(0, 3, 25);
    h.work().setUnitWord(0, 5, 70);
    h.work().setUnitWord(4, 7, 50);
    h.work().setUnitWord(4, 9, 50);
    h.setHitRecord(0, 3, 15, 0x00);
    h.setHitRecord(1, 0, -30, 0x80);
    h.setHitRecord(0, 4, 6, 0x40);
    // Copies the 3 * 11 * 4 = 132 words starting at kHitRecords, so that a change to any of them
    // shows up in the comparison, not just one in the three records set above.
    const auto records = [&h] {
        std::vector<int32_t> words;
        for (int i = 0; i < 3 * 11 * 4; ++i) words.push_back(h.state().at(BattleState::kHitRecords + i));
        return words;
    };
    const std::vector<int32_t> before = records();
    bflow::processDefeats(*h.battle);
    // The three results come from 100 - 15 = 85 HP, 25 + 30 = 55 HP (below the maximum of 70) and
    // 50 - 6 = 44 MP.
    EXPECT_EQ(h.work().unitWord(3, 3), 85);
    EXPECT_EQ(h.work().unitWord(0, 3), 55);
    EXPECT_EQ(h.work().unitWord(4, 7), 44);
    EXPECT_EQ(records(), before);
    bflow::processDefeats(*h.battle);
    EXPECT_EQ(h.work().unitWord(3, 3), 70) << "a second handling applies the records again";
}

// Unit 4 has 20 HP and takes 50, which ends at 0 rather than -30. The handling puts the unit
// number in kVisualUnit while resetUnitVisual is called and puts the former value back afterwards.
TEST(BattleDefeatsTest, DefeatRewardsOnceAndResetsTheVisualOfTheUnit) {
    EffectBattle h;
    h.work().setUnitWord(4, 3, 20);
    h.setHitRecord(0, 4, 50, 0);
    // A value other than 4 is needed here, so that the check after the call can tell a restored
    // word from one that was left on the unit.
    h.image().write16(effimage::kVisualUnit, 0x77);
    int visualUnit = -1;
    // The word has to be read inside the hook, during the routine call. Once processDefeats
    // returns it holds 0x77 again and the unit number is gone.
    h.battle->routineHook = [&](const char* name) {
        if (std::string(name) == "resetUnitVisual") visualUnit = static_cast<int>(h.image().read16(effimage::kVisualUnit));
    };
    bflow::processDefeats(*h.battle);
    EXPECT_EQ(visualUnit, 4);
    EXPECT_EQ(h.image().read16(effimage::kVisualUnit), 0x77u);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"resetUnitVisual"}));
    EXPECT_EQ(h.state().at(BattleState::kMonsterSlotDefeated + 1), 1) << "the rewards marked slot 1";
    // Again with the same records: HP stays 0, no second reward.
    h.calls.clear();
    // The records still hold the 50 damage, but the unit is already down at 0 HP with its defeat
    // noted, so neither the visual reset nor another reward follows.
    bflow::processDefeats(*h.battle);
    EXPECT_EQ(h.work().unitWord(4, 3), 0);
    EXPECT_TRUE(h.calls.empty());
    // Empty slots end at 0 and are left alone.
    EXPECT_EQ(h.work().unitByte(7, 29), 0);
}

// The departure's frames and calls: each frame's upload piece length (the
// frame logic takes the piece during the frame), and a battle event that
// ends after one frame.
struct DepartureRecorder {
    // The hook captures this, so the recorder must stay alive and in place while frames run.
    // Assigning onFrame also replaces a hook set earlier. Clearing the busy count in the hook is
    // what lets a wait for a battle event finish.
    explicit DepartureRecorder(EffectBattle& h) : h(h) {
        h.battle->onFrame = [this] {
            pieces.push_back(static_cast<int>(this->h.image().read16(effimage::kUploadPieceLength)));
            this->h.image().write8(battleimage::kEventBusyCount, 0);
        };
    }
    int count(const char* name) const { return static_cast<int>(std::count(h.calls.begin(), h.calls.end(), name)); }
    // The vanish sound with the unit's X position.
    bool soundPlayed(int x) const {
        return std::any_of(h.battle->portCommands.begin(), h.battle->portCommands.end(),
                           [x](const battletest::PortCommand& p) { return p.p1 == 0x95 && p.p2 == x; });
    }
    EffectBattle& h;
    // One entry for every frame that runs, in order, whether or not that frame has a transfer.
    std::vector<int> pieces;
};

// 0x900 is split into 0x400 + 0x400 + 0x100, with one frame waited for each piece. The addresses
// keep the start of the last piece: the source has moved by 2 * 0x400 to 0x1800, the destination
// by half as much, 2 * 0x200, to 0x4400.
TEST(BattleDefeatsTest, GraphicsTransferTakesAFramePerPiece) {
    EffectBattle h;
    DepartureRecorder r(h);
    h.image().write16(effimage::kUploadLength, 0x900);
    h.battle->scratch[0] = 2;
    h.battle->scratch[1] = 0x1000;
    h.battle->scratch[2] = 0x4000;
    bflow::queueGraphicsTransfer(*h.battle);
    EXPECT_EQ(r.pieces, (std::vector<int>{0x400, 0x400, 0x100}));
    EXPECT_EQ(h.battle->framesWaited, 3);
    EXPECT_EQ(h.image().read16(effimage::kUploadSource), 0x1800u);
    EXPECT_EQ(h.image().read16(effimage::kUploadDestination), 0x4400u);
    EXPECT_EQ(h.image().read8(effimage::kUploadInProgress), 0u);
    // Larger pieces allowed: one piece.
    EffectBattle big;
    DepartureRecorder rb(big);
    // With this byte at 1 the 0x400 limit no longer splits the transfer, and the whole 0x900 goes
    // in a single frame.
    big.image().write8(battleimage::kFramesForUpload, 1);
    big.image().write16(effimage::kUploadLength, 0x900);
    bflow::queueGraphicsTransfer(*big.battle);
    EXPECT_EQ(rb.pieces, (std::vector<int>{0x900}));
}

TEST(BattleDefeatsTest, DeparturePaths) {
    // The first five numbers are the inputs and the rest is expected: which events start, whether
    // the vanish sound plays, and what ends up in kStoryByteB.
    struct Case {
        const char* name;
        int style, eventByte, specialByte, flags, mapId;
        bool event38, event40, sound;
        int storyB;
    };
    // In the third case the flag 0x10 wins over both unit bytes, which would otherwise ask for an
    // event. The last two cases differ in the map alone: on 219 the 0x5A from kStorySourceB is
    // copied, on 218 the byte stays 0.
    const Case cases[] = {
        {"style 0 with the event bit: event 0x38, no sound", 0, 1, 0, 0, 0, true, false, false, 0},
        {"style 0 without it: sound and vanish", 0, 0, 0, 0, 0, false, false, true, 0},
        {"style 1 with the plain flag", 1, 1, 1, 0x10, 0, false, false, true, 0},
        {"style 1 special path on map 219", 1, 0, 1, 0, 219, false, true, false, 0x5A},
        {"style 1 special path elsewhere", 1, 0, 1, 0, 218, false, true, false, 0},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        DepartureRecorder r(h);
        std::vector<int> events;
        h.battle->routineHook = [&](const char* name) {
                // The event number is passed in scratch[0], which later steps may reuse, so it is
                // noted at the moment of the call.
                if (std::string(name) == "setBattleEvent") events.push_back(h.battle->scratch[0]);
        };
        h.image().write8(effimage::kDepartureStyle, static_cast<uint32_t>(c.style));
        h.image().write8(effimage::kUnitDepartEvent + 5, static_cast<uint32_t>(c.eventByte));
        h.image().write8(effimage::kUnitDepartSpecial + 5, static_cast<uint32_t>(c.specialByte));
        h.image().write8(flowimage::kUnitScreenX + 5, 0x60);
        h.image().write8(effimage::kStorySourceA, 0xFF);
        h.image().write8(effimage::kStorySourceB, 0x5A);
        h.game().sharedStateData.departureFlags = c.flags;
        h.game().playData.mapId = c.mapId;
        bflow::playUnitDeparture(*h.battle, 5);
        std::vector<int> wantEvents;
        if (c.event38) wantEvents.push_back(0x38);
        if (c.event40) wantEvents.push_back(0x40);
        EXPECT_EQ(events, wantEvents) << c.name;
        EXPECT_EQ(r.soundPlayed(0x60), c.sound) << c.name;
        // The vanish runs in the sound cases and also after event 0x40, where it is silent. Event
        // 0x38 goes without it, which gives 2 frames in total, against 75 with the sound and 76
        // with event 0x40.
        const bool vanished = c.sound || c.event40;
        // One frame first; the vanish adds ten and 64 one-piece uploads; an
        // event here takes one.
        EXPECT_EQ(h.battle->framesWaited, 1 + (vanished ? 10 + 64 : 0) + static_cast<int>(wantEvents.size())) << c.name;
        EXPECT_EQ(h.image().read8(effimage::kVanishCounter), vanished ? 64u : 0u) << c.name;
        if (c.event38) {
            EXPECT_EQ(h.common().battleGlow, 0) << c.name;
            EXPECT_EQ(h.common().battleGlowOnce, 1) << c.name;
        }
        if (c.event40) {
            // The event still runs: its main-screen layers (0x13) without bit 0.
            EXPECT_EQ(h.image().read8(effimage::kStoryByteA), 0x12u) << c.name;
        }
        EXPECT_EQ(h.image().read8(effimage::kStoryByteB), static_cast<uint32_t>(c.storyB)) << c.name;
    }
}

TEST(BattleDefeatsTest, AnAttackDefeatsAMonsterThatThenDeparts) {
    EffectBattle h;
    TechnicDataTables& t = h.common().technicTables;
    t.technicBase.rows.assign(130, {});
    t.technicData0.rows.assign(8, {});
    t.technicMp.assign(8, 0);
    t.technicMembers[1] = {0, 0xFF, 0xFF};
    // Row 117 begins with 1, the member row filled above, and holds a 2 at index 5, the
    // technicData0 row filled below. These numbers have to be kept in step when the tables change.
    t.technicBase.rows[117] = {1, 0, 0x80, 0, 0, 2, 0x80, 0x80};
    t.technicData0.rows[2] = {3, 0, 0, 0, 0, 9, 0, 0x30, 0, 18, 0, 0};
    h.state().at(BattleState::kActionId) = 117;
    h.state().at(BattleState::kRequestKind) = 1;
    h.state().at(BattleState::kTargetListCopy) = 4;
    h.targets({4});
    h.work().setUnitByte(0, 67, 60);
    h.work().setUnitWord(4, 3, 45);
    // The unit has to be present beforehand, or the check for 0 after the departure would prove
    // nothing.
    h.work().unitPresent[4] = 1;
    h.image().write8(flowimage::kStartValueUnits + 4, 1);
    bflow::resolvePartyTech(*h.battle);
    EXPECT_EQ(h.result(0, 4, 0), 60);
    // The resolved 60 damage exceeds the 45 HP, so the unit ends at 0 with its defeat bit set.
    // This has to come before routine 6, which handles the departure of the defeated unit.
    bflow::processDefeats(*h.battle);
    EXPECT_EQ(h.work().unitWord(4, 3), 0);
    EXPECT_NE(h.work().unitByte(4, 29) & 0x80, 0);
    DepartureRecorder r(h);
    bflow::callBattleRoutine(*h.battle, 6);
    EXPECT_EQ(h.work().unitPresent[4], 0);
    EXPECT_TRUE(r.soundPlayed(0));
    EXPECT_EQ(h.image().read8(effimage::kVanishCounter), 64u);
}

}  // namespace
