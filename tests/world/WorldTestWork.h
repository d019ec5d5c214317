// The game state a world test runs on: a cleared memory image, a game-work
// object of its own, a world context on them with a recording map layer in
// place of WorldMap, and every result of the world recorded instead of sent
// to the scene flow.
#pragma once

#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "shell/SceneResults.h"
#include "world/WorldImpl.h"
#include "world/map/WorldMapPort.h"

namespace worldtest {

// Runs a world on surroundings a test controls: the fake map layer keeps counts, arguments or
// switches from the world's calls in public fields, and scene results collect in a list.
// WorldTestWork wires this up in its constructor, swapping the global game work before it creates
// the world and attaching the fake map afterwards. The test then sets and reads the image, work,
// map and world directly. Destruction undoes the wiring in a fixed order.
class FakeWorldMap : public WorldMapPort {
public:
    void advance(float dt, int colourMathEnable, bool weatherVisible) override {
        ++advances;
        lastDt = dt;
        lastColourMath = colourMathEnable;
        lastWeather = weatherVisible;
    }
    void showMinimap() override {
        ++opens;
        viewShown = true;
    }
    bool minimapShown() const override { return viewShown; }
    bool redrawRequested() const override { return redraw; }
    void setCameraPosition(float x, float y) override {
        cameraX = x;
        cameraY = y;
    }
    void startCloudWave() override { cloud = true; }
    bool loadMapSet(int worldIndex) override {
        loadedWorlds.push_back(worldIndex);
        // The index is recorded before the range check, so refused requests show up too: 7
        // succeeds, 8 returns false, and both end in loadedWorlds.
        return worldIndex >= 0 && worldIndex <= 7;
    }
    void setLayerVariant(int variant) override { layerVariant = variant; }
    void setLivePalette(int first, const uint32_t* rgba, int count) override {
        for (int i = 0; i < count; ++i) {
            // Entries are checked one by one: first 254 with count 4 writes 254 and 255 and drops
            // the rest.
            if (first + i >= 0 && first + i < 256) palette[first + i] = rgba[i];
        }
    }

    int advances = 0;
    int opens = 0;
    // The -1 start values let a test tell "not called yet" from a real argument of 0.
    float lastDt = -1.0f;
    int lastColourMath = -1;
    bool lastWeather = false;
    bool viewShown = false;
    bool redraw = false;
    bool cloud = false;
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    void beginObjectSprites() override {
        ++spriteFrames;
        sprites.clear();
    }
    bool drawObjectSprite(const WorldSpriteDraw& draw) override {
        sprites.push_back(draw);
        return true;
    }
    void showBanner(int n) override { banners.push_back(n); }
    void endObjectSprites() override {}
    void setMapColour(int n, const float* rgba) override {
        if (n < 0 || n >= 5) return;
        for (int i = 0; i < 4; ++i) colours[n][i] = rgba[i];
    }
    void getMapColour(int n, float* rgba) const override {
        for (int i = 0; i < 4; ++i) rgba[i] = n >= 0 && n < 5 ? colours[n][i] : 0.0f;
    }
    void setColourMathMode(int mode) override { colourMathMode = mode; }
    int mapDisplayState() const override { return displayState; }
    float colours[5][4] = {};
    int colourMathMode = 0;
    int displayState = 0;

    std::vector<int> loadedWorlds;
    int spriteFrames = 0;
    std::vector<WorldSpriteDraw> sprites;
    std::vector<int> banners;
    int layerVariant = -1;
    uint32_t palette[256] = {};
};

struct WorldTestWork {
    // savedWork takes the global pointer in the initialiser list, before the body overwrites it.
    WorldTestWork() : image(createMemoryImage()), savedWork(gameWork) {
        image->clear();
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        world = std::make_unique<WorldImpl>(image, work.get());
        world->worldMap = &map;
        setSceneResultReceiver([this](int result) { results.push_back(result); });
    }
    ~WorldTestWork() {
        // The receiver holds this object's address, so it is detached before any member is
        // destroyed.
        setSceneResultReceiver(nullptr);
        // The world goes while the global still points at its own game work and while map is
        // alive.
        world.reset();
        gameWork = savedWork;
    }
    // A copy's world and receiver would still point at the first object's map and results.
    WorldTestWork(const WorldTestWork&) = delete;
    WorldTestWork& operator=(const WorldTestWork&) = delete;

    MemoryImage* image;
    std::unique_ptr<GameWork> work;
    FakeWorldMap map;
    std::unique_ptr<WorldImpl> world;
    std::vector<int> results;

private:
    GameWork* savedWork;
};

}  // namespace worldtest
