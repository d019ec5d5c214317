// The field scene on the recording engine back end: its children, the per-
// frame order of the field logic and the scene's own update, the menu
// button, the brightness overlay and the battle layer hand-over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/MenuItem.h"
#include "field/EventIconMark.h"
#include "field/FieldBattleLayer.h"
#include "field/FieldMenu.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "shell/AppEndDialog.h"
#include "shell/SceneFactory.h"
#include "tests/field/FieldTestWork.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "ui/input/PadButton.h"
#include "ui/input/sticks/VirtualPad.h"
#include "ui/input/sticks/VirtualStick.h"
#include "ui/message/MsgWindow.h"

namespace {

// A battle layer whose end the test decides.
class FakeBattleLayer : public FieldBattleLayer {
public:
    // Follows the cocos2d creation pattern: autorelease leaves ownership to the node the layer is
    // added to. `made` keeps plain pointers without retaining, so an entry may be read only while
    // its layer is still attached; after that only the size of the list is of use.
    static FakeBattleLayer* create() {
        auto* layer = new FakeBattleLayer();
        layer->init();
        layer->autorelease();
        made.push_back(layer);
        return layer;
    }
    void attachFieldMap(FieldMap* map) override { attached = map; }
    bool isRunning() const override { return running; }
    bool isLogicParked() const override { return true; }
    void getShake(int& x, int& y) const override { x = y = 0; }

    // Stays true until a test clears it, which is how a test ends the battle at a frame of its
    // choosing.
    bool running = true;
    FieldMap* attached = nullptr;
    static std::vector<FakeBattleLayer*> made;
};
std::vector<FakeBattleLayer*> FakeBattleLayer::made;

// Hands the layer out as the base type, the only type the scene gets to see from its factory.
FieldBattleLayer* makeFakeBattle() { return FakeBattleLayer::create(); }

// Holds the work areas, a fake pad and at most one field scene per test. `state` owns the memory,
// while `image`, `work` and `field` are borrowed pointers that must not be used after TearDown.
class FieldSceneTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        state = std::make_unique<fieldtest::FieldTestWork>();
        image = state->image;
        work = state->work.get();
        activeVirtualController = &pad;
        FakeBattleLayer::made.clear();
    }
    void TearDown() override {
        // The field goes first, and one more frame runs, while the pad and the work areas still
        // exist; freeing `state` earlier would leave the scene pointing at freed memory. A test
        // that removes the field itself must null `field`, or it would be removed twice.
        if (field != nullptr) field->removeFromParent();
        field = nullptr;
        frame();
        setFieldBattleLayerFactory(nullptr);
        activeVirtualController = nullptr;
        state.reset();
        MenuToolkitTest::TearDown();
    }
    // A failed ASSERT here leaves only this helper, not the calling test, which would go on with a
    // null `field`.
    void show() {
        field = FieldScene::create();
        ASSERT_NE(field, nullptr);
        scene->addChild(field);
    }
    // The press is cleared after the frame, so a button set before step() is down for exactly one
    // frame.
    void step() {
        frame();
        pad.pressed = 0;
    }
    // Runs the field until its map entry has faded in.
    void runUntilRunning() {
        // The limit of 60 frames turns an entry that never finishes into a failed assertion
        // instead of a hang.
        for (int i = 0; i < 60 && field->fieldContext->mode != FieldContext::kModeRunning; ++i) step();
        ASSERT_EQ(field->fieldContext->mode, FieldContext::kModeRunning);
    }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    MemoryImage* image = nullptr;
    GameWork* work = nullptr;
    menutest::FakePad pad;
    FieldScene* field = nullptr;
    std::vector<int>& reports() { return state->reports; }
};

