// A chip whose top is drawn over the people (a high chip: a wall's top, a
// hedge's, a house front's) is drawn in two layers of the field's stage, its
// foot under the people and its top over them. In a real window, which
// magnifies the field by a factor that is seldom whole, it must look
// exactly as the same chip drawn whole: no line where its two parts meet,
// none along the edge of its top. A small map of a block of wall chips in
// grass is shown twice in windows of each shape, the walls' tops drawn over
// the people and then drawn plain, and the two pictures are compared pixel
// for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "shell/DesignResolution.h"
#include "shell/ScreenSettings.h"
#include "tests/field/FieldTestWork.h"
#include "tests/ui/MenuFixture.h"
#include "ui/input/VirtualController.h"

namespace {

// A window the player can choose: its size and the settings' index for it
// (which widens the design area of a wide window).
struct SeamWindow {
    const char* name;
    int resolution;
    int width, height;
};

constexpr SeamWindow kSeamWindows[] = {
    {"FourByThreeAt800", 7, 800, 600},      {"FourByThreeAt1024", 6, 1024, 768},
    {"SixteenByNineAt1280", 5, 1280, 720},  {"SixteenByNineAt1920", 1, 1920, 1080},
    {"TwentyOneByNineAt1920", 10, 1920, 864}, {"TwentyOneByNineAt2560", 13, 2560, 1080},
    {"TwentyOneByNineAt3440", 15, 3440, 1440},
};

void PrintTo(const SeamWindow& window, std::ostream* out) { *out << window.name; }

std::string seamWindowName(const ::testing::TestParamInfo<SeamWindow>& info) { return info.param.name; }

constexpr float kContentScale = 2.0f;  // two pixels a point, as the program runs
constexpr int kMapId = 10;             // a map with no rules of its own
constexpr int kMapChips = 16;          // the map is 16 x 16 chips
constexpr int kPagePixels = 512;       // a chip picture page: 16 x 16 cells of 32 x 32 pixels
constexpr int kCellPixels = 32;
// The map's chips: grass everywhere, and a wall block.
constexpr uint8_t kGrass = 1;
constexpr uint8_t kWall = 2;
constexpr int kWallLeft = 3, kWallRight = 7;  // columns
constexpr int kWallTop = 2, kWallBottom = 6;  // rows
constexpr uint8_t kTopQuarters = 0x3;         // the priority mask of a chip whose top half is high
// Colours of the chips' pictures.
struct Rgb {
    unsigned char r, g, b;
};
constexpr Rgb kGrassLight{74, 164, 57};
constexpr Rgb kGrassDark{49, 123, 41};
constexpr Rgb kStone{176, 168, 150};
constexpr Rgb kMortar{52, 48, 44};
constexpr int kChannelSlack = 1;  // rounding of the blends, per channel

// Chip pictures: grass dotted dark, the wall in courses of stone with a
// line of mortar under each and between its stones.
Rgb grassPixel(int x, int y) { return (x / 4 + y / 4) % 3 == 0 ? kGrassDark : kGrassLight; }
Rgb wallPixel(int x, int y) {
    const int course = y / 8;
    const int joint = (course % 2 == 0 ? 0 : 8);
    return y % 8 == 7 || (x + joint) % 16 == 15 ? kMortar : kStone;
}

// Page 0 of the map's chip pictures, chip c at cell c of the top row, in
// the pages' own resolution (two pixels a map pixel).
cocos2d::Texture2D* chipPage() {
    std::vector<unsigned char> rgba(static_cast<size_t>(kPagePixels) * kPagePixels * 4, 0);
    for (int chip : {kGrass, kWall}) {
        for (int y = 0; y < kCellPixels; ++y) {
            for (int x = 0; x < kCellPixels; ++x) {
                const Rgb c = chip == kGrass ? grassPixel(x / 2, y / 2) : wallPixel(x / 2, y / 2);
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

class FieldHighChipGLTest : public ::testing::TestWithParam<SeamWindow> {
protected:
    void SetUp() override {
        const SeamWindow& window = GetParam();
        cocos2d::Director::destroyInstance();
        cocos2d::Director* director = cocos2d::Director::getInstance();
        director->setFixedFrameStep(true);
        const cocos2d::Size size(static_cast<float>(window.width), static_cast<float>(window.height));
        view = cocos2d::GLViewImpl::createWithRect("field high chip gl test", cocos2d::Rect(cocos2d::Vec2(), size));
        ASSERT_NE(view, nullptr) << "no display: run under xvfb-run";
        director->setOpenGLView(view);
        director->setClearColor(cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
        applyDesignResolution(view, LaunchWindow{kScreenWindow, window.resolution, size});
        director->setContentScaleFactor(kContentScale);

        state = std::make_unique<fieldtest::FieldTestWork>();
        activeVirtualController = &pad;
        context = std::make_unique<FieldContext>(state->image, state->work.get());
        map = FieldMap::create();
        ASSERT_NE(map, nullptr);
        map->retain();
        map->fieldContext = context.get();
        context->fieldMap = map;
        buildMap();
        cocos2d::Scene* scene = cocos2d::Scene::create();
        scene->addChild(map);
        director->runWithScene(scene);
    }
    void TearDown() override {
        if (context != nullptr) context->fieldMap = nullptr;
        // The scene holds the map until the director goes.
        if (map != nullptr) map->release();
        map = nullptr;
        cocos2d::Director::destroyInstance();
        context.reset();
        activeVirtualController = nullptr;
        state.reset();
        cocos2d::AutoreleasePool::getInstance()->clear();
    }

    // Layer 0 all grass with the wall block, layer 1 empty, the chip window
    // over the whole map, the view and the stage as a map entry leaves them.
    void buildMap() {
        GameWork* work = state->work.get();
        work->optionData.graphicMode = 0;  // the full-colour chip pictures
        map->mapId = kMapId;
        FieldLayerSet& set = map->layerSet;
        for (int layer = 0; layer < 3; ++layer) {
            set.layerWidth[layer] = kMapChips;
            set.layerHeight[layer] = kMapChips;
            work->commonData.mapLayers[layer].resize(kMapChips, kMapChips);
        }
        MapLayer& ground = work->commonData.mapLayers[0];
        for (int row = 0; row < kMapChips; ++row) {
            for (int column = 0; column < kMapChips; ++column) {
                const bool wall = column >= kWallLeft && column <= kWallRight && row >= kWallTop && row <= kWallBottom;
                *ground.chipAt(column, row) = wall ? kWall : kGrass;
            }
        }
        work->commonData.attributeGrids[0].resize(kMapChips, kMapChips);
        FieldScrollData& scroll = work->fieldScrollData;
        scroll.windowLeft = 0;
        scroll.windowRight = kMapChips - 1;
        scroll.windowTop = 0;
        scroll.windowBottom = kMapChips - 1;
        set.mapchipTextures[0] = chipPage();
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
    }

    // The window's picture of the map with the wall's top high or plain.
    std::vector<unsigned char> windowWithWallTop(uint8_t priority) {
        map->chipStore->prioMask[kWall] = priority;
        map->redrawStageTargets();
        map->paintFrame(1.0f / 60.0f);
        cocos2d::Director::getInstance()->mainLoop();
        cocos2d::Image* frame = cocos2d::utils::readFrame();
        if (frame == nullptr) return {};
        width = frame->getWidth();
        return std::vector<unsigned char>(frame->getData(), frame->getData() + frame->getDataLen());
    }

    cocos2d::GLViewImpl* view = nullptr;
    std::unique_ptr<fieldtest::FieldTestWork> state;
    menutest::FakePad pad;
    std::unique_ptr<FieldContext> context;
    FieldMap* map = nullptr;
    int width = 0;
};

// The two pictures are the same, pixel for pixel (within the rounding of
// a blend), and the wall is in sight; else where they differ most, and in
// how many pixels.
::testing::AssertionResult samePictures(const std::vector<unsigned char>& high, const std::vector<unsigned char>& plain,
                                        int width) {
    if (high.empty() || high.size() != plain.size() || width <= 0) {
        return ::testing::AssertionFailure() << "no picture of the window";
    }
    size_t stone = 0;
    size_t differing = 0;
    size_t worst = 0;
    int worstApart = 0;
    for (size_t i = 0; i + 3 < high.size(); i += 4) {
        int apart = 0;
        for (size_t k = 0; k < 3; ++k) apart = std::max(apart, std::abs(int{high[i + k]} - int{plain[i + k]}));
        if (apart > kChannelSlack) ++differing;
        if (apart > worstApart) {
            worstApart = apart;
            worst = i;
        }
        stone += plain[i] == kStone.r && plain[i + 1] == kStone.g && plain[i + 2] == kStone.b ? 1 : 0;
    }
    if (stone == 0) return ::testing::AssertionFailure() << "the wall is not in sight";
    if (differing == 0) return ::testing::AssertionSuccess();
    const size_t pixel = worst / 4;
    const auto colour = [](const std::vector<unsigned char>& p, size_t i) {
        std::ostringstream text;
        text << "(" << int{p[i]} << ", " << int{p[i + 1]} << ", " << int{p[i + 2]} << ")";
        return text.str();
    };
    return ::testing::AssertionFailure() << differing << " window pixels differ; most at (" << pixel % static_cast<size_t>(width)
                                         << ", " << pixel / static_cast<size_t>(width) << "), which shows "
                                         << colour(high, worst) << " with the wall's top high and "
                                         << colour(plain, worst) << " with it plain";
}

TEST_P(FieldHighChipGLTest, AWallWhoseTopIsDrawnOverThePeopleLooksAsItDoesDrawnPlain) {
    const std::vector<unsigned char> high = windowWithWallTop(kTopQuarters);
    const std::vector<unsigned char> plain = windowWithWallTop(0);
    EXPECT_TRUE(samePictures(high, plain, width));
}

INSTANTIATE_TEST_SUITE_P(Windows, FieldHighChipGLTest, ::testing::ValuesIn(kSeamWindows), seamWindowName);

}  // namespace
