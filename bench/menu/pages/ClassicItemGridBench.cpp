// The classic item page's grid: building the page with its 112 cells, and
// rebuilding the cells' contents when R moves to the next item category.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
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
        cocos2d::Director::getInstance()->resetForTest();
        gameWork = work.get();
    }
    ~GameInPlace() {
        gameWork = saved;
        cocos2d::Director::getInstance()->resetForTest();
    }

private:
    std::unique_ptr<GameWork> work;
    GameWork* saved;
};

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
        page->release();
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
    }
    page->release();
}
BENCHMARK(BM_ClassicItemGridCategoryChange)->Unit(benchmark::kMicrosecond);

}  // namespace
