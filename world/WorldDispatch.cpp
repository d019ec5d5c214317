// The three dispatchers that stand where the console world code jumped
// through a stored routine address: object behaviours (table A) and the two
// native calls of the world event script (tables B and C). Keys are the
// console addresses kept in the image; a key in no table does nothing.
#include "core/map/Work10000.h"
#include "core/map/Work19000.h"
#include "core/map/Work20000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldBankImages.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/map/WorldGraphics.h"
#include "world/map/WorldMapPort.h"
#include "world/effects/WorldPerspectiveView.h"
#include "world/map/WorldScrollLayers.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectDraw.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/party/WorldCarrier.h"
#include "world/party/WorldFollower.h"
#include "world/party/WorldFormation.h"
#include "world/party/WorldLocation.h"
#include "world/party/WorldPlayerMoves.h"
#include "world/party/WorldSelector.h"
#include "world/script/WorldEventNatives.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldimage;

// No character in a party sprite slot.
constexpr uint32_t kNoPartySprite = 0x80;
constexpr uint32_t kPartySpriteSlotCount = 3;
// The slow layer scroll moves one pixel on every fourth step.
constexpr uint32_t kSlowScrollPeriodMask = 0x03;
// The location probe's request byte: low 7 bits the request, bit 7 the carry.
constexpr uint32_t kProbeRequestMask = 0x7F;
constexpr uint32_t kProbeCarryBit = 0x80;
using namespace worlddispatchplaces;  // the places of this file, in core/map/
// Line-scroll parameter pairs of the two event scenes that set them.
constexpr uint32_t kLineScrollSetA[2] = {0x6B56, 0x6C36};
// In both sets the second word lies 0xE0 above the first.
constexpr uint32_t kLineScrollSetB[2] = {0x6DF6, 0x6ED6};
// Bits of the story bytes the native calls set or copy.
constexpr uint32_t kStoryByteF7Bit = 0x02;
// Bits 2 to 5; native call 0xE237 shifts them down to a value from 0 to 15.
constexpr uint32_t kEraBitsMask = 0x3C;
// Play variable mirrored in image byte 0x101ED.
constexpr int kCrossingVariable = 493;
// The +0x22 parameter byte's bit 0 picks the direction of the layer-2 bob.
constexpr uint32_t kBobStep = 2;

}  // namespace

// Runs the behaviour whose console address is routine. The tasks receive this world and so share
// its image, register slots and flags. Keys with an empty case are known addresses that
// deliberately share the default's effect: nothing happens.
void WorldImpl::objectBehaviour(int routine) {
    switch (routine) {
    case 0x0F63: worldscript::runObjectScript(*this); break;
    case 0x1CF5: worldsprite::vramUploadTask(*this); break;
    case 0x1DD4: worldfx::paletteLoadTask(*this); break;
    case 0x1E38: worldfx::paletteFadeTask(*this); break;
    case 0x20A2: worldfx::fadeToBlackTask(*this); break;
    case 0x2105: worldfx::fadeFromBlackTask(*this); break;
    case 0x2F94: worldmusic::areaMusicTask(*this); break;
    case 0x309E: worldplayer::playerCommandTask(*this); break;
    case 0x3264: locationProbe(); break;
    case 0x3404: worldplayer::playerBehaviour(*this); break;
    case 0x3AE2: worldfollow::partyFollower(*this); break;
    case 0x42DD: worldcarrier::carrierControl(*this); break;
    case 0x495E: worldcarrier::parkedCarrierTask(*this); break;
    case 0x49CF: worldcarrier::carrierLandingTask(*this); break;
    case 0x4CC5: worldformation::formationLeader(*this); break;
    case 0x504B: worldformation::leaderExtraSprite(*this); break;
    case 0x5097: worldformation::formationMember(*this); break;
    case 0x5494: worldformation::memberExtraSprite(*this); break;
    case 0x6A1C: worldselect::destinationSelectTask(*this); break;
    case 0x6ED9: break;
    case 0x7097: worldselect::destinationMarkerTask(*this); break;
    case 0x7517: worldfx::driftTask(*this); break;
    case 0x7551: worldfx::boundedDriftTask(*this); break;
    // This behaviour has no task of its own; it only raises the flag.
    case 0x75A6: weatherVisible = 1; break;
    case 0x7656: worldfx::cameraPanSlowTask(*this); break;
    case 0x76AD: worldfx::lineScrollTask(*this); break;
    case 0x7746: worldfx::cameraPanFastTask(*this); break;
    case 0x779D: slowLayerScroll(); break;
    default: break;
    }
}

