// The frame drawing paints a layer target again only when what it shows
// changed (its place, a colour it shows, its chips or pictures, an animated
// chip's frame), and only the part of it the window shows; a palette change
// names the texels of the colours it changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/PixelBox.h"
#include "shell/DesignResolution.h"
#include "tests/field/FieldStageFixture.h"

namespace {

using stagetest::FieldStageTest;

int repaintTargetId(cocos2d::Node* node) {
    auto* target = dynamic_cast<cocos2d::RenderTexture*>(node);
    return target != nullptr ? target->getTargetId() : -1;
}

class FieldLayerRepaintTest : public FieldStageTest {
protected:
    // A 32 x 12-chip map with a third layer, its stage built and painted
    // once; the view may scroll over the whole map.
    void SetUp() override {
        FieldStageTest::SetUp();
        buildMap(10, 32, 12);
        map->layerSet.layer2Present = 1;
        map->layerSet.buildLayerTextures(*map->chipStore, 10);
        map->createRenderTargets();
        map->positionMin = cocos2d::Vec2(-256.0f, 0.0f);
        map->positionMax = cocos2d::Vec2(0.0f, 0.0f);
        map->paintFrame(1.0f / 60.0f);
    }

    // The layer targets the next frame paints, by name.
    std::vector<std::string> repaintedLayers() {
        recorder()->clearRecords();
        map->paintFrame(1.0f / 60.0f);
        std::vector<std::string> painted;
        const FieldMap::StageNodes& s = map->stage;
        for (const auto& [name, node] : {std::pair<std::string, cocos2d::Node*>{"layer1", s.layer1Target},
                                         {"layer0", s.layer0Target},
                                         {"high", s.highTarget},
                                         {"third", s.thirdLayer}}) {
            const int id = repaintTargetId(node);
            for (const cocos2d::RenderRecord& r : recorder()->records()) {
                if (r.type == cocos2d::RenderRecord::Type::TargetBegin && r.target == id) {
                    painted.push_back(name);
                    break;
                }
            }
        }
        return painted;
    }
};

TEST_F(FieldLayerRepaintTest, LayerTargetsPaintAgainOnlyWhenWhatTheyShowChanged) {
    const std::vector<std::string> all = {"layer1", "layer0", "high", "third"};
    const std::vector<std::string> none;
    // The synthetic chips are empty: every layer shows colour 0 alone.
    CommonData& common = work->commonData;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> painted;
    };
    const Case cases[] = {
        {"nothing", [] {}, none},
        {"a colour no layer shows",
         [&] {
             common.paletteBanks[2][7].r = static_cast<GLubyte>(common.paletteBanks[2][7].r ^ 0x55);
             map->updatePaletteTextures();
         },
         none},
        {"a colour the layers show",
         [&] {
             common.paletteBanks[2][0].g = static_cast<GLubyte>(common.paletteBanks[2][0].g ^ 0x55);
             map->updatePaletteTextures();
         },
         all},
        {"the view scrolls", [&] { work->fieldScrollData.viewLeft += 2; }, all},
        {"the chips are laid again", [&] { map->layerSet.buildLayerTextures(*map->chipStore, 10); }, all},
        {"the map pictures are filled again", [&] { map->redrawStageTargets(); }, {"layer1", "layer0", "high"}},
        {"the look changes", [&] { work->optionData.graphicMode = work->optionData.graphicMode == 1 ? 0 : 1; },
         {"layer1", "layer0", "high"}},
        {"the hidden animated chip changes", [&] { common.hiddenAnimChip = 3; }, {"high"}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(repaintedLayers(), c.painted) << c.what;
        EXPECT_EQ(repaintedLayers(), none) << "the frame after: " << c.what;
    }
}

TEST_F(FieldLayerRepaintTest, AnimatedChipsRepaintTheirLayerAtEachStep) {
    cocos2d::Texture2D* frames = blankTexture(64, 32);
    for (int i = 0; i < 4; ++i) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(frames, cocos2d::Rect(8.0f * i, 0, 8, 8));
        frame->retain();
        map->animChipFrames.push_back(frame);
    }
    map->animPlacements[1].assign(1, AnimChipPlacement{16, 16, 0});  // one chip on layer 0
    map->bgAnimeTimers.resize(1);
    for (float& rate : map->bgAnimeTimers[0].rate) rate = 15.0f;  // a step every four frames
    EXPECT_EQ(repaintedLayers(), std::vector<std::string>{"layer0"});  // the new chip itself
    int steps = 0;
    for (int frame = 0; frame < 16; ++frame) {
        const std::vector<std::string> painted = repaintedLayers();
        if (painted == std::vector<std::string>{"layer0"}) ++steps;
        EXPECT_TRUE(painted.empty() || painted == std::vector<std::string>{"layer0"}) << frame;
    }
    EXPECT_EQ(steps, 4);
}

