// The race's own state: what the race routines keep between frames beside
// the memory image and hand to the race's drawing. The race event owns it;
// the routines take it as their argument.
#pragma once

#include <cstdint>

struct RaceState {
    // The player's and the rival's lane targets of the drift after the
    // finish; a player ahead across the course swaps them.
    static constexpr int kPlayerLaneStart = 0x2000;
    static constexpr int kRivalLaneStart = 0x6000;
    // Subtracted from the shown remaining distance; counts down to 0.
    static constexpr int kDistanceBiasStart = 24;

    // The second race (event word 9 exactly): the shoulder buttons steer
    // instead of zooming the view.
    int raceDemo = 0;
    // The rival reached the finish first: the markers go.
    uint8_t rivalFinished = 0;
    // The course map's markers on the wide layout (the second race).
    int wideMarkers = 0;
    int playerLaneLimit = kPlayerLaneStart;
    int rivalLaneLimit = kRivalLaneStart;
    int courseDistanceBias = kDistanceBiasStart;
    // The two racers' markers on the course map, in screen pixels.
    int raceMarkerX0 = 0;
    int raceMarkerY0 = 0;
    int raceMarkerX1 = 0;
    int raceMarkerY1 = 0;
    // One-shot requests of frame routines 0x4643 and 0x464D: paint the
    // finish strip into the course picture, or put the saved strip back.
    uint8_t paintStripRequest = 0;
    uint8_t restoreStripRequest = 0;

    // The start values the base part of loading gives (the demo flag and
    // the marker layout are the event's and the track set-up's to set).
    void resetForLoad() {
        rivalFinished = 0;
        raceMarkerX0 = raceMarkerY0 = raceMarkerX1 = raceMarkerY1 = 0;
        paintStripRequest = restoreStripRequest = 0;
        playerLaneLimit = kPlayerLaneStart;
        rivalLaneLimit = kRivalLaneStart;
        courseDistanceBias = kDistanceBiasStart;
    }
};
