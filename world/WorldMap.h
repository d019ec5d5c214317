// The world's map layer. This stand-in keeps what the world logic and the
// world scene ask of it (camera, map view, redraw request, tile query) and
// draws a plain backdrop; the map renderer replaces its drawing.
#pragma once

#include <functional>

#include "engine/Layer.h"
#include "world/WorldMapData.h"
#include "world/WorldMapPort.h"

class WorldMap : public cocos2d::Layer, public WorldMapPort {
public:
    // Null when the layer cannot be built.
    static WorldMap* create();
    bool init() override;
    // Builds the layers the map draws into (none in the stand-in).
    void setupLayers();
    // Reads the map files of world worldIndex (0..7) into mapData and the
    // memory image; false, with nothing changed, for any other index.
    bool loadMapSet(int worldIndex);

    void advance(float dt, int colourMathEnable, bool weatherVisible) override;
    void showMinimap() override;
    bool minimapShown() const override { return minimapOn; }
    bool redrawRequested() const override { return redrawPending == 1; }
    void setCameraPosition(float x, float y) override;
    void enableCloudTexture() override { cloudTexture = true; }

    std::function<int(int, int)> tileQuery;
    WorldMapData mapData;
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    bool minimapOn = false;
    bool cloudTexture = false;
    int redrawPending = 0;  // 1 = draw the whole map again
    int lastColourMath = 0;
    bool lastWeatherVisible = false;
};
