// The world scene on the recording engine back end: its children, the scene
// table row, the button word reaching the world only while it walks, the
// button visibility with the classic interface, the minimap wait and the
// fade requests.
#include <gtest/gtest.h>

#include <memory>

#include "core/map/Work2E000.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/MenuItem.h"
#include "shell/AppEndDialog.h"
#include "shell/SceneFactory.h"
#include "sound/game/SoundPort.h"
#include "tests/ui/MenuFixture.h"
#include "ui/input/PadButton.h"
#include "tests/ui/UiFixtures.h"
#include "tests/world/WorldTestWork.h"
#include "ui/input/sticks/VirtualStick.h"
#include "ui/input/sticks/VirtualStick4.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/map/WorldMap.h"
#include "world/WorldMenu.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObject.h"
#include "world/WorldScene.h"

namespace {

using namespace worldimage;

class WorldSceneTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        state = std::make_unique<worldtest::WorldTestWork>();
        activeVirtualController = &pad;
    }
    void TearDown() override {
        if (world != nullptr) world->removeFromParent();
        world = nullptr;
        frame();
        activeVirtualController = nullptr;
        state.reset();
        MenuToolkitTest::TearDown();
    }
    void show() {
        world = WorldScene::create();
        ASSERT_NE(world, nullptr);
        scene->addChild(world);
    }
    MemoryImage& image() { return *state->image; }

    std::unique_ptr<worldtest::WorldTestWork> state;
    menutest::FakePad pad;
    WorldScene* world = nullptr;
};

TEST_F(WorldSceneTest, ChildrenAndSceneTableRow) {
    show();
    const auto& children = world->getChildren();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children.at(0), world->worldMap);
    EXPECT_NE(dynamic_cast<VirtualStick4*>(children.at(1)), nullptr);
    EXPECT_EQ(children.at(1)->getName(), "virtualStick");
    EXPECT_EQ(children.at(2), world->menu);
    EXPECT_EQ(children.at(3), world->fadeLayer);
    EXPECT_EQ(world->fadeLayer->getOpacity(), 255);
    EXPECT_NE(dynamic_cast<AppEndDialog*>(children.at(4)), nullptr);
    EXPECT_EQ(world->impl->worldMap, world->worldMap);
    EXPECT_EQ(activeVirtualStick, static_cast<VirtualStick*>(world->stick));
    EXPECT_EQ(world->stick, children.at(1));
    ASSERT_TRUE(world->worldMap->tileQuery);
    world->worldMap->tileQuery(3, 4);
    EXPECT_EQ(image().read8(kScratch0), 1u);  // the lookup leaves the chip column

    registerWorldScenes();
    EXPECT_TRUE(gameSceneTable().has(kSceneWorld));
    cocos2d::Scene* built = buildGameScene(kSceneWorld, 0);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(dynamic_cast<WorldScene*>(built->getChildren().at(0)), nullptr);
}

TEST_F(WorldSceneTest, FieldLeftoversNeitherRunNorLeaveTheWorld) {
    // The field shares the work area: an exit mode and object records of
    // its own are still in the image when the world starts.
    image().write8(kWorldMode, kWorldModeEntrance);
    image().write8(kBrightnessShadowB, 0);
    image().write16(worldobj::fieldAddress(worldobj::recordOffset(0), worldobj::kRoutine), 0x779D);
    image().write16(worldobj::fieldAddress(worldobj::recordOffset(63), worldobj::kRoutine), 0x0F63);
    show();
    EXPECT_EQ(image().read8(kWorldMode), static_cast<uint32_t>(kWorldModeLoaded));
    // Only the world's own start script runs, in the first general slot.
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        const uint32_t expected = k == 4 ? 0x0F63u : 0u;
        EXPECT_EQ(image().read16(worldobj::fieldAddress(worldobj::recordOffset(k), worldobj::kRoutine)), expected) << k;
    }
    frame();
    frame();
    EXPECT_TRUE(state->results.empty());
    EXPECT_EQ(world->impl->leaving, 0);
}

