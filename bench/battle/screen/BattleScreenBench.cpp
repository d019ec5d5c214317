// The battle screen's main-thread drawing on the recording back end.
// BM_BattleScreenWorstFrame: one frame of the four window layers with a
// fill background tiled both ways (tiling mode 3) under the window
// composite, a brightness shape, per-line window spans and a dissolving
// monster; reported per frame: time, the draws the GPU is asked for
// ("draws", batches), the draws made before batching ("sprites") and
// render-target begins ("targets").
// BM_BattleBackgroundBuild: building the background set from 118 effect
// bitmaps (decode and upload).
#include <benchmark/benchmark.h>

#include <string>
#include <memory>
#include <vector>

#include "battle/screen/BattleScreen.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleState.h"
#include "core/state/GameWork.h"
#include "engine/2d/Node.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "field/objects/Character.h"
#include "tests/field/CelSheetBuilder.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

// At 4 bits a pixel, a row of 128 pixels takes 64 bytes, so 64 * 32 bytes fill the bitmap. The
// palette is a grey ramp from 0 to 0xF0F0F0.
std::vector<uint8_t> effectBitmap() {
    std::vector<uint8_t> pixels(64 * 32);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint32_t> palette(16);
    for (uint32_t i = 0; i < 16; ++i) palette[i] = 0x101010 * i;
    return testsupport::makePalettedBmp(128, 32, 4, palette, pixels, 16);
}

// The cast is unchecked, so the renderer has to be running on the recording back end when this is
// called.
cocos2d::RecordingBackend* recorder() {
    return static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
}

class ScreenBench {
public:
    // savedWork takes the old global before the body replaces it. The files are written before the
    // screen is created and background 0 is selected, and the screen gets the same GameWork that
    // gameWork then points to.
    ScreenBench() : image(createMemoryImage()), savedWork(gameWork) {
        cocos2d::Director::destroyInstance();
        files.folder.useAsSearchPath();
        image->clear();
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        files.folder.write("Game/battle/oef/0_bef.bmp", effectBitmap());
        // One still layer: a fill of tile 0 over 16 x 16 cells.
        files.folder.write("Game/battle/oef/0_bef.dat", std::vector<uint8_t>{1, 0x00, 2, 0, 0, 0});
        screen = std::make_unique<BattleScreen>(image, work.get());
        screen->selectBackground(0);

        const std::vector<uint8_t> cel = fieldtest::makeCelSheet(true, 256, {{{0, 0, 0, 0}, {2, 16, 0, 0}}}, 1);
        monster.sheet.parse(cel.data(), cel.size());
        std::vector<unsigned char> px(64 * 64 * 4, 0x40);
        // Created with new, so it starts with one reference and is not in the autorelease pool;
        // emptying the pool after a frame leaves it alive.
        auto* page = new cocos2d::Texture2D();
        page->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, 64, 64,
                           cocos2d::Size(64.0f, 64.0f));
        monster.pages.push_back(page);
        monster.unloaded = false;
        Character* monsters[8] = {&monster, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        Character* party[3] = {nullptr, nullptr, nullptr};
        screen->bind(party, monsters, nullptr);

        for (int i = 0; i < 4; ++i) {
            stages[i] = cocos2d::Node::create();
            // create returns an autoreleased node, and the pool is emptied after every frame, so
            // the stage needs this reference to survive. The destructor gives it back. The render
            // textures below are held by their parent stage.
            stages[i]->retain();
            for (int tag : {100, 101, 102}) {
                cocos2d::RenderTexture* t = cocos2d::RenderTexture::create(640, 256);
                t->setTag(tag);
                stages[i]->addChild(t);
            }
        }
        BattleScreen& s = *screen;
        image->write8(0x2AA32, 1);      // background shown
        image->write8(0x29E8A, 0x04);   // the background reaches the colour layer
        s.maskEnabled = 1;
        s.effectLayer = 2;
        s.tilingMode = 3;
        s.backgroundLayerFlags = 1;
        s.brightnessEnabled = 1;
        s.brightness = 8;
        s.shapeEnabled[0] = 1;
        s.shapeSize[0] = 40;
        s.shapeX[0] = 128;
        s.shapeY[0] = 100;
        s.lineWindowEnabled = 1;
        for (int i = 0; i < BattleScreen::kScreenLines; ++i) {
            s.lineWindowX[i] = i % 64;
            s.lineWindowLength[i] = 100;
        }
        // Object 3 is the monster bound in slot 0, after the three party places. The palette kind
        // and the defeat state below use the same index 3.
        s.drawList[0] = 3;
        s.objectPaletteKind[3] = 8;
        s.dissolveStep = 0;  // keeps dissolving every frame
        work->battleData.state.at(BattleState::kUnitDefeatState + 3) = 1;
    }
    // The screen goes while gameWork still points to the work it was built with. The global is
    // restored last, before the work member itself is destroyed.
    ~ScreenBench() {
        for (cocos2d::Node* stage : stages) stage->release();
        screen.reset();
        cocos2d::AutoreleasePool::getInstance()->clear();
        gameWork = savedWork;
    }

