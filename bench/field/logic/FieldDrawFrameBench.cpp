// One painted field frame of a busy synthetic map on the recording back end:
// a 64 x 64-chip map with all three layers, layer 1 detached (its visible
// chips drawn one by one every frame), the full-colour map pictures and the
// paletted overlays, with the view still or moving a pixel a frame. Reports
// the draws, render-target begins and allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "shell/SceneResults.h"

namespace {

constexpr int kBenchChips = 64;
constexpr int kBenchFineSteps = 8;  // the fine scroll of a view column runs 0 to 7

cocos2d::Texture2D* benchTexture(int side) {
    std::vector<unsigned char> px(static_cast<size_t>(side * side * 4), 9);
    auto* t = new cocos2d::Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, side, side,
                    cocos2d::Size(static_cast<float>(side), static_cast<float>(side)));
    return t;  // one reference for the caller's slot
}

cocos2d::GLProgramState* benchProgramState() {
    cocos2d::GLProgram* program = cocos2d::GLProgram::createWithByteArrays("void main() {}", "void main() {}");
    cocos2d::GLProgramState* s = cocos2d::GLProgramState::getOrCreateWithGLProgram(program);
    s->retain();
    return s;
}

void BM_FieldPaintBusyMap(benchmark::State& state) {
    cocos2d::Director::destroyInstance();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->setFixedFrameStep(true);
    director->setOpenGLView(cocos2d::HeadlessGLView::create(cocos2d::Size(568, 320)));
    director->runWithScene(cocos2d::Scene::create());
    director->mainLoop();
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(director->getRenderer()->getBackend());

    MemoryImage* image = createMemoryImage();
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    work->optionData.graphicMode = 0;
    setSceneResultReceiver([](int) {});
    {
        FieldContext context(image, work.get());
        FieldMap* map = FieldMap::create();
        map->retain();
        map->fieldContext = &context;
        context.fieldMap = map;
        map->viewHeight = 192;
        map->mapId = 10;
        FieldLayerSet& set = map->layerSet;
        for (int layer = 0; layer < 3; ++layer) {
            set.layerWidth[layer] = set.layerHeight[layer] = kBenchChips;
            work->commonData.mapLayers[layer].resize(kBenchChips, kBenchChips);
            int n = 0;
            for (uint8_t& cell : work->commonData.mapLayers[layer].cells()) cell = static_cast<uint8_t>(1 + n++ % 200);
        }
        work->commonData.attributeGrids[0].resize(kBenchChips, kBenchChips);
        for (int chip = 0; chip < 512; ++chip) map->chipStore->prioMask[chip] = static_cast<uint8_t>(chip % 16);
        set.layer2Present = 1;
        FieldScrollData& scroll = work->fieldScrollData;
        scroll.windowRight = scroll.windowBottom = kBenchChips - 1;
        scroll.layerDetach = 2;  // layer 1 detached: drawn chip by chip
        scroll.viewLeft = 20;
        scroll.viewTop = 30;
        map->mapWidth = map->mapHeight = 16 * kBenchChips;
        set.mapchipTextures[0] = benchTexture(512);
        set.mapchipTextures[1] = benchTexture(512);
        set.buildLayerTextures(*map->chipStore, map->mapId);
        map->overlayState = benchProgramState();
        map->fullState = benchProgramState();
        map->updatePaletteTextures();
        map->sortLayers();
        map->createRenderTargets();
        // The view may scroll over the whole map.
        map->positionMin = cocos2d::Vec2(-16.0f * kBenchChips, -16.0f * kBenchChips);
        map->positionMax = cocos2d::Vec2(0.0f, 0.0f);
        cocos2d::AutoreleasePool::getInstance()->clear();

        size_t draws = 0;
        size_t begins = 0;
        benchalloc::FrameAllocations allocations;
        // scrolling 1: the view moves a pixel every frame, so every layer
        // target is painted again; 0: a still view, where only what changed
        // is painted.
        const bool scrolling = state.range(0) != 0;
        for (auto _ : state) {
            recorder->clearRecords();
            if (scrolling) scroll.fineX[0] = (scroll.fineX[0] + 1) % kBenchFineSteps;
            allocations.frameStarts();
            map->paintFrame(1.0f / 60.0f);
            allocations.frameEnds();
            state.PauseTiming();
            draws = recorder->draws().size();
            begins = 0;
            for (const cocos2d::RenderRecord& r : recorder->records()) {
                begins += r.type == cocos2d::RenderRecord::Type::TargetBegin ? 1 : 0;
            }
            cocos2d::AutoreleasePool::getInstance()->clear();
            state.ResumeTiming();
        }
        state.counters["draws"] = static_cast<double>(draws);
        state.counters["targetBegins"] = static_cast<double>(begins);
        allocations.report(state);
        context.fieldMap = nullptr;
        map->release();
    }
    setSceneResultReceiver(nullptr);
    gameWork = saved;
    cocos2d::Director::destroyInstance();
    cocos2d::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_FieldPaintBusyMap)->ArgName("scrolling")->Arg(0)->Arg(1);

}  // namespace
