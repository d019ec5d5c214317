// The parked carrier and the landing watch, and the helpers the party and
// carrier behaviours share: the proximity tests against the parked carrier
// and the second object, the landing-spot test, the carrier's music and the
// tile probe under an object's feet.
#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/party/WorldCarrier.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

// Carrier flag bits.
constexpr uint32_t kChBoardable = 0x80;
constexpr uint32_t kChScriptedLanding = 0x08;
constexpr uint32_t kChSuspended = 0x10;      // a destination selection or departure runs
constexpr uint32_t kChCanFly = 0x20;
// Riding state 2: the party rides the carrier (low 7 bits of the byte).
constexpr uint32_t kChRidingMask = 0x7F;
constexpr uint32_t kChRidingCarrier = 2;
// Probe flag bit that keeps the place label.
constexpr uint32_t kChKeepLabel = 0x02;
// Place number the label shows over the scripted landing point.
constexpr uint32_t kChLandingPlace = 76;
// The second object can be reached on this map only.
constexpr uint32_t kChSecondObjectMap = 499;
constexpr uint32_t kChMapMask = 0x3FF;
// Parked carrier: drawn 24 pixels below its position (airborne shadow) or
// above it (standing), with its own animation and priority.
constexpr uint32_t kChParkedDrawn = 1;
constexpr uint32_t kChAirborneAttr = 0xB0;
constexpr uint32_t kChLandedAttr = 0xA0;
constexpr int32_t kChAirborneAnimation = 0x1F;
constexpr int32_t kChLandedAnimation = 0x4E;
constexpr uint32_t kChDrawShift = 24;
constexpr uint32_t kChSpriteWord = 0x10;
// No landing spot is looked for near the map's top or left edge.
constexpr uint32_t kChEdge = 16;
// The eight points around the carrier the landing test tries, in order.
constexpr int32_t kChLandingOffsets[8][2] = {{0, -8}, {0, 8}, {-8, 0}, {8, 0}, {-8, -8}, {-8, 8}, {8, -8}, {8, 8}};
constexpr int kChDirections = 8;
// The carrier's music: start music 0x13 at full level with the usual fade.
constexpr uint32_t kChStartMusic = 0x10;
constexpr uint32_t kChCarrierMusic = 0x13;
constexpr uint32_t kChFullLevel = 0xFF;
constexpr uint32_t kChMusicFade = 0x80;
// The world is 192 tiles wide and 128 high.
constexpr uint32_t kChLastColumn = 191;
constexpr uint32_t kChRowMask = 0x7F;
constexpr uint32_t kChFeetLeft = 0x2E;
constexpr uint32_t kChFeetRight = 0x2F;

void chSetPointer(WorldImpl& w, uint32_t cell, uint32_t bank, uint32_t offset) {
    w.wr16(cell, offset);
    w.wr8(cell + 2, bank);
}

void chSetPointB(WorldImpl& w, uint32_t xCell, uint32_t yCell) {
    w.wr16(worldimage::kTargetPointX, w.rd16(xCell));
    w.wr16(worldimage::kTargetPointY, w.rd16(yCell));
}

}  // namespace

