// The field map layer's frame bookkeeping: logic steps per display frame,
// the decide input, the stage order, the camera limits and the palettes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "tests/field/FieldTestWork.h"
#include "tests/ui/EngineScene.h"
#include "tests/ui/MenuFixture.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

namespace {

// Runs FieldMap's frame bookkeeping against a test work area, without a whole game around it.
// SetUp ties the memory image, the work data, the context and the map together. The tests then
// write input fields directly, call either one step such as countLogicFrames, latchDecide or
// sortLayers or a whole frame through update or drawFrame, and read the results back from the map
// and the context. image and work are borrowed from state, so they are valid only while state
// lives, and the map is held by an explicit retain.
class FieldMapTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        state = std::make_unique<fieldtest::FieldTestWork>();
        image = state->image;
        work = state->work.get();
        activeVirtualController = &pad;
        context = std::make_unique<FieldContext>(image, work);
        map = FieldMap::create();
        ASSERT_NE(map, nullptr);
        map->retain();
        map->fieldContext = context.get();
        context->fieldMap = map;
    }
    // Undoes SetUp from the top down: the context lets go of the map before the map's reference is
    // released, and the context goes before state, whose image and work it was built on.
    void TearDown() override {
        context->fieldMap = nullptr;
        map->release();
        context.reset();
        activeVirtualController = nullptr;
        state.reset();
        EngineScene::TearDown();
    }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    MemoryImage* image = nullptr;
    GameWork* work = nullptr;
    std::unique_ptr<FieldContext> context;
    FieldMap* map = nullptr;
    menutest::FakePad pad;
};

TEST_F(FieldMapTest, FrameTimeGivesOneToTenLogicSteps) {
    struct Case {
        float rest;  // frame time carried in
        float dt;
        int steps;
        float restAfter;
    };
    // The steps are the whole sixtieths in rest + dt, held between 1 and 10, and the time of the
    // steps actually run is then subtracted. In the last row 0.01 + 1/60 s is 1.6 steps: one runs
    // and 0.01 s is carried on, so the count is cut down and not rounded.
    const Case cases[] = {
        {0.0f, 0.1f, 6, 0.0f},
        {0.0f, 1.0f / 60.0f, 1, 0.0f},
        {0.0f, 0.2f, 10, 0.2f - 10.0f / 60.0f},   // 12 clamped to 10
        {0.0f, 0.005f, 1, 0.005f - 1.0f / 60.0f},  // the rest goes negative
        {-0.02f, 0.005f, 1, -0.015f - 1.0f / 60.0f},
        {0.01f, 1.0f / 60.0f, 1, 0.01f},
    };
    for (const Case& c : cases) {
        context->logicFrames = 5;  // not the first frame
        map->frameTimeRest = c.rest;
        map->countLogicFrames(c.dt);
        EXPECT_EQ(context->logicFrames, c.steps) << c.dt;
        EXPECT_NEAR(map->frameTimeRest, c.restAfter, 1e-5f) << c.dt;
    }
}

TEST_F(FieldMapTest, FirstFrameRunsOneStepAndLongFramesCountAsOneStep) {
    map->frameTimeRest = 0.0f;
    context->logicFrames = 0;
    map->update(0.5f);
    EXPECT_EQ(context->logicFrames, 1);
    // The ordinary rule would leave the rest at -1/60 after one step on a dt of 0, so the first
    // frame must not charge its step to the rest.
    EXPECT_FLOAT_EQ(map->frameTimeRest, 0.0f);  // dt counted as 0
    map->update(0.25f);                          // above 0.2 s: 1/60 s
    EXPECT_EQ(context->logicFrames, 1);
    EXPECT_NEAR(map->frameTimeRest, 0.0f, 1e-5f);
    // The limit itself is not a long frame: 0.2 s is 12 steps, clamped to 10, where a replaced dt
    // would give 1.
    map->update(0.2f);  // exactly 0.2 s is used unchanged
    EXPECT_EQ(context->logicFrames, 10);
}

