// The party followers' path planning: one plan in the worst case (both
// routes to the leader walled and every trail point too, so seventeen route
// tests run), and frames of ten logic steps with two followers walking
// after a leader that keeps moving around a walled tile map.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/party/WorldFollower.h"
#include "world/party/WorldPartyAddresses.h"

namespace {

constexpr uint32_t kFbFollowerRoutine = 0x3AE2;
// 32 x 32 tiles with an attribute each: chip (c, r) is r * 16 + c.
constexpr uint32_t kFbLayout = 0x23800;
constexpr uint32_t kFbAttributes = 0x25000;
constexpr uint32_t kFbLayoutRowBytes = 96;
constexpr uint32_t kFbChipsPerSide = 16;
constexpr uint32_t kFbWall = 0x01;
// Animations end at once.
constexpr uint32_t kFbAnimationTable = 0x3E000;
constexpr uint32_t kFbAnimEnd = 0x34000;
constexpr uint8_t kFbAnimEndCommand = 7;
// The leader's walk: a square of 64 pixels, one pixel per step.
constexpr uint32_t kFbSquareLeft = 96;
constexpr uint32_t kFbSquareTop = 96;
constexpr uint32_t kFbSquareSide = 64;

struct FollowerWorld {
    FollowerWorld() : image(createMemoryImage()), saved(gameWork) {
        image->clear();
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        world = std::make_unique<WorldImpl>(image, work.get());
        worldobj::clearObjectSlots(*world);
        for (uint32_t r = 0; r < kFbChipsPerSide; ++r) {
            for (uint32_t c = 0; c < kFbChipsPerSide; ++c) {
                image->write8(kFbLayout + r * kFbLayoutRowBytes + c, r * kFbChipsPerSide + c);
            }
        }
        for (uint32_t n = 0; n < 256; ++n) image->write16(kFbAnimationTable + 2 * n, kFbAnimEnd & 0xFFFF);
        image->write8(kFbAnimEnd, kFbAnimEndCommand);
        image->write8(0x2E27C, 1);  // the world walks
    }
    ~FollowerWorld() {
        world.reset();
        gameWork = saved;
    }
    void wall(uint32_t column, uint32_t row) {
        const uint32_t at = kFbAttributes + ((row / 2) * kFbChipsPerSide + column / 2) * 2 + (row & 1);
        const uint32_t old = image->read8(at);
        image->write8(at, (column & 1) != 0 ? old | kFbWall : old | (kFbWall << 4));
    }
    void leader(uint32_t x, uint32_t y) {
        image->write16(worldparty::kPartyX, x);
        image->write16(worldparty::kPartyY, y);
    }
    uint32_t follower(int k, uint32_t slot, uint32_t x, uint32_t y) {
        const uint32_t o = worldobj::recordOffset(k);
        image->write16(worldobj::fieldAddress(o, worldobj::kRoutine), kFbFollowerRoutine);
        image->write8(worldobj::fieldAddress(o, worldobj::kMemberIndex), slot);
        image->write16(worldobj::fieldAddress(o, worldobj::kPosX), x);
        image->write16(worldobj::fieldAddress(o, worldobj::kPosY), y);
        image->write16(0x2E04E, o);
        return o;
    }

    MemoryImage* image;
    std::unique_ptr<GameWork> work;
    std::unique_ptr<WorldImpl> world;
    GameWork* saved;
};

void BM_WorldFollowerPlanAllBlocked(benchmark::State& state) {
    FollowerWorld f;
    // Walls on both L-routes from tile (10, 20) to the leader at (16, 12).
    f.wall(13, 19);
    f.wall(10, 15);
    f.leader(128, 96);
    for (uint32_t e = 0; e < 32; e += 2) {
        f.image->write16(worldparty::kTrailX + e, 128);
        f.image->write16(worldparty::kTrailY + e, 96);
    }
    f.follower(8, 1, 80, 160);
    for (auto _ : state) {
        worldfollow::targetFromTrail(*f.world);
        worldfollow::computeTargetDelta(*f.world);
        worldfollow::planFollowerLegs(*f.world);
        benchmark::DoNotOptimize(f.image->read8(0x2E00E));
    }
}
BENCHMARK(BM_WorldFollowerPlanAllBlocked)->Unit(benchmark::kMicrosecond);

void BM_WorldFollowersTenSteps(benchmark::State& state) {
    FollowerWorld f;
    for (uint32_t row = 10; row < 22; row += 3) f.wall(8, row);
    f.leader(kFbSquareLeft, kFbSquareTop);
    f.follower(8, 1, 80, 160);
    f.follower(9, 2, 160, 80);
    uint32_t along = 0;
    uint32_t trailIndex = 0;
    for (auto _ : state) {
        for (int step = 0; step < WorldImpl::kMaxStepsPerFrame; ++step) {
            // The leader goes round the square and leaves a trail point
            // every 8 pixels, as the player's walk does.
            along = (along + 1) % (4 * kFbSquareSide);
            const uint32_t side = along / kFbSquareSide;
            const uint32_t d = along % kFbSquareSide;
            const uint32_t x = kFbSquareLeft + (side == 0 ? d : side == 1 ? kFbSquareSide : side == 2 ? kFbSquareSide - d : 0);
            const uint32_t y = kFbSquareTop + (side == 0 ? 0 : side == 1 ? d : side == 2 ? kFbSquareSide : kFbSquareSide - d);
            f.leader(x, y);
            if ((along & 7) == 0) {
                f.image->write16(worldparty::kTrailX + trailIndex, x);
                f.image->write16(worldparty::kTrailY + trailIndex, y);
                trailIndex = (trailIndex + 2) & 0x1F;
                f.image->write8(worldparty::kTrailIndex, trailIndex);
            }
            f.world->updateObjects();
        }
        benchmark::DoNotOptimize(f.image->read16(worldparty::kPartyX + 4));
    }
}
BENCHMARK(BM_WorldFollowersTenSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
