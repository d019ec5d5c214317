// The endings' worst frame on the recording back end: the heaviest drawing
// steps an ending frame takes, all in one frame (the perspective globe copied
// line by line, the polygon window over the backdrop, two record layers, the
// glow, the shade lines and the globe's pixel buffer), drawn into a 256 x 192
// target as the event host does. Reported per frame: the time, the draws the
// back end is asked for and the allocations once the frames are steady.
// Argument 0 keeps the ending's draw kit from frame to frame as the endings
// do; 1 makes a new kit every frame (new targets, texture and sprites each
// frame), for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "event/scenes/EndingDraw.h"
#include "event/scenes/EndingShared.h"

namespace {

constexpr int kEfGlobeSide = 512;
constexpr int kEfPictureSide = 256;
constexpr int kEfScreenWidth = 256;
constexpr int kEfScreenHeight = 192;
constexpr int kEfBufferRows = 192;

// An opaque picture of one grey, retained (the caller releases it).
cocos2d::Texture2D* efPicture(int side, uint8_t grey) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, grey);
    auto* texture = new cocos2d::Texture2D();
    texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), cocos2d::Texture2D::PixelFormat::RGBA8888,
                          side, side, cocos2d::Size(static_cast<float>(side), static_cast<float>(side)));
    return texture;
}

void BM_EndingWorstFrame(benchmark::State& state) {
    cocos2d::Director::destroyInstance();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->setFixedFrameStep(true);
    director->setOpenGLView(cocos2d::HeadlessGLView::create(cocos2d::Size(kEfScreenWidth, kEfScreenHeight)));
    director->runWithScene(cocos2d::Scene::create());
    director->mainLoop();
    auto* recorder = dynamic_cast<cocos2d::RecordingBackend*>(director->getRenderer()->getBackend());
    {
        cocos2d::Texture2D* globe = efPicture(kEfGlobeSide, 0x60);
        cocos2d::Texture2D* backdrop = efPicture(kEfPictureSide, 0x30);
        cocos2d::Texture2D* glow = efPicture(kEfPictureSide, 0x90);
        cocos2d::RenderTexture* screen = cocos2d::RenderTexture::create(kEfScreenWidth, kEfScreenHeight);
        screen->retain();
        const int polygon[4][2] = {{40, 20}, {220, 30}, {200, 170}, {60, 150}};
        int shade[ending::kShadeLines] = {};
        for (int i = 0; i < ending::kShadeLines; ++i) shade[i] = i % 17;
        std::vector<uint8_t> pixels(static_cast<size_t>(kEfScreenWidth) * kEfBufferRows * 4, 0x7F);
        const bool newKitEachFrame = state.range(0) != 0;
        auto kept = std::make_unique<ending::DrawKit>();
        benchalloc::FrameAllocations allocations;
        double draws = 0;
        int frame = 0;
        for (auto _ : state) {
            if (recorder != nullptr) recorder->clearRecords();
            allocations.frameStarts();
            if (newKitEachFrame) kept = std::make_unique<ending::DrawKit>();
            ending::DrawKit& kit = *kept;
            screen->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
            ending::drawWidenedGlobe(kit, globe, 0.5f, 0.5f, static_cast<float>(frame % 360), 200.0f, -8.0f);
            ending::drawGlow(kit, glow, 128);
            ending::drawRecordsLayer(kit, nullptr, 0, 255, true);
            ending::drawPolygonWindow(kit, backdrop, polygon, frame % kEfPictureSide, frame % kEfPictureSide);
            ending::drawRecordsLayer(kit, nullptr, 0, 200, false);
            ending::drawPixelBuffer(kit, pixels, kEfBufferRows);
            ending::drawShadeLines(kit, shade, ending::kShadeLines);
            screen->end();
            director->mainLoop();  // the frame ends: its draws go to the back end
            allocations.frameEnds();
            if (recorder != nullptr) draws += static_cast<double>(recorder->batchCount());
            ++frame;
        }
        state.counters["draws"] = frame > 0 ? draws / frame : 0.0;
        allocations.report(state);
        screen->release();
        for (cocos2d::Texture2D* t : {globe, backdrop, glow}) t->release();
    }
    cocos2d::Director::destroyInstance();
}
BENCHMARK(BM_EndingWorstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