// Answers a one-byte request left in the image. For example, 0x81 is recorded as the last request,
// sets the carry and, as request 1, clears the probe, while 0x80 sets the carry and runs the
// probe. Requests from 2 to 127 are only recorded and set or clear the carry.
void WorldImpl::locationProbe() {
    const uint32_t request = rd8(kProbeRequest);
    wr8(kProbeLast, request);
    // Set before the routines below are called, so they start with the request's carry.
    setCarry((request & kProbeCarryBit) != 0);
    const uint32_t n = request & kProbeRequestMask;
    if (n == 0) {
        worldplace::probeLocation(*this);
    } else if (n == 1) {
        worldplace::clearLocationProbe(*this);
    }
}

void WorldImpl::slowLayerScroll() {
    // The object's own field serves as the step counter, so each object running this behaviour
    // keeps its own pace.
    const uint32_t counter = objectField(worldobj::kTileAttr);
    // The byte wraps from 255 to 0. As 256 is a multiple of four, the rhythm does not break there:
    // a counter starting at 0 scrolls at 4, 8 and so on up to 252, then at 0.
    const uint32_t value = (rd8(counter) + 1) & 0xFF;
    wr8(counter, value);
    if ((value & kSlowScrollPeriodMask) == 0) {
        // scrollLayerX takes its arguments from the scratch bytes, so both must be written before
        // the call.
        wr8(kScratch1, 1);  // one pixel
        wr8(kScratch0, 1);  // of layer 1
        worldscroll::scrollLayerX(*this);
    }
    // Cleared last, so the caller sees a clear carry whether or not the layer scrolled.
    setCarry(false);
}

