// The world's screen overlays over the context: once per rendered frame the
// overlay logic and, on a map layer that draws, the overlay passes; once
// per frame step the console's colour math and windows become the map
// layer's tint and the colour the shapes and bars are drawn in.
#pragma once

class WorldImpl;

namespace worldoverlay {

// One rendered frame of dt seconds: the silhouette's logic (not in the
// perspective view), then the painter's passes into the map layer's
// targets, the painter made on the first frame that has them.
void updateScreenOverlays(WorldImpl& w, float dt);
// One frame of the pulsing silhouette: its counter, grey level, pulse
// number and wave rotation (nothing unless it pulses).
void stepSilhouette(WorldImpl& w, float dt);
// The fixed colour (red, green and blue 0..1) with the colour-math
// registers: a grey becomes the map's colour-math amounts, any other
// colour the window colour.
void applyColourMath(WorldImpl& w, float red, int regA, int regB, float green, float blue);
// The window registers: no window clears the overlay colour, any window
// takes the map's window colour for it.
void applyWindows(WorldImpl& w, int regWindow, int regMain, int regLogic);

}  // namespace worldoverlay