    // Each layer draws into the stage of its own number, with layer 3 first.
    void frame() {
        screen->drawWindowLayer3(stages[3]);
        screen->drawWindowLayer0(stages[0]);
        screen->drawWindowLayer1(stages[1]);
        screen->drawWindowLayer2(stages[2]);
    }

    testsupport::FileLayerSandbox files;
    MemoryImage* image;
    std::unique_ptr<GameWork> work;
    std::unique_ptr<BattleScreen> screen;
    // Declared after screen, so it would be destroyed first; the destructor resets screen
    // explicitly, so the bound monster outlives it.
    Character monster;
    cocos2d::Node* stages[4] = {};

private:
    GameWork* savedWork;
};

void BM_BattleScreenWorstFrame(benchmark::State& state) {
    ScreenBench bench;
    long draws = 0;
    long sprites = 0;
    long targets = 0;
    for (auto _ : state) {
        // Old records are dropped first, so the counts read below belong to this frame alone.
        recorder()->clearRecords();
        bench.frame();
        // Queued draws are flushed before the batch count and the records are read; otherwise they
        // would be missing from this frame's figures.
        cocos2d::Director::getInstance()->getRenderer()->flush();
        draws += recorder()->batchCount();
        for (const cocos2d::RenderRecord& r : recorder()->records()) {
            if (r.type == cocos2d::RenderRecord::Type::Draw) ++sprites;
            if (r.type == cocos2d::RenderRecord::Type::TargetBegin) ++targets;
        }
        // No main loop runs here to drain the pool, so objects autoreleased while drawing would
        // pile up over the iterations.
        cocos2d::AutoreleasePool::getInstance()->clear();
    }
    // The totals cover all iterations, so dividing gives a per-frame figure: 600 draws in 200
    // iterations report as 3.
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(draws) / frames;
    state.counters["sprites"] = static_cast<double>(sprites) / frames;
    state.counters["targets"] = static_cast<double>(targets) / frames;
}
BENCHMARK(BM_BattleScreenWorstFrame)->Unit(benchmark::kMillisecond);

void BM_BattleBackgroundBuild(benchmark::State& state) {
    cocos2d::Director::destroyInstance();
    testsupport::FileLayerSandbox files;
    files.folder.useAsSearchPath();
    const std::vector<uint8_t> bitmap = effectBitmap();
    // The same bitmap is stored under every number, so each file costs the same to decode. Writing
    // them happens before the timed loop.
    for (int b = 0; b < BattleBackground::kBitmaps; ++b) {
        files.folder.write("Game/battle/oef/" + std::to_string(b) + "_bef.bmp", bitmap);
    }
    // The background is built and destroyed within each pass, so the time covers its destruction
    // and the draining of the pool as well.
    for (auto _ : state) {
        BattleBackground background;
        benchmark::DoNotOptimize(background.bitmapTextures.size());
        cocos2d::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_BattleBackgroundBuild)->Unit(benchmark::kMillisecond);

}  // namespace
