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
#include <sstream>
#include <string>
#include <vector>

#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "tests/field/gl/FieldWindowFixture.h"

namespace {

using fieldgltest::Rgb;

constexpr int kMapChips = 16;  // the map is 16 x 16 chips
// The map's chips: grass everywhere, and a wall block.
constexpr uint8_t kGrass = 1;
constexpr uint8_t kWall = 2;
constexpr int kWallLeft = 3, kWallRight = 7;  // columns
constexpr int kWallTop = 2, kWallBottom = 6;  // rows
constexpr uint8_t kTopQuarters = 0x3;         // the priority mask of a chip whose top half is high
// Colours of the chips' pictures.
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

class FieldHighChipGLTest : public fieldgltest::FieldWindowTest {
protected:
    // Layer 0 all grass with the wall block.
    void buildWalledMap() {
        buildMap(
            kMapChips, kMapChips,
            [](int column, int row) {
                const bool wall = column >= kWallLeft && column <= kWallRight && row >= kWallTop && row <= kWallBottom;
                return wall ? kWall : kGrass;
            },
            {kGrass, kWall}, [](int chip, int x, int y) { return chip == kGrass ? grassPixel(x, y) : wallPixel(x, y); });
    }

    // The window's picture of the map with the wall's top high or plain.
    std::vector<unsigned char> windowWithWallTop(uint8_t priority) {
        map->chipStore->prioMask[kWall] = priority;
        map->redrawStageTargets();
        return pixelsOf(showFrame());
    }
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
    buildWalledMap();
    const std::vector<unsigned char> high = windowWithWallTop(kTopQuarters);
    const std::vector<unsigned char> plain = windowWithWallTop(0);
    EXPECT_TRUE(samePictures(high, plain, width));
}

INSTANTIATE_TEST_SUITE_P(Windows, FieldHighChipGLTest, ::testing::ValuesIn(testsupport::kPlayerWindows),
                         testsupport::playerWindowName);

}  // namespace
