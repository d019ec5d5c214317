// The field's heaviest screen effects on the recording back end: spotlight
// B over a listed figure and the warp picture with its tunnel, each frame.
// Reports the draws per frame and the render targets the effects made after
// the first frame (they keep theirs, so the goal is none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/map/Work2E000.h"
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
#include "field/context/FieldContext.h"
#include "field/logic/FieldWarpTables.h"
#include "field/render/FieldMap.h"
#include "shell/SceneResults.h"
#include "field/render/effects/FieldScreenEffects.h"

namespace {

// The caller owns the result: it holds the reference from `new` and is never put in the
// autorelease pool, so clearing the pool leaves it alive. The pixels are only read during the
// `initWithData` call, as the vector ends with this function.
cocos2d::Texture2D* effectsBenchTexture(int width, int height) {
    std::vector<unsigned char> px(static_cast<size_t>(width * height * 4), 9);
    auto* t = new cocos2d::Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, width, height,
                    cocos2d::Size(static_cast<float>(width), static_cast<float>(height)));
    return t;  // one reference for the picture
}

// Each call makes its own program from stub shaders. The extra `retain` gives the caller a
// reference that outlasts the pool clear made before the timed loop.
cocos2d::GLProgramState* effectsBenchState() {
    cocos2d::GLProgram* program = cocos2d::GLProgram::createWithByteArrays("void main() {}", "void main() {}");
    cocos2d::GLProgramState* s = cocos2d::GLProgramState::getOrCreateWithGLProgram(program);
    s->retain();
    return s;
}

void BM_FieldSpotlightAndWarpTunnel(benchmark::State& state) {
    cocos2d::Director::destroyInstance();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->setFixedFrameStep(true);
    director->setOpenGLView(cocos2d::HeadlessGLView::create(cocos2d::Size(568, 320)));
    director->runWithScene(cocos2d::Scene::create());
    director->mainLoop();
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(director->getRenderer()->getBackend());

    MemoryImage* image = createMemoryImage();
    // The global is swapped for a fresh GameWork and put back at the end, before `work` is freed
    // on return, so it never points at freed memory.
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    setSceneResultReceiver([](int) {});
    {
        // This inner scope ends the context while its GameWork and the director still exist.
        FieldContext context(image, work.get());
        FieldMap* map = FieldMap::create();
        map->retain();
        map->fieldContext = &context;
        context.fieldMap = map;
        map->layerSet.layer2Present = 1;
        map->layerSet.layerTextures[2] = effectsBenchTexture(256, 256);
        map->fullState = effectsBenchState();

        PlayData& play = work->playData;
        play.spotX = 120;
        play.spotY = 100;
        play.spotRadius = 40;
        context.effects.spotlightB = 1;
        // The two pictures differ only in palette length, 256 entries for the first and 16 for the
        // second.
        for (int k = 0; k < 2; ++k) {
            WarpPicture& picture = context.warpPictures[k];
            picture.texture = effectsBenchTexture(256, 64);
            picture.state = effectsBenchState();
            picture.palette.assign(k == 0 ? 256 : 16, 0xFF336699u);
        }
        image->write8(fieldwarp::kWarpPhase, 3);
        image->write8(fieldwarp::kWarpRadius, 60);
        image->write8(0x100, 12);
        cocos2d::RenderTexture* rt = cocos2d::RenderTexture::create(768, 256);
        rt->retain();
        // Drops what the setup autoreleased. The map and `rt` stay because each was retained
        // above.
        cocos2d::AutoreleasePool::getInstance()->clear();

        size_t draws = 0;
        int madeAfterFirst = 0;
        int madeAtFirst = -1;
        for (auto _ : state) {
            // Records start empty each frame, so `draws` ends up as the last frame's count, not a
            // sum or an average.
            recorder->clearRecords();
            if (cocos2d::RenderTexture* spot = screeneffect::drawSpotlight(context, 0)) spot->visit();
            // Moves the phase on by 6 a frame, so successive frames don't repeat the same one.
            context.effectPhase += 6.0f;
            screeneffect::drawWarpEffect(context, rt);
            // The bookkeeping and the pool clear are kept out of the time. No `mainLoop` runs in
            // this loop, so the pool is emptied by hand.
            state.PauseTiming();
            draws = recorder->draws().size();
            // -1 means no baseline yet. If the counter reads 4 after the first frame and 6 after
            // the last, the result is 2, a total over the run.
            if (madeAtFirst < 0) madeAtFirst = context.effectNodes.targetsMade;
            madeAfterFirst = context.effectNodes.targetsMade - madeAtFirst;
            cocos2d::AutoreleasePool::getInstance()->clear();
            state.ResumeTiming();
        }
        state.counters["draws"] = static_cast<double>(draws);
        state.counters["targetsMadeAfterFirst"] = static_cast<double>(madeAfterFirst);
        rt->release();
        // The context lets go of the map first, so its destructor at the end of the scope finds no
        // pointer to a released map.
        context.fieldMap = nullptr;
        map->release();
    }
    setSceneResultReceiver(nullptr);
    gameWork = saved;
    cocos2d::Director::destroyInstance();
    cocos2d::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_FieldSpotlightAndWarpTunnel);

}  // namespace