// The title's in-engine demo: a button pressed on the world goes back to the
// title, once; outside the demo the same press is the world's own.
TEST_F(WorldSceneTest, AButtonEndsTheTitlesDemoOnTheWorld) {
    show();
    frame();
    pad.pressed = PadButton::kCancel;
    frame();
    EXPECT_TRUE(state->results.empty());
    EXPECT_EQ(world->impl->leaving, 0);
    state->work->commonData.demoActive = 1;
    frame();
    frame();
    EXPECT_EQ(state->results, std::vector<int>{kWorldResultTitle});
    EXPECT_EQ(world->impl->leaving, 1);
    pad.pressed = 0;
    state->work->commonData.demoActive = 0;
}

TEST_F(WorldSceneTest, StickIsActiveAgainWhenTheSceneReturns) {
    show();
    world->retain();
    world->removeFromParent();  // as when a pushed scene covers it
    EXPECT_EQ(activeVirtualStick, nullptr);
    scene->addChild(world);
    world->release();
    EXPECT_EQ(activeVirtualStick, static_cast<VirtualStick*>(world->stick));
}

TEST_F(WorldSceneTest, ButtonsFollowModeRidingAndClassicInterface) {
    state->work->optionData.classicUi = 0;
    show();
    image().write8(kWorldMode, kWorldModeWalk);
    frame();
    EXPECT_TRUE(world->menu->isVisible());
    EXPECT_FALSE(world->menu->mapButton->isVisible());
    EXPECT_TRUE(world->menu->topRightButton->isVisible());
    image().write8(kRidingState, kRidingCarrier);
    image().write8(kCarrierFlags, kCarrierMapButtonBit);
    frame();
    EXPECT_TRUE(world->menu->mapButton->isVisible());
    state->work->optionData.classicUi = 1;
    frame();
    EXPECT_FALSE(world->menu->mapButton->isVisible());
    EXPECT_FALSE(world->menu->topRightButton->isVisible());
    EXPECT_FALSE(world->menu->bottomRightButton->isVisible());
    image().write8(kWorldMode, 0);
    frame();
    EXPECT_FALSE(world->menu->isVisible());
}

TEST_F(WorldSceneTest, ButtonPressesReachTheWorldOnlyWhileItWalks) {
    show();
    frame();
    // Not walking: the press is dropped.
    world->menu->bottomRightButton->activate();
    frame();
    EXPECT_EQ(world->menu->buttonWord, 0);
    EXPECT_EQ(image().read8(kSelectPressed), 0u);
    // Walking: bit 0x04 reaches the frame step as "select".
    image().write8(kWorldMode, kWorldModeWalk);
    world->menu->bottomRightButton->activate();
    frame();
    EXPECT_EQ(image().read8(kSelectPressed), 1u);
    EXPECT_EQ(world->impl->menuButtons, 0);
    frame();
    EXPECT_EQ(image().read8(kSelectPressed), 0u);
}

TEST_F(WorldSceneTest, MinimapWaitsForTheMapThenWalksAgain) {
    show();
    frame();
    image().write8(kWorldMode, kWorldModeMinimap);
    frame();
    EXPECT_EQ(world->impl->minimapOpen, 1);
    EXPECT_TRUE(world->worldMap->minimapShown());
    frame();
    EXPECT_EQ(world->impl->minimapOpen, 1);
    pad.pressed = PadButton::kCancel;  // the view closes itself on cancel
    frame();
    pad.pressed = 0;
    EXPECT_FALSE(world->worldMap->minimapShown());
    soundPort()->lastSoundPortCommand = SoundPortCommand{};
    frame();
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x19);
    EXPECT_EQ(world->impl->minimapOpen, 0);
    EXPECT_EQ(image().read8(kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
}

TEST_F(WorldSceneTest, FadeRequestsRunOnceAndOthersStay) {
    show();
    frame();
    world->impl->fadeRequest = 1;
    world->impl->fadeSeconds = 0.0f;
    frame();
    EXPECT_EQ(world->impl->fadeRequest, 0);
    frame();
    EXPECT_EQ(world->fadeLayer->getOpacity(), 0);
    world->impl->fadeRequest = 3;
    frame();
    EXPECT_EQ(world->impl->fadeRequest, 3);
}

}  // namespace
