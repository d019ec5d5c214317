// The screen fades of the world's event scripts: the brightness stepping in
// the image that the translated logic reads, and a request to the world
// scene for a fade of the same length on its black layer.
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldobj;
using namespace worldimage;

using namespace worldfadetasksplaces;  // the places of this file, in core/map/
constexpr uint32_t kFdFadeFromBlackRuns = 0x01;
constexpr uint32_t kFdFadeToBlackRuns = 0x02;
constexpr uint32_t kFdDisplayOff = 0x80;
constexpr uint32_t kFdFullBrightness = 15;
// Record byte holding the frames per brightness step.
constexpr uint32_t kFdFramesPerStep = 0x0A;
// The fade lasts 15 steps of n frames at 60 frames a second.
constexpr float kFdSecondsPerFrameUnit = 15.0f / 60.0f;
constexpr int32_t kFdRequestFadeIn = 1;
constexpr int32_t kFdRequestFadeOut = 2;

// The fade's n: the second byte of the parameters the object's script
// pointer names (the byte after the creating opcode).
uint32_t fadeParameter(const WorldImpl& w, uint32_t x) {
    const uint32_t base = Asm::bankBase(w.rd8(fieldAddress(x, kScriptBank)));
    return w.rd8(base + ((w.rd16(fieldAddress(x, kScriptAddress)) + 1) & 0x1FFFFF));
}

void clearFlag(WorldImpl& w, uint32_t bit) { w.wr8(kFdFadeFlags, w.rd8(kFdFadeFlags) & ~bit); }

}  // namespace

void worldfx::fadeToBlackTask(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    if (w.rd8(fieldAddress(x, kState)) == 0) {
        if (w.rd8(kFdFadeFlags) & kFdFadeToBlackRuns) {
            w.setCarry(true);
            return;
        }
        w.wr8(kFdFadeFlags, w.rd8(kFdFadeFlags) | kFdFadeToBlackRuns);
        w.wr8(fieldAddress(x, kState), 1);
        const uint32_t n = fadeParameter(w, x);
        w.fadeRequest = kFdRequestFadeOut;
        w.fadeSeconds = static_cast<float>(n) * kFdSecondsPerFrameUnit;
        if (n == 0) {
            w.wr8(kBrightnessShadowA, kFdDisplayOff);
            w.wr8(kBrightnessShadowB, 0);
            clearFlag(w, kFdFadeToBlackRuns);
            w.setCarry(true);
            return;
        }
        w.wr8(fieldAddress(x, kFdFramesPerStep), n);
        w.wr16(fieldAddress(x, kAge), 0);
    }
    if (w.rd16(fieldAddress(x, kAge)) < w.rd8(fieldAddress(x, kFdFramesPerStep))) {
        w.setCarry(false);
        return;
    }
    w.wr16(fieldAddress(x, kAge), 0);
    const uint32_t level = w.rd8(kBrightnessShadowB);
    if (level != 0) {
        w.wr8(kBrightnessShadowB, level - 1);
        if (level - 1 != 0) {
            w.setCarry(false);
            return;
        }
    }
    w.wr8(kBrightnessShadowA, kFdDisplayOff);
    clearFlag(w, kFdFadeToBlackRuns);
    w.setCarry(true);
}

void worldfx::fadeFromBlackTask(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    const uint32_t state = w.rd8(fieldAddress(x, kState));
    const uint32_t n = w.rd8(fieldAddress(x, kFdFramesPerStep));
    const bool stepDue = w.rd16(fieldAddress(x, kAge)) >= n;
    switch (state) {
    case 0: {
        if (w.rd8(kFdFadeFlags) & (kFdFadeFromBlackRuns | kFdFadeToBlackRuns)) break;
        w.wr8(kFdFadeFlags, w.rd8(kFdFadeFlags) | kFdFadeFromBlackRuns);
        const uint32_t frames = fadeParameter(w, x);
        w.fadeRequest = kFdRequestFadeIn;
        w.fadeSeconds = static_cast<float>(frames) * kFdSecondsPerFrameUnit;
        if (frames == 0) {
            w.wr8(kBrightnessShadowA, 0);
            w.wr8(kBrightnessShadowB, kFdFullBrightness);
            w.wr8(fieldAddress(x, kState), 3);
        } else {
            w.wr8(fieldAddress(x, kFdFramesPerStep), frames);
            w.wr8(fieldAddress(x, kState), w.rd8(kBrightnessShadowB) != 0 ? 2 : 1);
            w.wr16(fieldAddress(x, kAge), 0);
        }
        w.setCarry(false);
        return;
    }
    case 1:
        if (w.rd8(kFdFadeFlags) & kFdFadeToBlackRuns) break;
        if (stepDue) {
            w.wr8(fieldAddress(x, kState), 2);
            w.wr16(fieldAddress(x, kAge), 0);
            w.wr8(kBrightnessShadowB, (w.rd8(kBrightnessShadowB) + 1) & 0xFF);
            w.wr8(kBrightnessShadowA, 0);
        }
        w.setCarry(false);
        return;
    case 2:
        if (w.rd8(kFdFadeFlags) & kFdFadeToBlackRuns) break;
        // Started at full brightness: nothing is left to step.
        if (w.rd8(kBrightnessShadowB) >= kFdFullBrightness) break;
        if (stepDue) {
            w.wr16(fieldAddress(x, kAge), 0);
            w.wr8(kBrightnessShadowB, (w.rd8(kBrightnessShadowB) + 1) & 0xFF);
            if (w.rd8(kBrightnessShadowB) >= kFdFullBrightness) break;
        }
        w.setCarry(false);
        return;
    default: break;
    }
    clearFlag(w, kFdFadeFromBlackRuns);
    w.setCarry(true);
}
