// The markers of the command input: the acting-member marker, the main
// target marker and the three extra target markers, placed on the units in
// battle-screen pixels for the menu to draw.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/PlayData.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/frame/BattleTargetCursor.h"
#include "battle/menu/BattleMenu.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace tcursor {

// Turns the command input's state in b.work into positions and visible flags of marker sprites in
// the menu's effectSprites. updateTargetCursor chooses one path by priority: no acting member,
// target selection, then the tech or item list. The marker painters first clear the previous
// markers with hideCursors, then set position and visibility for the markers they need, so nothing
// from an earlier tick stays behind. Units are numbered with the party first and monsters from 3
// on, and bit 7 in a target or member value marks it as absent.
constexpr int32_t kBit7 = 0x80;
constexpr int32_t kEmpty = 0xFF;
constexpr int kMainTarget = BattleMenu::kMainTargetMarker;
constexpr int kExtraTargets = BattleMenu::kExtraTargetMarkers;  // 24-26
constexpr int kExtraTargetCount = 3;
constexpr int kActing = BattleMenu::kActingMemberMarker;
// The battle screen's origin, added to unit positions to place markers.
constexpr int kScreenOriginX = 64;
constexpr int kScreenOriginY = 0;
constexpr int kTargetMarkerShiftX = -16;  // target markers stand left of the unit's point
constexpr int kActingMarkerShiftY = 16;   // the acting-member marker stands below it
// A tech id of 57 or more is not enough by itself: showTechCursors also wants a partner byte other
// than 0xFF before it marks several members.
constexpr int kFirstComboTech = 57;       // techs from here on with partners are combinations
constexpr int kTechIdWord = 0;
constexpr int kTechPartnersWord = 6;
constexpr int kNoSecondPartner = 0xF;
constexpr int kSecondGroup = 3;           // targetRoundRobin: the second group of three
constexpr int kFirstMonsterUnit = 3;

using bunitnum::isUnit;

// Whether unit u takes no marker: a unit without a field object takes none.
bool markerSuppressed(const SceneBattle& b, int u) { return b.play->unitWithoutObject(u); }

}  // namespace tcursor

// Sets a marker's position but not its visible flag, which stays the caller's job. The offset
// bytes are signed and the screen bytes unsigned: with screen x 100, offset byte 0xF8 (-8) and no
// target offset, x is 100 - 8 + 64 = 156, and a target marker then moves to 140. A bad unit or
// marker number leaves the sprite untouched.
void bframe::placeUnitCursor(SceneBattle& b, int marker, int unit) {
    if (b.menu == nullptr || !tcursor::isUnit(unit) || marker < 0 || marker >= BattleMenu::kEffectSprites) return;
    const uint32_t u = static_cast<uint32_t>(unit);
    int x = b.work->unitTargetOffsetX[unit] + static_cast<int8_t>(b.rd8(battleimage::kUnitOffsetX + u)) +
            static_cast<int>(b.rd8(battleimage::kUnitScreenX + u)) + tcursor::kScreenOriginX;
    int y = b.work->unitTargetOffsetY[unit] + static_cast<int8_t>(b.rd8(battleimage::kUnitOffsetY + u)) +
            static_cast<int>(b.rd8(battleimage::kUnitScreenY + u)) + tcursor::kScreenOriginY;
    // Relies on the main target marker's number lying below the extra ones, so that one range
    // covers both kinds; hideCursors loops over the same range.
    if (marker >= tcursor::kMainTarget && marker < tcursor::kExtraTargets + tcursor::kExtraTargetCount) {
        x += tcursor::kTargetMarkerShiftX;
    }
    if (marker == tcursor::kActing) y += tcursor::kActingMarkerShiftY;
    b.menu->effectSprites[marker].x = x;
    b.menu->effectSprites[marker].y = y;
}

void bframe::hideCursors(SceneBattle& b) {
    if (b.menu == nullptr) return;
    for (int i = tcursor::kMainTarget; i < tcursor::kExtraTargets + tcursor::kExtraTargetCount; ++i) b.menu->effectSprites[i].visible = 0;
    b.menu->effectSprites[tcursor::kActing].visible = 0;
}

// The tests come before hideCursors, so a member that takes no marker leaves the markers of the
// previous tick as they were.
void bframe::showActingMemberMarker(SceneBattle& b) {
    const int m = b.work->actingMember;
    if (b.menu == nullptr || !tcursor::isUnit(m) || tcursor::markerSuppressed(b, m)) return;
    bframe::hideCursors(b);
    b.menu->effectSprites[tcursor::kActing].visible = 1;
    bframe::placeUnitCursor(b, tcursor::kActing, m);
}

void bframe::updateTargetCursor(SceneBattle& b) {
    // A window mode other than 1 or 2 without target selection falls through every branch, and the
    // markers keep their last state.
    if ((b.work->actingMember & tcursor::kBit7) != 0 || !tcursor::isUnit(b.work->actingMember)) {
        bframe::hideCursors(b);
    } else if (b.work->targetSelecting != 0) {
        bframe::showTargetCursors(b);
    } else if (b.work->commandWindowMode == 1) {
        bframe::showTechCursors(b);
    } else if (b.work->commandWindowMode == 2) {
        bframe::trackItemCursor(b);
    }
    // The button and direction bytes are cleared at the end of every path, so one press is not
    // seen again on a later tick.
    b.wr8(battleimage::kButtons, 0);
    b.wr8(battleimage::kDirections, 0);
}

