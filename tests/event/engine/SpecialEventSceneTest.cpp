// The special-event host on the recording engine: logic steps per frame
// time, the button word and taps per batch (a tap serves the batch of the
// next frame only, even one of no step), stopping at the event's end, the
// screen width and container placement per type, an event whose load fails
// running all the same, and the types without an event reporting at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "event/engine/SpecialEventFactory.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventScene.h"
#include "shell/DesignResolution.h"
#include "shell/SceneFactory.h"
#include "tests/event/EventTestWork.h"
#include "tests/ui/EngineScene.h"
#include "tests/ui/MenuFixture.h"
#include "ui/input/PadButton.h"

namespace {

// An event that counts its steps and records the button word of each.
class CountingEvent : public SpecialEventImpl {
public:
    // The base load runs even when the test asks for a failure, so a failed load still leaves what
    // loadBase() sets up.
    bool load() override {
        loadBase();
        return loadResult;
    }
    bool step() override {
        inputs.push_back(inputWord);
        // Returns true on exactly the step numbered finishAt, counting from 1. The default of -1
        // matches no count, so such an event never ends by itself.
        return static_cast<int>(inputs.size()) == finishAt;
    }
    void draw(cocos2d::RenderTexture*) override { ++draws; }
    void attach(SpecialEventScene* host) override { attachedTo = host; }
    void layout(cocos2d::Node*) override { ++layouts; }

    bool loadResult = true;
    int finishAt = -1;
    std::vector<int> inputs;
    int draws = 0;
    int layouts = 0;
    SpecialEventScene* attachedTo = nullptr;
};

// Installs a factory that builds CountingEvent objects, then drives the host's update() by hand
// with chosen frame times. The tests read the steps, button words and draws that the event
// recorded.
class SpecialEventSceneTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        activeVirtualController = &pad;
        // These two are globals that the placement test overwrites. They are saved here and
        // restored in TearDown(), so no other test sees the changed values.
        savedOffset = contentOffsetX;
        savedShift = centerShiftX;
        // The lambda reads the fixture's settings when the event is built, so makeEvents,
        // loadResult and finishAt must be set before show(). Changing them later does not reach an
        // event that already exists.
        setSpecialEventFactory([this](int type) -> std::unique_ptr<SpecialEventImpl> {
            builtTypes.push_back(type);
            if (!makeEvents) return nullptr;
            auto e = std::make_unique<CountingEvent>();
            e->loadResult = loadResult;
            e->finishAt = finishAt;
            // A plain pointer for looking in; ownership leaves with the returned unique_ptr. It
            // must not be used once the event has been destroyed.
            event = e.get();
            return e;
        });
    }
    void TearDown() override {
        // The host goes first, and a frame runs while the pad is still installed. Tests that
        // remove their host themselves set the pointer to null, which skips this.
        if (host != nullptr) host->removeFromParent();
        host = nullptr;
        frame();
        activeVirtualController = nullptr;
        contentOffsetX = savedOffset;
        centerShiftX = savedShift;
        EngineScene::TearDown();
    }
    // The type is stored before the host is created. A failed assertion in here only leaves this
    // helper, not the calling test.
    void show(int type) {
        state.setEventType(type);
        host = SpecialEventScene::create();
        ASSERT_NE(host, nullptr);
        scene->addChild(host);
    }
    // Gives the number of steps each update ran, taken from the growth of the input list. It needs
    // a built event, so it cannot serve the cases where the factory returns null.
    std::vector<int> runFrames(const std::vector<float>& times) {
        std::vector<int> counts;
        for (float dt : times) {
            const size_t before = event->inputs.size();
            host->update(dt);
            counts.push_back(static_cast<int>(event->inputs.size() - before));
        }
        return counts;
    }

    eventtest::EventTestWork state;
    menutest::FakePad pad;
    SpecialEventScene* host = nullptr;
    CountingEvent* event = nullptr;
    std::vector<int> builtTypes;
    bool makeEvents = true;
    bool loadResult = true;
    int finishAt = -1;
    float savedOffset = 0.0f;
    int savedShift = 0;
};