TEST_F(FieldMapTest, TouchAndDecideCountOnceInTheirFrame) {
    context->logicFrames = 1;
    // The handler gets a null touch and a null event here, so it must work without reading either.
    map->onTouchEnded(nullptr, nullptr);
    pad.pressed = PadButton::kDecide;
    map->drawFrame(1.0f / 60.0f);
    EXPECT_EQ(context->decideLatch, 1);
    EXPECT_EQ(context->decideRecent, 1);
    EXPECT_EQ(context->decidePressed, 0);  // cleared after the logic
    pad.pressed = 0;
    // Cleared by hand, so a 1 inside the loop could only come from a new decide. decideRecent
    // outlasts the press by three frames and is 0 on the fourth.
    context->decideLatch = 0;
    for (int frame = 1; frame <= 4; ++frame) {
        map->drawFrame(1.0f / 60.0f);
        EXPECT_EQ(context->decideLatch, 0) << frame;
        EXPECT_EQ(context->decideRecent, frame <= 3 ? 1 : 0) << frame;
    }
}

TEST_F(FieldMapTest, ApproachEventDropsADecideWhenTheLeaderMoved) {
    // A party entry holds twice the object index, so 8 selects fieldObjects[4].
    work->playData.partyObjects[0] = 2 * 4;
    AtelObject& leader = work->commonData.fieldObjects[4];
    context->approachEventNear = 1;
    context->leaderLastX = 0x10;
    context->leaderLastY = 0x20;
    leader.v[31] = 0x10;
    leader.v[34] = 0x20;
    context->decidePressed = 1;
    map->latchDecide();
    EXPECT_EQ(context->decideLatch, 1);  // standing still: taken
    context->decideLatch = 0;
    leader.v[31] = 0x18;
    context->decidePressed = 1;
    map->latchDecide();
    EXPECT_EQ(context->decideLatch, 0);
    // The position is stored even when the decide is dropped, so the next call compares with where
    // the leader stood at this one.
    EXPECT_EQ(context->leaderLastX, 0x18);
}

TEST_F(FieldMapTest, SortLayersOrdersByPriorityWithTheSpriteEntries) {
    struct Case {
        uint8_t priority[4];
        std::vector<int> order;
    };
    // Entries 0 to 3 are the layers and run from priority 3 down to 0, the higher index first on a
    // tie. Entry 4 goes in just before the priority-1 layers and entry 5 just before the
    // priority-0 layers, even when no layer has that priority: {3, 3, 2, 2} gives 1, 0, 3, 2 and
    // then 4, 5.
    const Case cases[] = {
        {{3, 2, 1, 0}, {0, 1, 4, 2, 5, 3}},
        {{1, 1, 1, 1}, {4, 3, 2, 1, 0, 5}},
        {{0, 0, 0, 0}, {4, 5, 3, 2, 1, 0}},
        {{3, 3, 2, 2}, {1, 0, 3, 2, 4, 5}},
        {{4, 2, 1, 0}, {1, 4, 2, 5, 3}},  // priority 4 is left out
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.priority), std::end(c.priority), map->layerPriority);
        map->sortLayers();
        std::vector<int> got(map->stageOrder, map->stageOrder + map->stageOrderCount);
        EXPECT_EQ(got, c.order);
    }
}

TEST_F(FieldMapTest, SortLayersNumbersTheStageNodesBackToFront) {
    // This fills map->stage with its own nodes, so it has to run before the test puts its plain
    // nodes there.
    map->createRenderTargets();  // adds "fieldmap"
    cocos2d::Node* nodes[6] = {};
    for (cocos2d::Node*& node : nodes) {
        node = cocos2d::Node::create();
        // 77 lies outside the numbers sortLayers hands out, which shows whether a node was left
        // alone.
        node->setLocalZOrder(77);
    }
    // By stage entry, 0 is thirdLayer, 1 highTarget, 2 layer0Target, 3 layer1Target, 4 lowSprites
    // and 5 highSprites. The priorities below give the order 0, 1, 4, 2, 5, and each node's z
    // order is its place in that list.
    map->stage.thirdLayer = nodes[0];
    map->stage.highTarget = nodes[1];
    map->stage.layer0Target = nodes[2];
    map->stage.layer1Target = nodes[3];
    map->stage.lowSprites = nodes[4];
    map->stage.highSprites = nodes[5];
    const uint8_t priority[4] = {3, 2, 1, 4};  // stage layer 3 (the layer-1 target) left out
    std::copy(std::begin(priority), std::end(priority), map->layerPriority);
    map->sortLayers();
    EXPECT_EQ(nodes[0]->getLocalZOrder(), 0);  // stage layer 0 at priority 3: the back
    EXPECT_EQ(nodes[1]->getLocalZOrder(), 1);
    EXPECT_EQ(nodes[4]->getLocalZOrder(), 2);  // low sprites before the priority-1 layers
    EXPECT_EQ(nodes[2]->getLocalZOrder(), 3);
    EXPECT_EQ(nodes[5]->getLocalZOrder(), 4);
    EXPECT_EQ(nodes[3]->getLocalZOrder(), 77);  // keeps its old z order
}

