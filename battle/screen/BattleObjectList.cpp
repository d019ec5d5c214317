// The battle screen's object list, filled each frame from the y-sorted draw
// list: units, the late objects linked in front of or behind them, unit
// marks and the afterimages of units that leave a trail.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2F000.h"
#include "core/state/PlayData.h"
#include "battle/frame/BattleObjectUpdateAddresses.h"
#include "battle/menu/BattleMenu.h"
#include "battle/screen/BattleObjectList.h"
#include "battle/sequence/BattleStatusVisuals.h"
#include "core/runtime/WordMath.h"
#include "core/state/BattleWork.h"

namespace {

namespace ou = objupdate;
namespace bi = battleimage;

constexpr uint32_t kObjListEnd = 0x80;         // draw ids with bit 7 end the list
constexpr uint32_t kObjIdUnitMask = 0x1F;
constexpr uint32_t kObjUnitIdBase = 12;        // draw id = 12 + unit
constexpr uint32_t kObjMainEntry = 0x40;       // draw id flag of a unit's y-sorted entry
constexpr uint32_t kObjSecondDone = 0x80;      // second-entry byte: the unit was drawn at the head
constexpr int kObjFirstLate = 11;              // object ids 11-18: late objects 0-7
constexpr int kObjFirstMark = 19;              // object ids 19-29: unit marks of units 0-10
constexpr int kObjLateGroupFixed = 16;         // the value every late-object entry carries
constexpr int kObjGroupBehind = 1;             // late objects drawn behind their unit
constexpr int kObjGroupFront = 2;              // and in front of it
constexpr uint32_t kObjLinkFront = 0x80;       // link value: in front of the unit
constexpr uint32_t kObjLinkSlotBits = 0x3F;    // link value: late slot in bits 0-5
constexpr uint32_t kObjLateIndexMask = 7;
constexpr uint32_t kObjPartyEvent = 0x81;      // battle event 129 keeps a listed member's place
constexpr int kObjPartyMembers = 3;
constexpr uint32_t kObjAfterimageStride = 22;  // history entry k of unit u at + 22k + u
constexpr uint32_t kObjAfterimageYHalf = 11;
constexpr int kObjAfterimageEntries = 4;

bool sequenceRuns(const BattleWork& w) { return (w.sequenceRunning & 0xFF) != 0; }

}  // namespace

void bscreen::fillObjectList(SceneBattle& b) {
    // The status icons are shown again by the units that still have one.
    if (b.menu != nullptr) {
        for (int u = 0; u < BattleWorkRecord::kUnits; ++u) b.menu->effectSprites[BattleMenu::kUnitStatusIcons + u].visible = 0;
    }
    for (uint32_t n = 0; n < BattleScreen::kObjects; ++n) {
        const uint32_t id = b.rd8(objupdate::kDrawIds + n);
        if ((id & kObjListEnd) != 0) break;
        const int u = static_cast<int>(id & kObjIdUnitMask) - static_cast<int>(kObjUnitIdBase);
        if (u < 0 || u >= BattleWorkRecord::kUnits) continue;
        const uint32_t uu = static_cast<uint32_t>(u);
        bool markSkipped = false;
        const uint32_t second = b.rd8(ou::kSecondEntry + uu);
        if ((second & kObjSecondDone) == 0 && b.rd8(ou::kDrawnFlag + uu) != 0) {
            bscreen::addLinkedObjects(b, u, true);
            bscreen::addUnitObject(b, u);
            if (sequenceRuns(*b.work) && b.work->resultsShowing == 0) bscreen::addLinkedObjects(b, u, false);
            if (second != 0) {
                b.wr8(ou::kSecondEntry + uu, kObjSecondDone);
                markSkipped = true;
            }
        }
        if (!markSkipped && b.work->unitMarkOn[u] != 0 && b.work->unitState[u] == 0 &&
            b.screen.drawListCount < BattleScreen::kObjects) {
            const int mark = kObjFirstMark + u;
            b.screen.objectX[mark] = static_cast<int>(b.rd8(bi::kUnitScreenX + uu));
            b.screen.objectY[mark] = static_cast<int>(b.rd8(bi::kUnitScreenY + uu));
            b.screen.objectListedCount[mark] += 1;
            b.screen.drawList[b.screen.drawListCount++] = mark;
        }
        if (sequenceRuns(*b.work) && (id & kObjMainEntry) != 0 && b.work->afterimageMode[u] != 0) bscreen::addAfterimages(b, u);
    }
}

