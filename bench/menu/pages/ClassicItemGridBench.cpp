// The classic item page's grid: building the page with its 112 cells (and
// letting it go again), and rebuilding the cells' contents when R moves to
// the next item category; each ends with the rest of a game frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
#include "sound/game/SoundPort.h"
#include "ui/menu/InputManager.h"

namespace {

// Entries held of each item kind (every kind's run holds at least this
// many), two of each: enough to scroll the grid in every category.
constexpr int kGridBenchHeldPerKind = 36;
constexpr int32_t kGridBenchCount = 2;

std::unique_ptr<GameWork> filledGame() {
    auto work = std::make_unique<GameWork>();
    for (int kind = 0; kind < kItemKindCount; ++kind) {
        for (int i = 0; i < kGridBenchHeldPerKind; ++i) {
            work->commonData.inventory[kItemKindFirstSlot[kind] + i] = {(kind << 12) | (i + 1), kGridBenchCount, 0};
        }
    }
    return work;
}

class GameInPlace {
public:
    GameInPlace() : work(filledGame()), saved(gameWork) {
        cocos2d::Director::destroyInstance();
        gameWork = work.get();
    }
    ~GameInPlace() {
        gameWork = saved;
        cocos2d::Director::destroyInstance();
    }

private:
    std::unique_ptr<GameWork> work;
    GameWork* saved;
};

// The rest of the game's frame: the engine's (what the page dropped is
// freed, the label and sprite pools start over) and the sound loop's (the
// cursor sounds that ended are let go).
void endOfFrame() {
    cocos2d::Director::getInstance()->mainLoop();
    runSoundLoopUpdate();
}

void BM_ClassicItemGridBuild(benchmark::State& state) {
    GameInPlace game;
    for (auto _ : state) {
        nsMenu::ClassicMenuNodeItem* page = nsMenu::ClassicMenuNodeItem::create();
        if (page == nullptr) {
            state.SkipWithError("the page did not build");
            return;
        }
        page->retain();
        benchmark::DoNotOptimize(page->buttons.data());
        // Closed as a menu closes its page: its actions, updates and
        // listeners end, which lets its nodes go.
        page->cleanup();
        page->release();
        endOfFrame();
    }
}
BENCHMARK(BM_ClassicItemGridBuild)->Unit(benchmark::kMicrosecond);

void BM_ClassicItemGridCategoryChange(benchmark::State& state) {
    GameInPlace game;
    nsMenu::ClassicMenuNodeItem* page = nsMenu::ClassicMenuNodeItem::create();
    if (page == nullptr) {
        state.SkipWithError("the page did not build");
        return;
    }
    page->retain();
    for (auto _ : state) {
        page->onInput(nsMenu::nsInput::EventType::OtherKey, static_cast<int>(nsMenu::nsInput::KeyEvent::R));
        benchmark::DoNotOptimize(page->list.data());
        endOfFrame();
    }
    page->cleanup();
    page->release();
}
BENCHMARK(BM_ClassicItemGridCategoryChange)->Unit(benchmark::kMicrosecond);

}  // namespace
