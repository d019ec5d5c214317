// The target computation of a party action: from the action's target kind
// to the units the cursor steps over and the units the action hits, for the
// single-unit, whole-side, cursor-aimed area and fixed area kinds.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleAreaTargets.h"
#include "battle/frame/BattleCommandInput.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace areatarget {

// Turns the acting member's target kind into lists of unit numbers. computeTargets resets the
// lists and flags, then branches on the kind: it gathers a side, picks one member, or has a shape
// fill the candidates. targetCandidates is the working list, selectedTargets holds what is hit,
// and menuTargetList keeps the units on offer even after a shape has replaced the candidates.
// targetCursor survives from call to call and indexes the freshly gathered list. A final check
// sets noTarget when nothing was selected.
constexpr int32_t kEmpty = 0xFF;
// Unit numbers stay below 0x80 and the empty mark 0xFF does not, so testing this bit tells a unit
// from an empty entry.
constexpr int32_t kBit7 = 0x80;
constexpr int32_t kKindMask = 0x7F;
constexpr int kLastKind = 32;          // kinds above count as this one
constexpr int kEntries = 12;           // the lists' entries
// One less than the list size: a shifted list always ends in an empty entry, and all eleven units
// still fit.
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

// The strict test used by the area shapes: hidden units fail whatever the target kind is.
bool bframe::isAreaEligible(const SceneBattle& b, int unit) {
    if (unit < 0 || unit >= SceneBattle::kUnits) return false;
    return b.work->unitPresent[unit] != 0 && (b.work->unitState[unit] & areatarget::kBit7) == 0 &&
           b.work->unitUntargetable[unit] == 0 && b.work->unitHidden[unit] == 0;
}

// The test for gathered lists. It reads the current targetKind itself, so the same unit can pass
// for one kind and fail for another.
bool bframe::isEligibleTarget(const SceneBattle& b, int unit) {
    if (unit < 0 || unit >= SceneBattle::kUnits) return false;
    // Kind 4 also reaches hidden (fallen) members.
    const bool reachesHidden = (b.work->targetKind & areatarget::kKindMask) == 4;
    return b.work->unitPresent[unit] != 0 && (b.work->unitState[unit] & areatarget::kBit7) == 0 &&
           b.work->unitUntargetable[unit] == 0 && (reachesHidden || b.work->unitHidden[unit] == 0);
}

// Returns the party slot, which is also the unit number, or -1 when the character is not in the
// party. Callers must check for -1 before using it as an index.
int bframe::partyUnitOfCharacter(const SceneBattle& b, int character) {
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        if (b.state->at(BattleState::kUnitIds + s) == character) return s;
    }
    return -1;
}

// Also empties selectedTargets, so a caller that needs the current selection has to save it first.
// menuTargetList is left alone.
void bframe::clearTargetCandidates(SceneBattle& b) {
    std::fill(std::begin(b.work->targetCandidates), std::end(b.work->targetCandidates), areatarget::kEmpty);
    std::fill(std::begin(b.work->selectedTargets), std::end(b.work->selectedTargets), areatarget::kEmpty);
}

// Entry 0 is overwritten, so this is only for lists whose first entry is empty. The last entry is
// emptied because the shift would otherwise leave it doubled.
void bframe::closeCandidateGap(SceneBattle& b) {
    std::copy(std::begin(b.work->targetCandidates) + 1, std::end(b.work->targetCandidates), std::begin(b.work->targetCandidates));
    b.work->targetCandidates[areatarget::kEntries - 1] = areatarget::kEmpty;
}

