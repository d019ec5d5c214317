/*
 * Checks the scene flow, which takes a result code from the running scene and decides which scene
 * to replace, push or pop. A fake director logs these operations as text, and the fixture's
 * builder makes empty scenes labelled with id and argument, so an expected move reads like "push
 * 24:3". The flow keeps its own stack of scene ids beside the director's stack of scenes, and many
 * tests check that the two stay in step. Results arriving while a change is pending are ignored,
 * so the helpers end the frame after each one.
 */
#include "shell/SceneFlow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/save/PlayerRecords.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "shell/MovieName.h"
#include "shell/PersistentServiceNode.h"
#include "shell/SceneDirector.h"
#include "sound/game/SoundLoop.h"
#include "ui/input/GameController.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/PersistentTouchHandler.h"

namespace {

// Records the stack operations; a change stays pending until endFrame().
class FakeDirector : public SceneDirector {
public:
    bool isNextScenePending() override { return pending; }
    cocos2d::Scene* getRunningScene() override { return running; }
    // Swaps the top scene only; whatever was pushed underneath stays, which the gallery tests
    // depend on.
    void replaceScene(cocos2d::Scene* scene) override {
        log.push_back("replace " + idOf(scene));
        if (!stack.empty()) stack.pop_back();
        stack.push_back(scene);
        pending = true;
    }
    void pushScene(cocos2d::Scene* scene) override {
        log.push_back("push " + idOf(scene));
        stack.push_back(scene);
        pending = true;
    }
    void popScene() override {
        log.push_back("pop");
        // The last scene is never removed, but the pop is logged and pending either way.
        if (stack.size() > 1) stack.pop_back();
        pending = true;
    }
    void endFrame() {
        // Only now does the new top become the running scene, so code that asks for it before the
        // frame ends still gets the old one.
        running = stack.empty() ? nullptr : stack.back();
        pending = false;
    }
    std::string idOf(cocos2d::Scene* scene) const {
        // A scene that did not come from the fixture's builder shows as "?" in the log.
        auto it = ids.find(scene);
        return it == ids.end() ? "?" : it->second;
    }

    bool pending = false;
    cocos2d::Scene* running = nullptr;
    std::vector<cocos2d::Scene*> stack;
    std::vector<std::string> log;
    std::map<cocos2d::Scene*, std::string> ids;
};

// Puts the fake director and a labelling builder behind SceneFlow, and clears the flow before and
// after each test because its state is global.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::Director::destroyInstance();
        setSceneDirector(&director);
        SceneFlow::reset();
        SceneFlow::setSceneBuilder([this](int id, int argument) -> cocos2d::Scene* {
            // Setting failingId to a scene id makes that scene impossible to build; the default -1
            // matches no scene.
            if (failingId == id) return nullptr;
            cocos2d::Scene* scene = cocos2d::Scene::create();
            // The fake director holds plain pointers without retaining, so the autoreleased scene
            // needs this reference. TearDown releases it.
            scene->retain();  // kept for the whole test
            kept.push_back(scene);
            // Argument 0 is left out of the label: "24" is scene 24 with 0, "24:3" is the same
            // scene with 3.
            director.ids[scene] = std::to_string(id) + (argument != 0 ? ":" + std::to_string(argument) : "");
            return scene;
        });
    }
    void TearDown() override {
        SceneFlow::reset();
        // The builder captures this fixture, so it must be removed before the fixture is
        // destroyed.
        SceneFlow::setSceneBuilder(nullptr);
        setSceneDirector(nullptr);
        releasePersistentServiceNode();
        for (cocos2d::Scene* scene : kept) scene->release();
        cocos2d::Director::destroyInstance();
    }

    // Reports result and lets the frame end.
    void report(int result) {
        SceneFlow::advance(result);
        director.endFrame();
    }
    // Brings the flow to scene id by a replace, as if it were running.
    void startAt(int id) {
        // Building the scene also makes id the current one, which is how the flow knows whose
        // results come next.
        cocos2d::Scene* scene = SceneFlow::createScene(id, 0);
        ASSERT_NE(scene, nullptr);
        director.replaceScene(scene);
        director.endFrame();
        // Drops the replace made here, so a test sees only the operations it caused itself.
        director.log.clear();
    }
    // Joins the logged operations with commas, starting at index from. A test that wants only the
    // latest ones passes the log size it noted before.
    std::string lastOps(size_t from = 0) const {
        std::string out;
        for (size_t i = from; i < director.log.size(); ++i) out += (out.empty() ? "" : ", ") + director.log[i];
        return out;
    }

    FakeDirector director;
    std::vector<cocos2d::Scene*> kept;
    int failingId = -1;
};

