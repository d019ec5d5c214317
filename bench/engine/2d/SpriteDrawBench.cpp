// One frame drawing 2,000 sprites through the GL back end (needs a display:
// run under xvfb-run for Mesa's software renderer). Every frame moves the
// whole scene by a point, so that each one changes everywhere and is drawn
// whole (a frame equal to the last is not drawn at all). "draws" counts the
// GPU draws a frame after batching, "allocs" the allocations a frame makes.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/Display.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

using namespace cocos2d;

namespace {

void BM_Draw2000Sprites(benchmark::State& state) {
    if (!benchdisplay::requireDisplay(state)) return;
    cocos2d::Director::destroyInstance();
    Director* director = Director::getInstance();
    director->setContentScaleFactor(2.0f);
    GLViewImpl* view = GLViewImpl::createWithRect("bench", Rect(0, 0, 1136, 640));
    if (view == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    director->setFixedFrameStep(true);

    std::vector<unsigned char> pixels(64 * 64 * 4, 200);
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), Texture2D::PixelFormat::RGBA8888, 64,
                          64, Size(64, 64));
    Scene* scene = Scene::create();
    for (int i = 0; i < 2000; ++i) {
        // Two textures' worth of state alternating in runs of 100 sprites.
        Sprite* s = Sprite::createWithTexture(texture, Rect(static_cast<float>(i % 4) * 8, 0, 8, 8));
        s->setPosition(static_cast<float>((i * 7) % 568), static_cast<float>((i * 13) % 320));
        s->setRotation(static_cast<float>(i % 90));
        if ((i / 100) % 2 == 1) s->setBlendFunc(BlendFunc::ADDITIVE);
        scene->addChild(s);
    }
    director->runWithScene(scene);
    director->mainLoop();
    auto* backend = static_cast<GLBackend*>(director->getRenderer()->getBackend());
    benchalloc::FrameAllocations allocations;
    double draws = 0;
    int frames = 0;
    for (auto _ : state) {
        scene->setPositionX(static_cast<float>(++frames % 2));
        backend->resetDrawCallCount();
        allocations.frameStarts();
        director->mainLoop();
        allocations.frameEnds();
        glFinish();
        draws += backend->getDrawCallCount();
    }
    state.counters["draws"] = frames > 0 ? draws / frames : 0.0;
    allocations.report(state);
    texture->release();
    cocos2d::Director::destroyInstance();
    AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_Draw2000Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
