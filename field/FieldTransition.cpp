// The scene hand-over machine: a leave request or a menu request fades the
// field out, reports the pushed scene (save, formation, shop, name entry or
// menu), and after the pushed scene has been popped restores the field and
// brings it back in one step.
#include "core/map/Work11000.h"
#include "core/map/Work14000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelObjectWords.h"
#include "ui/message/MsgWindow.h"
#include "field/FieldTransition.h"
#include "field/logic/FieldEngineRoutines.h"
#include "field/logic/FieldFrameLogic.h"

namespace {

// Low nibble of transitionCode: what state 1 reports.
constexpr int kCodeSave = 4;
constexpr int kCodeFormation = 5;
constexpr int kCodeShop = 7;       // argument in bits 8-15; also the "no fade" code
constexpr int kCodeNameEntry = 8;  // argument in bits 8-15
constexpr int kCodeArgumentMask = 0xFF00;

// Leave request byte: bit 0x80 shop or name entry with the argument in the
// low six bits (bit 0x40 chooses the name entry), bit 0x40 save, bit 0x01
// no report; a few even values pick the codes 10-13.
constexpr int kLeaveArgumentScene = 0x80;
constexpr int kLeaveNameEntry = 0x40;
constexpr int kLeaveArgumentMask = 0x3F;
constexpr int kLeaveSave = 0x40;
constexpr int kLeaveSilent = 0x01;
struct LeaveCode {
    int request;
    int code;
};
constexpr LeaveCode kEvenLeaveCodes[] = {{4, 10}, {6, 11}, {8, 12}, {10, 13}};
constexpr int kLeaveOther = 6;

// The value slot and A the return from a pushed scene starts with.
constexpr int kReturnValue = 256;

}  // namespace

// Bit 0x80 is tested before bit 0x40, because 0x40 means name entry beside 0x80 but save without
// it. Request 0x85 gives 0x0507 (shop, argument 5) and 0xC5 gives 0x0508 (name entry, argument 5).
int FieldContext::transitionCodeFor(int leaveRequest) {
    if (leaveRequest == 0) return kCodeFormation;
    if ((leaveRequest & kLeaveArgumentScene) != 0) {
        return ((leaveRequest & kLeaveArgumentMask) << 8) |
               ((leaveRequest & kLeaveNameEntry) != 0 ? kCodeNameEntry : kCodeShop);
    }
    if ((leaveRequest & kLeaveSave) != 0) return kCodeSave;
    if ((leaveRequest & kLeaveSilent) != 0) return 0;
    // Reached only with bits 0x80, 0x40 and 0x01 clear, and compared as a whole value: 8 gives 12,
    // while 2 finds no match and gives 6.
    for (const LeaveCode& even : kEvenLeaveCodes) {
        if (leaveRequest == even.request) return even.code;
    }
    return kLeaveOther;
}

// Runs one state per call, so a report goes out in one call and the restore waits for a later one.
// The leave path takes states 0, 1, 2, 6 and the menu path 3, 4, 5, 6.
void FieldContext::runTransition() {
    PlayData& play = *playData;
    switch (transitionState) {
    case kTransitionFade:
        // The shop code goes black at once; the other codes stay in this state until fadeOutStep
        // returns true.
        if ((transitionCode & 0x0F) == kCodeShop) {
            play.brightness = 0;
        } else if (!fieldframe::fadeOutStep(*this)) {
            return;
        }
        transitionState = kTransitionReport;
        return;
    case kTransitionReport:
        // Codes without a case here, such as 0, 6 and 10-13, report nothing but still go on to the
        // finish.
        switch (transitionCode & 0x0F) {
        case kCodeSave: report(kFieldReportSave); break;
        case kCodeFormation: report(kFieldReportFormation); break;
        // The argument stays in bits 8-15 while the low byte becomes the report number: 0x0507 is
        // reported as 0x0505.
        case kCodeShop: report((transitionCode & kCodeArgumentMask) | kFieldReportShop); break;
        case kCodeNameEntry: report((transitionCode & kCodeArgumentMask) | kFieldReportNameEntry); break;
        default: break;
        }
        transitionState = kTransitionFinish;
        return;
    case kTransitionFinish:
        fieldtransition::finishTransition(*this);
        transitionState = kTransitionResume;
        return;
    case kTransitionMenuFade:
        fieldtransition::fadeOutForMenu(*this);
        return;
    case kTransitionMenuReport:
        report(kFieldReportMenu);
        transitionState = kTransitionMenuRestore;
        return;
    case kTransitionMenuRestore:
        if (fieldtransition::restoreFieldAfterScene(*this) == kFrameContinue &&
            fieldtransition::restorePartyObjects(*this) == kFrameContinue)
            fieldengine::clearAnimPhases(*this);
        transitionState = kTransitionResume;
        return;
    case kTransitionResume:
        // Any other result keeps this state and transitionPending, so the next call tries the
        // resume again.
        if (fieldtransition::resumeAfterScene(*this) == kFrameContinue) {
            fieldframe::playerFrame(*this);
            commonData->transitionPending = 0;
        }
        return;
    default:
        return;
    }
}

