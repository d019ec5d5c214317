// The player's commands while the party walks the map: decide boards the
// parked carrier or the second object (or, at one story point, starts an
// event instead), the exclamation mark shows that something can be boarded,
// and the riding state waits until every member has boarded or left.
#include <cstdint>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/party/WorldCarrier.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/party/WorldPlayerMoves.h"

namespace {

// Riding states.
constexpr uint32_t kPcOnFoot = 0;
constexpr uint32_t kPcRidingCarrier = 2;
constexpr uint32_t kPcRidingSecond = 3;
constexpr uint32_t kPcBoarding = 4;
constexpr uint32_t kPcLeaving = 5;
constexpr uint32_t kPcRidingMask = 0x7F;
// Status bits of the carrier and the second object.
constexpr uint32_t kPcBoardable = 0x80;
constexpr uint32_t kPcStayAboard = 0x40;
constexpr uint32_t kPcMembersAboard = 0x03;
// The carrier's map is compared on the low 9 bits of the map id.
constexpr uint32_t kPcMapMask = 0x1FF;
// The second object can be boarded on this map only.
constexpr uint32_t kPcSecondObjectMap = 499;
// At this story point decide at the carrier starts the event below instead.
constexpr uint32_t kPcStoryEventPoint = 210;
constexpr int32_t kPcStoryEventBank = 5;
constexpr int32_t kPcStoryEventScript = 0;
// The decide button and the button bits held into the command word.
constexpr uint32_t kPcHeldDirections = 0x0F00;
constexpr uint32_t kPcNoEntry = 0xFFFF;
constexpr uint32_t kPcPartySlots = 3;
constexpr uint32_t kPcEmptySlot = 0x80;

// The leader against the box around the object at xCell/yCell.
bool pcLeaderNear(WorldImpl& w, uint32_t xCell, uint32_t yCell, uint32_t extents) {
    using namespace worldparty;
    w.wr16(worldimage::kPointX, w.rd16(kPartyX));
    w.wr16(worldimage::kPointY, w.rd16(kPartyY));
    w.wr16(worldimage::kTargetPointX, w.rd16(xCell));
    w.wr16(worldimage::kTargetPointY, w.rd16(yCell));
    w.wr16(worldimage::kLayoutPointer, kLeaderExtents);
    w.wr8(worldimage::kLayoutPointer + 2, kExtentBank);
    w.wr16(worldimage::kAttributePointer, extents);
    w.wr8(worldimage::kAttributePointer + 2, kExtentBank);
    return worldcarrier::boxTest(w);
}

bool pcNearCarrier(WorldImpl& w) {
    using namespace worldparty;
    if ((w.rd8(kCarrierStatus) & kPcBoardable) == 0) return false;
    if ((w.rd16(worldimage::kMapNumber) & kPcMapMask) != w.rd16(kCarrierMap)) return false;
    return pcLeaderNear(w, kCarrierPosX, kCarrierPosY, kBoardCarrierExtents);
}

bool pcNearSecondObject(WorldImpl& w) {
    using namespace worldparty;
    if ((w.rd8(kSecondStatus) & kPcBoardable) == 0) return false;
    if (w.rd16(worldimage::kMapNumber) != kPcSecondObjectMap) return false;
    return pcLeaderNear(w, kSecondX, kSecondY, kBoardSecondExtents);
}

// Boarding starts: the place label and the probe results go.
void pcStartBoarding(WorldImpl& w, uint32_t kind) {
    using namespace worldparty;
    w.wr8(kBoardedKind, kind);
    w.wr8(kRidingByte, kPcBoarding);
    w.wr16(kPlaceNumber, 0);
    w.wr16(kPlaceResult, kPcNoEntry);
    w.wr16(kEventCellResult, kPcNoEntry);
    w.wr16(kModeResult, kPcNoEntry);
    w.wr8(kFoundMask, 0);
    w.wr8(kProbeFlags, 0);
}

// The status byte of the boarded kind, or 0 when none is boarded.
uint32_t pcBoardedStatusCell(const WorldImpl& w) {
    using namespace worldparty;
    switch (w.rd8(kBoardedKind)) {
    case kPcRidingCarrier: return kCarrierStatus;
    case kPcRidingSecond: return kSecondStatus;
    default: return 0;
    }
}

void pcOnFoot(WorldImpl& w) {
    using namespace worldparty;
    uint8_t* mark = w.gameWork != nullptr ? &w.gameWork->commonData.worldTalkIcon() : nullptr;
    if (mark != nullptr) *mark = 0;
    const VirtualController& pad = currentVirtualController();
    const uint32_t buttons = pad.getPressed() | (pad.getHeld() & kPcHeldDirections) | static_cast<uint32_t>(w.menuButtons);
    if ((buttons & PadButton::kDecide) != 0) {
        if (pcNearCarrier(w)) {
            if (w.rd8(kStoryCopy) == kPcStoryEventPoint) {
                w.wr8(worldimage::kWorldMode, kWorldModeAuto);
                w.argA() = kPcStoryEventBank;
                w.argX() = kPcStoryEventScript;
                worldobj::startScriptObject(w);
            } else {
                pcStartBoarding(w, kPcRidingCarrier);
            }
        } else if (pcNearSecondObject(w)) {
            pcStartBoarding(w, kPcRidingSecond);
        }
        return;
    }
    if ((pcNearCarrier(w) || pcNearSecondObject(w)) && mark != nullptr) *mark = 1;
}

}  // namespace

void worldplayer::playerCommandTask(WorldImpl& w) {
    using namespace worldparty;
    const uint32_t mode = w.rd8(worldimage::kWorldMode);
    if ((mode == kWorldModeLoaded || mode == kWorldModeWalk) && w.rd8(kProbeState) == 0) {
        const uint32_t riding = w.rd8(kRidingByte);
        w.wr8(kRidingByteCopy, riding);
        switch (riding & kPcRidingMask) {
        case kPcOnFoot: pcOnFoot(w); break;
        case kPcRidingCarrier:
        case kPcRidingSecond: {
            const uint32_t status = (riding & kPcRidingMask) == kPcRidingCarrier ? kCarrierStatus : kSecondStatus;
            if ((w.rd8(status) & kPcStayAboard) == 0) w.wr8(kRidingByte, kPcLeaving);
            break;
        }
        case kPcBoarding: {
            uint32_t members = 0;
            for (uint32_t slot = 0; slot < kPcPartySlots; ++slot) {
                if ((w.rd8(kMemberCharacters + slot) & kPcEmptySlot) == 0) ++members;
            }
            const uint32_t status = pcBoardedStatusCell(w);
            if (status != 0 && (w.rd8(status) & kPcMembersAboard) == members) w.wr8(kRidingByte, w.rd8(kBoardedKind));
            break;
        }
        case kPcLeaving: {
            const uint32_t status = pcBoardedStatusCell(w);
            if (status != 0 && (w.rd8(status) & kPcMembersAboard) == 0) {
                w.wr8(kBoardedKind, 0);
                w.wr8(kRidingByte, kPcOnFoot);
            }
            break;
        }
        default: break;
        }
    }
    w.setCarry(false);
}
