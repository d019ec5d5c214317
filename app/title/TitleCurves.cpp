/*
 * Computes where the title's clock and logo pieces stand at a given time, keeping no state between
 * calls. Callers take a TitleGeometry once and pass it to the pose functions, which work in art
 * units, scale by kS and then add the content offset. Vertical art distances are mostly subtracted
 * from titleTop, since y grows upwards.
 */
#include "app/title/TitleCurves.h"

#include <algorithm>
#include <cmath>

#include "shell/DesignResolution.h"

namespace {

constexpr double kCurvePi = 3.14159265358979323846;
constexpr float kS = kTitleArtScale;

// Per letter of the sliding word: speed (art units per 100 frames) and end shift.
struct ArdelLetter {
    float speed;
    float cap;
};
// Each end shift is about 0.3 of the speed, so all five letters stop together after about one
// second: the first needs 16 / 0.53 = 30.2 frames.
constexpr ArdelLetter kArdelLetters[kTitleArdelLetters] = {{53, 16}, {116, 35}, {163, 49}, {233, 70}, {290, 87}};

float radians(float degrees) { return static_cast<float>(degrees * kCurvePi / 180.0); }

}  // namespace

TitleGeometry currentTitleGeometry() {
    TitleGeometry geometry;
    geometry.offX = contentOffsetX;
    const float top = layoutRect.origin.y + layoutRect.size.height;
    // Half the height beyond 320 is left above the band: a height of 360 puts titleTop 20 points
    // below the top.
    geometry.titleTop = top - (layoutRect.size.height - 320.0f) * 0.5f;
    return geometry;
}

ClockPose clockPose(float t, bool skip, const TitleGeometry& geometry) {
    // The time left drives everything and is held at 0, so later calls return the same resting
    // pose.
    float a = kClockSwingSeconds - t;
    if (a < 0.0f || skip) a = 0.0f;
    ClockPose pose;
    // The swing repeats every 3 seconds and fades with a: it starts at -40 degrees and ends at 0.
    pose.rotation = -(std::cos(radians(t * 120.0f)) * a * 60.0f * 0.0625f);
    const float p = a * 30.0f;
    pose.position.x = geometry.offX + 366.14285f;
    // p counts down from 320 frames. The height factor goes from 20 to 120, reached at p = 110 (t
    // = 7); the scale goes from 0.75 to 1 of kS, reached at p = 120.
    pose.position.y = geometry.titleTop + (20.0f + (210.0f - std::max(0.0f, p - 110.0f)) / 210.0f * 100.0f) * kS;
    pose.scale = ((200.0f - std::max(0.0f, p - 120.0f)) / 200.0f * 0.25f + 0.75f) * kS;
    pose.settled = a == 0.0f;
    return pose;
}

float titleVAngle(float t, bool skip) {
    // The 44 degrees from 90 to 134 take 44 / 48 = 0.92 seconds.
    const float b = 90.0f + 48.0f * t;
    return titleVArrived(t, skip) ? 134.0f : b;
}

cocos2d::Vec2 titleVPosition(float angle, const TitleGeometry& geometry) {
    const double b = angle * kCurvePi / 180.0;
    const float x = (static_cast<float>(std::cos(b)) * 239.0f + 165.0f) * kS + 69.0f + geometry.offX;
    // On an arc of radius 239, the drop below titleTop shrinks from 89 art units at 90 degrees to
    // about 22 at 134.
    const float y = geometry.titleTop - (static_cast<float>(std::sin(b)) * 239.0f - 150.0f) * kS;
    return {x, y};
}

float titleArdelShift(int letter, float t, bool skip) {
    if (letter < 0 || letter >= kTitleArdelLetters) return 0.0f;
    const ArdelLetter& l = kArdelLetters[letter];
    if (skip) return l.cap;
    const float f = t * 30.0f;
    return std::min(f * l.speed / 100.0f, l.cap);
}

cocos2d::Vec2 titleArdelPosition(float shift, const TitleGeometry& geometry) {
    return {(shift + 35.0f) * kS + 69.0f + geometry.offX, geometry.titleTop - 61.428574f};
}

cocos2d::Vec2 titleQuillonStripPosition(int i, float xs, float w, float t, const TitleGeometry& geometry) {
    // 7.2 degrees per strip makes one wave 50 strips long, and 360 degrees per second moves it by
    // one wave each second. With w at 0 the strips lie level, 67 art units below titleTop.
    const double angle = (i * 7.2 + t * 12.0f * 30.0f) * kCurvePi / 180.0;
    const float x = (2.0f * static_cast<float>(i) + xs) * kS + 69.0f + geometry.offX;
    const float y = geometry.titleTop - (static_cast<float>(std::cos(angle)) * w + 67.0f) * kS;
    return {x, y};
}
