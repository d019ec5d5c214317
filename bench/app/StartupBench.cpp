// The program's start-up on the demo data: the check of the game data
// folder, the application's launch (the window, the director, the store and
// its controller interface, the game-wide initialisation, the sound engine,
// the first scene) and the first frame drawn. The demo data is written once
// before the rows run; writing it, setting the engine up for a start and
// shutting down are not timed.
//
// BM_Startup draws to the recording back end (no display needed);
// BM_StartupGL opens a window and draws through GL, waiting until GL has
// finished the frame: run it under xvfb-run (without a display it skips,
// saying so, rather than time another driver's start). Time is wall time (what a
// player waits), CPU time that of the whole process, every thread included.
// A start before the timed ones is reported alone as "first_ms" (wall
// time): it pays for what a process does only once (the GL driver's own
// set-up and first shader builds, the first reads of the files).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/GameDataFolder.h"
#include "bench/app/RunningProgram.h"
#include "bench/common/Display.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoData.h"

namespace {

using benchapp::Drawing;
using benchapp::RunningProgram;

using Clock = std::chrono::steady_clock;

// One start on the data, to its first frame; `timed` (when given) times
// only the start itself. The start's wall time goes to `elapsedMs`.
bool startOnce(const std::string& data, Drawing drawing, benchmark::State* timed, double* elapsedMs,
               std::string* error) {
    if (timed != nullptr) timed->PauseTiming();
    auto program = std::make_unique<RunningProgram>(drawing);
    program->prepareOn(data);
    if (timed != nullptr) timed->ResumeTiming();

    const Clock::time_point begin = Clock::now();
    bool started = describeMissingGameData(data).empty();
    started = started && program->launch(error) && program->frame();
    if (started && drawing == Drawing::GL) glFinish();
    *elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();

    if (timed != nullptr) timed->PauseTiming();
    program.reset();
    if (timed != nullptr) timed->ResumeTiming();
    if (!started && error->empty()) *error = "the program ended before its first frame";
    return started;
}

void startup(benchmark::State& state, Drawing drawing) {
    if (drawing == Drawing::GL && !benchdisplay::requireDisplay(state)) return;
    testsupport::ScratchFolder data;
    std::string error;
    if (!writeDemoData(data.path(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The first start is only reported: it pays once for what later starts
    // of the same process find done.
    double firstMs = 0.0;
    if (!startOnce(data.path(), drawing, nullptr, &firstMs, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        double ms = 0.0;
        if (!startOnce(data.path(), drawing, &state, &ms, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["first_ms"] = firstMs;
}

void BM_Startup(benchmark::State& state) { startup(state, Drawing::Recorded); }
void BM_StartupGL(benchmark::State& state) { startup(state, Drawing::GL); }

BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_StartupGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
