// The battle menu's main-thread work of one battle tick on the recording
// back end: update (window mode, unit targets, toggles, status numbers) and
// redraw (command window, panel, message bar), with and without a new
// message line to put up, and the classic look's tick; each tick ends with
// the engine's frame (the scene drawn, the frame count advanced, the
// autorelease pool drained), as a tick does in the game. Reported per tick:
// the time and the heap allocations of a tick once the menu has settled
// (counter "allocs").
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/menu/BattleMenu.h"
#include "bench/common/AllocationCounter.h"
#include "core/MsgData.h"
#include "core/state/GameWork.h"
#include "core/state/OptionData.h"
#include "engine/2d/Layer.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

// A running engine with a headless view, a layer for the menu and a game
// state of its own.
class MenuBench {
public:
    explicit MenuBench(int classicUi = 0) : savedWork(gameWork), savedStore(msgData) {
        // A message line with a number tag, longer than a short string.
        files.folder.write("Localize/en/msg/battle.txt", std::string("The party wins <NUMBER> pieces of gold\n"));
        store.load();
        msgData = &store;
        cocos2d::Director::destroyInstance();
        cocos2d::Director* director = cocos2d::Director::getInstance();
        director->setFixedFrameStep(true);
        cocos2d::HeadlessGLView* view = cocos2d::HeadlessGLView::create(cocos2d::Size(480, 320));
        view->setDesignResolutionSize(480, 320, cocos2d::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        cocos2d::Scene* scene = cocos2d::Scene::create();
        director->runWithScene(scene);
        director->mainLoop();
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        BattleWorkRecord& battle = work->battleData.work;
        battle.targetSelecting = 1;
        for (int u = 0; u < BattleMenu::kUnits; ++u) {
            battle.unitPresent[u] = 1;
            battle.targetCandidates[u] = u;
        }
        OptionData options;
        options.classicUi = classicUi;
        menu = createBattleMenu(options);
        cocos2d::Layer* layer = cocos2d::Layer::create();
        scene->addChild(layer);
        menu->init(nullptr, layer);
        for (int u = 0; u < BattleMenu::kUnits; ++u) menu->unitPositions[u] = cocos2d::Vec2(20.0f * u, 60.0f);
    }
    ~MenuBench() {
        menu.reset();
        cocos2d::Director::destroyInstance();
        gameWork = savedWork;
        msgData = savedStore;
    }
    MenuBench(const MenuBench&) = delete;
    MenuBench& operator=(const MenuBench&) = delete;

    std::unique_ptr<GameWork> work;
    std::unique_ptr<BattleMenu> menu;
    cocos2d::Vec2 scroll{-64.0f, 0.0f};

private:
    testsupport::FileLayerSandbox files;
    MsgData store;
    GameWork* savedWork;
    MsgData* savedStore;
};

void runTicks(benchmark::State& state, bool newMessage, int classicUi = 0) {
    MenuBench bench(classicUi);
    BattleMenu& menu = *bench.menu;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    auto* recorder = dynamic_cast<cocos2d::RecordingBackend*>(director->getRenderer()->getBackend());
    benchalloc::FrameAllocations allocations;
    int tick = 0;
    for (auto _ : state) {
        // Only the latest tick's records are kept, as the scene frame rows do.
        if (recorder != nullptr) recorder->clearRecords();
        allocations.frameStarts();
        if (newMessage) {
            menu.messageNumbers[0] = ++tick;
            menu.showMessage(6, 0);
        }
        menu.update(&bench.scroll, 256.0f);
        menu.redraw(true);
        director->mainLoop();
        allocations.frameEnds();
    }
    int shown = 0;
    for (cocos2d::MenuItemSprite* target : menu.unitTargets) shown += target != nullptr && target->isVisible() ? 1 : 0;
    state.counters["targets"] = shown;
    allocations.report(state);
}

void BM_BattleMenuTick(benchmark::State& state) { runTicks(state, false); }
BENCHMARK(BM_BattleMenuTick);

void BM_BattleMenuTickWithMessage(benchmark::State& state) { runTicks(state, true); }
BENCHMARK(BM_BattleMenuTickWithMessage);

// The classic look paints its windows and status into its canvas instead.
void BM_ClassicBattleMenuTick(benchmark::State& state) { runTicks(state, false, 1); }
BENCHMARK(BM_ClassicBattleMenuTick);

}  // namespace

