// What the world logic asks of the map layer. WorldMap is the one used in
// the game; tests stand a recording map in its place.
#pragma once

class WorldMapPort {
public:
    virtual ~WorldMapPort() = default;
    // One frame of the map layer; weatherVisible shows the weather layers.
    virtual void advance(float dt, int colourMathEnable, bool weatherVisible) = 0;
    // The minimap: opened by the world mode switch, closed by the map layer
    // itself on cancel or touch.
    virtual void showMinimap() = 0;
    virtual bool minimapShown() const = 0;
    // The layer wants the whole map drawn again.
    virtual bool redrawRequested() const = 0;
    // Where the map is drawn from, in console pixels.
    virtual void setCameraPosition(float x, float y) = 0;
    virtual void enableCloudTexture() = 0;
};
