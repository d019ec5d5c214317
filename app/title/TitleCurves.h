// The motion of the title's opening: the swinging clock and the three pieces
// of the logo, as functions of each stage's elapsed time. Positions are in
// design points; the geometry gives the horizontal offset of the content
// area and the top edge of the 320-point band the title is laid out in.
#pragma once

#include "engine/base/Types.h"

// The scale of the title art (1 / 0.7).
inline constexpr float kTitleArtScale = 1.4285715f;
// The clock swings for this long before it settles.
inline constexpr float kClockSwingSeconds = 10.666667f;

struct TitleGeometry {
    float offX = 0.0f;      // contentOffsetX
    float titleTop = 0.0f;  // top of the 320-point band centred in layoutRect
};

// From contentOffsetX and layoutRect.
TitleGeometry currentTitleGeometry();

struct ClockPose {
    float rotation = 0.0f;  // degrees
    cocos2d::Vec2 position;
    float scale = 0.0f;
    bool settled = false;  // the swing is over (or skipped)
};
// The clock t seconds into its stage.
ClockPose clockPose(float t, bool skip, const TitleGeometry& geometry);

// The angle in degrees of the first letter on its arc t seconds in; 134 once
// it has arrived or when skipped.
float titleVAngle(float t, bool skip);
// True once the first letter has reached its end angle.
inline bool titleVArrived(float t, bool skip) { return skip || 90.0f + 48.0f * t >= 134.0f; }
cocos2d::Vec2 titleVPosition(float angle, const TitleGeometry& geometry);

inline constexpr int kTitleArdelLetters = 5;
// How far letter k (0-4) of the sliding word has moved t seconds in.
float titleArdelShift(int letter, float t, bool skip);
cocos2d::Vec2 titleArdelPosition(float shift, const TitleGeometry& geometry);

inline constexpr int kTitleQuillonStrips = 104;
// The left edge of the waving word t seconds in (art units), before it
// settles at 32.
inline float titleQuillonSlide(float t) { return 300.0f - 60.0f * t; }
// Strip i (0-103) of the waving word with its left edge at xs and wave
// amplitude w, t seconds into the stage.
cocos2d::Vec2 titleQuillonStripPosition(int i, float xs, float w, float t, const TitleGeometry& geometry);