namespace worldcarrier {

bool boxTest(WorldImpl& w) {
    worldmove::overlapX(w);
    if (w.carry()) worldmove::overlapY(w);
    return w.carry();
}

void parkedCarrierTask(WorldImpl& w) {
    using namespace worldparty;
    using namespace worldobj;
    const uint32_t stateAt = w.objectField(kState);
    if (w.rd8(stateAt) == 0) {
        if ((w.rd16(worldimage::kMapNumber) & kChMapMask) != w.rd16(kCarrierMap)) {
            w.setCarry(true);
            return;
        }
        w.wr8(stateAt, kChParkedDrawn);
        w.wr8(w.objectField(kSpriteAttr), kChAirborneAttr);
        w.wr16(w.objectField(kChSpriteWord), 0);
    } else if (w.rd8(stateAt) != kChParkedDrawn) {
        w.setCarry(false);
        return;
    }
    const bool airborne = (w.rd8(kCarrierStatus) & kChCanFly) != 0 && w.rd8(kCarrierAirborne) != 0;
    w.wr8(w.objectField(kSpriteAttr), airborne ? kChAirborneAttr : kChLandedAttr);
    w.lengthReg() = airborne ? kChAirborneAnimation : kChLandedAnimation;
    worldscript::startObjectAnimation(w);
    const uint32_t y = w.rd16(kCarrierPosY);
    w.wr16(w.objectField(kPosX), w.rd16(kCarrierPosX));
    w.wr16(w.objectField(kPosY), (airborne ? y + kChDrawShift : y - kChDrawShift) & 0xFFFF);
    worldscript::runAnimationScript(w);
    w.setCarry(false);
}

void carrierLandingTask(WorldImpl& w) {
    using namespace worldparty;
    bool hit = false;
    const bool riding = (w.rd8(kRidingByte) & kChRidingMask) == kChRidingCarrier;
    if (riding && (w.rd8(kCarrierStatus) & kChSuspended) == 0) {
        w.wr16(worldimage::kPointX, w.rd16(kCarrierPosX));
        w.wr16(worldimage::kPointY, w.rd16(kCarrierPosY));
        chSetPointer(w, worldimage::kLayoutPointer, kExtentBank, kNearCarrierExtents);
        chSetPointB(w, kLandingX, kLandingY);
        chSetPointer(w, worldimage::kAttributePointer, kExtentBank, kLandingExtents);
        hit = boxTest(w);
        for (int d = 0; !hit && d < kChDirections; ++d) {
            testLandingSpot(w, d);
            hit = w.carry();
        }
    }
    if (hit) {
        w.wr8(kCarrierStatus, w.rd8(kCarrierStatus) | kChScriptedLanding);
        w.wr16(kPlaceNumber, kChLandingPlace);
        w.wr8(kProbeFlags, w.rd8(kProbeFlags) | kChKeepLabel);
    } else {
        w.wr16(kPlaceNumber, 0);
        w.wr8(kCarrierStatus, w.rd8(kCarrierStatus) & ~kChScriptedLanding);
        w.wr8(kProbeFlags, w.rd8(kProbeFlags) & ~kChKeepLabel);
    }
    w.setCarry(false);
}

void testLandingSpot(WorldImpl& w, int direction) {
    using namespace worldparty;
    const uint32_t x = w.rd16(kCarrierPosX);
    const uint32_t y = w.rd16(kCarrierPosY);
    if (x < kChEdge || y < kChEdge || direction < 0 || direction >= kChDirections) {
        w.setCarry(false);
        return;
    }
    w.wr16(worldimage::kPointX, (x + static_cast<uint32_t>(kChLandingOffsets[direction][0])) & 0xFFFF);
    w.wr16(worldimage::kPointY, (y + static_cast<uint32_t>(kChLandingOffsets[direction][1])) & 0xFFFF);
    chSetPointB(w, kLandingX, kLandingY);
    chSetPointer(w, worldimage::kAttributePointer, kExtentBank, kLandingExtents);
    boxTest(w);
}

void testNearParkedCarrier(WorldImpl& w) {
    using namespace worldparty;
    if ((w.rd8(kCarrierStatus) & kChBoardable) == 0 || w.rd16(worldimage::kMapNumber) != w.rd16(kCarrierMap)) {
        w.setCarry(false);
        return;
    }
    chSetPointB(w, kCarrierPosX, kCarrierPosY);
    chSetPointer(w, worldimage::kAttributePointer, kExtentBank, kNearCarrierExtents);
    boxTest(w);
}

void testNearSecondObject(WorldImpl& w) {
    using namespace worldparty;
    if ((w.rd8(kSecondStatus) & kChBoardable) == 0 || w.rd16(worldimage::kMapNumber) != kChSecondObjectMap) {
        w.setCarry(false);
        return;
    }
    chSetPointB(w, kSecondX, kSecondY);
    chSetPointer(w, worldimage::kAttributePointer, kExtentBank, kNearSecondExtents);
    boxTest(w);
}

void playCarrierMusic(WorldImpl& w) {
    using namespace worldparty;
    using namespace worldstart;
    w.wr8(kPendingSound, kChStartMusic);
    w.wr8(kPendingSound + 1, kChCarrierMusic);
    w.wr8(kPendingSound + 2, kChFullLevel);
    w.wr8(kPendingSound + 3, kChMusicFade);
    w.wr8(kPendingThreshold, 0);
    worldmusic::flushPendingSound(w);
    if (!w.carry()) w.wr8(kWorldMusic, kChCarrierMusic);
}

void probeFeetTiles(WorldImpl& w) {
    using namespace worldparty;
    chSetPointer(w, worldimage::kLayoutPointer, worldimage::kTileDataBank, worldimage::kTileLayoutAddress);
    chSetPointer(w, worldimage::kAttributePointer, worldimage::kTileDataBank, worldimage::kTileAttributeAddress);
    const uint32_t column = w.rd16(worldimage::kPointX);
    const uint32_t previous = (column - 1) & 0xFFFF;
    const uint32_t left = (previous & 0x8000) != 0 ? kChLastColumn : previous;
    const uint32_t row = (w.rd16(worldimage::kPointY) + 1) & kChRowMask;
    w.wr16(worldimage::kPointY, row);
    w.wr8(worldimage::kScratch0, left);
    w.wr8(worldimage::kScratch1, row);
    worldmusic::tileAttributeLookup(w);
    w.wr8(w.objectField(kChFeetLeft), static_cast<uint32_t>(w.argA()));
    w.wr8(worldimage::kScratch0, column);
    w.wr8(worldimage::kScratch1, row);
    worldmusic::tileAttributeLookup(w);
    w.wr8(w.objectField(kChFeetRight), static_cast<uint32_t>(w.argA()));
}

}  // namespace worldcarrier