void bframe::showTechCursors(SceneBattle& b) {
    // The partner byte holds two member numbers, the first in the low four bits and the second in
    // the high four. 0x21 marks the acting member, member 1 and member 2; 0xF2 marks the acting
    // member and member 2, because a high part of 0xF means there is no second partner.
    const int32_t id = b.work->highlightedTech[tcursor::kTechIdWord];
    const int32_t partners = b.work->highlightedTech[tcursor::kTechPartnersWord];
    if (id < tcursor::kFirstComboTech || (partners & 0xFF) == tcursor::kEmpty) {
        bframe::showActingMemberMarker(b);
        return;
    }
    bframe::hideCursors(b);
    if (b.menu == nullptr) return;
    auto show = [&b](int marker, int member) {
        // A refused member needs no hiding here, since hideCursors has already cleared its marker.
        if (member < 0 || member >= SceneBattle::kPartySlots || tcursor::markerSuppressed(b, member)) return;
        bframe::placeUnitCursor(b, marker, member);
        b.menu->effectSprites[marker].visible = 1;
    };
    show(tcursor::kMainTarget, b.work->actingMember);
    show(tcursor::kExtraTargets, partners & 0xF);
    if (((partners >> 4) & 0xF) != tcursor::kNoSecondPartner) show(tcursor::kExtraTargets + 1, (partners >> 4) & 0xF);
}

// Brings one shown value up to date per call, the cursor before the top row. If both change in the
// same tick, the first call copies itemCursor and the next one, finding the cursors equal, copies
// itemTopRow.
void bframe::trackItemCursor(SceneBattle& b) {
    if (b.work->itemCursor == b.work->shownItemCursor) {
        if (b.work->itemTopRow != b.work->shownItemTopRow) b.work->shownItemTopRow = b.work->itemTopRow;
    } else {
        b.work->shownItemCursor = b.work->itemCursor;
    }
}

void bframe::showTargetCursors(SceneBattle& b) {
    // Returns before hideCursors, so with noTarget's bit 7 set the markers already on screen stay.
    if ((b.work->noTarget & tcursor::kBit7) != 0 || b.menu == nullptr) return;
    bframe::hideCursors(b);
    const int32_t first = b.work->selectedTargets[0];
    // Bit 7 in the second entry means that a single target is chosen; otherwise the list is
    // treated as a group further down.
    if ((b.work->selectedTargets[1] & tcursor::kBit7) != 0) {
        if ((first & tcursor::kBit7) != 0 || !tcursor::isUnit(first)) return;
        if (tcursor::markerSuppressed(b, first)) {
            // A unit without a field object has no place of its own to point at, so the marker
            // goes to the screen origin (64, 0) and is still shown.
            b.menu->effectSprites[tcursor::kMainTarget].x = tcursor::kScreenOriginX;
            b.menu->effectSprites[tcursor::kMainTarget].y = tcursor::kScreenOriginY;
        } else {
            bframe::placeUnitCursor(b, tcursor::kMainTarget, first);
        }
        b.menu->effectSprites[tcursor::kMainTarget].visible = 1;
        if (b.work->commandWindowMode != 0 || first < tcursor::kFirstMonsterUnit) return;
        // An attack names the monster under the cursor on the help line.
        const int32_t monster = b.state->at(BattleState::kUnitIds + first);
        const std::vector<uint8_t>& names = b.effectTables.monsterNames;
        // The size test guards the table lookup. An id outside the table counts as named, and the
        // message then gets the unit number instead of 0xFF.
        const bool unnamed = monster >= 0 && static_cast<size_t>(monster) < names.size() && names[static_cast<size_t>(monster)] != 0;
        const int id = unnamed ? tcursor::kEmpty : first;
        if (b.work->hpShowActive != 0 && b.work->monsterHpShown[first] != 0) {
            bframe::postMemberHpMessage(b, id, first);
        } else {
            bframe::postTextMessage(b, id, monster);
        }
        return;
    }
    // The first target carries the main marker on every tick, and also the first extra marker on
    // the ticks that start at entry 0.
    if (tcursor::isUnit(first) && !tcursor::markerSuppressed(b, first)) {
        bframe::placeUnitCursor(b, tcursor::kMainTarget, first);
        b.menu->effectSprites[tcursor::kMainTarget].visible = 1;
    }
    // More than three targets: the extra markers show the first three and
    // the next three on alternate ticks; targets beyond the sixth get none.
    const int start = b.work->targetRoundRobin == tcursor::kSecondGroup ? tcursor::kSecondGroup : 0;
    for (int k = 0; k < tcursor::kExtraTargetCount; ++k) {
        const int32_t t = b.work->selectedTargets[start + k];
        if ((t & tcursor::kBit7) != 0 || !tcursor::isUnit(t) || tcursor::markerSuppressed(b, t)) continue;
        bframe::placeUnitCursor(b, tcursor::kExtraTargets + k, t);
        b.menu->effectSprites[tcursor::kExtraTargets + k].visible = 1;
    }
    // The start flips between 0 and 3 on each call. With five targets one tick marks entries 0 to
    // 2 and the next marks 3 and 4, provided entry 5 has bit 7 set.
    b.work->targetRoundRobin = start == 0 ? tcursor::kSecondGroup : 0;
}