TEST_F(SpecialEventSceneTest, StepsFollowTheElapsedTime) {
    show(4);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->attachedTo, host);
    EXPECT_EQ(event->fadeLayer != nullptr, true);
    EXPECT_EQ(runFrames({1.0f / 60, 1.0f / 60, 1.0f / 60}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(runFrames({0.5f}), (std::vector<int>{30})) << "a long frame runs every step it holds";
    const std::vector<int> half = runFrames({1.0f / 120, 1.0f / 120, 1.0f / 120, 1.0f / 120});
    // Only the sum is checked: four half steps make two whole ones, but rounding may decide which
    // frames they land in.
    EXPECT_EQ(half[0] + half[1] + half[2] + half[3], 2) << "short frames carry the remainder";
    // Three, one and four frames make eight draws, including the short frames that ran no step.
    EXPECT_EQ(event->draws, 8) << "one draw per frame, however many steps";
    EXPECT_EQ(event->layouts, 8);
}

TEST_F(SpecialEventSceneTest, ButtonsAndTapsReachEveryStepOfOneBatch) {
    show(4);
    pad.held = PadButton::kLeft;
    host->touched = true;
    runFrames({3.0f / 60});
    ASSERT_EQ(event->inputs.size(), 3u);
    // The decide bit of the tap joins the held direction in all three steps, not just in the
    // first.
    for (int word : event->inputs) EXPECT_EQ(word, static_cast<int>(PadButton::kLeft | PadButton::kDecide));
    runFrames({1.0f / 60});
    EXPECT_EQ(event->inputs.back(), static_cast<int>(PadButton::kLeft)) << "the tap served one batch only";

    // A tap before a frame that runs no step is not carried to the next batch.
    host->touched = true;
    EXPECT_EQ(runFrames({0.25f / 60}), std::vector<int>{0});
    EXPECT_FALSE(host->touched);
    // A quarter step and a whole one make 1.25, so one step runs here and its word shows that the
    // earlier tap is gone.
    EXPECT_EQ(runFrames({1.0f / 60}), std::vector<int>{1});
    EXPECT_EQ(event->inputs.back(), static_cast<int>(PadButton::kLeft));

    // A real tap through the touch listener.
    touchBegan(1, 100, 100);
    touchEnded(1, 100, 100);
    // No update runs after the touch, so the flag is still set when it is read.
    EXPECT_TRUE(host->touched);
}

TEST_F(SpecialEventSceneTest, TheFinishingStepEndsTheBatchAndTheDrawing) {
    finishAt = 5;
    show(4);
    // The second frame has time for ten steps but stops after two, as the fifth step overall ends
    // the event.
    EXPECT_EQ(runFrames({3.0f / 60, 10.0f / 60}), (std::vector<int>{3, 2}));
    EXPECT_EQ(event->draws, 1) << "nothing drawn in the finishing frame";
    EXPECT_EQ(runFrames({1.0f / 60}), (std::vector<int>{0}));
    EXPECT_EQ(event->draws, 1);
}

TEST_F(SpecialEventSceneTest, ScreenWidthAndContainerPlacementByType) {
    struct Case {
        int type;
        int shift;
        float width;
        float x;
    };
    contentOffsetX = 44.0f;
    // Types 0, 5 and 9 get the 512 width, and their container moves right only for the negative
    // shift: -20 gives 20, while 112 and 0 give 0. The 256 types ignore the shift and sit at
    // contentOffsetX, 44.
    for (const Case c : {Case{0, 112, 512, 0}, Case{5, -20, 512, 20}, Case{9, 0, 512, 0}, Case{7, 112, 256, 44},
                         Case{10, -20, 256, 44}, Case{15, 0, 256, 44}}) {
        centerShiftX = c.shift;
        show(c.type);
        ASSERT_NE(host->renderTexture, nullptr);
        EXPECT_EQ(host->wide, c.width == 512) << c.type;
        // The texture is placed by its centre, at half its width: 256 when wide and 128 when
        // narrow.
        EXPECT_FLOAT_EQ(host->renderTexture->getPositionX(), c.width / 2) << c.type;
        EXPECT_FLOAT_EQ(host->container->getPositionX(), c.x) << c.type;
        EXPECT_FLOAT_EQ(host->container->getScaleX(), 1.875f);
        // show() overwrites the host pointer, so each case must remove its own host or the old one
        // would stay in the scene.
        host->removeFromParent();
        host = nullptr;
    }
}

TEST_F(SpecialEventSceneTest, EventsThatCannotRunReportAtOnce) {
    struct Case {
        int type;
        bool make;
        bool load;
        int result;
    };
    state.work->playData.partyOrder[1] = 0;
    for (const Case c : {Case{1, false, true, 0}, Case{2, false, true, 0}, Case{12, false, true, 0},
                         Case{3, false, true, 0}}) {
        state.results.clear();
        makeEvents = c.make;
        loadResult = c.load;
        event = nullptr;
        show(c.type);
        EXPECT_EQ(host->event, nullptr) << c.type;
        host->update(1.0f / 60);
        // The second update would add another entry if the host reported on each frame; the list
        // must still hold a single result.
        host->update(1.0f / 60);
        EXPECT_EQ(state.results, std::vector<int>{c.result}) << c.type << ": once";
        host->removeFromParent();
        host = nullptr;
    }
}

TEST_F(SpecialEventSceneTest, AnEventWhoseLoadFailsStillRuns) {
    loadResult = false;
    show(14);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(host->event.get(), event) << "the event is kept";
    EXPECT_EQ(event->attachedTo, host);
    EXPECT_NE(event->fadeLayer, nullptr);
    // The step counts are those of an event that loaded normally, so the failed load changes
    // nothing in the timing.
    EXPECT_EQ(runFrames({1.0f / 60, 2.0f / 60}), (std::vector<int>{1, 2}));
    EXPECT_EQ(event->draws, 2);
    EXPECT_TRUE(state.results.empty()) << "nothing is reported before the event ends";
}

TEST_F(SpecialEventSceneTest, SceneTableRow) {
    registerEventScenes();
    EXPECT_TRUE(gameSceneTable().has(kSceneSpecialEvent));
    state.setEventType(4);
    cocos2d::Scene* built = buildGameScene(kSceneSpecialEvent, 0);
    ASSERT_NE(built, nullptr);
    // The row builds a whole scene, with the event host as its first child.
    EXPECT_NE(dynamic_cast<SpecialEventScene*>(built->getChildren().at(0)), nullptr);
}

}  // namespace
