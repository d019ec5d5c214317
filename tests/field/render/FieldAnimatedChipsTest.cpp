// Animated chips: which chips a background animation's window marks, the
// order of their codes and strips, the pixels of their four frames, the
// 128-chip limit, and the texture with its sprite frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/Texture2D.h"
#include "field/map/FieldMapFiles.h"
#include "field/render/FieldChipStore.h"
#include "tests/ui/EngineScene.h"

namespace {

constexpr int kPalette3 = 0x3000;
constexpr int kSlot7Tile = 0x380;  // tile 896, the first tile of the animation sheet

// Tile t of the animation sheet is filled with the value 1 + t % 15.
uint8_t slot7Value(int tile) { return static_cast<uint8_t>(1 + tile % 15); }

class FieldAnimatedChipsTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        store = std::make_unique<FieldChipStore>();
        graphics = std::make_unique<FieldTileGraphics>();
        // The animation sheet: 32 tiles (two rows of 16).
        graphics->bgAnimeSlot.assign(16 * 64, 0);
        for (int t = 0; t < 32; ++t) {
            for (int i = 0; i < 8; ++i) {
                for (int j = 0; j < 8; j += 2) {
                    const size_t at = static_cast<size_t>(((t / 16) * 8 + i) * 64 + ((t % 16) * 8 + j) / 2);
                    graphics->bgAnimeSlot[at] = static_cast<uint8_t>(slot7Value(t) << 4 | slot7Value(t));
                }
            }
        }
        // Tile 0 of the fixed sheets is all 7.
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 4; ++j) graphics->fixedSlots[0][i * 64 + j] = 0x77;
        }
        // Entry 0 holds tiles 32-35 and shows animation tiles 0, 2, 4;
        // entry 1 holds tiles 34-37 and shows tile 200 (past the sheet).
        entries = {{32 * 32, {0, 64, 128}}, {34 * 32, {200 * 32}}};
    }
    void setTile(int chip, int quadrant, int word) { store->tileWords01[FieldChipStore::tileWordIndex(chip, quadrant)] = word; }
    // Pixel (x, y) of frame f of animated chip n.
    uint8_t framePixel(int n, int f, int x, int y) const {
        const int row = (n / 4) * 16 + y;
        return store->pixelPages[3 + row / 256][(row % 256) * 256 + (n % 4) * 64 + f * 16 + x];
    }

    std::unique_ptr<FieldChipStore> store;
    std::unique_ptr<FieldTileGraphics> graphics;
    std::vector<BgAnimeEntry> entries;
};

TEST_F(FieldAnimatedChipsTest, WindowsMarkChipsInChipOrder) {
    setTile(1, 3, kPalette3 | 33);  // only the bottom-right tile: entry 0
    setTile(2, 0, 36);              // entry 1 ...
    setTile(2, 1, 33);              // ... then entry 0 in a later tile: entry 0
    setTile(3, 0, 34);              // in both windows: the last one, entry 1
    setTile(4, 0, 32);
    setTile(5, 0, 32);
    setTile(5, 1, kSlot7Tile);
    setTile(6, 0, 37);
    setTile(300, 2, 35);            // page 1 takes part as well
    store->composeAnimatedChips(*graphics, entries);

    const struct {
        int chip, code;
    } kCodes[] = {{0, 15}, {1, 0}, {2, 100}, {3, 201}, {4, 300}, {5, 400}, {6, 501}, {7, 15}, {300, 601}};
    for (const auto& c : kCodes) EXPECT_EQ(store->animCode[c.chip], c.code) << c.chip;
    EXPECT_EQ(store->animCount, 7);
}

TEST_F(FieldAnimatedChipsTest, FramesTakeTheirTilesFromTheAnimationSheet) {
    setTile(1, 3, kPalette3 | 33);
    setTile(2, 0, 32);
    setTile(3, 0, 34);
    setTile(4, 0, 32);
    setTile(5, 0, 32);
    setTile(5, 1, kSlot7Tile);
    setTile(6, 0, 37);
    store->composeAnimatedChips(*graphics, entries);

    // Chip 1 (n 0): the bottom-right tile is window tile 1 of entry 0, so
    // frames 0-3 show animation tiles 1, 3, 5, 1 in palette 3; its other
    // tiles are fixed tile 0 in every frame.
    const int kBottomRight[4] = {1, 3, 5, 1};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(framePixel(0, f, 12, 12), 48 + slot7Value(kBottomRight[f])) << f;
        EXPECT_EQ(framePixel(0, f, 3, 3), 7) << f;
    }
    // Chip 3 (n 2) lies in both windows: its tile follows the first one
    // (entry 0, window tile 2).
    EXPECT_EQ(framePixel(2, 1, 0, 0), slot7Value(4));
    // Chip 5 is the fifth animated chip (n 4): rows 16-31, columns 0-63;
    // its tile of the animation sheet stays empty.
    EXPECT_EQ(framePixel(3, 0, 0, 0), slot7Value(0));  // chip 4 (n 3) ends the first strip row
    EXPECT_EQ(store->pixelPages[3][16 * 256 + 0], slot7Value(0));
    EXPECT_EQ(store->pixelPages[3][16 * 256 + 2 * 16], slot7Value(4));
    EXPECT_EQ(framePixel(4, 0, 8, 0), 0);
    // Chip 6 (n 5) shows animation tile 203, past the sheet: empty.
    EXPECT_EQ(framePixel(5, 0, 0, 0), 0);
}

TEST_F(FieldAnimatedChipsTest, ChipsPastTheHundredAndTwentyEighthStayStill) {
    for (int chip = 0; chip < 512; ++chip) setTile(chip, 0, 32);
    store->composeAnimatedChips(*graphics, entries);
    EXPECT_EQ(store->animCount, 128);
    EXPECT_EQ(store->animCode[127], 12700);
    EXPECT_EQ(store->animCode[128], 15);
    EXPECT_EQ(store->animCode[511], 15);
    EXPECT_EQ(framePixel(127, 3, 15, 15), 7);  // the last chip's fixed bottom-right tile, in page 4
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(store->pixelPages[5][i], 0) << i;

    // A second compose into the same store counts afresh.
    store->composeAnimatedChips(*graphics, entries);
    EXPECT_EQ(store->animCount, 128);
}

TEST_F(FieldAnimatedChipsTest, TextureHasFourFramesPerChip) {
    for (int chip = 0; chip < 5; ++chip) setTile(chip, 0, 32);
    store->composeAnimatedChips(*graphics, entries);
    std::vector<cocos2d::SpriteFrame*> frames;
    store->buildAnimatedChipFrames(frames);
    ASSERT_EQ(frames.size(), 20u);
    cocos2d::Texture2D* texture = frames[0]->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 256);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    // Frames 16-19 are chip 4's: the second row of the texture.
    const cocos2d::Rect& rect = frames[17]->getRect();
    EXPECT_EQ(rect.origin.x, 8);
    EXPECT_EQ(rect.origin.y, 8);
    EXPECT_EQ(rect.size.width, 8);

    // Built again: the old frames are released and the new ones take their place.
    frame();  // drains the autorelease pool
    frames[0]->retain();
    cocos2d::SpriteFrame* old = frames[0];
    store->buildAnimatedChipFrames(frames);
    EXPECT_EQ(frames.size(), 20u);
    EXPECT_EQ(old->getReferenceCount(), 1u);
    old->release();

    store->animCount = 0;
    store->buildAnimatedChipFrames(frames);
    EXPECT_TRUE(frames.empty());
}

}  // namespace
