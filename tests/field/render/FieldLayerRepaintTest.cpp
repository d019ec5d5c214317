// The frame drawing paints a layer target again only when what it shows
// changed (its place, a colour it shows, its chips or pictures, an animated
// chip's frame), and only the part of it the window shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/SpriteFrame.h"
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
