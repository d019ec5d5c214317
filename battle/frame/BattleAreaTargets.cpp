// The target computation of a party action: from the action's target kind
// to the units the cursor steps over and the units the action hits, for the
// single-unit, whole-side, cursor-aimed area and fixed area kinds.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace areatarget {

constexpr int32_t kEmpty = 0xFF;
constexpr int32_t kBit7 = 0x80;
constexpr int32_t kKindMask = 0x7F;
constexpr int kLastKind = 32;          // kinds above count as this one
constexpr int kEntries = 12;           // the lists' entries
constexpr int kCursorEntries = 11;     // entries the cursor steps over
constexpr int kFirstMonster = 3;
constexpr int kUnitEnd = 11;
constexpr int kFallenFlagByte = 29;    // unit byte: bit 7 the member has fallen
constexpr int kMonstersSide = 0;
constexpr int kLineSize = 2;           // half-width of the aimed lines, in steps of eight pixels
// The characters some kinds are tied to.
constexpr int kKind5Character = 5;
constexpr int kKind6Character = 4;
constexpr int kAimCharacter = 3;       // kinds 13, 19, 20
constexpr int kKind27Character = 6;
// Circle sizes: the largest d x d + e x e in 16-pixel cells.
constexpr int kCircleSmall = 9;
constexpr int kCircleMiddle = 16;
constexpr int kCircleLarge = 25;

}  // namespace areatarget

bool SceneBattle::isAreaEligible(int unit) const {
    if (unit < 0 || unit >= kUnits) return false;
    return work->unitPresent[unit] != 0 && (work->unitState[unit] & areatarget::kBit7) == 0 &&
           work->unitUntargetable[unit] == 0 && work->unitHidden[unit] == 0;
}

bool SceneBattle::isEligibleTarget(int unit) const {
    if (unit < 0 || unit >= kUnits) return false;
    // Kind 4 also reaches hidden (fallen) members.
    const bool reachesHidden = (work->targetKind & areatarget::kKindMask) == 4;
    return work->unitPresent[unit] != 0 && (work->unitState[unit] & areatarget::kBit7) == 0 &&
           work->unitUntargetable[unit] == 0 && (reachesHidden || work->unitHidden[unit] == 0);
}

int SceneBattle::partyUnitOfCharacter(int character) const {
    for (int s = 0; s < kPartySlots; ++s) {
        if (state->at(BattleState::kUnitIds + s) == character) return s;
    }
    return -1;
}

void SceneBattle::clearTargetCandidates() {
    std::fill(std::begin(work->targetCandidates), std::end(work->targetCandidates), areatarget::kEmpty);
    std::fill(std::begin(work->selectedTargets), std::end(work->selectedTargets), areatarget::kEmpty);
}

void SceneBattle::closeCandidateGap() {
    std::copy(std::begin(work->targetCandidates) + 1, std::end(work->targetCandidates), std::begin(work->targetCandidates));
    work->targetCandidates[areatarget::kEntries - 1] = areatarget::kEmpty;
}

void SceneBattle::gatherTargetCandidates(int first, int end) {
    int n = 1;
    for (int u = first; u < end; ++u) {
        if (!isEligibleTarget(u)) continue;
        if (u == work->targetUser) {
            work->targetCandidates[0] = u;
        } else if (n < areatarget::kEntries) {
            work->targetCandidates[n++] = u;
        }
    }
    if (work->targetCandidates[0] == areatarget::kEmpty) closeCandidateGap();
    work->selectedTargets[0] = work->targetCandidates[work->targetCursor];
    std::copy(std::begin(work->targetCandidates), std::end(work->targetCandidates), std::begin(work->menuTargetList));
    if ((work->targetsFixed & areatarget::kBit7) != 0) {
        std::copy_n(std::begin(work->targetCandidates), areatarget::kCursorEntries, std::begin(work->selectedTargets));
    }
}

