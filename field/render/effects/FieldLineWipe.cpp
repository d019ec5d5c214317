// The scanline wipe: 256 black bars, one per line of the 768 x 256 wipe
// area, that grow from a random start until they cover the picture or
// shrink until it shows again. Event scripts start it and wait for it; the
// field draw steps it once per display frame and paints it over the picture.
#include "engine/base/Types.h"
#include "field/context/FieldContext.h"
#include "field/render/effects/DrawColorRect.h"
#include "platform/Crt.h"
#include "platform/RandomGenerator.h"
#include "field/render/effects/FieldScreenEffects.h"

namespace {

constexpr int kLwBars = 256;
constexpr int kLwLine = 768;      // the width of a covered line
constexpr int kLwSteps = 32;      // growth steps before the wipe is done
constexpr int kLwStartRange = 64;  // a bar starts 0..63 units wide (or short of the line)
constexpr int kLwCoverLeft = 1;
constexpr int kLwCoverRight = 2;
constexpr int kLwUncoverRight = 3;
constexpr int kLwUncoverLeft = 4;

}  // namespace

void screeneffect::startLineWipe(FieldContext& c, int mode, platform::crt::RandomGenerator* random) {
    c.wipeMode = mode;
    c.wipeDone = 0;
    if (mode < kLwCoverLeft || mode > kLwUncoverLeft) return;
    c.wipeStepsLeft = kLwSteps;
    const bool covering = mode == kLwCoverLeft || mode == kLwCoverRight;
    for (int i = 0; i < kLwBars; ++i) {
        const int r = (random != nullptr ? random->next() : platform::crt::rand()) % kLwStartRange;
        const int span = kLwLine - r;
        c.wipeWidths[i] = covering ? r : span;
        c.wipeSteps[i] = covering ? span / kLwSteps : -(span / kLwSteps);
    }
}

void screeneffect::stepLineWipe(FieldContext& c) {
    if (c.wipeMode == 0) return;
    if (c.wipeStepsLeft > 0) {
        for (int i = 0; i < kLwBars; ++i) c.wipeWidths[i] += c.wipeSteps[i];
        --c.wipeStepsLeft;
        return;
    }
    c.wipeDone = 1;
    const int width = c.wipeMode == kLwCoverLeft || c.wipeMode == kLwCoverRight ? kLwLine : 0;
    for (int& w : c.wipeWidths) w = width;
}

void screeneffect::drawLineWipe(FieldContext& c) {
    const cocos2d::Color3B black(0, 0, 0);
    const bool fromLeft = c.wipeMode == kLwCoverLeft || c.wipeMode == kLwUncoverLeft;
    const bool fromRight = c.wipeMode == kLwCoverRight || c.wipeMode == kLwUncoverRight;
    if (!fromLeft && !fromRight) return;
    for (int i = 0; i < kLwBars; ++i) {
        const int width = c.wipeWidths[i];
        if (width == 0) continue;
        const float x = fromLeft ? 0.0f : static_cast<float>(kLwLine - width);
        field::drawColorRect(x, static_cast<float>(i), static_cast<float>(width), 1.0f, black);
    }
}
