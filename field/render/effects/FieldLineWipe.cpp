// The scanline wipe: 256 black bars, one per line of the 768 x 256 wipe
// area, that grow from a random start until they cover the picture or
// shrink until it shows again. Event scripts start it and wait for it; the
// field draw steps it once per display frame and paints it over the picture.
#include "engine/base/Types.h"
#include "field/context/FieldContext.h"
#include "field/render/effects/DrawColorRect.h"
#include "platform/Crt.h"
#include "platform/RandomGenerator.h"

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

void FieldContext::startLineWipe(int mode, platform::crt::RandomGenerator* random) {
    wipeMode = mode;
    wipeDone = 0;
    if (mode < kLwCoverLeft || mode > kLwUncoverLeft) return;
    wipeStepsLeft = kLwSteps;
    const bool covering = mode == kLwCoverLeft || mode == kLwCoverRight;
    for (int i = 0; i < kLwBars; ++i) {
        const int r = (random != nullptr ? random->next() : platform::crt::rand()) % kLwStartRange;
        const int span = kLwLine - r;
        wipeWidths[i] = covering ? r : span;
        wipeSteps[i] = covering ? span / kLwSteps : -(span / kLwSteps);
    }
}

void FieldContext::stepLineWipe() {
    if (wipeMode == 0) return;
    if (wipeStepsLeft > 0) {
        for (int i = 0; i < kLwBars; ++i) wipeWidths[i] += wipeSteps[i];
        --wipeStepsLeft;
        return;
    }
    wipeDone = 1;
    const int width = wipeMode == kLwCoverLeft || wipeMode == kLwCoverRight ? kLwLine : 0;
    for (int& w : wipeWidths) w = width;
}

void FieldContext::drawLineWipe() {
    const cocos2d::Color3B black(0, 0, 0);
    const bool fromLeft = wipeMode == kLwCoverLeft || wipeMode == kLwUncoverLeft;
    const bool fromRight = wipeMode == kLwCoverRight || wipeMode == kLwUncoverRight;
    if (!fromLeft && !fromRight) return;
    for (int i = 0; i < kLwBars; ++i) {
        const int width = wipeWidths[i];
        if (width == 0) continue;
        const float x = fromLeft ? 0.0f : static_cast<float>(kLwLine - width);
        field::drawColorRect(x, static_cast<float>(i), static_cast<float>(width), 1.0f, black);
    }
}
