// Whole frames of the running program on the demo data: each pass of the
// main loop runs the scene's logic, the scheduler and its actions, the visit
// of the scene graph and the draw submission, with the sound engine mixing on
// the software device. The time reported per iteration is the time of one
// frame; "draws" counts the draws the GPU is asked for per frame (batches)
// and "allocs" the allocations a frame makes once the scene has settled.
//
// BM_SceneFrame/<scene> draws to the recording back end (no display needed;
// "sprites" counts the draws callers made in the last frame, before batching).
// BM_SceneFrameGL/<scene> draws through the GL back end into a window: run
// it under xvfb-run (with Mesa's llvmpipe, LP_NUM_THREADS=1 and taskset for
// one core); its time is wall time and "fps" the frames a second. Without a
// display the GL rows skip and say why.
//
// One row per scene a player reaches, walked there with the pad as the
// display tests walk, or opened over the title menu or the field as the
// scene flow opens it. A row measures steady frames: its scene keeps
// showing what it showed when the frames began (its own animations run on,
// but no new scene, credit page or battle turn comes); a row whose frames
// see such a change skips with an error, unless its name says it measures
// the change (battle_turns, the delay scenes' hand-over frame,
// licence_page_turn, each of whose frames turns the title settings' licence
// page, right and left in turn: a turn must cost no more than a frame, the
// texts being laid out once and then only shown again). Rows whose
// scene moves on by itself (the battle, the race, the ending, the staff
// roll, the movies, the opening credits) measure a fixed number of frames
// that end before it does. The movie rows wait, untimed, for the movie's
// next picture before each frame, so that every frame measured shows a new
// one. The idle rows (the title menu, the field's store room, where nothing
// moves, and every front-end scene waiting for a key) show what a frame
// costs when nothing on screen changes: "cpu_ms" is the CPU of the whole
// process a frame (the sound's threads included).
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <thread>

#include "bench/app/RunningProgram.h"
#include "bench/app/SceneWalks.h"
#include "bench/common/AllocationCounter.h"
#include "bench/common/Display.h"
#include "core/state/BattleWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "shell/SceneFlow.h"

