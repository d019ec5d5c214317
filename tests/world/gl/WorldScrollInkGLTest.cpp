// The world map keeps every console pixel of its picture the same width on
// the window as it scrolls. A small world whose chips are plaster crossed
// by a line of mortar one pixel wide is scrolled a pixel at a time across
// sixteen camera places, along the line's width, in windows of each shape:
// the line nearest the window's middle keeps its ink (the sum of darkness
// across its profile) within 3% of its mean over the pan and of one console
// pixel's width on the window, and blends with the plaster over at most
// one window pixel on each side.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/PanInk.h"
#include "tests/support/PlayerWindowView.h"
#include "tests/ui/MenuFixture.h"
#include "tests/world/WorldFilesFixture.h"
#include "tests/world/WorldTestWork.h"
#include "ui/input/VirtualController.h"
#include "world/map/WorldFileSets.h"
#include "world/map/WorldMap.h"

namespace {

constexpr int kWorld = 0;
constexpr int kNoWeather = 7;          // the layer variant without weather
constexpr int kLayoutColumns = 96;
constexpr int kLayoutRows = 64;
constexpr uint8_t kPlasterChip = 1;
constexpr int kPicturePixels = 512;    // a chip picture: 16 x 16 chips of 16 points, two pixels a point
constexpr int kPicturePixelsPerPoint = 2;
constexpr int kChipPoints = 16;
constexpr int kMortarAt = 7;           // the chip pixel the mortar line runs through
constexpr unsigned char kPlaster[] = {200, 190, 170};
constexpr unsigned char kMortar[] = {40, 36, 32};
constexpr int kPanPlaces = 16;         // camera places, a map pixel apart
constexpr float kPanStartX = -300.0f;  // map units: the view well inside the map
constexpr float kPanStartY = -200.0f;
constexpr float kMapScaleX = 1.875f;   // design points a console pixel, across
constexpr float kMapScaleY = 1.6666666f;
constexpr double kInkSlack = 0.03;     // of the mean
const testsupport::InkColours kInk{0, kPlaster[0], kMortar[0], 2};

struct Pan {
    const char* name;
    bool acrossRow;
};
constexpr Pan kPans[] = {{"scrolling across an upright line", true}, {"scrolling up a lying line", false}};

class WorldScrollInkGLTest : public ::testing::TestWithParam<testsupport::PlayerWindow> {
protected:
    void SetUp() override {
        view = testsupport::openPlayerWindow(GetParam(), "world scroll gl test");
        ASSERT_NE(view, nullptr) << "no display: run under xvfb-run";
        state = std::make_unique<worldtest::WorldTestWork>();
        activeVirtualController = &pad;
    }
    void TearDown() override {
        if (map != nullptr) map->release();
        map = nullptr;
        frames.reset();
        cocos2d::Director::destroyInstance();
        activeVirtualController = nullptr;
        state.reset();
        cocos2d::AutoreleasePool::getInstance()->clear();
    }

    // The small world with plaster chips everywhere on layer 0, each
    // crossed by mortar upright or lying, drawn from its chip pictures.
    void buildWorld(bool upright) {
        worldtest::writeSmallWorld(sandbox.folder, kWorld);
        uint16_t ids[kWorldFileSetColumns] = {};
        ASSERT_TRUE(worldFileSetIds(ids, kWorld));
        std::vector<uint8_t> layout(WorldMapData::kLayoutBytes, 0);
        for (int cell = 0; cell < kLayoutColumns * kLayoutRows; ++cell) layout[cell] = kPlasterChip;
        char name[64];
        std::snprintf(name, sizeof name, "Game/world/Map/Map_%04d.dat", ids[kWorldFileLayout]);
        sandbox.folder.write(name, layout);
        std::vector<uint8_t> rgba(static_cast<size_t>(kPicturePixels) * kPicturePixels * 4);
        for (int y = 0; y < kPicturePixels; ++y) {
            for (int x = 0; x < kPicturePixels; ++x) {
                const int across = (upright ? x : y) / kPicturePixelsPerPoint % kChipPoints;
                const unsigned char* c = across == kMortarAt ? kMortar : kPlaster;
                uint8_t* p = &rgba[(static_cast<size_t>(y) * kPicturePixels + x) * 4];
                p[0] = c[0];
                p[1] = c[1];
                p[2] = c[2];
                p[3] = 255;
            }
        }
        for (int layer = 0; layer < 2; ++layer) {
            std::snprintf(name, sizeof name, "Game/world/worldchip_%d_%d_%d.png", ids[kWorldFileChipSet],
                          ids[kWorldFilePalette], layer);
            sandbox.folder.write(name, testsupport::makeRgbaPng(kPicturePixels, kPicturePixels, rgba));
        }
        if (map != nullptr) map->release();
        map = WorldMap::create();
        ASSERT_NE(map, nullptr);
        map->retain();
        map->layerVariant = kNoWeather;
        ASSERT_TRUE(map->loadMapSet(kWorld));
        map->setupLayers();
        // The map as its chip pictures draw it: the indexed sprites over it
        // show the same colours through the palette program.
        for (int k = 0; k < WorldMap::kBlocks; ++k) {
            if (map->backSprites[k] != nullptr) map->backSprites[k]->setVisible(false);
            if (map->foreSprites[k] != nullptr) map->foreSprites[k]->setVisible(false);
        }
        cocos2d::Scene* scene = cocos2d::Scene::create();
        scene->addChild(map);
        cocos2d::Director::getInstance()->runWithScene(scene);
    }

    // The window's picture with the camera at (x, y), in the fixture's one
    // picture; null when it cannot be read.
    const cocos2d::Image* showAt(float x, float y) {
        map->setCameraPosition(x, y);
        map->advance(1.0f / 60.0f, 0, false);
        cocos2d::Director::getInstance()->mainLoop();
        return frames.read();
    }

    cocos2d::GLViewImpl* view = nullptr;
    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<worldtest::WorldTestWork> state;
    menutest::FakePad pad;
    WorldMap* map = nullptr;
    testsupport::FrameReader frames;
};

TEST_P(WorldScrollInkGLTest, AOnePixelLineKeepsItsInkAsTheMapScrolls) {
    const float pointPixels = cocos2d::Director::getInstance()->getOpenGLView()->getScaleX();
    for (const Pan& pan : kPans) {
        SCOPED_TRACE(pan.name);
        buildWorld(pan.acrossRow);
        const double lineWidth = (pan.acrossRow ? kMapScaleX : kMapScaleY) * pointPixels;
        testsupport::expectInkKeptOverPan(kPanPlaces, pan.acrossRow, lineWidth, kInkSlack, kInk, [&](int k) {
            const float step = static_cast<float>(k);
            return showAt(pan.acrossRow ? kPanStartX - step : kPanStartX, pan.acrossRow ? kPanStartY : kPanStartY - step);
        });
    }
}

// A suite a shape, the largest window apart: each runs on its own.
INSTANTIATE_TEST_SUITE_P(FourByThree, WorldScrollInkGLTest, testsupport::fourByThreeWindows(),
                         testsupport::playerWindowName);
INSTANTIATE_TEST_SUITE_P(SixteenByNine, WorldScrollInkGLTest, testsupport::sixteenByNineWindows(),
                         testsupport::playerWindowName);
INSTANTIATE_TEST_SUITE_P(TwentyOneByNine, WorldScrollInkGLTest, testsupport::twentyOneByNineWindows(),
                         testsupport::playerWindowName);
INSTANTIATE_TEST_SUITE_P(Largest, WorldScrollInkGLTest, testsupport::largestWindow(), testsupport::playerWindowName);

}  // namespace
