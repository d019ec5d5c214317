// A field map built in the test and shown in a real window of a size the
// player can choose: the map's chips, its chip pictures (drawn by a
// function of the test's), the view and the stage as a map entry leaves
// them, and the window's picture of a frame read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "tests/field/FieldTestWork.h"
#include "tests/support/PlayerWindowView.h"
#include "tests/ui/MenuFixture.h"
#include "ui/input/VirtualController.h"

namespace fieldgltest {

using testsupport::PlayerWindow;

struct Rgb {
    unsigned char r, g, b;
};

// The colour of pixel (x, y) of a chip's picture, in map pixels from its
// top left.
using ChipPixel = std::function<Rgb(int chip, int x, int y)>;
// The chip at (column, row) of layer 0.
using ChipAt = std::function<uint8_t(int column, int row)>;

constexpr int kMapId = 10;             // a map with no rules of its own
constexpr int kPagePixels = 512;       // a chip picture page: 16 x 16 cells of 32 x 32 pixels
constexpr int kCellPixels = 32;
constexpr int kChipPixels = 16;        // map pixels of a chip
constexpr int kPageScale = 2;          // the pages' pixels a map pixel

// Page 0 of the map's chip pictures: chip c (below 16) at cell c of the top
// row, in the pages' own resolution.
inline cocos2d::Texture2D* chipPage(const std::vector<uint8_t>& chips, const ChipPixel& pixel) {
    std::vector<unsigned char> rgba(static_cast<size_t>(kPagePixels) * kPagePixels * 4, 0);
    for (uint8_t chip : chips) {
        for (int y = 0; y < kCellPixels; ++y) {
            for (int x = 0; x < kCellPixels; ++x) {
                const Rgb c = pixel(chip, x / kPageScale, y / kPageScale);
                unsigned char* p = &rgba[(static_cast<size_t>(y) * kPagePixels + chip * kCellPixels + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = 255;
            }
        }
    }
    auto* page = new cocos2d::Texture2D();
    page->initWithData(rgba.data(), static_cast<ssize_t>(rgba.size()), cocos2d::Texture2D::PixelFormat::RGBA8888,
                       kPagePixels, kPagePixels,
                       cocos2d::Size(static_cast<float>(kPagePixels), static_cast<float>(kPagePixels)));
    page->autorelease();
    return page;
}

class FieldWindowTest : public ::testing::TestWithParam<PlayerWindow> {
protected:
    void SetUp() override {
        view = testsupport::openPlayerWindow(GetParam(), "field window gl test");
        ASSERT_NE(view, nullptr) << "no display: run under xvfb-run";
        state = std::make_unique<fieldtest::FieldTestWork>();
        activeVirtualController = &pad;
        context = std::make_unique<FieldContext>(state->image, state->work.get());
    }
    void TearDown() override {
        dropMap();
        frames.reset();
        cocos2d::Director::destroyInstance();
        context.reset();
        activeVirtualController = nullptr;
        state.reset();
        cocos2d::AutoreleasePool::getInstance()->clear();
    }

    // A map of columns x rows chips on layer 0 (layer 1 empty), the chip
    // window over the whole map, shown in the window's scene.
    void buildMap(int columns, int rows, const ChipAt& chipAt, const std::vector<uint8_t>& chips,
                  const ChipPixel& pixel) {
        dropMap();
        map = FieldMap::create();
        ASSERT_NE(map, nullptr);
        map->retain();
        map->fieldContext = context.get();
        context->fieldMap = map;
        GameWork* work = state->work.get();
        work->optionData.graphicMode = 0;  // the full-colour chip pictures
        map->mapId = kMapId;
        FieldLayerSet& set = map->layerSet;
        for (int layer = 0; layer < 3; ++layer) {
            set.layerWidth[layer] = columns;
            set.layerHeight[layer] = rows;
            work->commonData.mapLayers[layer].resize(columns, rows);
        }
        MapLayer& ground = work->commonData.mapLayers[0];
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) *ground.chipAt(column, row) = chipAt(column, row);
        }
        work->commonData.attributeGrids[0].resize(columns, rows);
        FieldScrollData& scroll = work->fieldScrollData;
        scroll.windowLeft = 0;
        scroll.windowRight = columns - 1;
        scroll.windowTop = 0;
        scroll.windowBottom = rows - 1;
        set.mapchipTextures[0] = chipPage(chips, pixel);
        set.mapchipTextures[0]->retain();
        // The view's height in console lines, as the field's layer sets it.
        constexpr float kConsoleLines = 192.0f;
        constexpr float kDesignHeight = 320.0f;
        map->viewHeight =
            static_cast<int>(cocos2d::Director::getInstance()->getVisibleSize().height * kConsoleLines / kDesignHeight +
                             0.5f);
        map->setupView();
        for (int k = 0; k < FieldMap::kStageLayers; ++k) map->layerPriority[k] = static_cast<uint8_t>(k);
        map->sortLayers();
        map->createRenderTargets();
        cocos2d::Scene* scene = cocos2d::Scene::create();
        scene->addChild(map);
        cocos2d::Director::getInstance()->runWithScene(scene);
    }

    // The camera's place: the view's left and top edges in map pixels.
    void placeCamera(int x, int y) {
        FieldScrollData& scroll = state->work->fieldScrollData;
        scroll.viewLeft = x / 8;
        scroll.fineX[0] = x % 8;
        scroll.viewTop = y / 8;
        scroll.fineY[0] = y % 8;
    }

    // The window's picture of one painted frame (rows from the top, RGBA),
    // read into the fixture's one picture: good until the next frame; null
    // when it cannot be read. width and height say its size.
    const cocos2d::Image* showFrame() {
        map->paintFrame(1.0f / 60.0f);
        cocos2d::Director::getInstance()->mainLoop();
        const cocos2d::Image* frame = frames.read();
        if (frame == nullptr) return nullptr;
        width = frame->getWidth();
        height = frame->getHeight();
        return frame;
    }
    // The picture's pixels as a copy of their own.
    static std::vector<unsigned char> pixelsOf(const cocos2d::Image* picture) {
        if (picture == nullptr) return {};
        return std::vector<unsigned char>(picture->getData(), picture->getData() + picture->getDataLen());
    }

    cocos2d::GLViewImpl* view = nullptr;
    std::unique_ptr<fieldtest::FieldTestWork> state;
    menutest::FakePad pad;
    std::unique_ptr<FieldContext> context;
    FieldMap* map = nullptr;
    int width = 0;
    int height = 0;

private:
    testsupport::FrameReader frames;

    void dropMap() {
        if (context != nullptr) context->fieldMap = nullptr;
        // A scene holds the map until the director goes or the scene changes.
        if (map != nullptr) map->release();
        map = nullptr;
    }
};

}  // namespace fieldgltest