void bscreen::addUnitObject(SceneBattle& b, int u) {
    if (b.work->unitState[u] != 0 || b.play->unitWithoutObject(u)) return;
    const uint32_t uu = static_cast<uint32_t>(u);
    b.screen.objectPaletteKind[u] = static_cast<int>(b.rd8(ou::kSpriteAttribute + uu));
    if (b.screen.drawListCount >= BattleScreen::kObjects) return;
    const bool keepPlace = b.rd8(bi::kBattleEventId) == kObjPartyEvent && u < kObjPartyMembers && b.screen.objectListedCount[u] > 0;
    if (!keepPlace) {
        b.screen.objectX[u] = static_cast<int>(b.rd8(bi::kUnitScreenX + uu)) + static_cast<int8_t>(b.rd8(bi::kUnitOffsetX + uu));
        b.screen.objectY[u] = static_cast<int>(b.rd8(bi::kUnitScreenY + uu)) + static_cast<int8_t>(b.rd8(bi::kUnitOffsetY + uu));
    }
    b.screen.objectListedCount[u] += 1;
    b.screen.drawList[b.screen.drawListCount++] = u;
}

void bscreen::addLinkedObjects(SceneBattle& b, int u, bool front) {
    if (b.work->resultsShowing != 0) return;
    if (!sequenceRuns(*b.work)) {
        // Outside sequences the unit's status icon takes this place.
        if (front) bseq::showStatusIcon(b, u);
        return;
    }
    for (int k = u; k < BattleWorkRecord::kLateLinks; k += BattleWorkRecord::kUnits) {
        const uint32_t v = static_cast<uint32_t>(b.work->lateUnitLinks[k]) & 0xFF;
        if (v == 0 || ((v & kObjLinkFront) != 0) != front) continue;
        // Both sides read the slot from bits 0-5; a behind link keeps its bit 6
        // out of the slot number.
        const uint32_t slot = v & kObjLinkSlotBits;
        if (slot >= static_cast<uint32_t>(BattleWorkRecord::kLateSlots) || b.work->lateSlotCounters[slot] == 0) continue;
        bscreen::addLateObject(b, k, front ? kObjGroupFront : kObjGroupBehind);
    }
}

void bscreen::addLateObject(SceneBattle& b, int k, int group) {
    const int e = static_cast<int>(static_cast<uint32_t>(b.work->lateUnitLinks[k]) & kObjLateIndexMask);
    if (b.work->objAnimDelay[e] == 0) return;
    const int id = kObjFirstLate + e;
    b.screen.objectCel[id] = b.work->objCel[e] & static_cast<int>(kObjLinkSlotBits);
    b.screen.objectPlane[id] = group;
    b.screen.objectPaletteKind[id] = kObjLateGroupFixed;
    if (b.screen.drawListCount >= BattleScreen::kObjects) return;
    b.screen.objectX[id] = b.work->lateObjectX[e] + b.work->objOffsetX[e];
    b.screen.objectY[id] = b.work->lateObjectY[e] + b.work->objOffsetY[e];
    b.screen.objectListedCount[id] += 1;
    b.screen.drawList[b.screen.drawListCount++] = id;
}

void bscreen::addAfterimages(SceneBattle& b, int u) {
    const uint32_t uu = static_cast<uint32_t>(u);
    const uint32_t countdown = (b.rd8(ou::kAfterimageDrawCountdown + uu) - 1) & 0xFF;
    b.wr8(ou::kAfterimageDrawCountdown + uu, countdown);
    if (countdown != 0) return;
    b.wr8(ou::kAfterimageDrawCountdown + uu, b.rd8(ou::kAfterimageDrawPeriod + uu));
    for (uint32_t k = 0; k < kObjAfterimageEntries; ++k) {
        if (b.work->unitState[u] != 0 || b.play->unitWithoutObject(u)) continue;
        // The list holds four entries a frame: a second trailing unit in
        // the same frame finds it full and adds nothing.
        if (b.screen.specialCount >= BattleScreen::kSpecialEntries) return;
        const uint32_t x = k * kObjAfterimageStride + uu;
        const uint32_t y = x + kObjAfterimageYHalf;
        const int i = b.screen.specialCount++;
        b.screen.specialObject[i] = u;
        b.screen.specialX[i] = signed16(b.rd8(ou::kAfterimageLow + x) | b.rd8(ou::kAfterimageHigh + x) << 8);
        b.screen.specialY[i] = signed16(b.rd8(ou::kAfterimageLow + y) | b.rd8(ou::kAfterimageHigh + y) << 8);
    }
}
