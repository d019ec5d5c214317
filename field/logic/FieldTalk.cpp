// Talking to people: the object the leader faces, the probe behind the
// exclamation mark, the decide button that starts an object's talk function,
// and the field message machine that opens and closes the message window
// for the play data's request.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/map/Work2E000.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/message/MsgWindow.h"
#include "field/logic/FieldTalk.h"
#include "field/logic/FieldTreasure.h"

namespace {

// The facing windows, in 1/16 pixel: along the facing less than 1.75 tiles,
// across it less than 0.75 tile.
constexpr int kTalkReachAlong = 0x1C0;
constexpr int kTalkReachAcross = 0xC0;
constexpr int kPixelUnits = 16;        // position units per pixel (wideShift counts pixels)
constexpr int kDirectionCodeMask = 6;  // facing times 2
// The leader's own object is a talk target only in this run class.
constexpr int kLeaderTalksInClass = 7;
// A held decide acts at its first step and again at every step from this one.
constexpr int kDecideRepeatFrom = 20;
// The talk function of an object and the level it runs at.
constexpr int kTalkFunction = 1;
constexpr int kTalkLevel = 1;
constexpr int kLowestCallableLevel = 2;  // an object at level 0 or 1 is already talking
// Message request states.
constexpr int kMessageIdle = 0;
constexpr int kMessageOpenRequested = 1;
constexpr int kMessageShown = 2;
constexpr int kMessageCloseRequested = 13;
constexpr int kSpeakerLowerHalf = 0x80;  // screen y of a speaker in the lower half: the window goes on top
// Field messages the field itself requests are lines of the fixed source.
constexpr int kFixedMessageSource = 0;

}  // namespace

bool fieldtalk::findFacingObject(FieldContext& c, int dir2) {
    PlayData& play = *c.playData;
    play.probeDirection = dir2 & kDirectionCodeMask;
    play.talkTarget = kNoObject;
    const AtelObject* leader = c.leaderObject();
    play.probeX = leader != nullptr ? leader->v[atelword::kPosX] : 0;
    play.probeY = leader != nullptr ? leader->v[atelword::kPosY] : 0;
    const int leaderOperand = play.partyObjects[0];
    const int count = std::min(c.atel().objectCount, FieldContext::kObjectSlots);
    for (int at = 2 * count - 2; at >= 2; at -= 2) {
        const AtelObject& o = c.commonData->fieldObjects[at / 2];
        if (o.v[atelword::kOnScreenMark] == 0 || (o.v[atelword::kRunClass] & atelword::kDisabledBit) != 0) continue;
        if (at == leaderOperand && o.v[atelword::kRunClass] != kLeaderTalksInClass) continue;
        play.talkTarget = at;
        const int x = o.v[atelword::kPosX] - kPixelUnits * o.v[atelword::kWideShift];
        const int dx = signed16(static_cast<uint32_t>(x - play.probeX));
        const int dy = signed16(static_cast<uint32_t>(o.v[atelword::kPosY] - play.probeY));
        bool inside = false;
        switch (play.probeDirection >> 1) {
        case 0: inside = -dy > 0 && -dy < kTalkReachAlong && std::abs(dx) < kTalkReachAcross; break;
        case 1: inside = dy > 0 && dy < kTalkReachAlong && std::abs(dx) < kTalkReachAcross; break;
        case 2: inside = -dx > 0 && -dx < kTalkReachAlong && std::abs(dy) < kTalkReachAcross; break;
        default: inside = dx > 0 && dx < kTalkReachAlong && std::abs(dy) < kTalkReachAcross; break;
        }
        if (inside) return true;
    }
    play.talkTarget = kNoObject;
    return false;
}

bool fieldtalk::probeTalkTarget(FieldContext& c) {
    PlayData& play = *c.playData;
    c.examineSpotFound = 0;
    if (play.msgRequestState != kMessageIdle || play.playerControl == 0) return false;
    const int saved = play.talkTarget;
    bool found = false;
    if (saved == kNoObject) {
        if (const AtelObject* leader = c.leaderObject()) {
            found = fieldtalk::findFacingObject(c, 2 * leader->v[atelword::kDirection]) &&
                    fieldtalk::isTalkAvailable(c);
        }
    } else {
        found = fieldtalk::isTalkAvailable(c);
    }
    play.talkTarget = saved;
    if (found) return true;
    return fieldtalk::probeExamineSpot(c);
}

