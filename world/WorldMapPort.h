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
    // Layout cells have changed and are drawn again at the next advance.
    virtual bool redrawRequested() const = 0;
    // The map's offset in map units (WorldMap::scroll).
    virtual void setCameraPosition(float x, float y) = 0;
    // World 5's clouds switch to the wave.
    virtual void startCloudWave() = 0;
};