// Puts the user first and the others after it in unit order: with user 1 and the whole party
// eligible the list is 1, 0, 2. Entry 0 must be empty on entry, since that is how a missing user
// is noticed.
void bframe::gatherTargetCandidates(SceneBattle& b, int first, int end) {
    int n = 1;
    for (int u = first; u < end; ++u) {
        if (!bframe::isEligibleTarget(b, u)) continue;
        if (u == b.work->targetUser) {
            b.work->targetCandidates[0] = u;
        } else if (n < areatarget::kEntries) {
            b.work->targetCandidates[n++] = u;
        }
    }
    // The user is not among the units when monsters are gathered, so monsters 3, 4 and 6 land in
    // entries 1-3 and move down to 0-2.
    if (b.work->targetCandidates[0] == areatarget::kEmpty) bframe::closeCandidateGap(b);
    b.work->selectedTargets[0] = b.work->targetCandidates[b.work->targetCursor];
    std::copy(std::begin(b.work->targetCandidates), std::end(b.work->targetCandidates), std::begin(b.work->menuTargetList));
    // targetsFixed is read here, so kinds that hit the whole list must set it before gathering;
    // otherwise only the unit under the cursor is selected.
    if ((b.work->targetsFixed & areatarget::kBit7) != 0) {
        std::copy_n(std::begin(b.work->targetCandidates), areatarget::kCursorEntries, std::begin(b.work->selectedTargets));
    }
}

// Steps over empty entries and wraps at the end: with units in entries 0-2 and the cursor on 2, it
// passes 3-10 and stops at 0. After eleven empty tries the cursor stays where it was.
void bframe::nextCandidate(SceneBattle& b) {
    int cursor = b.work->targetCursor;
    for (int i = 0; i < areatarget::kCursorEntries; ++i) {
        cursor = (cursor + 1) % areatarget::kCursorEntries;
        if ((b.work->targetCandidates[cursor] & areatarget::kBit7) == 0) {
            b.work->targetCursor = cursor;
            return;
        }
    }
}

void bframe::previousCandidate(SceneBattle& b) {
    int cursor = b.work->targetCursor;
    for (int i = 0; i < areatarget::kCursorEntries; ++i) {
        // Adding 11 before the remainder keeps the index from going negative: from 0 the step
        // gives 10, not -1.
        cursor = (cursor - 1 + areatarget::kCursorEntries) % areatarget::kCursorEntries;
        if ((b.work->targetCandidates[cursor] & areatarget::kBit7) == 0) {
            b.work->targetCursor = cursor;
            return;
        }
    }
}

// Turns the candidates into the final hit list. It has to run after a shape has filled them,
// because the shapes clear selectedTargets.
void bframe::selectAllCandidates(SceneBattle& b) {
    b.work->targetsFixed = areatarget::kBit7;
    std::copy_n(std::begin(b.work->targetCandidates), areatarget::kCursorEntries, std::begin(b.work->selectedTargets));
}

// Writes from entry 0 and does not clear what follows, so it relies on computeTargets having
// emptied the list.
void bframe::listTargetableMonsters(SceneBattle& b) {
    int n = 0;
    for (int u = areatarget::kFirstMonster; u < areatarget::kUnitEnd; ++u) {
        if (bframe::isEligibleTarget(b, u)) b.work->menuTargetList[n++] = u;
    }
}

