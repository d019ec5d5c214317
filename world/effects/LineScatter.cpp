#include "world/effects/LineScatter.h"

#include "platform/Crt.h"

namespace {

// Frames the bars take to cross the screen.
constexpr int32_t kScatterFrames = 32;
// The width a bar travels: the screen and some margin, in pixels.
constexpr int32_t kScatterSpan = 768;
// Bars start up to this many pixels apart, so the edge looks torn.
constexpr int kScatterJitter = 64;

}  // namespace

void lineScatterInit(LineScatter& rec, int type) {
    rec.type = type;
    rec.finished = 0;
    const bool grow = type == 1 || type == 2;
    const bool shrink = type == 3 || type == 4;
    if (!grow && !shrink) return;
    rec.stepCount = kScatterFrames;
    for (int i = 0; i < LineScatter::kRows; ++i) {
        const int32_t r = platform::crt::rand() % kScatterJitter;
        if (grow) {
            rec.width[i] = r;
            rec.step[i] = (kScatterSpan - r) / kScatterFrames;
        } else {
            rec.width[i] = kScatterSpan - r;
            rec.step[i] = -((kScatterSpan - r) / kScatterFrames);
        }
    }
}