// Runs the native call whose key the event script left in the image. Values travel through the
// scratch bytes, the register slots and the flags rather than through parameters, so a script must
// set them up before the call and read answers before they are overwritten.
void WorldImpl::eventNativeCall() {
    switch (rd16(kNativeKey)) {
    case 0x0F38: worldmove::moveObject(*this, 0, 1, 3); break;
    case 0x27DE: break;
    // This one writes straight to the sound port, bypassing the pending command that areaMusicTask
    // uses.
    case 0x2F0F: worldmusic::playAreaMusic(*this); break;
    case 0x48A9: worldnative::setFacingAnimation(*this); break;
    case 0x48CD: worldnative::shiftObjectX(*this); break;
    case 0x68B9: break;
    case 0x74A1: worldnative::placeObjectRandomA(*this); break;
    case 0x74C9: worldnative::placeObjectRandomB(*this); break;
    case 0x74EC: worldnative::randomObjectVelocity(*this); break;
    // This call and the next two work on the same three slots: empty them, save them, and put the
    // saved bytes back. A restore is only meaningful after a save, and a save made after emptying
    // would keep just the empty marks.
    case 0x77B4:
        for (uint32_t i = 0; i < kPartySpriteSlotCount; ++i) wr8(kPartySpriteSlots + i, kNoPartySprite);
        break;
    case 0x77C3:
        for (uint32_t i = 0; i < kPartySpriteSlotCount; ++i) wr8(kSavedPartySprites + i, rd8(kPartySpriteSlots + i));
        break;
    case 0x77DC:
        for (uint32_t i = 0; i < kPartySpriteSlotCount; ++i) wr8(kPartySpriteSlots + i, rd8(kSavedPartySprites + i));
        break;
    case 0x77F5: worldnative::testObjectInView(*this); break;
    case 0x7837: worldnative::startCircleWindow(*this); break;
    case 0x7865: worldnative::stepCircleWindow(*this); break;
    // Same overlay shape switch as 0xE000 in the second table, but with kind 1 and without
    // touching the bar animation.
    case 0x78AB:
        overlay.shapeOn = 1;
        overlay.shapeKind = 1;
        break;
    case 0x78D5: worldnative::stepMirroredWindow(*this); break;
    case 0x791C: worldnative::accelerateObjectDown(*this); break;
    case 0x7934: worldnative::randomNudgeX(*this); break;
    case 0x7960: worldnative::placeObjectRandomC(*this); break;
    case 0x7985: worldnative::placeObjectRandomD(*this); break;
    case 0x79AA: worldnative::startDoubleLineScroll(*this); break;
    case 0x7A03: worldnative::advanceLineScroll(*this); break;
    case 0x7A2E:
        wr16(kLineScrollWords, kLineScrollSetA[0]);
        // The words are 16 bits wide, so the second one sits two bytes on.
        wr16(kLineScrollWords + 2, kLineScrollSetA[1]);
        break;
    case 0x7A3F:
        wr16(kLineScrollWords, kLineScrollSetB[0]);
        wr16(kLineScrollWords + 2, kLineScrollSetB[1]);
        break;
    // Sets one bit and keeps the others, as the next case does; these bytes hold several flags.
    case 0x7A98: wr8(kStoryByteAA, rd8(kStoryByteAA) | 0x01); break;
    case 0x7AA3: wr8(kStoryByte19A, rd8(kStoryByte19A) | 0x08); break;
    case 0x7AAE: worldgfx::registerCharaImage(*this, kCharaImageSource, 3); break;
    case 0x7AF3: worldbanks::restoreSavedPaletteBytes(*this); break;
    // Gives the answer twice: as 1 or 0 in scratch 0, and in the zero flag, which is set when the
    // bit is clear. A byte of 0x02 gives 1 with the flag clear; 0x05 gives 0 with the flag set.
    case 0x7B18: {
        const bool set = (rd8(kStoryByteF7) & kStoryByteF7Bit) != 0;
        wr8(kScratch0, set ? 1 : 0);
        p = static_cast<uint8_t>(set ? (p & ~kZero) : (p | kZero));
        break;
    }
    // Stores the value the script left in scratch 0, as do 0x7B9C, 0x7BA3 and, in the second
    // table, 0xEE31.
    case 0x7B25: wr8(kPartyEraByte, rd8(kScratch0)); break;
    case 0x7B9C: wr8(kStoryByteCE, rd8(kScratch0)); break;
    case 0x7BA3: wr8(kStoryByteDA, rd8(kScratch0)); break;
    // Zeroing the counter and the pulse makes a repeated call start the silhouette again from its
    // beginning.
    case 0x7BAA:
        overlay.silhouetteState = 1;
        overlay.silhouetteCounter = 0;
        overlay.silhouettePulse = 0;
        overlay.silhouetteStarted = 1;
        break;
    case 0x7BEB: break;
    default: break;
    }
}