TEST_F(SceneFlowTest, TransitionTable) {
    struct Case {
        int from;
        int result;
        const char* ops;
        int to;
    };
    // A row gives the scene, its result, the expected operations and the id afterwards. {3, 4,
    // "replace 12:1", 12} opens scene 12 with argument 1, while result 2 opens the same scene with
    // 0. Empty operations, as for {3, 12}, mean that the result is not listed and the scene stays.
    const Case cases[] = {
        {0, 1, "replace 1", 1},     {0, 0, "replace 2", 2},     {0, 7, "replace 2", 2},
        {1, 5, "replace 2", 2},     {2, 0, "replace 30", 30},   {3, 0, "replace 7", 7},
        {3, 1, "replace 8", 8},     {3, 2, "replace 12", 12},   {3, 3, "replace 13", 13},
        {3, 4, "replace 12:1", 12}, {3, 5, "replace 14", 14},   {3, 6, "replace 4", 4},
        {3, 7, "replace 5", 5},     {3, 8, "replace 30", 30},   {3, 9, "replace 19", 19},
        {3, 10, "replace 6", 6},    {3, 11, "replace 3", 3},    {3, 12, "", 3},
        {4, 9, "replace 3", 3},     {5, -1, "replace 3", 3},    {6, 0, "replace 3", 3},
        {7, 3, "replace 8", 8},     {8, -1, "replace 3", 3},    {8, 0, "replace 9", 9},
        {8, 10, "replace 17", 17},  {8, 1, "", 8},              {9, -1, "replace 8", 8},
        {9, 0, "replace 10", 10},   {10, -1, "replace 9", 9},   {10, 0, "replace 17", 17},
        {12, -1, "replace 3", 3},   {13, 0, "replace 19", 19},  {14, -1, "replace 3", 3},
        {14, 0, "push 28", 28},     {14, 1, "push 19", 19},     {16, 0, "replace 3", 3},
        {16, 1, "replace 19", 19},  {16, 2, "replace 18", 18},  {16, 3, "push 23", 23},
        {16, 4, "replace 27", 27},  {16, 5, "push 29", 29},     {16, 6, "pop, replace 3", 3},
        {18, 0, "replace 16", 16},  {19, 4, "replace 17", 17},  {20, 0, "replace 21", 21},
        {21, 0, "replace 19", 19},  {21, 1, "replace 3", 3},    {21, 2, "replace 26", 26},
        {21, 3, "replace 31", 31},  {22, -1, "replace 3", 3},   {22, 5, "replace 19", 19},
        {26, 0, "replace 17", 17},  {26, 1, "replace 27", 27},  {26, 2, "replace 3", 3},
        {27, 0, "push 15:1", 15},   {27, 1, "replace 3", 3},    {30, 2, "replace 3", 3},
        {31, 0, "replace 26", 26},  {23, 5, "", 23},
    };
    for (const Case& c : cases) {
        SceneFlow::reset();
        // 0 is the state after a reset, before a scene exists. createScene refuses that id, so
        // these rows report straight away.
        if (c.from != 0) startAt(c.from);
        // Rows that start from 0 skip startAt and would otherwise still hold the operations of the
        // row before.
        director.log.clear();
        report(c.result);
        EXPECT_EQ(lastOps(), c.ops) << "from " << c.from << " result " << c.result;
        EXPECT_EQ(currentSceneId, c.to) << "from " << c.from << " result " << c.result;
    }
}

