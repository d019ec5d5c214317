// What the world logic asks of the map layer. WorldMap is the one used in
// the game; tests stand a recording map in its place.
#pragma once

#include <cstdint>
#include <string>

#include "world/objects/WorldSpriteDraw.h"

class WorldMapPort {
public:
    virtual ~WorldMapPort() = default;
    // One frame of the map layer; weatherVisible shows the weather layers.
    virtual void advance(float dt, int colourMathEnable, bool weatherVisible) = 0;
    // The minimap: opened by the world mode switch, closed by the map layer
    // itself on cancel or touch.
    virtual void showMinimap() = 0;
    virtual bool minimapShown() const = 0;
    // Layout cells have changed and are drawn again at the next advance.
    virtual bool redrawRequested() const = 0;
    // The map's offset in map units (WorldMap::scroll).
    virtual void setCameraPosition(float x, float y) = 0;
    // World 5's clouds switch to the wave.
    virtual void startCloudWave() = 0;
    // The map files of world worldIndex (0..7); false, with nothing
    // changed, for any other index.
    virtual bool loadMapSet(int worldIndex) = 0;
    // 0, 1, 2 or 7 (the perspective view: no weather).
    virtual void setLayerVariant(int variant) = 0;
    // count colours (RGBA, red in the low byte) into the live palette from
    // entry first on.
    virtual void setLivePalette(int first, const uint32_t* rgba, int count) = 0;
    // The object sprites of one frame: begin empties the 128 slots, each
    // draw takes one (false when the cell has no frame), a banner takes one
    // for banner n, end draws the slots into the sprite targets.
    virtual void beginObjectSprites() = 0;
    virtual bool drawObjectSprite(const WorldSpriteDraw& draw) = 0;
    virtual void showBanner(int n) = 0;
    virtual void endObjectSprites() = 0;
    // The map's copy of layout layer 0 or 1 (64 rows of 96 cells): a set
    // cell marks its block to be drawn again. Cells outside it read -1 and
    // take no change.
    virtual int layoutCellAt(int, int, int) const { return -1; }
    virtual void setLayoutCell(int, int, int, int) {}
    // Drawing into the line wipe's target: begin clears it to transparent
    // and is false when there is no target (then nothing is drawn and end is
    // not called).
    virtual bool beginLineWipe() { return false; }
    virtual void endLineWipe() {}
    // The place label: hidden, or shown with text dropBelowTop points below
    // the top of the visible area.
    virtual void setPlaceLabel(bool shown, float dropBelowTop, const std::string& text) {
        (void)shown;
        (void)dropBelowTop;
        (void)text;
    }
    // Colour math of the map layer: colour n (1 the colour-math amounts the
    // renderer reads, 2 the window colour) as RGBA 0..1, the mode (1 add,
    // 2 subtract) and the display state (2: the grid is shown).
    virtual void setMapColour(int, const float*) {}
    virtual void getMapColour(int, float* rgba) const { rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0.0f; }
    virtual void setColourMathMode(int) {}
    virtual int mapDisplayState() const { return 0; }
    // The map layer the screen overlays draw into; null for a map that
    // draws nothing.
    virtual class WorldMap* overlayMap() { return nullptr; }
};