// Works like eventNativeCall and reads the same key word, but with its own set of addresses, from
// 0xE000 up. A key meant for the other table falls to the default here.
void WorldImpl::eventNativeCall2() {
    switch (rd16(kNativeKey)) {
    case 0xE000:
        overlay.barAnimation = 1;
        overlay.shapeOn = 1;
        overlay.shapeKind = 0;
        break;
    // Shares its source with 0x7AAE and 0xE64A; only the last argument differs.
    case 0xE028: worldgfx::registerCharaImage(*this, kCharaImageSource, 2); break;
    case 0xE04D: worldnative::restoreMapPalette(*this); break;
    case 0xE101: worldnative::placeOnRandomRow(*this); break;
    // The answer goes to scratch 0: a byte of 0x2D masks to 0x2C and shifts to 11.
    case 0xE237: wr8(kScratch0, (rd8(kEraBits) & kEraBitsMask) >> 2); break;
    case 0xE241: worldnative::startScatterWindow(*this); break;
    case 0xE27E: break;
    // The direct-page slot is documented as always 0, so this clears the byte.
    case 0xE2AF: wr8(kStoryByte62, static_cast<uint32_t>(directPage()) & 0xFF); break;
    case 0xE2B5: worldnative::driftLayer3(*this); break;
    case 0xE318: worldnative::startWindow1(*this); break;
    case 0xE340: worldnative::startWindow2(*this); break;
    case 0xE368: worldnative::growCircleWindow1(*this); break;
    case 0xE391: worldnative::growCircleWindow2(*this); break;
    // Two keys with one effect: the bars go on and restart from index 0, step 0.
    case 0xE448:
    case 0xE470:
        overlay.barsOn = 1;
        overlay.barIndex = 0;
        overlay.barStep = 0;
        break;
    case 0xE498:
    case 0xE4BE:
        // The object and the bar index are set before publishSpot runs; the key alone picks the
        // index, 0 for 0xE498 and 1 for 0xE4BE.
        argX() = static_cast<int32_t>(currentObject());
        overlay.barIndex = rd16(kNativeKey) == 0xE498 ? 0 : 1;
        worldnative::publishSpot(*this);
        break;
    // Moves the layer 2 scroll by two pixels, down in value when the parameter is odd and up when
    // it is even. The mask wraps the byte: 1 minus 2 gives 0xFF, and 0xFF plus 2 gives 1. The
    // parameter is the same object field that slowLayerScroll uses as its counter, so its meaning
    // depends on the behaviour.
    case 0xE583: {
        const uint32_t scroll = kLayer2ScrollY;
        const uint32_t value = rd8(scroll);
        const bool up = (rd8(objectField(worldobj::kTileAttr)) & 0x01) != 0;
        wr8(scroll, (up ? value - kBobStep : value + kBobStep) & 0xFF);
        break;
    }
    case 0xE595:
        // The cloud wave needs a map; the bar animation is chosen even without one.
        if (worldMap != nullptr) worldMap->startCloudWave();
        overlay.barAnimation = 2;
        break;
    case 0xE5C5: break;
    case 0xE63D:
        // The area music code tests this variable's low byte: once it is nonzero, the party's era
        // music plays in place of the area's. The image byte must change with it, since the two
        // mirror each other.
        if (gameWork != nullptr) gameWork->playData.vars[kCrossingVariable] = 1;
        wr8(kStoryByte1ED, 1);
        break;
    // Counterpart of 0xE63D: with the direct page at 0, both copies return to 0 and music follows
    // the areas again.
    case 0xE644: {
        const uint32_t value = static_cast<uint32_t>(directPage()) & 0xFF;
        if (gameWork != nullptr) gameWork->playData.vars[kCrossingVariable] = static_cast<int32_t>(value);
        wr8(kStoryByte1ED, value);
        break;
    }
    case 0xE64A: worldgfx::registerCharaImage(*this, kCharaImageSource, 13); break;
    case 0xE694: worldnative::scatterAroundMark(*this); break;
    case 0xE6D0: worldnative::jitterRandom(*this); break;
    case 0xE77F: worldnative::applyFall(*this); break;
    case 0xE7FA: worldview::buildOverviewImage(*this); break;
    case 0xE90F: worldview::startPerspectiveView(*this); break;
    case 0xE9F5: worldview::updatePerspectiveView(*this); break;
    case 0xEE23: worldnative::addToWord22(*this); break;
    case 0xEE31: wr8(kStoryByteCD, rd8(kScratch0)); break;
    // Clears bit 0 only: 0x07 becomes 0x06.
    case 0xEE38: wr8(kStoryByte1F5, rd8(kStoryByte1F5) & 0xFE); break;
    default: break;
    }
}