TEST_F(SceneFlowTest, FieldResultsCarryCodeAndArgument) {
    struct Case {
        int result;
        const char* ops;
        int to;
        const char* movie;
    };
    // The low byte is the code and the bits above it the argument: 0x0305 is code 5 with 3, so
    // scene 24 is pushed with 3. With code 9 the argument picks the movie, and 0x0109 gives
    // 001.dat.
    const Case cases[] = {
        {0x0000, "replace 3", 3, ""},     {0x0001, "replace 18", 18, ""},   {0x0002, "replace 19", 19, ""},
        {0x0003, "replace 26", 26, ""},   {0x0004, "push 23", 23, ""},      {0x0305, "push 24:3", 24, ""},
        {0x0006, "push 15", 15, ""},      {0x0107, "push 11:1", 11, ""},    {0x0008, "push 25", 25, ""},
        {0x0109, "push 28", 28, "001.dat"}, {0x000A, "replace 20", 20, ""}, {0x0014, "replace 20", 20, ""},
        {0x0015, "replace 22", 22, ""},   {0x0016, "", 17, ""},             {0x0018, "", 17, ""},
        {0x0017, "push 14", 14, ""},      {0x00FF, "", 17, ""},
        // The argument keeps its sign: -1 << 8 | 5.
        {static_cast<int>(0xFFFFFF05u), "push 24:-1", 24, ""},
    };
    for (const Case& c : cases) {
        SceneFlow::reset();
        // The movie name is global. Without this, rows that expect an empty name would see the one
        // set by an earlier row.
        setMovieName("");
        startAt(17);
        report(c.result);
        EXPECT_EQ(lastOps(), c.ops) << std::hex << c.result;
        EXPECT_EQ(currentSceneId, c.to) << std::hex << c.result;
        EXPECT_EQ(movieFileName, c.movie) << std::hex << c.result;
    }
}

TEST_F(SceneFlowTest, ResultsWhileAChangeIsPendingAreIgnored) {
    startAt(3);
    // Calls advance directly, because report() would end the frame and the change would no longer
    // be pending.
    SceneFlow::advance(0);  // manual
    SceneFlow::advance(5);  // same frame: ignored
    EXPECT_EQ(lastOps(), "replace 7");
    EXPECT_EQ(currentSceneId, 7);
    director.endFrame();
    report(0);
    EXPECT_EQ(lastOps(), "replace 7, replace 8");
}

TEST_F(SceneFlowTest, PushedScenesPopBackToTheirId) {
    startAt(17);
    report(0x0305);  // shop 3
    ASSERT_EQ(sceneStack.size(), 1u);
    // The entry names the scene to return to, 17, not the shop that was pushed.
    EXPECT_EQ(sceneStack.back().sceneId, 17);
    report(0);  // not listed for the shop
    EXPECT_EQ(currentSceneId, 24);
    report(-1);
    EXPECT_EQ(currentSceneId, 17);
    EXPECT_TRUE(sceneStack.empty());
    EXPECT_EQ(lastOps(), "push 24:3, pop");
    // The service node is back in the field scene.
    EXPECT_EQ(getPersistentServiceNode()->getParent(), director.running);
    EXPECT_EQ(getPersistentServiceNode()->getLocalZOrder(), -100);
}

TEST_F(SceneFlowTest, GalleryReplayReturnsToTheGallery) {
    startAt(14);
    report(1);  // push 19 over the gallery
    // This replaces only the top: the director goes from 14, 19 to 14, 17, and the gallery's entry
    // stays on the flow's stack.
    report(0);  // delay -> field, replaced on the engine's stack
    EXPECT_EQ(currentSceneId, 17);
    EXPECT_TRUE(SceneFlow::isReturnToGallery());
    // The same code gives "replace 26" in the field table. During a visit from the gallery it
    // becomes a pop.
    report(3);  // ending: back to the gallery instead of the staff roll
    EXPECT_EQ(currentSceneId, 14);
    EXPECT_TRUE(sceneStack.empty());
    EXPECT_EQ(lastOps(), "push 19, replace 17, pop");

    // The special event's 2 and 3 do the same.
    for (int result : {2, 3}) {
        // Outside a replay, 2 leads from scene 21 to 26 and 3 leads to 31.
        SceneFlow::reset();
        startAt(14);
        report(1);
        report(0);
        report(0x000A);  // -> 20
        report(0);       // -> 21
        report(result);
        EXPECT_EQ(currentSceneId, 14) << result;
    }
}

