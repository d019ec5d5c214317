// The targeting routines: the automatic target, the stand-in for an absent
// target, the reference units of an area action, the single techs of the
// battle tech list, and the two resets of the party's status bytes.
#include <cstdint>

#include "battle/BattleScratch.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleTargetRoutines.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace btargetr {

constexpr int32_t kNone = 0xFF;
constexpr int32_t kSpecialFightBit = 0x20;  // battleStartFlags: the random source gives its lower bound
constexpr int kFirstMonster = 3;
// A draw that keeps finding absent units gives up after this many draws and
// takes the first present one.
constexpr int kMaxDraws = 256;
constexpr int kSingleTechs = 8;
constexpr int kLearnedSingleWords = 7;  // startRecord word 7 + c: character c's single techs
constexpr int kTechsPerCharacter = 8;
constexpr int kAreaIdMask = 0x3F;
constexpr int kBaseMemberRow = 0;        // TechnicBaseDataTable byte: the member-table entry
constexpr int kBaseMpIndex = 5;          // bytes 5-7: MP-cost index of combination slots 1-3
constexpr int kIndexMask = 0x7F;
constexpr int kSequencePartner1 = 7;     // sequence request words
constexpr int kSequencePartner2 = 8;
constexpr int kStatusFirst = 30;
constexpr int kStatusLast = 38;
constexpr int kUnitLowHp = 2;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }

// First present unit of [first, end), -1 when none.
int firstPresent(SceneBattle& b, int first, int end) {
    for (int u = first; u < end; ++u) {
        if (bunitrule::isPresent(*b.state, u)) return u;
    }
    return -1;
}

// A random present unit of [first, end); the first present one when the
// random source is fixed or keeps drawing absent units.
int drawPresent(SceneBattle& b, int first, int end, bool fixedSource) {
    if (!fixedSource) {
        for (int tries = 0; tries < kMaxDraws; ++tries) {
            const int u = bflow::random(b, end, first);
            if (u >= first && u < end && bunitrule::isPresent(*b.state, u)) return u;
        }
    }
    return firstPresent(b, first, end);
}

}  // namespace btargetr

void bflow::pickAutoTarget(SceneBattle& b) {
    BattleState& s = *b.state;
    s.at(BattleState::kNoTargetFlag) = 0;
    const int acting = s.at(BattleState::kActingUnit);
    const bool party = acting < SceneBattle::kPartySlots;
    const int first = party ? btargetr::kFirstMonster : 0;
    const int end = party ? SceneBattle::kUnits : SceneBattle::kPartySlots;
    if (btargetr::firstPresent(b, first, end) < 0) {
        s.at(BattleState::kNoTargetFlag) = 1;
        return;
    }
    const int32_t preferred = s.at(BattleState::kPreferredTarget);
    if (preferred != btargetr::kNone && bunitrule::isPresent(s, preferred)) return;
    // In a fight whose random source is fixed the draw could only ever give
    // its lower bound: take the first present unit instead.
    const bool fixed = (b.gameWork->commonData.battleStartFlags & btargetr::kSpecialFightBit) != 0;
    const int chosen = btargetr::drawPresent(b, first, end, fixed);
    s.at(BattleState::kPreferredTarget) = chosen;
    s.at(BattleState::kTargetList) = chosen;
    s.at(BattleState::kTargetCount) = 1;
    b.wr8(flowimage::kSideFlag, party ? 0 : 1);
}

void bflow::substituteAbsentTarget(SceneBattle& b) {
    const int u = b.scratch[battleslot::kValue] & 0xFF;
    b.scratch[battleslot::kValue] = u;
    if (u == btargetr::kNone || u >= SceneBattle::kUnits || bunitrule::isPresent(*b.state, u)) return;
    b.scratch[battleslot::kValue] = b.state->at(BattleState::kSubstituteUnits + u) & 0xFF;
}

void bflow::loadComboPartnerUnits(SceneBattle& b) {
    BattleState& s = *b.state;
    const int acting = s.at(BattleState::kActingUnit);
    if (acting < SceneBattle::kPartySlots) {
        const TechnicDataTables& t = b.gameWork->commonData.technicTables;
        const int row = t.technicBase.row(static_cast<size_t>(s.at(BattleState::kActionId)))[btargetr::kBaseMemberRow] & btargetr::kIndexMask;
        for (int i = 0; i < 3; ++i) s.at(BattleState::kComboSlots + i) = t.technicMembers[static_cast<size_t>(row)][static_cast<size_t>(i)];
        b.wr8(flowimage::kWorkA, static_cast<uint32_t>(bunitrule::unitOfCharacter(s, s.at(BattleState::kComboSlots))));
        const uint32_t places[2] = {flowimage::kWorkB, flowimage::kWorkC};
        const int partners[2] = {btargetr::kSequencePartner1, btargetr::kSequencePartner2};
        for (int i = 0; i < 2; ++i) {
            const int32_t c = s.at(BattleState::kComboSlots + 1 + i);
            const int x = c == btargetr::kNone ? btargetr::kNone : bunitrule::unitOfCharacter(s, c);
            b.wr8(places[i], static_cast<uint32_t>(x));
            s.at(BattleState::kSequenceRequest + partners[i]) = x;
        }
    }
    b.wr8(flowimage::kWorkD, static_cast<uint32_t>(s.at(BattleState::kPreferredTarget)));
    b.wr8(flowimage::kWorkF, static_cast<uint32_t>(acting));
}

