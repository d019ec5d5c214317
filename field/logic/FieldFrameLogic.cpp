// One logic frame of the running field: the menu request, the PlayData
// requests (map jump, leave, door, sound, align), the per-frame routines of
// the player and the end of the frame.
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelObjectWords.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/VirtualStick.h"
#include "ui/message/MsgWindow.h"
#include "field/objects/FieldObjectMotion.h"
#include "field/script/FieldScripts.h"
#include "field/logic/FieldDoors.h"
#include "field/logic/FieldEngineRoutines.h"
#include "field/logic/FieldFrameLogic.h"
#include "field/logic/FieldSubModes.h"
#include "field/logic/FieldTalk.h"
#include "field/logic/FieldTreasure.h"

namespace {

constexpr int kLogicVarStoryProgress = 0;
// A jump from map 243 to map 242 is no longer taken once the story reached 183.
constexpr int kMapClosedJumpFrom = 243;
constexpr int kMapClosedJumpTo = 242;
constexpr int kProgressClosesJump = 183;

// The ending word (flag entry 66): bit 6 stops the field now, bit 7 at the
// next decide.
constexpr int kLogicFlagEnding = 66;
constexpr int kEndingStopNow = 0x40;
constexpr int kEndingStopOnDecide = 0x80;
// Flag entry 0, the field control bits: 0x02 keeps the menu closed.
constexpr int kFlagControl = 0;
constexpr int kControlNoMenu = 0x02;

// Sub-modes whose routines run from playerFrame; 11 passes its frame result on.
constexpr int kSubModeWithResult = 11;

// Message flags at kMessageFlags.
constexpr uint8_t kSpeakerEventBits = 0x1C;  // 0x04, 0x08, 0x10
constexpr uint8_t kSpeakerEventKeep = 0x10;  // with this bit the events are left as they are
constexpr uint8_t kSpeakerEventCopy = 0x0C;
constexpr int kMessageClose = 13;

}  // namespace

// The call that lowers brightness to 0 still returns false; the one after it returns true. From 2
// the results are false, false, true, so a caller that waits for true keeps one call at full dark.
bool fieldframe::fadeOutStep(FieldContext& c) {
    if (c.playData->brightness <= 0) return true;
    --c.playData->brightness;
    return false;
}

// A menu request wins over everything else and skips the field requests and the player. Otherwise
// the requests go first, since they can change the map or start a transition, and the player's
// frame runs only when they leave the field free to go on.
int fieldframe::frameLogic(FieldContext& c) {
    if (c.menuRequest != 0) {
        activeVirtualStick = nullptr;
        c.commonData->transitionPending = 1;
        c.playData->brightness = 0;
        c.transitionState = FieldContext::kTransitionMenuFade;
        return kFrameContinue;
    }
    const int requests = fieldframe::processFieldRequests(c);
    // By now mapId already names the new map, so the player's frame must not run on the old map's
    // objects.
    if (requests == kFrameMapChange) return kFrameMapChange;
    // The align and battle bits are not cleared here or in processFieldRequests, so the player
    // stays frozen for as long as one of them is set. A leave request also ends here: it returns
    // kFrameContinue but has just set transitionPending.
    if ((c.playData->fieldRequest & (kRequestAlignPatch | kRequestBattle)) != 0 ||
        c.commonData->transitionPending != 0) {
        return kFrameContinue;
    }
    return fieldframe::playerFrame(c);
}

// The decide input, the message and the sub-mode come before the scripts and objects, and endFrame
// closes the frame. Each early return below skips endFrame, so the frame counters, the brightness
// shadow and the ending check stand still in such a frame.
int fieldframe::playerFrame(FieldContext& c) {
    PlayData& play = *c.playData;
    fieldengine::leaderFrameReset(c);

    c.commonData->exclamationMark = 0;
    // While decide is held the mark stays off and no probe runs. The probes stop at the first hit:
    // a treasure is looked for only without a talk target, an approach event only without either.
    if ((currentVirtualController().getHeld() & PadButton::kDecide) == 0) {
        if ((fieldtalk::probeTalkTarget(c) || fieldtreasure::probeTreasureAhead(c) || c.probeApproachEvent()) &&
            getActiveVirtualStick()->isEnabled()) {
            c.commonData->exclamationMark = 1;
        }
    }

    fieldtalk::handleDecide(c);
    fieldtalk::updateFieldMessage(c);
    if (const int result = fieldframe::passFrameResult(c, fieldframe::runFieldSubMode(c)); result != kFrameContinue)
        return result;
    // This sub-mode holds the scripts, the objects and the frame counters until fieldSubMode
    // changes.
    if (play.fieldSubMode == kSubModeSpecial) return kFrameContinue;

    fieldframe::updateMessageSpeaker(c);
    if (const int result = fieldframe::passFrameResult(c, fieldframe::runScriptsAndObjects(c));
        result != kFrameContinue)
        return result;
    fieldframe::endFrame(c);
    return kFrameContinue;
}