// With equal z orders, cocos2d draws children in the order they were added. The brightness layer
// therefore darkens the map, pad, icon, menu and message window, while the dialog added after it
// stays visible on a dark field.
TEST_F(FieldSceneTest, ChildrenInTheirOrderAndNames) {
    show();
    const auto& children = field->getChildren();
    ASSERT_EQ(children.size(), 7u);
    EXPECT_NE(dynamic_cast<FieldMap*>(children.at(0)), nullptr);
    EXPECT_NE(dynamic_cast<VirtualPad*>(children.at(1)), nullptr);
    EXPECT_EQ(children.at(1)->getName(), "virtualStick");
    EXPECT_NE(dynamic_cast<EventIconMark*>(children.at(2)), nullptr);
    EXPECT_EQ(children.at(2)->getName(), "eventIconMark");
    EXPECT_NE(dynamic_cast<FieldMenu*>(children.at(3)), nullptr);
    EXPECT_NE(dynamic_cast<MsgWindow*>(children.at(4)), nullptr);
    EXPECT_EQ(children.at(5), field->brightnessLayer);
    EXPECT_NE(dynamic_cast<AppEndDialog*>(children.at(6)), nullptr);
    for (cocos2d::Node* child : children) EXPECT_EQ(child->getLocalZOrder(), 0);
    EXPECT_EQ(field->fieldContext->fieldMap, children.at(0));
    EXPECT_EQ(field->fieldContext->msgWindow, children.at(4));
    EXPECT_EQ(field->brightnessLayer->getContentSize().width, 1136.0f);
    EXPECT_EQ(field->brightnessLayer->getContentSize().height, 360.0f);
}

TEST_F(FieldSceneTest, SceneTableBuildsTheFieldForSceneSeventeen) {
    registerFieldScenes();
    EXPECT_TRUE(gameSceneTable().has(kSceneField));
    // The built scene is never shown and `field` stays null, so TearDown has no field to remove.
    cocos2d::Scene* built = buildGameScene(kSceneField, 0);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(dynamic_cast<FieldScene*>(built->getChildren().at(0)), nullptr);
}

TEST_F(FieldSceneTest, EnterSetsTheStickAndRestoresTheVolumes) {
    work->commonData.bgmVolume = 40;
    work->commonData.seVolume = 70;
    // The controller starts at 100, away from the stored 40 and 70, so the checks pass only if
    // entering the field copies the stored volumes over.
    work->soundController.setBgmVolume(100);
    work->soundController.setSeVolume(100);
    show();
    EXPECT_EQ(activeVirtualStick, field->virtualPad);
    EXPECT_EQ(work->soundController.bgmVolume, 40);
    EXPECT_EQ(work->soundController.seVolume, 70);
    field->removeFromParent();
    field = nullptr;
    EXPECT_EQ(activeVirtualStick, nullptr);
}

TEST_F(FieldSceneTest, BrightnessOpacity) {
    struct Case {
        int brightness;
        int opacity;
    };
    // Only the low four bits are the level; a forced blank (bit 7) is fully
    // dark whatever the level.
    for (const Case& c : {Case{15, 0}, Case{0, 255}, Case{8, 119}, Case{1, 238}, Case{16, 255}, Case{0x1F, 0},
                          Case{0x8F, 255}, Case{0x80, 255}, Case{0x88, 255}}) {
        // The expected values drop by 17 per level: level 8 gives 255 - 8 * 17 = 119 and level 1
        // gives 238. 16 has its low four bits clear, so it counts as level 0 and gives 255.
        EXPECT_EQ(FieldScene::overlayOpacity(c.brightness), c.opacity) << c.brightness;
    }
}

TEST_F(FieldSceneTest, MapEntryRunsOnTheFirstFramesAndTheOverlayFollowsBrightness) {
    work->playData.mapId = 20;
    work->playData.brightness = 0;
    show();
    step();
    EXPECT_EQ(field->fieldContext->entryState, 1);
    EXPECT_NE(field->fieldContext->fieldMap->getChildByName("fieldmap"), nullptr);
    EXPECT_EQ(field->brightnessLayer->getOpacity(), 255);
    runUntilRunning();
    EXPECT_EQ(work->playData.brightness, 15);
    step();
    EXPECT_EQ(field->brightnessLayer->getOpacity(), 0);
    // A forced blank at full brightness hides the whole field.
    work->playData.brightness = 0x8F;
    // The overlay takes up a new brightness during a frame, so a value written by the test shows
    // only after a step.
    step();
    EXPECT_EQ(field->brightnessLayer->getOpacity(), 255);
}

