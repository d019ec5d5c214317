// The timing of the sound test's now-playing display, apart from its nodes:
// the dots behind the now-playing text (one more every 0.8 s, 1, 2, 3, 0, ...),
// the title ticker (still for 1.5 s, then 20 points a second to the left,
// re-entering from the right once it has left the view) and the end of the
// track, which counts only after the first three updates.
#pragma once

class SoundTestPlayback {
public:
    // Seconds between two dot steps.
    static constexpr float kDotStep = 0.8f;
    // Dots cycle 0 to kDotCycle - 1.
    static constexpr int kDotCycle = 4;
    // Seconds the title stands still after a start.
    static constexpr float kTickerDelay = 1.5f;
    // Points a second the title moves left.
    static constexpr float kTickerSpeed = 20.0f;
    // Updates after a start that never end the display, whatever the music
    // reports: the music needs them to get going.
    static constexpr int kStartUpdates = 3;

    struct Step {
        bool ended = false;        // the track is over: show the idle display
        bool dotsChanged = false;  // dotCount took a new value
    };

    // A track starts: no dots, title at x 0, everything counted from now.
    void start();
    // The display went idle.
    void stop() { playing = false; }
    // One update of dt seconds. musicPlaying: the port still plays a track.
    // tickerWidth: width of the ticker's view; titleWidth: the title's.
    Step update(float dt, bool musicPlaying, float tickerWidth, float titleWidth);

    bool playing = false;
    int playFrames = 0;
    int dotCount = 0;
    float dotTimer = 0.0f;
    float tickerDelay = 0.0f;
    float tickerX = 0.0f;
};