int fieldframe::passFrameResult(FieldContext& c, int result) {
    if (result == kFrameToTitle) {
        c.report(kFieldReportTitle);
        c.stopFieldDraw();
    }
    return result;
}

// The party entry holds twice the object slot, so operand 6 gives slot 3. A flagged, negative or
// too large operand gives null, which callers must test for.
AtelObject* FieldContext::leaderObject() {
    const int operand = playData->partyObjects[0];
    if ((operand & kNoObject) != 0 || operand < 0 || operand / 2 >= kObjectSlots) return nullptr;
    return &commonData->fieldObjects[operand / 2];
}

// A map jump or a leave returns at once, and the bits behind it wait for a later call. Door, sound
// and align do not exclude each other and can all be served in one call.
int fieldframe::processFieldRequests(FieldContext& c) {
    PlayData& play = *c.playData;
    c.a = 0;
    // The ramps are driven by fieldDone, so they must step before the early return for an empty
    // fieldRequest.
    if ((play.fieldDone & kDoneBrightnessRamp) != 0) fieldsubmode::brightnessRampStep(c);
    if ((play.fieldDone & kDoneWindowRamp) != 0) fieldsubmode::windowRampStep(c);
    if (play.fieldRequest == 0) return kFrameContinue;

    // Only the jump bit is dropped; other requests in the same word are still served below.
    if (play.vars[kLogicVarStoryProgress] >= kProgressClosesJump && play.mapId == kMapClosedJumpFrom &&
        play.jumpMapId == kMapClosedJumpTo) {
        play.fieldRequest &= ~kRequestMapJump;
    }

    if ((play.fieldRequest & kRequestMapJump) != 0) {
        const AtelObject* leader = c.leaderObject();
        // The way back is recorded from the leader's present tile, with the lowest bit of the
        // direction flipped (2 becomes 3, 3 becomes 2). returnMapId has to be taken before mapId
        // is overwritten.
        play.returnX = leader != nullptr ? leader->v[atelword::kTileX] : 0;
        play.returnY = leader != nullptr ? leader->v[atelword::kTileY] : 0;
        play.returnDir = leader != nullptr ? leader->v[atelword::kDirection] ^ 1 : 0;
        play.returnMapId = play.mapId;
        play.mapId = play.jumpMapId;
        play.entryX = play.jumpX;
        play.entryY = play.jumpY;
        play.entryDirection = play.jumpDir;
        return kFrameMapChange;
    }

    if ((play.fieldRequest & kRequestLeave) != 0) {
        c.saveFieldForScene();
        c.a = 0;
        c.transitionCode = FieldContext::transitionCodeFor(play.leaveRequest);
        c.commonData->transitionPending = 1;
        c.transitionState = FieldContext::kTransitionFade;
        play.fieldRequest &= ~kRequestLeave;
        return kFrameContinue;
    }

    if ((play.fieldRequest & kRequestDoor) != 0) {
        // The bit is cleared before the call, so a door request raised during it would survive for
        // the next frame.
        play.fieldRequest &= ~kRequestDoor;
        fielddoor::openDoorAhead(c);
    }
    if ((play.fieldRequest & kRequestSound) != 0) {
        play.fieldRequest &= ~kRequestSound;
        fielddoor::playSoundAtLeader(c, play.requestSound);
    }
    // The bit stays set, so the state is written again on each call until something else clears
    // it. While the state is not 0, readMoveInput ignores the pad.
    if ((play.fieldRequest & kRequestAlignPatch) != 0) play.scrollAlignState = 1;
    return kFrameContinue;
}

// Only sub-mode 11 can end the frame through its result; the results of the other routines are
// dropped. Numbers without a case do nothing here.
int fieldframe::runFieldSubMode(FieldContext& c) {
    const int subMode = c.playData->fieldSubMode;
    switch (subMode) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 9: case 14:
        fieldsubmode::runSubModeRoutine(c, subMode);
        return kFrameContinue;
    case kSubModeWithResult:
        return fieldsubmode::runSubModeRoutine(c, subMode);
    case kSubModeSpecial:
        c.subMode12Active = 1;
        c.subMode12State = 0;
        return kFrameContinue;
    default:
        return kFrameContinue;
    }
}