// Rebuilds everything from the work record on each call; only the cursor carries over. Kinds
// without a case of their own, including those capped to 32, let the cursor choose one party
// member.
void bframe::computeTargets(SceneBattle& b) {
    b.work->targetUser = b.work->actingMember;
    b.work->noTarget = b.work->targetsFixed = b.work->cursorTargetKind = b.work->wholeGroupTargeted = 0;
    std::fill(std::begin(b.work->targetCandidates), std::end(b.work->targetCandidates), areatarget::kEmpty);
    std::fill(std::begin(b.work->selectedTargets), std::end(b.work->selectedTargets), areatarget::kEmpty);
    std::fill(std::begin(b.work->menuTargetList), std::end(b.work->menuTargetList), areatarget::kEmpty);
    // The menu writes the cursor on touch: keep it inside the list.
    if (b.work->targetCursor < 0 || b.work->targetCursor >= areatarget::kCursorEntries) b.work->targetCursor = 0;
    const int kind = std::min(b.work->targetKind & areatarget::kKindMask, areatarget::kLastKind);
    // Fills the first entry of all three lists without testing the unit; kinds 5 and 6 make their
    // own test before calling it.
    auto onlyTarget = [&b](int unit) {
        b.work->targetCandidates[0] = b.work->selectedTargets[0] = b.work->menuTargetList[0] = unit;
    };
    // Gathers all monsters, moves the cursor over them, then builds the shape on the monster it
    // points at. The shape overwrites the candidates, so the next call must gather again before
    // the cursor index means anything.
    auto aimedArea = [&b](int shapeKind) {
        bframe::gatherTargetCandidates(b, areatarget::kFirstMonster, areatarget::kUnitEnd);
        // Saved because clearing the candidates below also clears the selection.
        const int32_t before = b.work->selectedTargets[0];
        // These kinds move their own cursor: the command input leaves a
        // fixed selection alone.
        const uint32_t directions = b.rd8(battleimage::kDirections);
        // Right and up step forward, left and down step back. If both pairs are held, forward
        // wins.
        if ((directions & (battleimage::kDirectionRight | battleimage::kDirectionUp)) != 0) {
            bframe::playCursorSound(b);
            bframe::nextCandidate(b);
        } else if ((directions & (battleimage::kDirectionLeft | battleimage::kDirectionDown)) != 0) {
            bframe::playCursorSound(b);
            bframe::previousCandidate(b);
        }
        const int aimed = b.work->targetCandidates[b.work->targetCursor];
        // With no monster under the cursor no shape is built, and targetsFixed stays 0.
        if (aimed == areatarget::kEmpty) return;
        b.work->areaSide = areatarget::kMonstersSide;
        b.work->areaTarget = aimed;
        switch (shapeKind) {
        case 11:
        case 12:
        case 13: {
            // Kinds 11 and 12 draw the line from the acting member, kind 13 from the slot of one
            // fixed character, who may be absent.
            const int origin = shapeKind == 13 ? bframe::partyUnitOfCharacter(b, areatarget::kAimCharacter) : b.work->actingMember;
            if (origin < 0) {
                bframe::clearTargetCandidates(b);
                // Without an origin the action falls back to the single monster that was under the
                // cursor before this call moved it.
                b.work->selectedTargets[0] = before;
                return;
            }
            b.work->areaOrigin = origin;
            b.work->areaSize = areatarget::kLineSize;
            // Only kind 12 ends the band at the target; 11 and 13 let it run on beyond.
            b.work->areaToTarget = shapeKind == 12 ? 1 : 0;
            bframe::selectTargetsOnLine(b);
            break;
        }
        case 15:
            b.work->areaOrigin = aimed;
            bframe::selectTargetsInRow(b);
            break;
        default:
            b.work->areaOrigin = aimed;
            // Kind 18 reaches three cells straight out (9), kind 26 five (25).
            b.work->areaSize = shapeKind == 18 ? areatarget::kCircleSmall : areatarget::kCircleLarge;
            bframe::selectTargetsInCircle(b);
            break;
        }
        bframe::selectAllCandidates(b);
    };
    // These circles do not follow the cursor. If the character is not in the party, the menu list
    // is still filled but nothing is selected, which the check at the end turns into noTarget.
    auto circleAroundMember = [&b](int character, int size) {
        b.work->wholeGroupTargeted = 1;
        bframe::listTargetableMonsters(b);
        const int origin = bframe::partyUnitOfCharacter(b, character);
        if (origin < 0) return;
        b.work->areaSide = areatarget::kMonstersSide;
        b.work->areaOrigin = origin;
        b.work->areaSize = size;
        bframe::selectTargetsInCircle(b);
        bframe::selectAllCandidates(b);
    };
    switch (kind) {
    case 1:
    case 4:
        // Set before gathering so that every gathered member is selected, not just the one under
        // the cursor.
        b.work->targetsFixed = areatarget::kBit7;
        b.work->wholeGroupTargeted = 1;
        bframe::gatherTargetCandidates(b, 0, SceneBattle::kPartySlots);
        break;
    case 2: onlyTarget(b.work->actingMember); break;
    // Offers only members whose fallen bit is set. It leaves out the hidden test, which would turn
    // away members who are both fallen and hidden, and it keeps slot order instead of putting the
    // user first.
    case 3: {
        b.work->cursorTargetKind = 1;
        int n = 0;
        for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
            const bool targetable = b.work->unitPresent[m] != 0 && (b.work->unitState[m] & areatarget::kBit7) == 0 && b.work->unitUntargetable[m] == 0;
            if (targetable && (b.work->unitByte(m, areatarget::kFallenFlagByte) & areatarget::kBit7) != 0) b.work->targetCandidates[n++] = m;
        }
        if (n == 0) {
            b.work->noTarget = areatarget::kBit7;
            break;
        }
        b.work->selectedTargets[0] = b.work->targetCandidates[b.work->targetCursor];
        std::copy(std::begin(b.work->targetCandidates), std::end(b.work->targetCandidates), std::begin(b.work->menuTargetList));
        break;
    }
    case 5:
    case 6: {
        b.work->cursorTargetKind = 1;
        const int s = bframe::partyUnitOfCharacter(b, kind == 5 ? areatarget::kKind5Character : areatarget::kKind6Character);
        // The slot is tested first because -1 must not index the unit arrays.
        const bool targetable = s >= 0 && b.work->unitPresent[s] != 0 && (b.work->unitState[s] & areatarget::kBit7) == 0 && b.work->unitUntargetable[s] == 0;
        if (targetable) {
            onlyTarget(s);
        } else {
            b.work->noTarget = areatarget::kBit7;
        }
        break;
    }
    case 7:
        b.work->cursorTargetKind = 1;
        bframe::gatherTargetCandidates(b, areatarget::kFirstMonster, areatarget::kUnitEnd);
        break;
    case 8:
    case 10:
        b.work->targetsFixed = areatarget::kBit7;
        b.work->wholeGroupTargeted = 1;
        bframe::gatherTargetCandidates(b, areatarget::kFirstMonster, areatarget::kUnitEnd);
        break;
    case 9:
        b.work->targetsFixed = areatarget::kBit7;
        b.work->wholeGroupTargeted = 1;
        // Takes in both sides: the user first, then the other members and the monsters.
        bframe::gatherTargetCandidates(b, 0, areatarget::kUnitEnd);
        break;
    case 11:
    case 12:
    case 13:
    case 15:
    case 18:
    case 26: aimedArea(kind); break;
    case 17:
        b.work->wholeGroupTargeted = 1;
        b.work->areaSide = areatarget::kMonstersSide;
        b.work->areaOrigin = b.work->actingMember;
        b.work->areaSize = areatarget::kCircleMiddle;
        // The centre is a member while monsters are scanned, so the circle's list closes its empty
        // first entry and holds monsters only.
        bframe::selectTargetsInCircle(b);
        bframe::listTargetableMonsters(b);
        bframe::selectAllCandidates(b);
        break;
    case 19: circleAroundMember(areatarget::kAimCharacter, areatarget::kCircleMiddle); break;
    case 20: circleAroundMember(areatarget::kAimCharacter, areatarget::kCircleLarge); break;
    case 27: circleAroundMember(areatarget::kKind27Character, areatarget::kCircleLarge); break;
    // The party members' positions form the shape, so no area field needs setting.
    case 24:
        bframe::listTargetableMonsters(b);
        bframe::selectTargetsInTriangle(b);
        bframe::selectAllCandidates(b);
        break;
    default:
        b.work->cursorTargetKind = 1;
        bframe::gatherTargetCandidates(b, 0, SceneBattle::kPartySlots);
        break;
    }
    // Entry 11 is left out of the check because selections are copied only up to entry 10.
    const bool any = std::any_of(std::begin(b.work->selectedTargets), std::begin(b.work->selectedTargets) + areatarget::kCursorEntries,
                                 [](int32_t t) { return (t & areatarget::kBit7) == 0; });
    // Nothing was selected, so entry 10 is empty and noTarget becomes 0xFF. The 0x80 that kinds 3,
    // 5 and 6 set on failure is overwritten too, and bit 7 stays set.
    if (!any) b.work->noTarget = b.work->selectedTargets[areatarget::kCursorEntries - 1];
}
