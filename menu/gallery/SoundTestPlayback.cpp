/*
 * Counts time for the now-playing display and tells the caller what changed.
 */
#include "menu/gallery/SoundTestPlayback.h"

void SoundTestPlayback::start() {
    dotCount = 0;
    dotTimer = 0.0f;
    tickerDelay = 0.0f;
    tickerX = 0.0f;
    playing = true;
    playFrames = 0;
}

SoundTestPlayback::Step SoundTestPlayback::update(float dt, bool musicPlaying, float tickerWidth, float titleWidth) {
    Step step;
    // Silence ends the track from the fourth update on, when playFrames has reached 3.
    if (!musicPlaying && playFrames >= kStartUpdates) {
        step.ended = true;
        return step;
    }
    ++playFrames;
    dotTimer += dt;
    if (dotTimer > kDotStep) {
        dotTimer = 0.0f;
        dotCount = (dotCount + 1) % kDotCycle;
        step.dotsChanged = true;
    }
    if (tickerDelay < kTickerDelay) {
        tickerDelay += dt;
    } else {
        tickerX -= kTickerSpeed * dt;
        // A 200-point title in a 302-point view runs from 0 past -200, then jumps to 302.
        if (tickerX < -titleWidth) tickerX = tickerWidth;
    }
    return step;
}
