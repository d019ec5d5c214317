// Script messages and choices: a script never drives the window; it leaves
// a request in the play data and stays on its opcode until the field's
// message machine has shown and closed it (the object's messageShown word
// tells the two visits apart). Scene reports hand the frame to another
// scene after a message.
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/context/FieldSoundPort.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMessageWindow.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/ops/AtelOps.h"
#include "ui/message/MsgWindow.h"

void MsgWindowPort::setPlacement(int placement) { window_.setPlacement(placement); }
int& MsgWindowPort::choiceState() { return window_.choiceState; }
int& MsgWindowPort::choiceBase() { return window_.choiceBase; }
int MsgWindowPort::choiceCursor() { return window_.choiceCursor; }
int& MsgWindowPort::textKind() { return window_.textKind; }

namespace atelops {

namespace {

constexpr int kFieldMessageKind = 27;       // the window's field message file
constexpr int kRequestOpen = 1;
constexpr int32_t kSpeakerMessageBit = 0x20;  // image message flags: a message with a speaker
constexpr int kReportMarkerSet = 255;
// Scene reports: with a message at the bottom / at the top, and without one.
constexpr int kReportAfterMessage = 0xC6;
constexpr int kReportAfterTopMessage = 0x55;
constexpr int kReportPlain = 0x0B;
constexpr int kReportCodeAfterMessage = 0x309;
constexpr int kReportCodeAfterTopMessage = 0x409;
constexpr int kReportCodePlain = 0x209;
// Back from the plain report, the script plays this music as its music
// opcode does: no fade first, and whatever a script chose before gives way.
constexpr uint8_t kMusicAfterPlainReport = 0x0B;

int placementOf(int opcode) {
    switch (opcode) {
    case 0xC1:
    case 0xC3: return 1;
    case 0xC2:
    case 0xC4: return 2;
    default: return 0;
    }
}

void request(AtelInterpreter& in, int line, int placement) {
    PlayData& play = *in.context.playData;
    play.msgRequestSource = kFieldMessageKind;
    play.msgRequestLine = line & 0xFFFF;
    play.msgRequestSpeaker = in.currentOperand;
    play.msgRequestPlacement = placement;
    play.msgRequestReset = 0;
    play.msgRequestState = kRequestOpen;
    const uint32_t flags = in.context.image->read8(fieldimage::kMessageFlags);
    in.context.image->write8(fieldimage::kMessageFlags, flags & ~static_cast<uint32_t>(kSpeakerMessageBit));
}

// One visit of a message opcode of `length` bytes; true once the message
// has been shown and closed (the object then goes on after it).
bool showMessage(AtelInterpreter& in, int line, int placement, bool placeWindow, int length) {
    AtelObject& o = in.current();
    if (in.context.playData->msgRequestState != 0) {
        in.stayAndYield();
        return false;
    }
    if (o.v[atelword::kMessageShown] != 0) {
        o.v[atelword::kMessageShown] = 0;
        in.advance(length);
        return true;
    }
    o.v[atelword::kMessageShown] = 1;
    request(in, line, placement);
    if (placeWindow && in.window != nullptr) in.window->setPlacement(placement);
    in.stayAndYield();
    return false;
}

// A scene report after a message: the report goes out once the message has
// closed; when the field comes back the object goes on after the opcode.
void reportAfterMessage(AtelInterpreter& in, int placement, bool placeWindow, int code) {
    AtelObject& o = in.current();
    const bool closed = in.context.playData->msgRequestState == 0 && o.v[atelword::kMessageShown] != 0;
    if (closed && in.reportMarker != 0) {
        in.reportMarker = 0;
        showMessage(in, 0, placement, placeWindow, 3);
        return;
    }
    if (closed) {
        in.context.report(code);
        in.reportMarker = kReportMarkerSet;
        in.stayAndYield();
        return;
    }
    showMessage(in, in.operandWord(1), placement, placeWindow, 3);
}

}  // namespace

void messageOp(AtelInterpreter& in) {
    showMessage(in, in.operandWord(1), placementOf(in.opcode), in.opcode != 0xC1, 3);
}

void choiceOp(AtelInterpreter& in) {
    AtelObject& o = in.current();
    if (in.context.playData->msgRequestState != 0) {
        in.stayAndYield();
        return;
    }
    if (o.v[atelword::kMessageShown] != 0) {
        o.v[atelword::kMessageShown] = 0;
        if (in.window != nullptr) {
            o.v[atelword::kResultValue] = (in.window->choiceCursor() + in.window->choiceBase()) & 0xFFFF;
            in.window->choiceState() = 0;
        }
        in.advance(4);
        return;
    }
    const int placement = placementOf(in.opcode);
    o.v[atelword::kMessageShown] = 1;
    if (in.window != nullptr) {
        in.window->choiceBase() = (in.operandByte(3) >> 2) & 3;
        in.window->setPlacement(placement);
        in.window->choiceState() = 1;
    }
    request(in, in.operandWord(1), placement);
    in.stayAndYield();
}

void messageFileOp(AtelInterpreter& in) {
    if (in.window != nullptr) in.window->textKind() = kFieldMessageKind + in.operandByte(1);
    in.advance(2);
}

void noMessageJumpOp(AtelInterpreter& in) {
    if (in.context.playData->msgRequestState == 0) {
        in.jumpForward(1);
    } else {
        in.advance(2);
    }
}

void sceneReportOp(AtelInterpreter& in) {
    switch (in.operandByte(1)) {
    case kReportAfterMessage: reportAfterMessage(in, 0, true, kReportCodeAfterMessage); return;
    case kReportAfterTopMessage: reportAfterMessage(in, 1, false, kReportCodeAfterTopMessage); return;
    case kReportPlain:
        if (in.reportMarker != 0) {
            in.reportMarker = 0;
            playFieldMusic(*in.context.image, kMusicAfterPlainReport);
            in.advance(2);
        } else {
            in.context.report(kReportCodePlain);
            in.reportMarker = kReportMarkerSet;
            in.stayAndYield();
        }
        return;
    default: return;  // no such report: the opcode stays as it is
    }
}

}  // namespace atelops
