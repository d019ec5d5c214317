// The layer of the world map screen (scene 16). It owns the world context,
// builds the map layer, the on-screen stick, the world menu buttons, a black
// fade layer and the quit dialog, and runs the world once per frame.
#pragma once

#include <memory>

#include "engine/2d/Layer.h"

class VirtualStick4;
class WorldImpl;
class WorldMap;
class WorldMenu;
namespace cocos2d {
class LayerColor;
}

class WorldScene : public cocos2d::Layer {
public:
    // Null when the layer cannot be built.
    static WorldScene* create();
    ~WorldScene() override;
    bool init() override;
    // The world's stick is the active one while the scene is shown (again
    // after a pushed menu or selection returns).
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Start-up of the world on a new map layer.
    void attachWorldMap(WorldMap* map);

    std::unique_ptr<WorldImpl> impl;
    WorldMap* worldMap = nullptr;
    WorldMenu* menu = nullptr;
    VirtualStick4* stick = nullptr;
    cocos2d::LayerColor* fadeLayer = nullptr;

private:
    WorldScene();
    void updateButtons(int mode);
    void runFades();
};

// Registers the world's scenes with the scene table (start-up, once).
void registerWorldScenes();