void bflow::storeActionEventArgs(SceneBattle& b) {
    // The five arguments by layout: a work byte, or 0.
    constexpr uint32_t Z = 0;
    static constexpr uint32_t kLayouts[7][5] = {
        {flowimage::kSideFlag, flowimage::kWorkA, flowimage::kWorkD, flowimage::kWorkE, flowimage::kAreaFlag},
        {flowimage::kSideFlag, flowimage::kWorkD, Z, flowimage::kWorkE, Z},
        {flowimage::kSideFlag, flowimage::kWorkE, Z, Z, Z},
        {flowimage::kWorkA, flowimage::kWorkD, flowimage::kWorkB, Z, Z},
        {flowimage::kSideFlag, flowimage::kWorkB, Z, flowimage::kWorkE, Z},
        {flowimage::kSideFlag, flowimage::kWorkF, Z, flowimage::kWorkE, Z},
        {flowimage::kSideFlag, flowimage::kWorkF, flowimage::kWorkD, flowimage::kWorkE, flowimage::kAreaFlag},
    };
    const int layout = (b.scratch[battleslot::kSecond] & 0xFF) / 2;
    if (layout > 6) return;
    int32_t* args[5] = {&b.work->areaSide, &b.work->areaOrigin, &b.work->areaTarget, &b.work->areaSize, &b.work->areaToTarget};
    for (int i = 0; i < 5; ++i) {
        const uint32_t from = kLayouts[layout][i];
        *args[i] = from == Z ? 0 : static_cast<int32_t>(b.rd8(from));
    }
}

void bflow::buildSingleTechList(SceneBattle& b, int slot) {
    if (slot < 0 || slot >= SceneBattle::kPartySlots) return;
    BattleState& s = *b.state;
    const int32_t c = s.at(BattleState::kUnitIds + slot);
    if (c < 0 || c >= CommonData::kCharacters) return;
    CommonData& common = b.gameWork->commonData;
    const TechnicDataTables& t = common.technicTables;
    const int32_t learned = common.startRecord[btargetr::kLearnedSingleWords + c];
    for (int i = 0; i < btargetr::kSingleTechs; ++i) {
        if ((learned & (0x80 >> i)) == 0) continue;
        const int tech = btargetr::kTechsPerCharacter * c + 1 + i;
        const auto& base = t.technicBase.row(static_cast<size_t>(tech));
        const int row = base[btargetr::kBaseMemberRow] & btargetr::kIndexMask;
        for (int k = 0; k < 3; ++k) s.at(BattleState::kComboSlots + k) = t.technicMembers[static_cast<size_t>(row)][static_cast<size_t>(k)];
        const int u = bunitrule::unitOfCharacter(s, s.at(BattleState::kComboSlots));
        const auto& data = t.technicData1.row(static_cast<size_t>(tech));
        int32_t* entry = b.gameWork->battleData.techEntry(slot, i);
        entry[0] = tech;
        entry[1] = data[0];
        entry[2] = data[1] & btargetr::kAreaIdMask;
        entry[3] = entry[4] = entry[5] = btargetr::kNone;
        const int32_t cost = t.mpOf(static_cast<size_t>(base[btargetr::kBaseMpIndex] & btargetr::kIndexMask));
        if (u < SceneBattle::kPartySlots) entry[3 + u] = bunitrule::reducedMpCost(cost, bunitrule::unitAccessory(s, u));
        entry[6] = btargetr::kNone;
        entry[7] = 1;
    }
}

void bflow::clearPartyStatuses(SceneBattle& b) {
    for (int u = 0; u < SceneBattle::kPartySlots; ++u) {
        for (int i = btargetr::kStatusFirst; i <= btargetr::kStatusLast; ++i) b.work->setUnitByte(u, i, 0);
        b.work->setUnitByte(u, bunitrule::kUnitStatus, b.work->unitByte(u, bunitrule::kUnitStatus) & bunitrule::kAbsent);
        b.work->setUnitByte(u, btargetr::kUnitLowHp, b.work->unitByte(u, btargetr::kUnitLowHp) & 0xFE);
    }
}

// Steps the acting unit and its record offset through the party as it
// goes: both are left on unit 2.
void bflow::clearPartyStatusByte(SceneBattle& b) {
    for (int u = 0; u < SceneBattle::kPartySlots; ++u) {
        b.state->at(BattleState::kActingUnit) = u;
        bflow::loadActorOffset(b);
        b.work->setUnitByte(u, bunitrule::kUnitStatus, 0);
    }
}
