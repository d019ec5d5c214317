// The markers of the command input: the acting-member marker, the main
// target marker and the three extra target markers, placed on the units in
// battle-screen pixels for the menu to draw.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace tcursor {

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
constexpr int kFirstComboTech = 57;       // techs from here on with partners are combinations
constexpr int kTechIdWord = 0;
constexpr int kTechPartnersWord = 6;
constexpr int kNoSecondPartner = 0xF;
constexpr int kSecondGroup = 3;           // targetRoundRobin: the second group of three
constexpr int kFirstMonsterUnit = 3;

bool isUnit(int u) { return u >= 0 && u < SceneBattle::kUnits; }

// Whether unit u takes no marker. The play data does not name the units'
// field-object words yet, so every unit takes its markers.
bool markerSuppressed(int) { return false; }

}  // namespace tcursor

void SceneBattle::placeUnitCursor(int marker, int unit) {
    if (menu == nullptr || !tcursor::isUnit(unit) || marker < 0 || marker >= BattleMenu::kEffectSprites) return;
    const uint32_t u = static_cast<uint32_t>(unit);
    int x = work->unitTargetOffsetX[unit] + static_cast<int8_t>(rd8(battleimage::kUnitOffsetX + u)) +
            static_cast<int>(rd8(battleimage::kUnitScreenX + u)) + tcursor::kScreenOriginX;
    int y = work->unitTargetOffsetY[unit] + static_cast<int8_t>(rd8(battleimage::kUnitOffsetY + u)) +
            static_cast<int>(rd8(battleimage::kUnitScreenY + u)) + tcursor::kScreenOriginY;
    if (marker >= tcursor::kMainTarget && marker < tcursor::kExtraTargets + tcursor::kExtraTargetCount) {
        x += tcursor::kTargetMarkerShiftX;
    }
    if (marker == tcursor::kActing) y += tcursor::kActingMarkerShiftY;
    menu->effectSprites[marker].x = x;
    menu->effectSprites[marker].y = y;
}

void SceneBattle::hideCursors() {
    if (menu == nullptr) return;
    for (int i = tcursor::kMainTarget; i < tcursor::kExtraTargets + tcursor::kExtraTargetCount; ++i) menu->effectSprites[i].visible = 0;
    menu->effectSprites[tcursor::kActing].visible = 0;
}

void SceneBattle::showActingMemberMarker() {
    const int m = work->actingMember;
    if (menu == nullptr || !tcursor::isUnit(m) || tcursor::markerSuppressed(m)) return;
    hideCursors();
    menu->effectSprites[tcursor::kActing].visible = 1;
    placeUnitCursor(tcursor::kActing, m);
}

void SceneBattle::updateTargetCursor() {
    if ((work->actingMember & tcursor::kBit7) != 0 || !tcursor::isUnit(work->actingMember)) {
        hideCursors();
    } else if (work->targetSelecting != 0) {
        showTargetCursors();
    } else if (work->commandWindowMode == 1) {
        showTechCursors();
    } else if (work->commandWindowMode == 2) {
        trackItemCursor();
    }
    wr8(battleimage::kButtons, 0);
    wr8(battleimage::kDirections, 0);
}

void SceneBattle::showTechCursors() {
    const int32_t id = work->highlightedTech[tcursor::kTechIdWord];
    const int32_t partners = work->highlightedTech[tcursor::kTechPartnersWord];
    if (id < tcursor::kFirstComboTech || (partners & 0xFF) == tcursor::kEmpty) {
        showActingMemberMarker();
        return;
    }
    hideCursors();
    if (menu == nullptr) return;
    auto show = [this](int marker, int member) {
        if (member < 0 || member >= kPartySlots || tcursor::markerSuppressed(member)) return;
        placeUnitCursor(marker, member);
        menu->effectSprites[marker].visible = 1;
    };
    show(tcursor::kMainTarget, work->actingMember);
    show(tcursor::kExtraTargets, partners & 0xF);
    if (((partners >> 4) & 0xF) != tcursor::kNoSecondPartner) show(tcursor::kExtraTargets + 1, (partners >> 4) & 0xF);
}

void SceneBattle::trackItemCursor() {
    if (work->itemCursor == work->shownItemCursor) {
        if (work->itemTopRow != work->shownItemTopRow) work->shownItemTopRow = work->itemTopRow;
    } else {
        work->shownItemCursor = work->itemCursor;
    }
}

void SceneBattle::showTargetCursors() {
    if ((work->noTarget & tcursor::kBit7) != 0 || menu == nullptr) return;
    hideCursors();
    const int32_t first = work->selectedTargets[0];
    if ((work->selectedTargets[1] & tcursor::kBit7) != 0) {
        if ((first & tcursor::kBit7) != 0 || !tcursor::isUnit(first)) return;
        if (tcursor::markerSuppressed(first)) {
            menu->effectSprites[tcursor::kMainTarget].x = tcursor::kScreenOriginX;
            menu->effectSprites[tcursor::kMainTarget].y = tcursor::kScreenOriginY;
        } else {
            placeUnitCursor(tcursor::kMainTarget, first);
        }
        menu->effectSprites[tcursor::kMainTarget].visible = 1;
        if (work->commandWindowMode != 0 || first < tcursor::kFirstMonsterUnit) return;
        // An attack names the monster under the cursor on the help line.
        const int32_t monster = state->at(BattleState::kUnitIds + first);
        const std::vector<uint8_t>& names = effectTables.monsterNames;
        const bool unnamed = monster >= 0 && static_cast<size_t>(monster) < names.size() && names[static_cast<size_t>(monster)] != 0;
        const int id = unnamed ? tcursor::kEmpty : first;
        if (work->hpShowActive != 0 && work->monsterHpShown[first] != 0) {
            postMemberHpMessage(id, first);
        } else {
            postTextMessage(id, monster);
        }
        return;
    }
    if (tcursor::isUnit(first) && !tcursor::markerSuppressed(first)) {
        placeUnitCursor(tcursor::kMainTarget, first);
        menu->effectSprites[tcursor::kMainTarget].visible = 1;
    }
    // More than three targets: the extra markers show the first three and
    // the next three on alternate ticks; targets beyond the sixth get none.
    const int start = work->targetRoundRobin == tcursor::kSecondGroup ? tcursor::kSecondGroup : 0;
    for (int k = 0; k < tcursor::kExtraTargetCount; ++k) {
        const int32_t t = work->selectedTargets[start + k];
        if ((t & tcursor::kBit7) != 0 || !tcursor::isUnit(t) || tcursor::markerSuppressed(t)) continue;
        placeUnitCursor(tcursor::kExtraTargets + k, t);
        menu->effectSprites[tcursor::kExtraTargets + k].visible = 1;
    }
    work->targetRoundRobin = start == 0 ? tcursor::kSecondGroup : 0;
}
