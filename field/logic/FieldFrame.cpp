// One display frame of the field map: how many logic steps it runs, the
// decide input of the frame, the logic itself, then the picture.
#include <algorithm>

#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

namespace {

constexpr float kLogicStepsPerSecond = 60.0f;
// After a decide the field counts display frames; a decide is "recent" for
// four of them.
constexpr int kRecentDecideFrames = 3;

}  // namespace

void FieldMap::countLogicFrames(float dt) {
    FieldContext& context = *fieldContext;
    if (context.logicFrames == 0) {
        // The first frame of a field context runs exactly one step.
        context.logicFrames = 1;
        return;
    }
    frameTimeRest += dt;
    int steps = static_cast<int>(frameTimeRest * kLogicStepsPerSecond);
    // Several display frames may fall in one logic step (the rest then goes
    // negative); each still runs one step.
    steps = std::clamp(steps, 1, FieldContext::kLogicFramesMax);
    context.logicFrames = steps;
    frameTimeRest -= static_cast<float>(steps) / kLogicStepsPerSecond;
}

void FieldMap::latchDecide() {
    FieldContext& context = *fieldContext;
    if ((currentVirtualController().getPressed() & PadButton::kDecide) != 0) context.decidePressed = 1;
    if (context.approachEventNear != 0 && context.decidePressed != 0 && context.playData != nullptr) {
        if (const AtelObject* leader = context.leaderObject()) {
            const int x = leader->v[atelword::kXFraction];
            const int y = leader->v[atelword::kYFraction];
            if (x != context.leaderLastX || y != context.leaderLastY) {
                // The leader moved since the mark appeared: the press is not
                // taken for the approach event.
                context.decidePressed = 0;
                context.leaderLastX = x;
                context.leaderLastY = y;
            }
        }
    }
    context.decideLatch |= context.decidePressed;
    if (context.decidePressed != 0) {
        context.framesSinceDecide = 0;
        context.decideRecent = 1;
    } else {
        ++context.framesSinceDecide;
        if (context.framesSinceDecide > kRecentDecideFrames) context.decideRecent = 0;
    }
}

void FieldMap::drawFrame(float dt) {
    if (fieldContext == nullptr) return;
    const bool first = fieldContext->logicFrames == 0;
    countLogicFrames(dt);
    if (first) dt = 0.0f;
    latchDecide();
    fieldContext->runFrame();
    fieldContext->decidePressed = 0;
    if (stageDropped != 0 || fieldContext->skipFieldDraw != 0) return;
    paintFrame(dt);
}