void fieldtalk::handleDecide(FieldContext& c) {
    if ((currentVirtualController().getHeld() & PadButton::kDecide) == 0) {
        c.decideHeldFrames = 0;
        return;
    }
    // One more step held (saturating: a button held for ever keeps acting).
    if (c.decideHeldFrames < std::numeric_limits<int>::max()) ++c.decideHeldFrames;
    if (c.decideHeldFrames != 1 && c.decideHeldFrames < kDecideRepeatFrom) return;
    PlayData& play = *c.playData;
    if (play.msgRequestState != kMessageIdle || play.playerControl == 0) return;
    if (play.talkTarget == kNoObject) {
        if (const AtelObject* leader = c.leaderObject()) {
            if (fieldtalk::findFacingObject(c, 2 * leader->v[atelword::kDirection])) fieldtalk::startTalkScript(c);
        }
    } else {
        fieldtalk::startTalkScript(c);
    }
    fieldtreasure::openTreasure(c);
}

void fieldtalk::startTalkScript(FieldContext& c) {
    const int operand = c.playData->talkTarget;
    if ((operand & kNoObject) != 0 || operand < 0) return;
    AtelObject& o = c.commonData->fieldObjects[(operand & 0x7E) / 2];
    if (o.v[atelword::kRefuseCalls] != 0 || (o.v[atelword::kRunClass] & atelword::kDisabledBit) != 0 ||
        (o.v[atelword::kRunInterval] & atelword::kDisabledBit) != 0 ||
        o.v[atelword::kPriorityLevel] < kLowestCallableLevel) {
        return;
    }
    atelFunctionSlot(o, o.v[atelword::kPriorityLevel]) = o.v[atelword::kScriptPos];
    o.v[atelword::kScriptPos] = atelscript::functionEntry(*c.image, operand, kTalkFunction);
    o.v[atelword::kPriorityLevel] = kTalkLevel;
    o.v[atelword::kMoveActive] = 0;
    o.v[atelword::kMoveCount] = 0;
    o.v[atelword::kWaitCounter] = 0;
}

void fieldtalk::updateFieldMessage(FieldContext& c) {
    PlayData& play = *c.playData;
    switch (play.msgRequestState) {
    case kMessageIdle:
        play.messageWork[0] = 0;
        play.messageWork[1] = 0;
        return;
    case kMessageOpenRequested: {
        int placement = play.msgRequestPlacement;
        if (placement == 0) {
            const AtelObject& speaker = c.commonData->fieldObjects[(play.msgRequestSpeaker & 0x7E) / 2];
            placement = (speaker.v[atelword::kScreenY] & kSpeakerLowerHalf) != 0 ? MsgWindow::kPlacementTop
                                                                               : MsgWindow::kPlacementBottom;
        }
        if (c.msgWindow != nullptr) c.msgWindow->open(placement);
        play.msgRequestState = kMessageShown;
        return;
    }
    case kMessageCloseRequested:
        if (c.msgWindow != nullptr && c.msgWindow->active != 0) c.msgWindow->close();
        play.msgRequestState = kMessageShown;
        [[fallthrough]];
    case kMessageShown:
        if (c.msgWindow != nullptr && c.msgWindow->opened != 0) return;
        play.msgRequestState = kMessageIdle;
        play.messageWork[0] = 0;
        c.image->write8(fieldimage::kMessageFlags,
                        c.image->read8(fieldimage::kMessageFlags) & ~fieldimage::kMessageWithSpeaker);
        return;
    default:
        return;
    }
}

void fieldtalk::openFieldMessage(FieldContext& c, int kind) {
    PlayData& play = *c.playData;
    play.messageWork[0] = 0;
    play.msgRequestSource = kFixedMessageSource;
    play.msgRequestLine = kind;
    play.msgRequestSpeaker = play.partyObjects[0];
    play.msgRequestPlacement = 0;
    play.msgRequestReset = 0;
    play.msgRequestState = kMessageOpenRequested;
    c.image->write8(fieldimage::kMessageFlags,
                    c.image->read8(fieldimage::kMessageFlags) | fieldimage::kMessageWithSpeaker);
}
