// The race ground as the processor samples it each frame: every line from
// the horizon down, 512 samples a line over a 1024 x 1024 course picture,
// with a turned view so the samples walk diagonally and wrap. The goal is a
// few milliseconds at the worst horizon (line 0: 512 x 224 samples).
// BM_RaceGroundRefresh: the shown ground (192 lines) kept between frames
// and uploaded to the recording back end, the horizon at the top: a view
// that moves samples and uploads every line a frame, a still one none.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "event/scenes/race/RaceCourse.h"
#include "event/scenes/race/RaceGround.h"

namespace {

constexpr int kBenchCourseSize = 1024;
constexpr int kBenchLineWidth = 512;
constexpr int kBenchLines = 224;

RaceCourse benchCourse() {
    std::vector<uint8_t> rgb(static_cast<size_t>(kBenchCourseSize * kBenchCourseSize * 3));
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 31);
    RaceCourse course;
    course.setFromRgb(std::move(rgb), kBenchCourseSize, kBenchCourseSize);
    return course;
}

// Line y of a turned view from (x, y0), in 1/256 pixel: farther lines step
// farther, as the perspective ground does.
RaceGround::LineRegisters benchLine(int y, int horizon, int x) {
    const double depth = 1.0 + (y - horizon) * 0.05;
    return {static_cast<int32_t>((x - 300.0 * depth) * 256), (900 + y * 3) * 256, static_cast<int32_t>(0.8 / depth * 256),
            static_cast<int32_t>(0.6 / depth * 256)};
}

void BM_RaceGroundFrame(benchmark::State& state) {
    const int horizon = static_cast<int>(state.range(0));
    const RaceCourse course = benchCourse();
    std::vector<uint8_t> buffer(static_cast<size_t>(kBenchLineWidth * kBenchLines * 3));
    for (auto _ : state) {
        for (int y = horizon; y < kBenchLines; ++y) {
            const RaceGround::LineRegisters r = benchLine(y, horizon, 0);
            course.sampleLine(r.u, r.v, r.du, r.dv, kBenchLineWidth,
                              buffer.data() + static_cast<size_t>(y * kBenchLineWidth * 3));
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["samples"] = static_cast<double>((kBenchLines - horizon) * kBenchLineWidth);
}
BENCHMARK(BM_RaceGroundFrame)->Arg(0)->Arg(57)->Arg(160)->Unit(benchmark::kMicrosecond);

void BM_RaceGroundRefresh(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    cocos2d::Director::destroyInstance();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->setOpenGLView(cocos2d::HeadlessGLView::create(cocos2d::Size(568, 320)));
    {
        const RaceCourse course = benchCourse();
        RaceGround ground;
        RaceGround::LineRegisters lines[RaceGround::kLines];
        int x = 0;
        for (auto _ : state) {
            if (moving) ++x;
            for (int y = 0; y < RaceGround::kLines; ++y) lines[y] = benchLine(y, 0, x);
            benchmark::DoNotOptimize(ground.refresh(course, 0, lines));
        }
    }
    cocos2d::AutoreleasePool::getInstance()->clear();
    cocos2d::Director::destroyInstance();
}
BENCHMARK(BM_RaceGroundRefresh)->ArgName("moving")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
