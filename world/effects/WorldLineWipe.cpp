// The world's line wipe: 256 black bars over the map that cover or uncover
// the picture over 32 rendered frames, started by a world behaviour.
#include "core/state/GameWork.h"
#include "field/render/effects/DrawColorRect.h"
#include "sound/game/SoundPort.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"

namespace {

// The width of a fully covered row.
constexpr int32_t kWipeSpan = 768;
// Types: 1 and 2 cover (set up by mode 1), 3 and 4 uncover; 1 and 4 draw
// from the left edge, 2 and 3 from the right.
constexpr int kWipeCoverLeft = 1;
constexpr int kWipeCoverRight = 2;
constexpr int kWipeUncoverRight = 3;
constexpr int kWipeUncoverLeft = 4;
constexpr int kWipeModeCover = 1;
// The variant that flips the wipe's side.
constexpr int kWipeMirrored = 2;
// In the title's demo, the wipe on this map also fades the music out.
constexpr int32_t kDemoWipeMap = 496;
constexpr uint32_t kDemoMusicFadeWord = 0x81780000;  // command 0x81, 0x78, 0, 0

}  // namespace

void worldfx::setLineWipe(WorldImpl& w, int mode, int variant) {
    if (mode == 0) {
        w.lineWipe.type = 0;
        w.lineWipe.finished = 0;
    } else if (mode == kWipeModeCover) {
        lineScatterInit(w.lineWipe, variant == kWipeMirrored ? kWipeCoverRight : kWipeCoverLeft);
    } else {
        lineScatterInit(w.lineWipe, variant == kWipeMirrored ? kWipeUncoverLeft : kWipeUncoverRight);
    }
    if (w.gameWork != nullptr && w.gameWork->commonData.demoActive != 0 && w.gameWork->playData.mapId == kDemoWipeMap) {
        sendSoundPortWord(kDemoMusicFadeWord);
    }
}

void worldfx::advanceLineWipe(WorldImpl& w) {
    if (w.lineWipe.type == 0) return;
    if (w.lineWipe.stepCount != 0) {
        for (int i = 0; i < LineScatter::kRows; ++i) w.lineWipe.width[i] += w.lineWipe.step[i];
        --w.lineWipe.stepCount;
        return;
    }
    w.lineWipe.finished = 1;
    const int type = w.lineWipe.type;
    int32_t width = -1;
    if (type == kWipeCoverLeft || type == kWipeCoverRight) width = kWipeSpan;
    if (type == kWipeUncoverRight || type == kWipeUncoverLeft) width = 0;
    if (width < 0) return;
    for (int32_t& rowWidth : w.lineWipe.width) rowWidth = width;
}

void worldfx::drawLineWipe(WorldImpl& w) {
    const int type = w.lineWipe.type;
    const bool fromLeft = type == kWipeCoverLeft || type == kWipeUncoverLeft;
    const bool fromRight = type == kWipeCoverRight || type == kWipeUncoverRight;
    if (!fromLeft && !fromRight) return;
    const cocos2d::Color3B black(0, 0, 0);
    for (int i = 0; i < LineScatter::kRows; ++i) {
        const int32_t rowWidth = w.lineWipe.width[i];
        if (rowWidth == 0) continue;
        const float x = fromLeft ? 0.0f : static_cast<float>(kWipeSpan - rowWidth);
        field::drawColorRect(x, static_cast<float>(i), static_cast<float>(rowWidth), 1.0f, black);
    }
}
