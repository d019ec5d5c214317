// The demo world as the world load reads it: the full-colour chip pictures
// show every chip the layout uses as its tiles decode (the map looks the
// same in both graphics modes), the places and the lanterns are pictures of
// their own in several colours, and the ground lets the party walk the road
// from Lantern Row's gate to Cinder Ford while the river and the cottages
// keep it off them, the ford being the one way across, and the waymark's
// lamp post and milestone keep it beside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "engine/renderer/Image.h"
#include "tests/support/FileLayerSandbox.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/world/DemoWorldChips.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "world/map/WorldMapData.h"

namespace {

constexpr int kDemoWorld = 0;
constexpr int kChipSide = 16;
constexpr int kChipsPerRow = 16;
constexpr int kPictureScale = 2;  // the chip pictures are drawn at twice the tiles' resolution
constexpr int kLandLayer = 0;
constexpr int kGroundLayer = 1;
// The tile attributes: two bytes per layer-1 chip, a nibble per tile; the
// low two bits of a nibble block walking.
constexpr const char* kTileAttributesFile = "Game/world/Id/Id_0000.dat";
constexpr uint8_t kBlockingBits = 0x33;

// World 0's files written by the demo's world groups and read by the
// world's own load.
class DemoDataWorldMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sandbox = std::make_unique<testsupport::FileLayerSandbox>();
        std::string error;
        written = writeWorldDemoData(sandbox->folder.path(), &error) &&
                  writeWorldPlayerDemoData(sandbox->folder.path(), &error);
        ASSERT_TRUE(written) << error;
        data = std::make_unique<WorldMapData>();
        loaded = data->loadMapSet(kDemoWorld, *createMemoryImage());
    }
    static void TearDownTestSuite() {
        data.reset();
        sandbox.reset();
    }

    // The decoded colour index of pixel (x, y) of a layer's chip.
    static int chipPixel(int layer, int chip, int x, int y) {
        return data->chips->pixels[layer][chip / kChipsPerRow * kChipSide + y][chip % kChipsPerRow * kChipSide + x];
    }

    // Whether the party can walk on a cell: no tile of its layer-1 chip blocks.
    static bool walkable(const std::vector<uint8_t>& attributes, int row, int column) {
        const size_t at = 2 * static_cast<size_t>(data->layoutCell(kGroundLayer, row, column));
        return at + 1 < attributes.size() && ((attributes[at] | attributes[at + 1]) & kBlockingBits) == 0;
    }

    static inline std::unique_ptr<testsupport::FileLayerSandbox> sandbox;
    static inline std::unique_ptr<WorldMapData> data;
    static inline bool written = false;
    static inline bool loaded = false;
};

