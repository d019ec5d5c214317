// One frame of 2,000 sprites drawn to the recording back end, keeping only
// the latest frame's records as a frame benchmark or a test between frames
// does: the cost the recording adds to every headless frame, and the
// allocations a steady frame makes ("allocs", none expected).
//
// BM_RecordedDraws hands a frame of draws to the back end alone, as the
// renderer hands them over (one quad each, a few longer runs of text),
// without the scene work around them: what the recording adds per draw.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/RenderTypes.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

using namespace cocos2d;

namespace {

constexpr int kRecordedSprites = 2000;
constexpr int kRecordedTexturePixels = 16;
// Sprites drawn in a row from one texture before the other takes over.
constexpr int kRecordedRun = 100;

void BM_RecordedFrameOf2000Sprites(benchmark::State& state) {
    cocos2d::Director::destroyInstance();
    Director* director = Director::getInstance();
    director->setFixedFrameStep(true);
    std::vector<unsigned char> pixels(kRecordedTexturePixels * kRecordedTexturePixels * 4, 200);
    Texture2D* textures[2] = {new Texture2D(), new Texture2D()};
    for (Texture2D* t : textures) {
        t->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), Texture2D::PixelFormat::RGBA8888,
                        kRecordedTexturePixels, kRecordedTexturePixels,
                        Size(kRecordedTexturePixels, kRecordedTexturePixels));
    }
    Scene* scene = Scene::create();
    for (int i = 0; i < kRecordedSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[(i / kRecordedRun) % 2]);
        s->setPosition(static_cast<float>((i * 7) % 568), static_cast<float>((i * 13) % 320));
        scene->addChild(s);
    }
    director->runWithScene(scene);
    director->mainLoop();
    auto* recorder = static_cast<RecordingBackend*>(director->getRenderer()->getBackend());
    benchalloc::FrameAllocations allocations;
    for (auto _ : state) {
        recorder->clearRecords();
        allocations.frameStarts();
        director->mainLoop();
        allocations.frameEnds();
    }
    allocations.report(state);
    state.counters["draws"] = recorder->batchCount();
    state.counters["sprites"] = static_cast<double>(recorder->draws().size());
    cocos2d::Director::destroyInstance();
    for (Texture2D* t : textures) t->release();
}
BENCHMARK(BM_RecordedFrameOf2000Sprites)->Unit(benchmark::kMicrosecond);

// A title screen's worth: 128 draws, one in eight a run of 24 glyph quads.
constexpr int kDrawsPerFrame = 128;
constexpr int kTextEvery = 8;
constexpr int kGlyphQuads = 24;
constexpr int kQuadVertices = 4;

void BM_RecordedDraws(benchmark::State& state) {
    std::vector<RenderVertex> vertices(static_cast<size_t>(kGlyphQuads * kQuadVertices));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const auto n = static_cast<float>(i);
        vertices[i] = {n, 2.0f * n, Color4B(1, 2, 3, 4), 0.5f, 0.25f};
    }
    RecordingBackend recorder;
    RenderTarget frame;
    std::vector<Rect> sources;
    for (int i = 0; i < kDrawsPerFrame; ++i) sources.emplace_back(static_cast<float>(i), 0.0f, 16.0f, 16.0f);
    DrawCommand command;
    command.vertices = vertices.data();
    for (auto _ : state) {
        recorder.clearRecords();
        recorder.beginFrame(frame, Color4F::BLACK);
        for (int i = 0; i < kDrawsPerFrame; ++i) {
            command.vertexCount = i % kTextEvery == 0 ? kGlyphQuads * kQuadVertices : kQuadVertices;
            command.sourceRect = sources[static_cast<size_t>(i)];
            recorder.queued(frame, command);
        }
        recorder.draw(frame, command);
        recorder.endFrame();
        benchmark::DoNotOptimize(recorder.records().data());
    }
    state.counters["records"] = static_cast<double>(recorder.records().size());
}
BENCHMARK(BM_RecordedDraws)->Unit(benchmark::kMicrosecond);

}  // namespace