namespace {

using benchapp::Drawing;
using benchapp::RunningProgram;

// What happens between the frames measured.
enum class Pacing {
    Still,    // nothing: the scene runs by itself
    Walking,  // the leader walks to and fro
    Movie,    // one picture of the movie passes (untimed): each frame shows a new one
    Turning,  // the licence page turns, right and left in turn, in every frame measured; the
              // frames come as far apart as a held key repeats (the time between them untimed)
};

// What a scene shows, as a value that changes when it moves on (a new
// scene, a new page, a new turn).
using Showing = std::uintptr_t (*)();

struct SceneRow {
    const char* name;
    benchapp::SceneWalk walk;
    int sceneId;     // the scene that must still run once the frames are measured (0: any)
    int iterations;  // 0: as many as the benchmark needs
    Pacing pacing;
    bool (*shown)();  // null, or true while what the row draws is still shown
    // Null: the running scene. What must stay the same through the frames
    // measured.
    Showing showing = nullptr;
    // The row measures a change and its name says so: what the scene shows
    // may change.
    bool measuresChange = false;
};

std::uintptr_t runningScene() {
    return reinterpret_cast<std::uintptr_t>(cocos2d::Director::getInstance()->getRunningScene());
}

// The battle's turn: the scene, and the action sequences started so far
// (each turn's action plays one) and whether one plays now.
std::uintptr_t battleTurn() {
    const BattleWork* work = benchapp::battleWork();
    if (work == nullptr) return runningScene();
    return runningScene() ^ (static_cast<std::uintptr_t>(work->sequenceStartCount) << 1) ^
           static_cast<std::uintptr_t>(work->sequenceRunning & 0xFF);
}

// The licence text the title's settings show (their page turns in the
// licence_page_turn row).
std::uintptr_t shownLicenceText() { return static_cast<std::uintptr_t>(benchapp::enteredLicenceText() + 1); }

// Frames measured in the rows whose scene moves on by itself (the mite's
// battle ends in its own time even while the player waits).
// The battle's steady frames: the member's command is asked for and no
// action plays (the mite's next comes later); battle_turns runs on through
// the actions of both sides.
constexpr int kBattleFrames = 30;
constexpr int kBattleTurnFrames = 200;
constexpr int kRaceFrames = 300;
constexpr int kEndingFrames = 120;
constexpr int kStaffRollFrames = 300;
constexpr int kMovieFrames = 60;
// The movie rows' frames each wait for the movie's next picture: a second and
// a half of the demo movie (Pell setting off from the cottage's door).
constexpr int kMoviePictureFrames = 36;
// One picture of the demo movie (24 a second), and a little more.
constexpr auto kMoviePicture = std::chrono::milliseconds(45);
// The licence page's turns, each in a frame of its own, as far apart as a
// held key repeats them: the sound engine's thread ends the menu sounds of
// the turns before as it does in the game (a turn in every frame, 60 menu
// sounds a second, runs the sound engine out of its command records).
constexpr int kTurnFrames = 30;
constexpr auto kTurnInterval = std::chrono::milliseconds(200);
// The credit page holds two seconds from its first frame, and the walk
// settles 40 frames into it: one second of it, before the page fades out
// for the next stop of the opening.
constexpr int kCreditsFrames = 60;
// The delay scenes hand over in the frame they show.
constexpr int kDelayFrames = 1;

const SceneRow kSceneRows[] = {
    {"title_menu", &benchapp::walkToTitleMenu, kSceneTitle, 0, Pacing::Still, nullptr},
    {"field", &benchapp::walkToField, kSceneField, 0, Pacing::Still, nullptr},
    {"field_still", &benchapp::walkToStoreRoom, kSceneField, 0, Pacing::Still, nullptr},
    {"field_walking", &benchapp::walkToField, kSceneField, 0, Pacing::Walking, nullptr},
    {"field_menu", &benchapp::walkToFieldMenu, kSceneMenu, 0, Pacing::Still, nullptr},
    {"battle", &benchapp::walkToBattle, kSceneField, kBattleFrames, Pacing::Still, &benchapp::battleOpen, &battleTurn},
    {"battle_turns", &benchapp::walkToBattle, kSceneField, kBattleTurnFrames, Pacing::Still, &benchapp::battleOpen, nullptr,
     true},
    {"shop", &benchapp::walkToShop, kSceneShop, 0, Pacing::Still, nullptr},
    {"name_entry", &benchapp::walkToNameEntry, kSceneNameEntry, 0, Pacing::Still, nullptr},
    {"world", &benchapp::walkToWorld, kSceneWorld, 0, Pacing::Still, nullptr},
    {"race", &benchapp::walkToRace, kSceneSpecialEvent, kRaceFrames, Pacing::Still, nullptr},
    {"ending", &benchapp::walkToEnding, kSceneSpecialEvent, kEndingFrames, Pacing::Still, nullptr},
    {"staff_roll", &benchapp::walkToStaffRoll, kSceneStaffRoll, kStaffRollFrames, Pacing::Still, nullptr},
    {"gallery", &benchapp::walkToGallery, kSceneGallery, 0, Pacing::Still, nullptr},
    {"movie", &benchapp::walkToMovie, kSceneDemoMovie, kMoviePictureFrames, Pacing::Movie, nullptr},
    {"notice", &benchapp::walkOverTitle<kSceneNotice, 0>, 0, kMovieFrames, Pacing::Still, nullptr},
    {"logo", &benchapp::walkOverTitle<kSceneLogo, 0>, 0, kMovieFrames, Pacing::Still, nullptr},
    {"licence", &benchapp::walkOverTitle<kSceneLicense, 0>, kSceneLicense, 0, Pacing::Still, nullptr},
    {"licence_page_turn", &benchapp::walkToTitleLicencePage, kSceneTitle, kTurnFrames, Pacing::Turning,
     &benchapp::titleLicencePageEntered, &shownLicenceText, true},
    {"cloud_save", &benchapp::walkOverTitle<kSceneCloudSave, 0>, kSceneCloudSave, 0, Pacing::Still, nullptr},
    {"resolution", &benchapp::walkOverTitle<kSceneResolution, 0>, kSceneResolution, 0, Pacing::Still, nullptr},
    {"manual", &benchapp::walkOverTitle<kSceneManual, 0>, kSceneManual, 0, Pacing::Still, nullptr},
    {"mode_select", &benchapp::walkOverTitle<kSceneModeSelect, 0>, kSceneModeSelect, 0, Pacing::Still, nullptr},
    {"graphic_mode_select", &benchapp::walkOverTitle<kSceneGraphicModeSelect, 0>, kSceneGraphicModeSelect, 0, Pacing::Still,
     nullptr},
    {"ui_mode_select", &benchapp::walkOverTitle<kSceneUiModeSelect, 0>, kSceneUiModeSelect, 0, Pacing::Still, nullptr},
    {"load_from_title", &benchapp::walkOverTitle<kSceneLoadFromTitle, 0>, kSceneLoadFromTitle, 0, Pacing::Still, nullptr},
    {"resume_from_title", &benchapp::walkOverTitle<kSceneResumeFromTitle, 0>, kSceneResumeFromTitle, 0, Pacing::Still,
     nullptr},
    {"era_select", &benchapp::walkOverTitle<kSceneEraSelect, 0>, kSceneEraSelect, 0, Pacing::Still, nullptr},
    {"save", &benchapp::walkOverField<kSceneSave, 0>, kSceneSave, 0, Pacing::Still, nullptr},
    {"formation", &benchapp::walkOverField<kSceneFormation, 0>, kSceneFormation, 0, Pacing::Still, nullptr},
    {"clear_result_save", &benchapp::walkOverField<kSceneClearResultSave, 0>, kSceneClearResultSave, 0, Pacing::Still,
     nullptr},
    {"movie_file", &benchapp::walkToMovieFile, kSceneMovie, kMoviePictureFrames, Pacing::Movie, nullptr},
    {"ending_movie", &benchapp::walkOverField<kSceneEndingMovie, 0>, 0, kMovieFrames, Pacing::Still, nullptr},
    {"opening_credits", &benchapp::walkToOpeningCredits, 0, kCreditsFrames, Pacing::Still, nullptr},
    {"delay_world", &benchapp::walkOverFieldAtOnce<kSceneDelayWorld>, 0, kDelayFrames, Pacing::Still, nullptr, nullptr, true},
    {"delay_field", &benchapp::walkOverFieldAtOnce<kSceneDelayField>, 0, kDelayFrames, Pacing::Still, nullptr, nullptr, true},
    {"delay_special_event", &benchapp::walkOverFieldAtOnce<kSceneDelaySpecialEvent>, 0, kDelayFrames, Pacing::Still,
     nullptr, nullptr, true},
};

// CPU time of the whole process (every thread, the GL driver's included),
// in milliseconds: on a loaded machine it measures a frame's work where its
// wall time does not.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

cocos2d::RenderBackend* backend() { return cocos2d::Director::getInstance()->getRenderer()->getBackend(); }

// The CPU time this thread has used, in microseconds: a frame's own work,
// whatever else the machine is running.
double threadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1.0e6 + static_cast<double>(t.tv_nsec) / 1.0e3;
}

