// The demo game's one landscape, drawn on a DemoCanvas for its sketches,
// ending pictures and the staff roll: a sky over two hills, the river with
// Cinder Ford's lamp posts along its bank, and Wick Cottage on the meadow.
// The light of the hour and how many lamps burn make each picture its own.
#pragma once

#include "tools/demodata/DemoCanvas.h"

struct DemoScenery {
    DemoColour skyTop;
    DemoColour skyHorizon;
    DemoColour hills;
    DemoColour meadow;
    int lampsLit = 0;     // of the five posts, counted from the left
    bool stars = false;   // a night sky: stars and the moon instead of the sun
    int sunDrop = 0;      // pixels the sun has sunk from its place (behind the hills, in time)
    int rippleShift = 0;  // pixels the river's ripples have drifted downstream (to the right)
};

// The lamp posts along the river bank.
constexpr int kSceneryLampPosts = 5;

// Where the landscape's places lie on a canvas of its size, in pixels.
struct DemoSceneryPlaces {
    int horizon;       // the meadow's first row, under the sky
    int bank;          // the river's first row; the lamp posts stand on it
    int riverHeight;
    int cottageDoorX;  // the middle of Wick Cottage's door
    int cottageBase;   // the row under the cottage's wall and door
    int lampX[kSceneryLampPosts];  // each post's middle, from the left
    int lampTop;       // the row through the middle of the lamps' heads
};
DemoSceneryPlaces sceneryPlaces(int width, int height);

// The landscape over the whole canvas.
void drawScenery(DemoCanvas& c, const DemoScenery& look);

// The scenery at the hour of step (0 noon, steps - 1 night), its lamps lit
// one by one as the light goes.
DemoScenery sceneryAtHour(int step, int steps);
