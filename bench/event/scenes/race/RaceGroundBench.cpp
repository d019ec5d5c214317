// The race ground as the processor samples it each frame: every line from
// the horizon down, 512 samples a line over a 1024 x 1024 course picture,
// with a turned view so the samples walk diagonally and wrap. The goal is a
// few milliseconds at the worst horizon (line 0: 512 x 224 samples).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "event/scenes/race/RaceCourse.h"

namespace {

constexpr int kBenchCourseSize = 1024;
constexpr int kBenchLineWidth = 512;
constexpr int kBenchLines = 224;

void BM_RaceGroundFrame(benchmark::State& state) {
    const int horizon = static_cast<int>(state.range(0));
    std::vector<uint8_t> rgb(static_cast<size_t>(kBenchCourseSize * kBenchCourseSize * 3));
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 31);
    RaceCourse course;
    course.setFromRgb(std::move(rgb), kBenchCourseSize, kBenchCourseSize);
    std::vector<uint8_t> buffer(static_cast<size_t>(kBenchLineWidth * kBenchLines * 3));
    for (auto _ : state) {
        for (int y = horizon; y < kBenchLines; ++y) {
            const double depth = 1.0 + (y - horizon) * 0.05;
            course.sampleLine(-300.0 * depth, 900.0 + y * 3.0, 0.8 / depth, 0.6 / depth, kBenchLineWidth,
                              buffer.data() + static_cast<size_t>(y * kBenchLineWidth * 3));
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["samples"] = static_cast<double>((kBenchLines - horizon) * kBenchLineWidth);
}
BENCHMARK(BM_RaceGroundFrame)->Arg(0)->Arg(57)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