// Pending event bits are handled first and end the routine, so the test of the speaker's position
// runs only in a call that finds none of them.
void fieldframe::updateMessageSpeaker(FieldContext& c) {
    using namespace fieldimage;
    const uint8_t flags = c.image->read8(kMessageFlags);
    if ((flags & kSpeakerEventBits) != 0) {
        if ((flags & kSpeakerEventKeep) == 0) {
            // Doubling moves bits 0x04 and 0x08 up to 0x08 and 0x10: flags 0x0C add 0x18 to the
            // events. The source bits are then cleared so that they are copied once.
            c.image->write8(kSpeakerEvents, c.image->read8(kSpeakerEvents) | ((flags & kSpeakerEventCopy) * 2));
            c.image->write8(kMessageFlags, flags & ~kSpeakerEventCopy);
        }
        return;
    }
    if ((flags & kMessageWithSpeaker) == 0) return;
    const int x = c.image->read8(kSpeakerTileX);
    const int y = c.image->read8(kSpeakerTileY);
    const FieldScrollData& scroll = *c.fieldScrollData;
    // The window bounds are halved to compare with tiles; left and top are exclusive, right and
    // bottom inclusive. With windowLeft 10 and windowRight 42, x is visible from 6 to 21.
    const bool visible = scroll.windowLeft / 2 < x && x <= scroll.windowRight / 2 && scroll.windowTop / 2 < y &&
                         y <= scroll.windowBottom / 2;
    if (!visible) c.playData->msgRequestState = kMessageClose;
}

void fieldframe::tickPalette(FieldContext& c) {
    c.image->write8(fieldimage::kFrameFlags, c.image->read8(fieldimage::kFrameFlags) ^ 1);
    fieldengine::tickPaletteAnimation(c);
}

// A script result other than kFrameContinue skips the palette and the objects for this frame.
int fieldframe::runScriptsAndObjects(FieldContext& c) {
    const int result = fieldscript::runEventScripts(c);
    if (result != kFrameContinue) return result;
    fieldframe::tickPalette(c);
    objectmotion::runObjectRoutines(c);
    return kFrameContinue;
}

// A frame without input, scripts or object routines; the palette, the counters and the ending
// check still go on.
int fieldframe::idleFrame(FieldContext& c) {
    fieldengine::leaderFrameReset(c);
    fieldframe::tickPalette(c);
    return fieldframe::endFrame(c);
}

// Returns kFrameContinue even when the ending check has just stopped the drawing.
int fieldframe::endFrame(FieldContext& c) {
    using namespace fieldimage;
    c.image->write16(kFrameCounter16, (c.image->read16(kFrameCounter16) + 1) & kFrameCounterMask);
    c.image->write8(kFrameCounter8, c.image->read8(kFrameCounter8) + 1);
    const int brightness = c.playData->brightness;
    // Brightness 0 is stored as the blank bit, so the shadow is not 0 for a dark screen.
    c.image->write8(kBrightnessShadow, brightness == 0 ? kBrightnessBlankBit : brightness);
    fieldframe::checkEndingExit(c);
    return kFrameContinue;
}

void fieldframe::checkEndingExit(FieldContext& c) {
    const int ending = c.commonData->flagEntry(kLogicFlagEnding);
    // 0x40 stops at once, also together with 0x80; 0x80 alone waits for decidePressed, which
    // FieldMap::drawFrame clears after the frame has run.
    if ((ending & kEndingStopNow) == 0 && ((ending & kEndingStopOnDecide) == 0 || c.decidePressed == 0)) return;
    c.commonData->endingWindowBytes[0] = 0;
    c.commonData->endingWindowBytes[1] = 0;
    c.report(kFieldReportStaffRoll);
    c.stopFieldDraw();
}

// Changes nothing and answers only for the present state; each line below is a reason to refuse.
bool fieldframe::canOpenMenu(const FieldContext& c) {
    const PlayData& play = *c.playData;
    if (c.mode != FieldContext::kModeRunning || play.playerControl == 0) return false;
    if (c.msgWindow != nullptr && c.msgWindow->choiceState != 0) return false;
    if (c.image->read8(fieldimage::kEventLock) != 0) return false;
    if ((c.commonData->commonBlock[kFlagControl] & kControlNoMenu) != 0) return false;
    // A dark screen can appear as plain 0 or with the blank bit set, so both forms are tested.
    if (play.brightness == 0 || (play.brightness & kBrightnessBlankBit) != 0) return false;
    if ((play.fieldRequest & kRequestMapJump) != 0) return false;
    return c.commonData->transitionPending == 0;
}
