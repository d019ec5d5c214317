// The world map layer on the recording back end with a busy synthetic world
// (every cell of both layers holds a chip, every chip has priority
// quarters): a whole rebuild of the twelve index textures, one changed cell
// redrawn through advance, and a world-5 frame with the cloud wave and a
// line shift. Reports the draws per call where there are any.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "world/map/WorldMap.h"

namespace {

// Every byte is 9, so the whole 512 x 512 picture is one flat value.
cocos2d::Texture2D* worldBenchPicture() {
    std::vector<unsigned char> px(static_cast<size_t>(512 * 512 * 4), 9);
    auto* t = new cocos2d::Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, 512, 512,
                    cocos2d::Size(512, 512));
    return t;  // one reference for the map's slot
}

// A map of world `index` whose layout and chips are all busy, with its nodes.
class WorldBenchMap {
public:
    // The old gameWork is kept before the body replaces it, so the destructor can put it back. The
    // director is torn down first to give each benchmark a fresh one, and it gets its view and
    // scene before the map is made.
    explicit WorldBenchMap(int index) : image_(createMemoryImage()), saved_(gameWork) {
        cocos2d::Director::destroyInstance();
        cocos2d::Director* director = cocos2d::Director::getInstance();
        director->setFixedFrameStep(true);
        director->setOpenGLView(cocos2d::HeadlessGLView::create(cocos2d::Size(568, 320)));
        director->runWithScene(cocos2d::Scene::create());
        director->mainLoop();
        work_ = std::make_unique<GameWork>();
        gameWork = work_.get();
        map = WorldMap::create();
        // This reference carries the map past the pool clear at the end of the constructor; the
        // destructor's release pairs with it.
        map->retain();
        cocos2d::GLProgram* program = cocos2d::GLProgram::createWithByteArrays("void main() {}", "void main() {}");
        map->paletteState = cocos2d::GLProgramState::getOrCreateWithGLProgram(program);
        map->paletteState->retain();
        map->worldIndex = index;
        map->mapData.worldIndex = index;
        for (int layer = 0; layer < 2; ++layer) {
            // chip % 16 runs through all sixteen four-bit masks: chip 5 and chip 21 both get 0101.
            for (int chip = 0; chip < 256; ++chip) map->mapData.chips->priorityMasks[layer][chip] = chip % 16;
            for (auto& row : map->mapData.chips->pixels[layer]) {
                int n = 0;
                // n starts again at 0 for each row, and the values climb to 127 before they wrap.
                for (uint8_t& px : row) px = static_cast<uint8_t>(n++ % 128);
            }
            map->chipPictures[layer] = worldBenchPicture();
        }
        // The values run from 1 to 255 and skip 0: i = 254 gives 255 and i = 255 gives 1 again.
        for (int i = 0; i < WorldMapData::kLayoutBytes; ++i) map->mapData.layout[i] = static_cast<uint8_t>(1 + i % 255);
        // The build comes after the masks, pixels, pictures and layout are filled, as it is meant
        // to work on the busy data.
        map->buildIndexTextures(index);
        map->setupLayers();
        // Drops the temporaries of the setup here, so that the first timed pass does not carry
        // them.
        cocos2d::AutoreleasePool::getInstance()->clear();
    }
    ~WorldBenchMap() {
        // The map goes while the director and its own GameWork still exist. work_ is freed only
        // after this body, when gameWork no longer points at it.
        map->release();
        gameWork = saved_;
        cocos2d::Director::destroyInstance();
        cocos2d::AutoreleasePool::getInstance()->clear();
    }
    WorldBenchMap(const WorldBenchMap&) = delete;
    WorldBenchMap& operator=(const WorldBenchMap&) = delete;

    static cocos2d::RecordingBackend* recorder() {
        // The cast is unchecked and holds only while the renderer runs on the recording back end.
        return static_cast<cocos2d::RecordingBackend*>(
            cocos2d::Director::getInstance()->getRenderer()->getBackend());
    }

    WorldMap* map = nullptr;

private:
    MemoryImage* image_;
    GameWork* saved_;
    std::unique_ptr<GameWork> work_;
};

void BM_WorldIndexTexturesRebuild(benchmark::State& state) {
    WorldBenchMap bench(0);
    for (auto _ : state) {
        bench.map->buildIndexTextures(0);
        // Objects released to the pool would pile up over the passes, so it is emptied each time
        // with the clock stopped.
        state.PauseTiming();
        cocos2d::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldIndexTexturesRebuild)->Unit(benchmark::kMillisecond);

void BM_WorldChangedCellRedraw(benchmark::State& state) {
    WorldBenchMap bench(0);
    size_t draws = 0;
    for (auto _ : state) {
        // The records are cleared before each pass, so the count read below covers one pass and
        // the counter reports the last one.
        bench.recorder()->clearRecords();
        bench.map->markCellChanged(40, 40);
        bench.map->advance(1.0f / 60.0f, 0, false);
        state.PauseTiming();
        draws = bench.recorder()->draws().size();
        cocos2d::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_WorldChangedCellRedraw)->Unit(benchmark::kMillisecond);

void BM_WorldCloudWaveFrame(benchmark::State& state) {
    WorldBenchMap bench(5);
    bench.map->setCameraPosition(0.0f, 256.0f);
    bench.map->startCloudWave();
    int lines[WorldMap::kConsoleLines];
    for (int i = 0; i < WorldMap::kConsoleLines; ++i) lines[i] = (i % 8) * 256;
    size_t draws = 0;
    for (auto _ : state) {
        bench.recorder()->clearRecords();
        bench.map->advance(1.0f / 60.0f, 1, true);
        cocos2d::RenderTexture* underlay = bench.map->overlayTargets[0];
        // The line shift is drawn between begin and end so that it lands in the overlay target;
        // end comes before the draws are counted.
        underlay->beginWithClear(0, 0, 0, 0);
        bench.map->drawScanlineShift(lines);
        underlay->end();
        state.PauseTiming();
        draws = bench.recorder()->draws().size();
        cocos2d::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_WorldCloudWaveFrame);

}  // namespace
