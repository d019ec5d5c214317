// Steps through the field's message window for the display tests, on the
// pad alone: what the window holds and draws, decide until a line comes or
// the window closes, and the wait for a question's choices.
#pragma once

#include <string>

#include "core/state/GameWork.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "ui/input/PadButton.h"
#include "ui/message/MsgWindow.h"

namespace apptest {

constexpr int kCottageDecideTries = 30;
constexpr int kCottageChoiceFrames = 240;  // a question reveals at 30 characters a second
constexpr int kCottageRevealFrames = 240;  // so does any line of the message window
// The running field's context, or null.
inline FieldContext* cottageField() {
    auto* scene = runningLayer<FieldScene>();
    return scene != nullptr ? scene->fieldContext.get() : nullptr;
}

// The message window holds `text` as one of its lines or as its whole
// message (lines broken by backslashes).
inline bool cottageWindowShows(const std::string& text) {
    const FieldContext* field = cottageField();
    if (field == nullptr || field->msgWindow == nullptr) return false;
    std::string message;  // the lines joined again by the backslashes that broke them
    for (const std::string& line : field->msgWindow->lines) {
        if (line == text) return true;
        message += (message.empty() ? "" : "\\") + line;
    }
    return message == text;
}

// Taps decide (which shows a revealing line whole, then closes it) until
// the window holds `text`; false when it does not come.
inline bool decideToText(PadWalk& walk, const std::string& text) {
    for (int tries = 0; tries < kCottageDecideTries; ++tries) {
        if (gameWork->playData.msgRequestState != 0 && cottageWindowShows(text)) return true;
        if (!walk.run({tap(PadButton::kDecide), idle(4)})) return false;
    }
    return false;
}

// Lets frames pass until the field's message window draws `text`: each of
// its lines (broken by backslashes) read by a label in sight, once the
// line has revealed letter by letter. False when it is not drawn within
// kCottageRevealFrames.
inline bool awaitMessageDrawn(PadWalk& walk, const std::string& text) {
    const auto drawn = [&text] {
        for (size_t start = 0;;) {
            const size_t end = text.find('\\', start);  // npos: the last line runs to the end
            if (!sceneShowsText(text.substr(start, end - start))) return false;
            if (end == std::string::npos) return true;
            start = end + 1;
        }
    };
    for (int frame = 0; frame < kCottageRevealFrames && !drawn(); ++frame) {
        if (!walk.run({idle(1)})) return false;
    }
    return drawn();
}

// Taps decide until the field's message is closed.
inline bool decideUntilClosed(PadWalk& walk) {
    for (int tries = 0; tries < kCottageDecideTries && gameWork->playData.msgRequestState != 0; ++tries) {
        if (!walk.run({tap(PadButton::kDecide), idle(4)})) return false;
    }
    return walk.run({idle(20)}) && gameWork->playData.msgRequestState == 0;
}

// Lets frames pass until the question's choices are offered.
inline bool awaitChoices(PadWalk& walk) {
    const FieldContext* field = cottageField();
    for (int frame = 0; frame < kCottageChoiceFrames; ++frame) {
        if (field == nullptr || field->msgWindow == nullptr) return false;
        if (field->msgWindow->revealState == kMsgChoosing) return true;
        if (!walk.run({idle(1)})) return false;
    }
    return false;
}

}  // namespace apptest