TEST_F(FieldMapTest, ViewLimitsCentreMapsNarrowerThanTheView) {
    FieldScrollData& scroll = work->fieldScrollData;
    struct Case {
        int widthChips;
        int left, right;
        bool fixedX;
    };
    // The window edges are inclusive chip numbers, so a map of 16 chips runs from 0 to 15 and is
    // 256 pixels wide.
    for (const Case& c : {Case{16, 0, 15, true}, Case{10, 0, 9, true}, Case{40, 0, 39, false}}) {
        map->layerSet.layerWidth[0] = c.widthChips;
        map->layerSet.layerHeight[0] = 30;
        scroll.windowLeft = c.left;
        scroll.windowRight = c.right;
        scroll.windowTop = 0;
        scroll.windowBottom = 29;
        map->mapId = 108;  // no wide margin
        map->setupView();
        EXPECT_EQ(map->mapWidth, c.widthChips * 16);
        if (c.fixedX) {
            // Equal limits leave the camera a single x position, so a narrow map cannot scroll
            // sideways.
            EXPECT_FLOAT_EQ(map->positionMin.x, map->positionMax.x) << c.widthChips;
        } else {
            EXPECT_LT(map->positionMin.x, map->positionMax.x) << c.widthChips;
        }
        EXPECT_LE(map->positionMin.y, map->positionMax.y);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(map->layerPosition[k].x, map->positionMin.x);
            EXPECT_LE(map->layerPosition[k].x, map->positionMax.x);
        }
    }
}

TEST_F(FieldMapTest, OverlayPaletteShowsOnlyChangedColours) {
    CommonData& common = work->commonData;
    for (int i = 0; i < 256; ++i) {
        common.paletteBanks[0][i] = cocos2d::Color4B(i, 1, 2, 255);
        common.paletteBanks[2][i] = cocos2d::Color4B(i, 1, 2, 255);
    }
    // Bank 2 holds the colours to show and bank 0 those they are compared with. Only entry 7
    // differs, (7, 1, 2) against (9, 9, 9), so the overlay takes 9 from bank 2 there and leaves
    // entry 8 clear.
    common.paletteBanks[2][7] = cocos2d::Color4B(9, 9, 9, 255);
    std::vector<cocos2d::Color4B> overlay;
    std::vector<cocos2d::Color4B> full;
    FieldMap::buildOverlayPalette(overlay);
    FieldMap::buildFullPalette(full);
    ASSERT_EQ(overlay.size(), 256u);
    EXPECT_EQ(overlay[7].r, 9);
    EXPECT_EQ(overlay[8].a, 0);  // unchanged: transparent
    EXPECT_EQ(full[8].r, 8);
    EXPECT_EQ(full[8].a, 255);
    EXPECT_EQ(full[0].a, 0);  // colour 0 is always transparent
    map->updatePaletteTextures();  // builds both textures without a shader file
}

TEST_F(FieldMapTest, DroppedStageDrawsNothingButTheLogicRuns) {
    // A nonzero count keeps update off its first-frame path.
    context->logicFrames = 1;
    context->mode = FieldContext::kModeRunning;
    map->dropRenderTargets();
    EXPECT_EQ(map->stageDropped, 1);
    const uint32_t before = image->read16(0x2E158);
    map->update(1.0f / 60.0f);
    // The 16-bit word at 0x2E158 goes up by one in this one-step update, which shows that the
    // logic ran although the stage is dropped.
    EXPECT_EQ(image->read16(0x2E158), before + 1);
}

}  // namespace
