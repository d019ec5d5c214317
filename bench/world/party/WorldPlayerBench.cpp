// One rendered frame of the world logic with the player walking: the frame
// step with ten logic steps while the player walks right across an open
// world (grid steps, footprint reads, layer scrolls, the trail), three
// party followers and 60 event-script objects beside it. The goal is well
// under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObject.h"

namespace {

constexpr uint32_t kPbPlayerRoutine = 0x3404;
constexpr uint32_t kPbFollowerRoutine = 0x3AE2;
constexpr int kPbFollowers = 3;
constexpr uint32_t kPbScriptRoutine = 0x0F63;
constexpr uint32_t kPbScriptImage = 0x10400;  // bank 1, offset 0x400
constexpr uint32_t kPbScriptOffset = 0x0400;
// o[0x22]++; g[0x300] += 1; wait 1; jump back.
constexpr uint8_t kPbScript[] = {11, 0x22, 72, 0x00, 0x03, 0x01, 56, 0x01, 26, 0xFF, 0x03};
// The player starts in the middle of the world.
constexpr uint32_t kPbStartX = 768;
constexpr uint32_t kPbStartY = 512;

// A pad that holds right for good.
class PbHeldRight : public VirtualController {
public:
    uint32_t getHeld() const override { return PadButton::kRight; }
    uint32_t getPressed() const override { return 0; }
    uint32_t getReleased() const override { return 0; }
    uint32_t getRepeated() const override { return 0; }
    void reset() override {}
};

void BM_WorldFrameStepPlayerWalking(benchmark::State& state) {
    MemoryImage* image = createMemoryImage();
    image->clear();
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    PbHeldRight pad;
    VirtualController* savedPad = activeVirtualController;
    activeVirtualController = &pad;
    {
        WorldImpl world(image, work.get());
        image->write8(worldimage::kWorldMode, kWorldModeWalk);
        image->write16(worldimage::kPlayerPixelX, kPbStartX);
        image->write16(worldimage::kPlayerPixelY, kPbStartY);
        image->writeBytes(kPbScriptImage, kPbScript, sizeof kPbScript);
        for (int k = 0; k < worldobj::kRecordCount; ++k) {
            const uint32_t x = worldobj::recordOffset(k);
            const uint32_t routine = k == 0 ? kPbPlayerRoutine : k <= kPbFollowers ? kPbFollowerRoutine : kPbScriptRoutine;
            image->write16(worldobj::fieldAddress(x, worldobj::kRoutine), routine);
            image->write16(worldobj::fieldAddress(x, worldobj::kScriptAddress), kPbScriptOffset);
            image->write8(worldobj::fieldAddress(x, worldobj::kScriptBank), 1);
            if (routine == kPbFollowerRoutine) image->write8(worldobj::fieldAddress(x, worldobj::kMemberIndex), k - 1);
        }
        world.stepsThisFrame = WorldImpl::kMaxStepsPerFrame;
        for (auto _ : state) {
            world.frameStep();
            benchmark::DoNotOptimize(world.walkDirection);
        }
    }
    activeVirtualController = savedPad;
    gameWork = saved;
}
BENCHMARK(BM_WorldFrameStepPlayerWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