void sceneFrame(benchmark::State& state, const SceneRow& row, Drawing drawing) {
    if (drawing == Drawing::GL && !benchdisplay::requireDisplay(state)) return;
    RunningProgram program(drawing);
    std::string error;
    if (!program.start(&error) || !row.walk(program, &error)) {
        state.SkipWithError(error.empty() ? "the program ended while the scene was being opened" : error.c_str());
        return;
    }
    auto* recorder = dynamic_cast<cocos2d::RecordingBackend*>(backend());
    auto* gl = dynamic_cast<cocos2d::GLBackend*>(backend());
    if ((drawing == Drawing::GL) != (gl != nullptr)) {
        state.SkipWithError("the program does not draw through the back end of this row");
        return;
    }
    const Showing showing = row.showing != nullptr ? row.showing : &runningScene;
    const std::uintptr_t shownAtStart = showing();
    bool changed = false;
    bool running = true;
    int frame = 0;
    double draws = 0;
    double worst = 0;
    benchalloc::FrameAllocations allocations;
    // The turning row's frames each show another text than the frame before.
    std::uintptr_t shownBefore = shownAtStart;
    int framesWithoutTurn = 0;
    auto lastTurn = std::chrono::steady_clock::now();
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        if (row.pacing == Pacing::Walking) benchapp::paceTheRoom(frame);
        if (row.pacing == Pacing::Turning) {
            state.PauseTiming();
            std::this_thread::sleep_until(lastTurn + kTurnInterval);
            lastTurn = std::chrono::steady_clock::now();
            state.ResumeTiming();
            benchapp::turnTheLicencePage(frame);
        }
        if (row.pacing == Pacing::Movie) {
            state.PauseTiming();
            std::this_thread::sleep_for(kMoviePicture);
            state.ResumeTiming();
        }
        ++frame;
        // Only the latest frame's records are kept, as a test between frames;
        // emptying them is not the frame's own work.
        if (recorder != nullptr) recorder->clearRecords();
        const double started = threadMicroseconds();
        if (recorder != nullptr) {
            allocations.frameStarts();
            running = program.frame() && running;
            allocations.frameEnds();
            draws += recorder->batchCount();
        } else {
            gl->resetDrawCallCount();
            allocations.frameStarts();
            running = program.frame() && running;
            allocations.frameEnds();
            glFinish();
            draws += gl->getDrawCallCount();
        }
        worst = std::max(worst, threadMicroseconds() - started);
        const std::uintptr_t shownNow = showing();
        changed = changed || shownNow != shownAtStart;
        if (shownNow == shownBefore) ++framesWithoutTurn;
        shownBefore = shownNow;
    }
    if (row.pacing == Pacing::Walking) benchapp::paceTheRoom(-1);
    if (row.pacing == Pacing::Turning) benchapp::turnTheLicencePage(-1);
    if (!running || (row.sceneId != 0 && currentSceneId != row.sceneId) || (row.shown != nullptr && !row.shown())) {
        state.SkipWithError("the scene did not keep running while its frames were measured");
        return;
    }
    if (changed && !row.measuresChange) {
        state.SkipWithError("the scene moved on (a new scene, page or turn) while its steady frames were measured");
        return;
    }
    if (row.pacing == Pacing::Turning && framesWithoutTurn > 0) {
        state.SkipWithError("the licence page did not turn in every frame measured");
        return;
    }
    const double frames = frame > 0 ? frame : 1;
    state.counters["draws"] = draws / frames;
    state.counters["worst_us"] = worst;
    allocations.report(state);
    // The records hold the last frame.
    if (recorder != nullptr) state.counters["sprites"] = static_cast<double>(recorder->draws().size());
    state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / frames;
    if (gl != nullptr) state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

const bool kRegistered = [] {
    for (const SceneRow& row : kSceneRows) {
        for (Drawing drawing : {Drawing::Recorded, Drawing::GL}) {
            const std::string name =
                std::string(drawing == Drawing::GL ? "BM_SceneFrameGL/" : "BM_SceneFrame/") + row.name;
            auto* b = benchmark::RegisterBenchmark(name.c_str(), &sceneFrame, row, drawing);
            b->Unit(benchmark::kMicrosecond);
            if (row.iterations > 0) b->Iterations(row.iterations);
            if (drawing == Drawing::GL) b->UseRealTime();
        }
    }
    return true;
}();

}  // namespace