TEST_F(DemoDataWorldMapTest, ChipPicturesShowEachChipAsItsTilesDecode) {
    ASSERT_TRUE(written && loaded);
    for (int layer : {kLandLayer, kGroundLayer}) {
        SCOPED_TRACE(layer);
        const std::vector<uint8_t> png =
            sandbox->folder.read("Game/world/worldchip_0_4_" + std::to_string(layer) + ".png");
        cocos2d::Image picture;
        ASSERT_TRUE(picture.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
        ASSERT_EQ(picture.getWidth(), kChipsPerRow * kChipSide * kPictureScale);
        std::set<int> used;
        for (int r = 0; r < WorldMapData::kLayoutRows; ++r) {
            for (int c = 0; c < WorldMapData::kLayoutColumns; ++c) used.insert(data->layoutCell(layer, r, c));
        }
        used.erase(0);
        ASSERT_FALSE(used.empty());
        int mismatches = 0;
        for (int chip : used) {
            for (int y = 0; y < kChipSide * kPictureScale; ++y) {
                for (int x = 0; x < kChipSide * kPictureScale; ++x) {
                    const int px = chip % kChipsPerRow * kChipSide * kPictureScale + x;
                    const int py = chip / kChipsPerRow * kChipSide * kPictureScale + y;
                    const uint8_t* shown = picture.getData() + (static_cast<size_t>(py) * picture.getWidth() + px) * 4;
                    const int index = chipPixel(layer, chip, x / kPictureScale, y / kPictureScale);
                    ASSERT_LT(static_cast<size_t>(index), data->palette.size()) << "chip " << chip;
                    const cocos2d::Color4B& want = data->palette[static_cast<size_t>(index)];
                    const bool same = index == 0 ? shown[3] == 0
                                                 : shown[0] == want.r && shown[1] == want.g && shown[2] == want.b &&
                                                       shown[3] == 255;
                    if (!same && ++mismatches <= 3) ADD_FAILURE() << "chip " << chip << " at " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(DemoDataWorldMapTest, PlacesCottagesAndLanternsArePicturesOfTheirOwn) {
    ASSERT_TRUE(written && loaded);
    using namespace demoworld;
    const struct {
        const char* what;
        int chip;
    } cases[] = {
        {"Lantern Row Gate", data->layoutCell(kLandLayer, kRoadRow, kWestPlaceColumn)},
        {"Cinder Ford", data->layoutCell(kLandLayer, kRoadRow, kEastPlaceColumn)},
        {"the cottage above the gate", data->layoutCell(kLandLayer, kCottageRow, kWestPlaceColumn)},
        {"the cottage beside it", data->layoutCell(kLandLayer, kCottageRow, kWestPlaceColumn - 1)},
        {"the dark wayside lantern", data->layoutCell(kLandLayer, kLanternRow, kLanternColumn)},
        {"the lit wayside lantern", kLandLitLantern},
        {"the grass", kLandGrass},
    };
    constexpr size_t kFewestColours = 4;
    std::set<std::vector<int>> looks;
    for (const auto& c : cases) {
        std::vector<int> pixels;
        for (int y = 0; y < kChipSide; ++y) {
            for (int x = 0; x < kChipSide; ++x) pixels.push_back(chipPixel(kLandLayer, c.chip, x, y));
        }
        const std::set<int> colours(pixels.begin(), pixels.end());
        if (c.chip != kLandGrass) {
            EXPECT_GE(colours.size(), kFewestColours) << c.what << " is drawn in too few colours";
            EXPECT_EQ(colours.count(0), 0u) << c.what << " has holes";
        }
        EXPECT_TRUE(looks.insert(pixels).second) << c.what << " looks like another";
    }
}

TEST_F(DemoDataWorldMapTest, TheRoadIsWalkedAndOnlyTheFordCrossesTheRiver) {
    ASSERT_TRUE(written && loaded);
    using namespace demoworld;
    const std::vector<uint8_t> attributes = sandbox->folder.read(kTileAttributesFile);
    ASSERT_FALSE(attributes.empty());
    // From the gate's arrival up to the gate place, and along the road to
    // the ford and over it.
    for (int r = kRoadRow; r <= kGateArrivalRow / 2; ++r) EXPECT_TRUE(walkable(attributes, r, kWestPlaceColumn)) << r;
    for (int c = kWestPlaceColumn; c <= kEastPlaceColumn + 1; ++c) {
        EXPECT_TRUE(walkable(attributes, kRoadRow, c)) << c;
        EXPECT_TRUE(walkable(attributes, kRoadRow + 1, c)) << c;
    }
    // The river's column blocks from the north shore to the south shore but
    // at the ford; the cottages block.
    int riverCells = 0;
    for (int r = 0; r < WorldMapData::kLayoutRows; ++r) {
        const bool ford = r == kRoadRow || r == kFordShallowsRow;
        EXPECT_EQ(walkable(attributes, r, kRiverColumn), ford) << r;
        if (data->layoutCell(kLandLayer, r, kRiverColumn) == kLandRiver) ++riverCells;
    }
    constexpr int kShortestRiver = 10;
    EXPECT_GE(riverCells, kShortestRiver);
    for (int c = kFirstCottageColumn; c <= kWestPlaceColumn; ++c) EXPECT_FALSE(walkable(attributes, kCottageRow, c)) << c;
    // The waymark's lamp post and milestone block, off the rows the party
    // walks from the gate: it passes beside them.
    EXPECT_FALSE(walkable(attributes, kLanternRow, kLanternColumn));
    EXPECT_FALSE(walkable(attributes, kWaymarkRow, kWaymarkColumn));
}

}  // namespace