// Records the leader's tile and direction as the entry point, or zeros when party slot 0 is empty.
void FieldContext::saveFieldForScene() {
    PlayData& play = *playData;
    if (play.msgRequestState != 0) {
        play.msgRequestState = 1;  // the message opens again after the return
        play.messageWork[0] = 0;
        play.messageWork[1] = 0;
        if (msgWindow != nullptr) msgWindow->close();
    }
    const AtelObject* leader = leaderObject();
    play.entryX = leader != nullptr ? leader->v[atelword::kTileX] : 0;
    play.entryY = leader != nullptr ? leader->v[atelword::kTileY] : 0;
    play.entryDirection = leader != nullptr ? leader->v[atelword::kDirection] : 0;
    fieldtransition::savePartyPositions(*this);
}

// Fills the image words that restorePartyObjects reads back after a change of the party order, and
// the record words that restoreFieldAfterScene reads on map 464.
void fieldtransition::savePartyPositions(FieldContext& c) {
    using namespace fieldimage;
    const PlayData& play = *c.playData;
    for (int k = 0; k < 3; ++k) {
        const int operand = play.partyObjects[k];
        // An operand is twice the object index, so 6 means fieldObjects[3]. A member skipped here
        // leaves its image words as they were.
        if ((operand & kNoObject) != 0 || operand < 0 || operand / 2 >= FieldContext::kObjectSlots) continue;
        const AtelObject& object = c.commonData->fieldObjects[operand / 2];
        c.image->write16(kHandOverPosX + 2 * k, object.v[atelword::kPosX]);
        c.image->write16(kHandOverPosY + 2 * k, object.v[atelword::kPosY]);
        c.image->write16(kHandOverDrawWord + 2 * k, object.v[atelword::kDrawWord]);
    }
    for (int k = 0; k < 3; ++k) c.image->write8(kHandOverScrollWork + k, play.scrollWork[k] & 0xFF);
    // Only the first word of each 32-byte record is kept, packed two bytes apart.
    for (int k = 0; k < 3; ++k)
        c.image->write16(kHandOverRecordWords + 2 * k, c.image->read16(kScriptRecords + 32 * k));
    c.image->write16(kHandOverLastWord, c.image->read16(kScriptRecordWord));
}

// Lowers the brightness by one per call: from 15, fifteen calls darken the field and the sixteenth
// saves it, so the saved positions are those at full black.
void fieldtransition::fadeOutForMenu(FieldContext& c) {
    if (c.playData->brightness > 0) {
        --c.playData->brightness;
        return;
    }
    c.transitionState = FieldContext::kTransitionMenuReport;
    c.saveFieldForScene();
}

int fieldtransition::finishTransition(FieldContext& c) {
    c.a = kReturnValue;
    c.scratch[0] = kReturnValue;
    const int restored = fieldtransition::restoreFieldAfterScene(c);
    // A map change abandons the return: the party restore is skipped, the request bit stays set,
    // and the mode goes back to entry with a fresh scene asked for.
    if (restored == kFrameMapChange) {
        c.commonData->transitionPending = 0;
        c.mode = FieldContext::kModeEntry;
        c.rebuildPending = 1;
        return kFrameMapChange;
    }
    if (restored != kFrameContinue) return restored;
    // Must follow the field restore, which on map 464 reloads the script whose objects are
    // restarted here.
    fieldtransition::restorePartyObjects(c);
    fieldengine::clearAnimPhases(c);
    c.playData->fieldRequest &= ~kRequestLeave;
    c.playData->fieldDone |= kDoneHandOver;
    return kFrameContinue;
}

int fieldtransition::resumeAfterScene(FieldContext& c) {
    PlayData& play = *c.playData;
    if (play.skipFadeIn == 0) {
        ++play.brightness;
        const int control = play.playerControl;
        // Control is taken away only for the leader reset and put back before the scripts run, so
        // they see the value from before.
        play.playerControl = 0;
        fieldengine::leaderFrameReset(c);
        play.playerControl = control;
        const int scripts = fieldframe::runScriptsAndObjects(c);
        // Leaving here skips the jump to full brightness, so a repeated call raises it by one more
        // step.
        if (scripts != kFrameContinue) return scripts;
        fieldframe::endFrame(c);
        play.brightness = kBrightnessFull;
    }
    // The flag serves a single return: when set, it skips the frame above and leaves the
    // brightness alone.
    play.skipFadeIn = 0;
    c.image->write8(fieldimage::kResumeByte407, 0);
    return kFrameContinue;
}