TEST_F(FieldSceneTest, MenuButtonOpensTheMenuOneFrameAfterThePress) {
    work->playData.mapId = 20;
    show();
    runUntilRunning();
    work->optionData.classicUi = 0;
    // The button's visibility is refreshed as the scene runs, so the interface option needs a
    // frame to take effect.
    step();
    EXPECT_TRUE(field->fieldMenu->button->isVisible());
    pad.pressed = PadButton::kY;
    step();
    // The field map's logic ran before the scene took the request.
    EXPECT_EQ(field->fieldContext->menuRequest, 1);
    EXPECT_EQ(work->commonData.transitionPending, 0);
    // The request raised in the previous frame is taken in this one, although the button is no
    // longer pressed.
    step();
    EXPECT_EQ(work->commonData.transitionPending, 1);
    EXPECT_FALSE(field->fieldMenu->button->isVisible());  // the menu is no longer allowed
    // Stops at the first report and waits three frames at most; the comparison below then also
    // fails if no report came.
    for (int i = 0; i < 3 && reports().empty(); ++i) step();
    EXPECT_EQ(reports(), std::vector<int>{kFieldReportMenu});
}

TEST_F(FieldSceneTest, ClassicInterfaceHidesTheButtonButYStillOpens) {
    work->playData.mapId = 20;
    show();
    runUntilRunning();
    work->optionData.classicUi = 1;
    // Polls the menu directly without running frames, so nothing clears the pad between the calls
    // and the test has to do it.
    field->fieldMenu->pollOpen(true);
    EXPECT_FALSE(field->fieldMenu->button->isVisible());
    pad.pressed = PadButton::kY;
    EXPECT_TRUE(field->fieldMenu->pollOpen(true));
    // A touch while the menu is not allowed is dropped.
    field->fieldMenu->touched = 1;
    pad.pressed = 0;
    EXPECT_FALSE(field->fieldMenu->pollOpen(false));
    // The menu is allowed again and no button is down, so a true result could only come from the
    // earlier touch having been kept.
    EXPECT_FALSE(field->fieldMenu->pollOpen(true));
}

TEST_F(FieldSceneTest, BattleLayerIsAddedAndRemovedForTheFieldLogic) {
    setFieldBattleLayerFactory(makeFakeBattle);
    work->playData.mapId = 20;
    show();
    runUntilRunning();
    FieldContext& context = *field->fieldContext;
    // Sub-state and request are set by hand to start in the middle of a battle, without playing
    // the steps that lead up to it.
    context.subState = FieldContext::kBattleRunning;
    work->playData.fieldRequest = kRequestBattle;
    image->write8(0x29B00, 5);
    step();
    ASSERT_EQ(FakeBattleLayer::made.size(), 1u);
    FakeBattleLayer* battle = FakeBattleLayer::made[0];
    EXPECT_EQ(context.battle, battle);
    EXPECT_EQ(battle->getParent(), field);
    EXPECT_EQ(battle->attached, context.fieldMap);
    EXPECT_FALSE(field->fieldMenu->isVisible());
    step();
    // Level 5 gives an opacity of 255 - 5 * 17 = 170. The field's own brightness is 15 after the
    // fade-in and would give 0, so the two sources can't be confused.
    EXPECT_EQ(field->brightnessLayer->getOpacity(), FieldScene::overlayOpacity(5));  // the battle's brightness
    EXPECT_EQ(work->commonData.battleActive, 1);
    battle->running = false;
    // The scene drops the ended layer within this frame, so `battle` may dangle from here on. Only
    // the context and the size of `made` are checked afterwards.
    step();
    EXPECT_EQ(context.battle, nullptr);
    EXPECT_EQ(FakeBattleLayer::made.size(), 1u);
    EXPECT_TRUE(field->fieldMenu->isVisible());
    // The next field step finished the battle.
    step();
    EXPECT_EQ(work->playData.fieldRequest & kRequestBattle, 0);
    EXPECT_EQ(work->commonData.battleActive, 0);
}

TEST_F(FieldSceneTest, WithoutABattleLayerTheBattleCountsAsFinished) {
    work->playData.mapId = 20;
    show();
    runUntilRunning();
    FieldContext& context = *field->fieldContext;
    context.subState = FieldContext::kBattleRunning;
    work->playData.fieldRequest = kRequestBattle;
    // No factory is set, so no layer can be made for the request. The next step must still clear
    // it, or the field would wait for a battle that never ends.
    step();
    EXPECT_EQ(context.battle, nullptr);
    step();
    EXPECT_EQ(work->playData.fieldRequest & kRequestBattle, 0);
    EXPECT_TRUE(field->fieldMenu->isVisible());
}

}  // namespace