// A palette change tells the renderer which texels of a layer texture show
// the colours it changed, so that only they are painted again: none for a
// colour the texture does not show, and no answer for a texture that is no
// layer's or a palette that is not the state's.
TEST_F(FieldLayerRepaintTest, APaletteChangeNamesTheTexelsOfItsColours) {
    // Chip 5 (page 0, columns 80 to 95) with one pixel of colour 9 at (3, 4),
    // laid at column 2, row 1 of layer 0 (the others show chip 1).
    map->chipStore->pixelPages[0][4 * 256 + 80 + 3] = 9;
    *work->commonData.mapLayers[0].chipAt(2, 1) = 5;
    map->layerSet.buildLayerTextures(*map->chipStore, 10);
    cocos2d::Texture2D* layer0 = map->layerSet.layerTextures[0];
    ASSERT_NE(layer0, nullptr);
    cocos2d::Texture2D* palette = nullptr;
    for (const cocos2d::GLProgramState::Uniform& u : map->overlayState->getUniforms()) {
        if (u.isTexture) palette = u.texture;
    }
    ASSERT_NE(palette, nullptr);

    CommonData& common = work->commonData;
    const unsigned int before = palette->getGeneration();
    common.paletteBanks[2][9].r = static_cast<GLubyte>(common.paletteBanks[2][9].r ^ 0x55);
    map->updatePaletteTextures();
    const unsigned int afterNine = palette->getGeneration();
    ASSERT_NE(afterNine, before) << "the palette's new colours were uploaded";
    cocos2d::PixelBox texels;
    ASSERT_TRUE(map->overlayState->changedTexels(layer0, palette, before, afterNine, &texels));
    EXPECT_EQ(texels, (cocos2d::PixelBox{35, 20, 36, 21})) << "colour 9's one texel";

    common.paletteBanks[2][7].g = static_cast<GLubyte>(common.paletteBanks[2][7].g ^ 0x55);
    map->updatePaletteTextures();
    const unsigned int afterSeven = palette->getGeneration();
    ASSERT_TRUE(map->overlayState->changedTexels(layer0, palette, afterNine, afterSeven, &texels));
    EXPECT_TRUE(texels.empty()) << "colour 7 is on no texel of layer 0";
    ASSERT_TRUE(map->overlayState->changedTexels(layer0, palette, before, afterSeven, &texels));
    EXPECT_EQ(texels, (cocos2d::PixelBox{35, 20, 36, 21})) << "both changes since the first";

    EXPECT_FALSE(map->overlayState->changedTexels(blankTexture(8, 8), palette, before, afterSeven, &texels))
        << "a texture that is no layer's";
    EXPECT_FALSE(map->overlayState->changedTexels(layer0, blankTexture(256, 1), before, afterSeven, &texels))
        << "a palette that is not the state's";
}

// Puts the 480-point content area at the window's left edge for a test.
struct ContentAtLeftEdge {
    float saved = contentOffsetX;
    ContentAtLeftEdge() { contentOffsetX = 0.0f; }
    ~ContentAtLeftEdge() { contentOffsetX = saved; }
};

TEST_F(FieldLayerRepaintTest, PaintingIsClippedToThePartTheWindowShows) {
    const ContentAtLeftEdge atLeftEdge;
    map->createRenderTargets();
    recorder()->clearRecords();
    map->paintFrame(1.0f / 60.0f);
    // The 432 x 224 target shows its columns 88 to 343 and rows 0 to 191 in
    // the 480 x 320 window (one target point a pixel here).
    for (cocos2d::Node* node : {map->stage.layer0Target, map->stage.thirdLayer}) {
        const int id = repaintTargetId(node);
        bool clipped = false;
        for (const cocos2d::RenderRecord& r : recorder()->records()) {
            if (r.target != id) continue;
            if (r.type == cocos2d::RenderRecord::Type::Scissor && r.scissorEnabled) {
                clipped = true;
                EXPECT_EQ(r.scissor, cocos2d::Rect(88, 0, 256, 192));
            }
            if (r.type == cocos2d::RenderRecord::Type::Draw) {
                EXPECT_TRUE(clipped) << "a draw before the clip";
            }
        }
        EXPECT_TRUE(clipped);
    }
}

}  // namespace
