// Memory over a long session: one program, started once on the demo data,
// visits every stop a player reaches (the scenes of BM_SceneFrame's rows),
// each as its walk reaches it from the logo, runs a while there and goes
// back to the logo as the game's own return to the title does (every pushed
// scene popped, the running one replaced). It walks the stops twice and
// reads the process's own resident size (/proc/self/statm) after each
// round, at the logo: a cache, texture, label or sound a scene leaves
// behind makes the second round end higher than the first.
//
// BM_SessionMemory reports "first_mb" and "second_mb", the resident sizes
// after each round, and "growth_pct", how much the second round added to
// the first (a session whose memory stays flat stays within a few percent).
// It draws to the recording back end; its time is of no interest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/app/RunningProgram.h"
#include "bench/app/SceneWalks.h"
#include "core/save/SaveFiles.h"
#include "shell/SceneFlow.h"

namespace {

using benchapp::Drawing;
using benchapp::RunningProgram;

// The stops of one round, in the order a round visits them.
const benchapp::SceneWalk kStops[] = {
    &benchapp::walkToTitleMenu, &benchapp::walkToField,   &benchapp::walkToFieldMenu, &benchapp::walkToBattle,
    &benchapp::walkToShop,      &benchapp::walkToNameEntry, &benchapp::walkToWorld,   &benchapp::walkToRace,
    &benchapp::walkToEnding,    &benchapp::walkToStaffRoll, &benchapp::walkToGallery, &benchapp::walkToMovie,
};

// Frames a stop runs once its walk has reached it, and frames the logo
// runs before the resident size is read.
constexpr int kStopFrames = 60;
constexpr int kLogoFrames = 10;
// SceneFlow::advance's result from no scene that opens the logo.
constexpr int kOpenTheLogo = 0;

// Resident size in bytes, or 0 when it cannot be read.
double residentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0.0;
    unsigned long size = 0;
    unsigned long resident = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0.0;
}

// Every pushed scene popped and the running one replaced by the logo, where
// each walk starts. The saves the stops made (the field's autosave) are
// removed, so that the title opens on New Game as each walk expects.
bool backToTheLogo(RunningProgram& program) {
    for (int slot = 0; slot < kSaveSlotCount; ++slot) deleteSaveFile(slot);
    SceneFlow::popAllScenes();
    // The pops take effect in the next frame; until then the flow waits.
    if (!program.frame()) return false;
    currentSceneId = kSceneNone;
    SceneFlow::advance(kOpenTheLogo);
    return program.frames(kLogoFrames);
}

// One round through every stop; false, with error set, when a walk fails.
bool walkEveryStop(RunningProgram& program, std::string* error) {
    int stop = 0;
    for (benchapp::SceneWalk walk : kStops) {
        ++stop;
        if (!walk(program, error) || !program.frames(kStopFrames) || !backToTheLogo(program)) {
            if (error->empty()) *error = "the program ended";
            *error = "stop " + std::to_string(stop) + ": " + *error;
            return false;
        }
    }
    return true;
}

void sessionMemory(benchmark::State& state) {
    RunningProgram program(Drawing::Recorded);
    std::string error;
    if (!program.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double first = 0.0;
    double second = 0.0;
    for (auto _ : state) {
        if (!walkEveryStop(program, &error)) break;
        first = residentBytes();
        if (!walkEveryStop(program, &error)) break;
        second = residentBytes();
    }
    if (!error.empty() || first <= 0.0 || second <= 0.0) {
        state.SkipWithError(error.empty() ? "the resident size could not be read" : error.c_str());
        return;
    }
    constexpr double kMegabyte = 1024.0 * 1024.0;
    state.counters["first_mb"] = first / kMegabyte;
    state.counters["second_mb"] = second / kMegabyte;
    state.counters["growth_pct"] = (second - first) / first * 100.0;
}

BENCHMARK(sessionMemory)->Name("BM_SessionMemory")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
