// Movie playback on the libav back end with a 1280 x 720 movie made here:
// pictures decoded and converted per second on the decoding thread, and the
// main thread's time per frame while the movie plays (taking the due picture
// and uploading it; GL back end under xvfb-run, recording back end without a
// display). The frames run on a movie clock of the benchmark's, which shows
// a new picture every frame.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/video/MovieDecoder.h"
#include "engine/video/MoviePictureQueue.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/MovieFixture.h"
#include "tests/support/ScratchFolder.h"

using namespace cocos2d;
using cocos2d::experimental::ui::MovieDecoder;
using cocos2d::experimental::ui::MoviePictureQueue;
using cocos2d::experimental::ui::VideoPicture;
using cocos2d::experimental::ui::VideoPlayer;

namespace {

constexpr int kBenchMovieFrames = 48;
constexpr int kBenchMovieRate = 24;
// Untimed time given to the decoding thread before each frame, more than it
// takes for a picture (see BM_MovieDecodeAndConvert720p): it keeps its queue
// full, so the frame timed finds its pictures decoded and does not wait.
constexpr auto kBenchDecoderLead = std::chrono::milliseconds(20);

// The 1280 x 720 movie, written once per run.
const std::string& benchMovieFolder() {
    static testsupport::ScratchFolder folder;
    static const bool written = [] {
        std::string error;
        return moviefixture::writeNumberedMovie(folder.path() + "720p.dat",
                                                {1280, 720, kBenchMovieFrames, kBenchMovieRate, 0, true}, &error);
    }();
    static const std::string empty;
    return written ? folder.path() : empty;
}

void BM_MovieDecodeAndConvert720p(benchmark::State& state) {
    const std::string& folder = benchMovieFolder();
    if (folder.empty()) {
        state.SkipWithError("movie not written");
        return;
    }
    int64_t pictures = 0;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::string reason;
        auto decoder = MovieDecoder::open(folder + "720p.dat", &stop, &reason);
        if (!decoder) {
            state.SkipWithError(reason.c_str());
            return;
        }
        MoviePictureQueue queue(4);
        std::atomic<bool> decoding{true};
        std::thread consumer([&] {
            while (decoding.load() || !queue.empty()) {
                std::unique_ptr<VideoPicture> picture = queue.takeDue(1e9);
                if (picture) {
                    ++pictures;
                    queue.recycle(std::move(picture));
                } else {
                    std::this_thread::yield();
                }
            }
        });
        decoder->run(queue, nullptr, stop, &reason);
        decoding.store(false);
        consumer.join();
    }
    state.SetItemsProcessed(pictures);
}
BENCHMARK(BM_MovieDecodeAndConvert720p)->Unit(benchmark::kMillisecond);

void BM_MoviePlayerFrame720p(benchmark::State& state) {
    const std::string& folder = benchMovieFolder();
    if (folder.empty()) {
        state.SkipWithError("movie not written");
        return;
    }
    cocos2d::Director::destroyInstance();
    Director* director = Director::getInstance();
    director->setContentScaleFactor(2.0f);
    GLViewImpl* view = GLViewImpl::createWithRect("bench", Rect(0, 0, 1136, 640));
    if (view != nullptr) {
        view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
    } else {
        director->setDesignSize(Size(568, 320));
    }
    director->setFixedFrameStep(true);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> paths{folder};
    FileUtils::getInstance()->setSearchPaths(paths);

    Scene* scene = Scene::create();
    double clock = 0.0;
    VideoPlayer* player = VideoPlayer::create();
    player->setContentSize(director->getVisibleSize());
    player->setAnchorPoint(Vec2(0, 0));
    player->setKeepAspectRatioEnabled(true);
    player->setFullScreenEnabled(true);
    player->setClock([&clock] { return clock; });
    scene->addChild(player);
    director->runWithScene(scene);
    director->mainLoop();
    for (auto _ : state) {
        state.PauseTiming();
        if (!player->isPlaying()) {
            clock = 0.0;
            player->setFileName("720p.dat");
            player->play();
        }
        clock += 1.0 / kBenchMovieRate;  // a new picture every frame
        std::this_thread::sleep_for(kBenchDecoderLead);
        state.ResumeTiming();
        director->mainLoop();
        if (view != nullptr) glFinish();
    }
    player->stop();
    cocos2d::Director::destroyInstance();
    AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_MoviePlayerFrame720p)->Unit(benchmark::kMicrosecond);

}  // namespace