void SceneBattle::nextCandidate() {
    int cursor = work->targetCursor;
    for (int i = 0; i < areatarget::kCursorEntries; ++i) {
        cursor = (cursor + 1) % areatarget::kCursorEntries;
        if ((work->targetCandidates[cursor] & areatarget::kBit7) == 0) {
            work->targetCursor = cursor;
            return;
        }
    }
}

void SceneBattle::previousCandidate() {
    int cursor = work->targetCursor;
    for (int i = 0; i < areatarget::kCursorEntries; ++i) {
        cursor = (cursor - 1 + areatarget::kCursorEntries) % areatarget::kCursorEntries;
        if ((work->targetCandidates[cursor] & areatarget::kBit7) == 0) {
            work->targetCursor = cursor;
            return;
        }
    }
}

void SceneBattle::selectAllCandidates() {
    work->targetsFixed = areatarget::kBit7;
    std::copy_n(std::begin(work->targetCandidates), areatarget::kCursorEntries, std::begin(work->selectedTargets));
}

void SceneBattle::listTargetableMonsters() {
    int n = 0;
    for (int u = areatarget::kFirstMonster; u < areatarget::kUnitEnd; ++u) {
        if (isEligibleTarget(u)) work->menuTargetList[n++] = u;
    }
}

void SceneBattle::computeTargets() {
    work->targetUser = work->actingMember;
    work->noTarget = work->targetsFixed = work->cursorTargetKind = work->wholeGroupTargeted = 0;
    std::fill(std::begin(work->targetCandidates), std::end(work->targetCandidates), areatarget::kEmpty);
    std::fill(std::begin(work->selectedTargets), std::end(work->selectedTargets), areatarget::kEmpty);
    std::fill(std::begin(work->menuTargetList), std::end(work->menuTargetList), areatarget::kEmpty);
    // The menu writes the cursor on touch: keep it inside the list.
    if (work->targetCursor < 0 || work->targetCursor >= areatarget::kCursorEntries) work->targetCursor = 0;
    const int kind = std::min(work->targetKind & areatarget::kKindMask, areatarget::kLastKind);
    auto onlyTarget = [this](int unit) {
        work->targetCandidates[0] = work->selectedTargets[0] = work->menuTargetList[0] = unit;
    };
    auto aimedArea = [this](int shapeKind) {
        gatherTargetCandidates(areatarget::kFirstMonster, areatarget::kUnitEnd);
        const int32_t before = work->selectedTargets[0];
        // These kinds move their own cursor: the command input leaves a
        // fixed selection alone.
        const uint32_t directions = rd8(battleimage::kDirections);
        if ((directions & (battleimage::kDirectionRight | battleimage::kDirectionUp)) != 0) {
            playCursorSound();
            nextCandidate();
        } else if ((directions & (battleimage::kDirectionLeft | battleimage::kDirectionDown)) != 0) {
            playCursorSound();
            previousCandidate();
        }
        const int aimed = work->targetCandidates[work->targetCursor];
        if (aimed == areatarget::kEmpty) return;
        work->areaSide = areatarget::kMonstersSide;
        work->areaTarget = aimed;
        switch (shapeKind) {
        case 11:
        case 12:
        case 13: {
            const int origin = shapeKind == 13 ? partyUnitOfCharacter(areatarget::kAimCharacter) : work->actingMember;
            if (origin < 0) {
                clearTargetCandidates();
                work->selectedTargets[0] = before;
                return;
            }
            work->areaOrigin = origin;
            work->areaSize = areatarget::kLineSize;
            work->areaToTarget = shapeKind == 12 ? 1 : 0;
            selectTargetsOnLine();
            break;
        }
        case 15:
            work->areaOrigin = aimed;
            selectTargetsInRow();
            break;
        default:
            work->areaOrigin = aimed;
            work->areaSize = shapeKind == 18 ? areatarget::kCircleSmall : areatarget::kCircleLarge;
            selectTargetsInCircle();
            break;
        }
        selectAllCandidates();
    };
    auto circleAroundMember = [this](int character, int size) {
        work->wholeGroupTargeted = 1;
        listTargetableMonsters();
        const int origin = partyUnitOfCharacter(character);
        if (origin < 0) return;
        work->areaSide = areatarget::kMonstersSide;
        work->areaOrigin = origin;
        work->areaSize = size;
        selectTargetsInCircle();
        selectAllCandidates();
    };
    switch (kind) {
    case 1:
    case 4:
        work->targetsFixed = areatarget::kBit7;
        work->wholeGroupTargeted = 1;
        gatherTargetCandidates(0, kPartySlots);
        break;
    case 2: onlyTarget(work->actingMember); break;
    case 3: {
        work->cursorTargetKind = 1;
        int n = 0;
        for (int m = 0; m < kPartySlots; ++m) {
            const bool targetable = work->unitPresent[m] != 0 && (work->unitState[m] & areatarget::kBit7) == 0 && work->unitUntargetable[m] == 0;
            if (targetable && (work->unitByte(m, areatarget::kFallenFlagByte) & areatarget::kBit7) != 0) work->targetCandidates[n++] = m;
        }
        if (n == 0) {
            work->noTarget = areatarget::kBit7;
            break;
        }
        work->selectedTargets[0] = work->targetCandidates[work->targetCursor];
        std::copy(std::begin(work->targetCandidates), std::end(work->targetCandidates), std::begin(work->menuTargetList));
        break;
    }
    case 5:
    case 6: {
        work->cursorTargetKind = 1;
        const int s = partyUnitOfCharacter(kind == 5 ? areatarget::kKind5Character : areatarget::kKind6Character);
        const bool targetable = s >= 0 && work->unitPresent[s] != 0 && (work->unitState[s] & areatarget::kBit7) == 0 && work->unitUntargetable[s] == 0;
        if (targetable) {
            onlyTarget(s);
        } else {
            work->noTarget = areatarget::kBit7;
        }
        break;
    }
    case 7:
        work->cursorTargetKind = 1;
        gatherTargetCandidates(areatarget::kFirstMonster, areatarget::kUnitEnd);
        break;
    case 8:
    case 10:
        work->targetsFixed = areatarget::kBit7;
        work->wholeGroupTargeted = 1;
        gatherTargetCandidates(areatarget::kFirstMonster, areatarget::kUnitEnd);
        break;
    case 9:
        work->targetsFixed = areatarget::kBit7;
        work->wholeGroupTargeted = 1;
        gatherTargetCandidates(0, areatarget::kUnitEnd);
        break;
    case 11:
    case 12:
    case 13:
    case 15:
    case 18:
    case 26: aimedArea(kind); break;
    case 17:
        work->wholeGroupTargeted = 1;
        work->areaSide = areatarget::kMonstersSide;
        work->areaOrigin = work->actingMember;
        work->areaSize = areatarget::kCircleMiddle;
        selectTargetsInCircle();
        listTargetableMonsters();
        selectAllCandidates();
        break;
    case 19: circleAroundMember(areatarget::kAimCharacter, areatarget::kCircleMiddle); break;
    case 20: circleAroundMember(areatarget::kAimCharacter, areatarget::kCircleLarge); break;
    case 27: circleAroundMember(areatarget::kKind27Character, areatarget::kCircleLarge); break;
    case 24:
        listTargetableMonsters();
        selectTargetsInTriangle();
        selectAllCandidates();
        break;
    default:
        work->cursorTargetKind = 1;
        gatherTargetCandidates(0, kPartySlots);
        break;
    }
    const bool any = std::any_of(std::begin(work->selectedTargets), std::begin(work->selectedTargets) + areatarget::kCursorEntries,
                                 [](int32_t t) { return (t & areatarget::kBit7) == 0; });
    if (!any) work->noTarget = work->selectedTargets[areatarget::kCursorEntries - 1];
}
