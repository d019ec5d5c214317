// One logic frame of the running field: the menu request, the PlayData
// requests (map jump, leave, door, sound, align), the per-frame routines of
// the player and the end of the frame.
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

bool FieldContext::fadeOutStep() {
    if (playData->brightness <= 0) return true;
    --playData->brightness;
    return false;
}

int FieldContext::frameLogic() {
    if (menuRequest != 0) {
        activeVirtualStick = nullptr;
        commonData->transitionPending = 1;
        playData->brightness = 0;
        transitionState = kTransitionMenuFade;
        return kFrameContinue;
    }
    const int requests = processFieldRequests();
    if (requests == kFrameMapChange) return kFrameMapChange;
    if ((playData->fieldRequest & (kRequestAlignPatch | kRequestBattle)) != 0 || commonData->transitionPending != 0) {
        return kFrameContinue;
    }
    return playerFrame();
}

int FieldContext::playerFrame() {
    PlayData& play = *playData;
    leaderFrameReset();

    commonData->exclamationMark = 0;
    if ((currentVirtualController().getHeld() & PadButton::kDecide) == 0) {
        if ((probeTalkTarget() || probeTreasureAhead() || probeApproachEvent()) &&
            getActiveVirtualStick()->isEnabled()) {
            commonData->exclamationMark = 1;
        }
    }

    handleDecide();
    updateFieldMessage();
    if (const int result = passFrameResult(runFieldSubMode()); result != kFrameContinue) return result;
    if (play.fieldSubMode == kSubModeSpecial) return kFrameContinue;

    updateMessageSpeaker();
    if (const int result = passFrameResult(runScriptsAndObjects()); result != kFrameContinue) return result;
    endFrame();
    return kFrameContinue;
}

int FieldContext::passFrameResult(int result) {
    if (result == kFrameToTitle) {
        report(kFieldReportTitle);
        stopFieldDraw();
    }
    return result;
}

AtelObject* FieldContext::leaderObject() {
    const int operand = playData->partyObjects[0];
    if ((operand & kNoObject) != 0 || operand < 0 || operand / 2 >= kObjectSlots) return nullptr;
    return &commonData->fieldObjects[operand / 2];
}

int FieldContext::processFieldRequests() {
    PlayData& play = *playData;
    a = 0;
    if ((play.fieldDone & kDoneBrightnessRamp) != 0) brightnessRampStep();
    if ((play.fieldDone & kDoneWindowRamp) != 0) windowRampStep();
    if (play.fieldRequest == 0) return kFrameContinue;

    if (play.vars[kLogicVarStoryProgress] >= kProgressClosesJump && play.mapId == kMapClosedJumpFrom &&
        play.jumpMapId == kMapClosedJumpTo) {
        play.fieldRequest &= ~kRequestMapJump;
    }

    if ((play.fieldRequest & kRequestMapJump) != 0) {
        const AtelObject* leader = leaderObject();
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
        saveFieldForScene();
        a = 0;
        transitionCode = transitionCodeFor(play.leaveRequest);
        commonData->transitionPending = 1;
        transitionState = kTransitionFade;
        play.fieldRequest &= ~kRequestLeave;
        return kFrameContinue;
    }

    if ((play.fieldRequest & kRequestDoor) != 0) {
        play.fieldRequest &= ~kRequestDoor;
        openDoorAhead();
    }
    if ((play.fieldRequest & kRequestSound) != 0) {
        play.fieldRequest &= ~kRequestSound;
        playSoundAtLeader(play.requestSound);
    }
    if ((play.fieldRequest & kRequestAlignPatch) != 0) play.scrollAlignState = 1;
    return kFrameContinue;
}

int FieldContext::runFieldSubMode() {
    const int subMode = playData->fieldSubMode;
    switch (subMode) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 9: case 14:
        runSubModeRoutine(subMode);
        return kFrameContinue;
    case kSubModeWithResult:
        return runSubModeRoutine(subMode);
    case kSubModeSpecial:
        subMode12Active = 1;
        subMode12State = 0;
        return kFrameContinue;
    default:
        return kFrameContinue;
    }
}

void FieldContext::updateMessageSpeaker() {
    using namespace fieldimage;
    const uint8_t flags = image->read8(kMessageFlags);
    if ((flags & kSpeakerEventBits) != 0) {
        if ((flags & kSpeakerEventKeep) == 0) {
            image->write8(kSpeakerEvents, image->read8(kSpeakerEvents) | ((flags & kSpeakerEventCopy) * 2));
            image->write8(kMessageFlags, flags & ~kSpeakerEventCopy);
        }
        return;
    }
    if ((flags & kMessageWithSpeaker) == 0) return;
    const int x = image->read8(kSpeakerTileX);
    const int y = image->read8(kSpeakerTileY);
    const FieldScrollData& scroll = *fieldScrollData;
    const bool visible = scroll.windowLeft / 2 < x && x <= scroll.windowRight / 2 && scroll.windowTop / 2 < y &&
                         y <= scroll.windowBottom / 2;
    if (!visible) playData->msgRequestState = kMessageClose;
}

void FieldContext::tickPalette() {
    image->write8(fieldimage::kFrameFlags, image->read8(fieldimage::kFrameFlags) ^ 1);
    tickPaletteAnimation();
}

int FieldContext::runScriptsAndObjects() {
    const int result = fieldscript::runEventScripts(*this);
    if (result != kFrameContinue) return result;
    tickPalette();
    objectmotion::runObjectRoutines(*this);
    return kFrameContinue;
}

int FieldContext::idleFrame() {
    leaderFrameReset();
    tickPalette();
    return endFrame();
}

int FieldContext::endFrame() {
    using namespace fieldimage;
    image->write16(kFrameCounter16, (image->read16(kFrameCounter16) + 1) & kFrameCounterMask);
    image->write8(kFrameCounter8, image->read8(kFrameCounter8) + 1);
    const int brightness = playData->brightness;
    image->write8(kBrightnessShadow, brightness == 0 ? kBrightnessBlankBit : brightness);
    checkEndingExit();
    return kFrameContinue;
}

void FieldContext::checkEndingExit() {
    const int ending = commonData->flagEntry(kLogicFlagEnding);
    if ((ending & kEndingStopNow) == 0 && ((ending & kEndingStopOnDecide) == 0 || decidePressed == 0)) return;
    commonData->endingWindowBytes[0] = 0;
    commonData->endingWindowBytes[1] = 0;
    report(kFieldReportStaffRoll);
    stopFieldDraw();
}

bool FieldContext::canOpenMenu() const {
    const PlayData& play = *playData;
    if (mode != kModeRunning || play.playerControl == 0) return false;
    if (msgWindow != nullptr && msgWindow->choiceState != 0) return false;
    if (image->read8(fieldimage::kEventLock) != 0) return false;
    if ((commonData->commonBlock[kFlagControl] & kControlNoMenu) != 0) return false;
    if (play.brightness == 0 || (play.brightness & kBrightnessBlankBit) != 0) return false;
    if ((play.fieldRequest & kRequestMapJump) != 0) return false;
    return commonData->transitionPending == 0;
}