TEST_F(SceneFlowTest, MenuBackToTitlePopsEverything) {
    startAt(14);
    report(1);  // push 19
    report(0);  // field
    report(4);  // push menu
    ASSERT_EQ(sceneStack.size(), 2u);
    const size_t before = director.log.size();
    report(1);
    // One pop for each of the two entries, the field and the gallery, takes the director from 14,
    // 17, 23 down to 14. The title then replaces that last scene.
    EXPECT_EQ(lastOps(before), "pop, pop, replace 3");
    EXPECT_EQ(currentSceneId, 3);
    EXPECT_TRUE(sceneStack.empty());

    startAt(17);
    report(4);
    report(-1);
    EXPECT_EQ(currentSceneId, 17);
}

// An ending watched again from the gallery can end at the title instead of
// back at the gallery. The gallery must not stay under the title: the next
// game's ending would go back to it, and its field would not save itself.
TEST_F(SceneFlowTest, AnEndingWatchedAgainThatEndsAtTheTitleLeavesNothingUnderIt) {
    struct Route {
        const char* name;
        std::vector<int> results;  // reported from the field of the visit on
    };
    const Route routes[] = {
        {"game over", {0x0000}},
        {"bad ending", {0x000A, 0, 1}},                    // -> 20 -> 21 -> title
        {"world map, clear-result save", {0x0001, 0, 4, 1}},  // -> 18 -> 16 -> 27 -> title
        {"opening credits left", {0x0015, -1}},            // -> 22 -> title
    };
    for (const Route& route : routes) {
        SceneFlow::reset();
        // SceneFlow::reset does not touch the fake's list of scenes, and the size check below
        // needs it to start empty.
        director.stack.clear();
        startAt(14);
        report(1);  // push 19 over the gallery
        report(0);  // the field of the visit
        for (int result : route.results) report(result);
        EXPECT_EQ(currentSceneId, 3) << route.name;
        EXPECT_TRUE(sceneStack.empty()) << route.name;
        EXPECT_FALSE(SceneFlow::isReturnToGallery()) << route.name;
        // The visit had the gallery under the field, so a plain replace would leave 14 below the
        // title. Exactly one scene may remain.
        ASSERT_EQ(director.stack.size(), 1u) << route.name;
        EXPECT_EQ(director.idOf(director.stack.back()), "3") << route.name;
        EXPECT_EQ(getPersistentServiceNode()->getParent(), director.running) << route.name;

        // The player's next game reaches its own ending: the staff roll.
        report(3);  // resume -> 13
        report(0);  // -> 19
        report(0);  // -> 17
        const size_t before = director.log.size();
        report(3);
        // Were the gallery visit still remembered, this ending would pop back to 14 instead.
        EXPECT_EQ(lastOps(before), "replace 26") << route.name;
        EXPECT_EQ(currentSceneId, 26) << route.name;
    }

    // A title that cannot be built leaves the visit as it was.
    SceneFlow::reset();
    director.stack.clear();
    startAt(14);
    report(1);
    report(0);
    // Set only now, once the visit is under way, so that the step from the field to the title is
    // the one that fails.
    failingId = 3;
    report(0);
    EXPECT_EQ(currentSceneId, 17);
    EXPECT_TRUE(SceneFlow::isReturnToGallery());
    // Gallery and field are both still there, so the title has to be built before anything is
    // popped.
    EXPECT_EQ(director.stack.size(), 2u);
}

