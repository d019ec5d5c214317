/*
 * Computes how loudly one input channel sounds in each of eight lanes. PanChannel turns pan and
 * depth into a direction, finds the two neighbouring ring speakers around it and splits the signal
 * between them with a cosine and sine pair. It then blends in the centre, spreads the result over
 * the ring as depth nears zero, and sets the LFE. The ring is global state that SetSpeakerAngles
 * replaces and every later PanChannel call reads.
 */
#include "sound/mixer/Panning.h"

#include "sound/mixer/effects/FastTrig.h"

#include <cmath>

namespace TAVO::Sd::Driver {

namespace {

constexpr float kDegree = 0.017453292f;
constexpr int kRingSize = 6;
constexpr int kLaneCentre = 2;
constexpr int kLaneLfe = 3;
constexpr int kLaneFrontLeft = 0;
constexpr int kLaneFrontRight = 1;

struct RingSpeaker {
    float angle;
    int lane;
};

// Angles run clockwise from straight ahead and must ascend, because PanChannel stops at the first
// speaker beyond the direction.
constexpr RingSpeaker kDefaultRing[kRingSize] = {
    {45.0f * kDegree, 1}, {90.0f * kDegree, 7}, {135.0f * kDegree, 5},
    {225.0f * kDegree, 4}, {270.0f * kDegree, 6}, {315.0f * kDegree, 0},
};

RingSpeaker gRing8[kRingSize] = {kDefaultRing[0], kDefaultRing[1], kDefaultRing[2],
                                 kDefaultRing[3], kDefaultRing[4], kDefaultRing[5]};
// The rings of the smaller layouts are kept for completeness of the angle
// settings; the eight-lane mixer never pans with them.
float gRing2[2] = {30.0f * kDegree, 330.0f * kDegree};
float gRing4[4] = {45.0f * kDegree, 135.0f * kDegree, 225.0f * kDegree, 315.0f * kDegree};

// x wrapped into [0, 2 pi).
float WrapTurn(float x) {
    // fmod keeps the sign of x, so negative results are lifted by a turn; a tiny negative one can
    // then round up to a full turn, which the last test maps to 0.
    float wrapped = std::fmod(x, kTwoPi);
    if (wrapped < 0.0f) {
        wrapped += kTwoPi;
    }
    return wrapped >= kTwoPi ? 0.0f : wrapped;
}

// Input channel position in half turns for stereo and four-channel inputs,
// pulled towards the front by the narrowing.
bool ChannelPosition(int channelCount, int channel, float narrowing, float* position) {
    // In half turns, 1.75 is 315 degrees and 0.25 is 45 degrees, the default places of the front
    // pair.
    static constexpr float kStereo[2] = {1.75f, 0.25f};
    static constexpr float kQuad[4] = {1.75f, 0.25f, 1.25f, 0.75f};
    float g;
    if (channelCount == 2 && channel >= 0 && channel < 2) {
        g = kStereo[channel];
    } else if (channelCount == 4 && channel >= 0 && channel < 4) {
        g = kQuad[channel];
    } else {
        return false;
    }
    if (narrowing > 0.0f) {
        // Positions above 1 move up towards 2 and those below 1 down towards 0, both being
        // straight ahead. A narrowing of 0.5 turns 1.75 into 1.875 and 0.25 into 0.125.
        if (g > 1.0f) {
            g += narrowing * (2.0f - g);
        } else if (g < 1.0f) {
            g -= narrowing * g;
        }
    }
    *position = g;
    return true;
}

}  // namespace

void PanChannel(float pan, float depth, float /*height*/, float centre, float lfeLevel, int channelCount, int channel,
                int laneCount, float* gains, float narrowing) {
    if (gains == nullptr || laneCount <= 0) {
        return;
    }
    // Clearing first means the early returns below leave silence rather than old gains.
    for (int i = 0; i < laneCount; ++i) {
        gains[i] = 0.0f;
    }
    if (laneCount != 8 || channelCount <= 0) {
        return;
    }
    // Six- and eight-channel inputs already match the lanes, so each channel goes to the lane of
    // its own index and pan, depth and LFE level are ignored.
    if (channelCount == 6 || channelCount == 8) {
        if (channel >= 0 && channel < 8) {
            gains[channel] = 1.0f;
        }
        return;
    }
    float position = 0.0f;
    if (ChannelPosition(channelCount, channel, narrowing, &position)) {
        pan += position;
    }
    if (!std::isfinite(pan)) {
        pan = 0.0f;
    }
    if (!std::isfinite(depth)) {
        depth = 1.0f;
    }
    // Into [-1, 1] by whole turns.
    pan = std::fmod(pan + 1.0f, 2.0f);
    // fmod may return a negative value: a pan of -1.5 gives -0.5 here, is lifted to 1.5 and ends
    // as 0.5.
    if (pan < 0.0f) {
        pan += 2.0f;
    }
    pan -= 1.0f;
    depth = depth < -1.0f ? -1.0f : (depth > 1.0f ? 1.0f : depth);
    // A negative depth points the sound the opposite way; its magnitude is used further down as
    // the focus.
    const float direction = WrapTurn(pan * kPi + (depth < 0.0f ? kPi : 0.0f));

    int second = 0;
    while (second < kRingSize && gRing8[second].angle <= direction) {
        ++second;
    }
    // Past the last speaker the pair wraps: at 350 degrees the default ring uses 315 and 45.
    if (second == kRingSize) {
        second = 0;
    }
    const int first = second == 0 ? kRingSize - 1 : second - 1;
    const float span = WrapTurn(gRing8[second].angle - gRing8[first].angle);
    // Position within the pair as a quarter turn, which keeps the summed power constant. At 60
    // degrees on the default ring, v is 15/45 of 90, or 30 degrees, giving about 0.87 to lane 1
    // and 0.5 to lane 7. Speakers at the same angle give a span of 0, and the first takes
    // everything.
    const float v = span > 0.0f ? WrapTurn(direction - gRing8[first].angle) / span * (kPi * 0.5f) : 0.0f;
    gains[gRing8[first].lane] = FastCos(v);
    gains[gRing8[second].lane] = FastSin(v);

    if (second == 0 && centre > 0.0f) {
        // The front sector: pan again between the centre and the front pair.
        float blend[3] = {};  // front left, front right, centre
        constexpr float kSector = 45.0f * kDegree;
        if (direction < gRing8[0].angle) {
            const float w = direction / kSector * (kPi * 0.5f);
            blend[2] = FastCos(w);
            blend[1] = FastSin(w);
        } else {
            const float w = WrapTurn(direction - (kTwoPi - kSector)) / kSector * (kPi * 0.5f);
            blend[0] = FastCos(w);
            blend[2] = FastSin(w);
        }
        // Linear crossfade between the two results: straight ahead, a centre of 1 silences the
        // front pair and leaves the centre lane at about 1.
        gains[kLaneFrontLeft] = (1.0f - centre) * gains[kLaneFrontLeft] + centre * blend[0];
        gains[kLaneFrontRight] = (1.0f - centre) * gains[kLaneFrontRight] + centre * blend[1];
        gains[kLaneCentre] = (1.0f - centre) * gains[kLaneCentre] + centre * blend[2];
    }

    const float m = std::fabs(depth);
    // Full depth adds nothing and keeps the direction sharp; zero depth removes it and gives all
    // six ring lanes about 0.5.
    const float spread = 0.5f * FastCos(m * kPi * 0.5f);
    for (const RingSpeaker& speaker : gRing8) {
        gains[speaker.lane] = gains[speaker.lane] * m + spread;
    }
    // Divided by the input channels, since each of them adds its own share to the lane.
    gains[kLaneLfe] = lfeLevel / static_cast<float>(channelCount);
}

int SetSpeakerAngles(int layout, const float* degrees) {
    if (degrees == nullptr) {
        return -1;
    }
    switch (layout) {
    case 1:
        // The set lists left before right, while the ring runs clockwise and starts on the right.
        gRing2[0] = degrees[1] * kDegree;
        gRing2[1] = degrees[0] * kDegree;
        return 0;
    case 2: {
        static constexpr int kOrder[4] = {1, 5, 4, 0};
        for (int i = 0; i < 4; ++i) {
            gRing4[i] = degrees[kOrder[i]] * kDegree;
        }
        return 0;
    }
    case 3: {
        // Lane numbers in clockwise order. The given angles must ascend in this order and stay
        // within one turn for the search in PanChannel to find the right pair.
        static constexpr int kOrder[kRingSize] = {1, 7, 5, 4, 6, 0};
        for (int i = 0; i < kRingSize; ++i) {
            gRing8[i].angle = degrees[kOrder[i]] * kDegree;
            gRing8[i].lane = kOrder[i];
        }
        return 0;
    }
    default:
        return -1;
    }
}

// Restores all three layouts, whichever of them had been set.
void ResetSpeakerAngles() {
    for (int i = 0; i < kRingSize; ++i) {
        gRing8[i] = kDefaultRing[i];
    }
    gRing2[0] = 30.0f * kDegree;
    gRing2[1] = 330.0f * kDegree;
    const float quad[4] = {45.0f * kDegree, 135.0f * kDegree, 225.0f * kDegree, 315.0f * kDegree};
    for (int i = 0; i < 4; ++i) {
        gRing4[i] = quad[i];
    }
}

}  // namespace TAVO::Sd::Driver
