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
};

// The landscape over the whole canvas.
void drawScenery(DemoCanvas& c, const DemoScenery& look);

// The scenery at the hour of step (0 noon, steps - 1 night), its lamps lit
// one by one as the light goes.
DemoScenery sceneryAtHour(int step, int steps);