TEST_F(SceneFlowTest, ServiceNodeHoldsTouchControllerAndSound) {
    startAt(2);
    cocos2d::Node* node = getPersistentServiceNode();
    ASSERT_EQ(node->getChildrenCount(), 3);
    EXPECT_NE(dynamic_cast<PersistentTouchHandler*>(node->getChildren().at(0)), nullptr);
    auto* controller = dynamic_cast<GameController*>(node->getChildren().at(1));
    ASSERT_NE(controller, nullptr);
    // The global points at this very child, so the input code and the service node share one
    // controller.
    EXPECT_EQ(activeVirtualController, static_cast<VirtualController*>(controller));
    EXPECT_NE(dynamic_cast<SoundLoop*>(node->getChildren().at(2)), nullptr);
    EXPECT_EQ(node->getParent(), director.running);
    EXPECT_EQ(node->getLocalZOrder(), -100);
    // The next scene takes it over, still the same node.
    report(0);
    EXPECT_EQ(getPersistentServiceNode(), node);
    // The node is moved and not rebuilt, so its three children carry over from scene to scene.
    EXPECT_EQ(node->getParent(), director.stack.back());
}

TEST_F(SceneFlowTest, TitleDemoFlagFollowsTheTitle) {
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    // The flow writes to the global game state, so a local one stands in and the saved pointer is
    // put back at the end.
    gameWork = work.get();
    startAt(3);
    // Result 9 starts the demo: the flag is set on the way to 19 and stays set through the field,
    // until the title clears it.
    report(9);
    EXPECT_EQ(gameWork->commonData.demoActive, 1);
    EXPECT_EQ(currentSceneId, 19);
    report(0);
    report(0);  // field -> title
    EXPECT_EQ(currentSceneId, 3);
    EXPECT_EQ(gameWork->commonData.demoActive, 0);
    gameWork = saved;
}

// An ending watched again that goes on to the title instead of back to the
// gallery (the field's code 0) gives the player's game and records back
// there.
TEST_F(SceneFlowTest, AReplayThatEndsAtTheTitleLetsGoOfThePlayersRecords) {
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    gameWork->playData.mapId = 7;
    startAt(14);
    // The hold has to come before mapId changes to 593, since it keeps the values of that moment.
    // The release at the title brings back 7.
    holdPlayerRecords(gameWork->commonData);
    gameWork->playData.mapId = 593;
    report(1);  // push 19
    report(0);  // field
    EXPECT_TRUE(arePlayerRecordsHeld());
    report(0);  // field -> title
    EXPECT_EQ(currentSceneId, 3);
    EXPECT_FALSE(arePlayerRecordsHeld());
    EXPECT_EQ(gameWork->playData.mapId, 7);
    gameWork = saved;
}

TEST_F(SceneFlowTest, ASceneThatCannotBeBuiltKeepsTheCurrentOne) {
    startAt(3);
    failingId = 7;
    report(0);
    // The new scene is built before the director is asked for anything, so a failure leaves both
    // the log and the current id untouched.
    EXPECT_EQ(lastOps(), "");
    EXPECT_EQ(currentSceneId, 3);
    // A push that cannot be built records nothing.
    startAt(17);
    failingId = 23;
    report(4);
    EXPECT_EQ(currentSceneId, 17);
    // An entry recorded before the failed build would make a later pop return from a scene that
    // was never entered.
    EXPECT_TRUE(sceneStack.empty());
}

TEST_F(SceneFlowTest, CreateSceneRangeAndPopOnEmptyStack) {
    startAt(3);
    // Valid ids run from 1 to 31. 0 and 32, just outside, give null and must not change the
    // current id.
    EXPECT_EQ(SceneFlow::createScene(0, 0), nullptr);
    EXPECT_EQ(SceneFlow::createScene(32, 0), nullptr);
    EXPECT_EQ(currentSceneId, 3);
    SceneFlow::popScene();
    EXPECT_EQ(lastOps(), "");
    EXPECT_EQ(currentSceneId, 3);
    // Assigned directly because createScene would refuse this id.
    currentSceneId = 40;  // above 31: nothing happens
    report(0);
    EXPECT_EQ(lastOps(), "");
}

}  // namespace
