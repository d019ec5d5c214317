/*
 * Drives the engine by running update passes on a thread of its own. Prepare comes first, as it
 * sets the host and the time stamp that the first pass measures from; Start then launches the loop
 * and Stop ends it. The thread pointer is not atomic, so Start, Stop and IsRunning need one
 * calling thread or a lock of the caller's.
 */
#include "sound/engine/UpdateThread.h"

#include "platform/Thread.h"
#include "sound/engine/ActionQueue.h"
#include "sound/engine/AudioHost.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/diagnostics/Diagnostics.h"
#include "sound/engine/support/Random.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/Timer.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/ExternalParameters.h"
#include "sound/mixer/voice/VoiceManager.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/EventManager.h"
#include "sound/mixer/Category.h"

#include <atomic>
#include <memory>

namespace TAVO::Sd::Driver {
namespace {

std::atomic<AudioHost*> gHost{nullptr};
std::atomic<bool> gStop{false};
std::atomic<int64_t> gLastTicks{0};
std::atomic<uint64_t> gPassCount{0};
std::unique_ptr<platform::thread::Thread> gThread;

void threadProc(void*) {
    Random::Engine().Seed(static_cast<uint32_t>(Timer::GetMicroseconds()));
    while (!gStop.load()) {
        UpdateThread::RunPass();
        platform::thread::sleepMs(UpdateThread::kSleepMs);
    }
}

}  // namespace

void UpdateThread::Prepare(AudioHost* host) {
    gHost.store(host);
    gLastTicks.store(Timer::GetTicks());
    gPassCount.store(0);
}

int UpdateThread::Start(int priority, int64_t affinity) {
    // Cleared before the thread exists, or a restart after Stop would leave the loop at once.
    gStop.store(false);
    gThread = std::make_unique<platform::thread::Thread>();
    platform::thread::ThreadParams params;
    params.proc = threadProc;
    params.priority = priority;
    params.affinityMask = affinity;
    params.name = "VonaUpdate";
    if (!gThread->start(params)) {
        gThread.reset();
        return -1;
    }
    return 0;
}

// Must not be called on the update thread, which would wait for itself. A pass under way is
// completed first.
void UpdateThread::Stop() {
    gStop.store(true);
    if (gThread) {
        gThread->join();
        gThread.reset();
    }
}

bool UpdateThread::IsRunning() {
    return gThread != nullptr;
}

void UpdateThread::RunPass() {
    AudioHost* host = gHost.load();
    if (host != nullptr) {
        host->PreUpdate();
    }
    const int64_t now = Timer::GetTicks();
    const int64_t frequency = Timer::GetFrequency();
    // The exchange stores this pass's stamp while fetching the last one, so no time is lost
    // between passes. At 10000000 ticks a second, 120000 ticks make 0.012 seconds.
    const double ticks = static_cast<double>(now - gLastTicks.exchange(now));
    const float elapsed = frequency > 0 ? static_cast<float>(ticks * (1.0 / static_cast<double>(frequency))) : 0.0f;

    UpdateZeroOne(elapsed);
    // Actions run ahead of the managers, so their effects are seen by the updates of this same
    // pass.
    ExecuteActions(elapsed);
    EventManager::Update(elapsed);
    Category::UpdateAll(elapsed);
    BankManager::Update(elapsed);
    SoundManager::Update(elapsed);
    Magi::MusicManager::Update(elapsed);
    if (Magi::InstrumentManager::IsInitialized()) {
        Magi::InstrumentManager::Update(elapsed);
    }
    SequenceManager::Update(elapsed);
    TrackManager::Update(elapsed);
    VoiceManager::Update(elapsed);
    if (BusGraph* graph = BusGraph::GetInstance()) {
        graph->Update(elapsed);
    }
    Diagnostics::Update(elapsed);

    // Counted after the managers are done, so a thread that sees the number rise knows that a pass
    // has got through them.
    gPassCount.fetch_add(1);
    if (host != nullptr) {
        host->PostUpdate();
    }
}

uint64_t UpdateThread::GetPassCount() {
    return gPassCount.load();
}

}  // namespace TAVO::Sd::Driver
