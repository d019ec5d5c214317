// The palette animation's fades (kinds 4 and 5) and pulses (kinds 6 and 7):
// a level moved by a step each tick, and the colour step that brightens or
// darkens the channel's colours from the work bank into the output bank.
#include <algorithm>
#include <cstdint>

#include "core/PalAnimaMirror.h"
#include "core/PalAnimaSteps.h"
#include "core/state/CommonData.h"

namespace {

// Kinds 4 and 5: bit 7 of the period holds the level where it is.
constexpr int32_t kHoldLevelBit = 0x80;
constexpr int64_t kLevelLimit = 256;  // a brightening fade ends here; a darkening one ends past 255
constexpr int kComponentMax = 255;
constexpr int64_t kPulseWordLimit = int64_t{1} << 24;
// Pulses: the phase's low byte; from the falling bit on it counts back down.
constexpr int64_t kPulsePhaseMask = 0xFF;
constexpr int64_t kPulseFallingBit = 0x80;
constexpr int64_t kPulsePhaseSpan = 256;

// Variant 0-6: which of red (bit 0), green (bit 1) and blue (bit 2) a
// brightening step adds to; a darkening step keeps these and darkens the
// rest (variant 0 keeps none). Other variants change nothing.
constexpr int kVariantCount = 7;
constexpr int kAllComponents = 7;
int brightenedComponents(int32_t variant) {
    if (variant < 0 || variant >= kVariantCount) return 0;
    return variant == 0 ? kAllComponents : variant;
}
int darkenedComponents(int32_t variant) {
    if (variant < 0 || variant >= kVariantCount) return 0;
    return kAllComponents & ~variant;
}

// While the tables are loaded, a channel whose colours reach past colour 32
// from below 256 also changes colours 128-175; its end puts back 128-175
// and 212-223.
constexpr int kExtraThreshold = 32;
constexpr int kExtraFirst = 128;
constexpr int kExtraCount = 48;
constexpr int kRestoreSecondFirst = 212;
constexpr int kRestoreSecondCount = 12;
bool hasExtraRange(const CommonData& common, const PalAnimaChannel& channel) {
    return common.palAnimaTablesLoaded != 0 &&
           static_cast<int64_t>(channel.firstColour) + channel.count > kExtraThreshold &&
           channel.firstColour < 256;
}

GLubyte clampComponent(int64_t value) {
    return static_cast<GLubyte>(std::clamp<int64_t>(value, 0, kComponentMax));
}

GLubyte brightenComponent(GLubyte c, int64_t level) { return clampComponent(c + level); }
GLubyte darkenComponent(GLubyte c, float keep) {
    return clampComponent(static_cast<int64_t>(c) - static_cast<int64_t>(static_cast<float>(c) * keep));
}

// The colour step over the bank colours [first, first + count), colour 0
// left alone: work colour in, output colour out, alpha 255.
void colourStep(CommonData& common, int first, int count, int32_t variant, int64_t level, bool brighten) {
    const palanima::ColourRange range = palanima::bankRange(first, count);
    const cocos2d::Color4B* work = common.paletteBanks[palanima::kWorkBank];
    cocos2d::Color4B* output = common.paletteBanks[palanima::kOutputBank];
    const int components = brighten ? brightenedComponents(variant) : darkenedComponents(variant);
    level = std::clamp<int64_t>(level, -kLevelLimit, kLevelLimit);
    // Darkening takes away the part (255 - level) / 255 of a component.
    const float keep = static_cast<float>(kComponentMax - level) / static_cast<float>(kComponentMax);
    for (int colour = std::max(range.first, 1); colour < range.end; ++colour) {
        cocos2d::Color4B out = work[colour];
        GLubyte* parts[3] = {&out.r, &out.g, &out.b};
        for (int k = 0; k < 3; ++k) {
            if ((components & (1 << k)) == 0) continue;
            *parts[k] = brighten ? brightenComponent(*parts[k], level) : darkenComponent(*parts[k], keep);
        }
        out.a = kComponentMax;
        output[colour] = out;
    }
}

void copyWorkToOutput(CommonData& common, int first, int count) {
    const palanima::ColourRange range = palanima::bankRange(first, count);
    std::copy(common.paletteBanks[palanima::kWorkBank] + range.first,
              common.paletteBanks[palanima::kWorkBank] + range.end,
              common.paletteBanks[palanima::kOutputBank] + range.first);
}

// The colour step of a level, the mirror and the extra range.
void showLevel(CommonData& common, const PalAnimaChannel& channel, int64_t level, bool brighten) {
    colourStep(common, channel.firstColour, channel.count, channel.p6, level, brighten);
    mirrorPalAnimaColours(common);
    if (hasExtraRange(common, channel)) colourStep(common, kExtraFirst, kExtraCount, channel.p6, level, brighten);
}

// A fade that overshoots the bank's range puts the work colours back and
// goes idle.
void endWithWorkColours(CommonData& common, PalAnimaChannel& channel) {
    copyWorkToOutput(common, channel.firstColour, channel.count);
    channel.type = 0;
    mirrorPalAnimaColours(common);
    if (hasExtraRange(common, channel)) {
        copyWorkToOutput(common, kExtraFirst, kExtraCount);
        copyWorkToOutput(common, kRestoreSecondFirst, kRestoreSecondCount);
    }
}

}  // namespace

namespace palanima {

void fadeStep(CommonData& common, PalAnimaChannel& channel, bool brighten) {
    if ((channel.period & kHoldLevelBit) == 0) {
        int64_t level = channel.p7;
        const int64_t target = channel.p8;
        bool reached = false;
        if (level < target) {
            level += channel.step;
            if (!brighten && level >= kLevelLimit) {
                endWithWorkColours(common, channel);
                return;
            }
            reached = level >= target || level >= kLevelLimit;
        } else {
            level -= channel.step;
            if (brighten && level < 0) {
                endWithWorkColours(common, channel);
                return;
            }
            reached = level < target || level < 0;
        }
        if (reached) {
            level = target;
            channel.type = 0;
        }
        channel.p7 = static_cast<int32_t>(std::clamp<int64_t>(level, INT32_MIN, INT32_MAX));
    }
    showLevel(common, channel, channel.p7, brighten);
}

void pulseStep(CommonData& common, PalAnimaChannel& channel, bool brighten) {
    // The phase wraps as the console's word does; a pulse uses its low byte,
    // rising over 0-127 and falling over 128-255, so it repeats every 256.
    channel.p7 = static_cast<int32_t>(static_cast<uint32_t>(channel.p7) + static_cast<uint32_t>(channel.step));
    // Amplitudes of the data are bytes; far larger words (set by a faulty
    // caller) are held where the level is past any colour anyway.
    const int64_t amplitude = std::clamp<int64_t>(channel.p8, -kPulseWordLimit, kPulseWordLimit);
    int64_t p = channel.p7 & kPulsePhaseMask;
    if ((p & kPulseFallingBit) != 0) p = kPulsePhaseSpan - p;
    int64_t level = 0;
    if (brighten) {
        level = (2 * p * amplitude) >> 8;
    } else {
        // The level is what of each colour stays: where d is 0 (phase bytes
        // 0 and 128) all of it, not the full dark a level of 256 cut to a
        // byte would give.
        const int64_t d = (2 * p) & kPulsePhaseMask;
        level = std::clamp<int64_t>(kPulsePhaseSpan - ((d * amplitude) >> 8), 0, kComponentMax);
    }
    showLevel(common, channel, level, brighten);
}

}  // namespace palanima
