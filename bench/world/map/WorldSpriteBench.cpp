// The world's object sprites on the recording back end: a frame of 128
// paletted console sprites from the sprite table to the sprite target
// (frame time, palette textures made per frame: none after the first while
// the palettes stay), and a world start and load on a cleared image.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldOverlayPainter.h"
#include "world/effects/WorldPerspectiveView.h"
#include "world/effects/WorldScreenOverlays.h"
#include "world/map/WorldGraphics.h"
#include "world/map/WorldMap.h"
#include "world/objects/WorldObjectDraw.h"

namespace {

constexpr int kBenchSprites = 128;

// Sets up a headless director, a map with one sliced picture and a world whose sprite table is
// filled by hand, so the benchmarks can draw without running any game logic first. The map is
// shared: the world holds a plain pointer to it, while this class owns the reference.
class WorldSpriteBenchWorld {
public:
    WorldSpriteBenchWorld() : saved_(gameWork) {
        cocos2d::Director::destroyInstance();
        cocos2d::Director* director = cocos2d::Director::getInstance();
        director->setFixedFrameStep(true);
        director->setOpenGLView(cocos2d::HeadlessGLView::create(cocos2d::Size(568, 320)));
        director->runWithScene(cocos2d::Scene::create());
        director->mainLoop();
        MemoryImage* image = createMemoryImage();
        image->clear();
        // The new GameWork is in place before the map and the world are made, and the destructor
        // puts the old one back after both are gone.
        work_ = std::make_unique<GameWork>();
        gameWork = work_.get();
        map = WorldMap::create();
        map->retain();
        map->setupLayers();
        // A 128 x 128 indexed picture of 8-pixel cells as object list 6.
        std::vector<unsigned char> px(static_cast<size_t>(128 * 128 * 4), 3);
        auto* picture = new cocos2d::Texture2D();
        picture->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, 128,
                              128, cocos2d::Size(64, 64));
        // With 8-pixel cells the picture has 16 x 16 = 256 of them, the same count as the chip
        // sources recorded below.
        map->charaImages.slice(6, picture, 8);
        // Gives up the reference from new; from here the picture lives on those the slices hold.
        picture->release();
        cocos2d::GLProgram* program = cocos2d::GLProgram::createWithByteArrays("void main() {}", "void main() {}");
        for (WorldSpriteSlots::Slot& slot : map->spriteSlots.slots) {
            // Only slots without a state get one, so a state set earlier is neither replaced nor
            // leaked. The extra reference keeps it alive past the pool clear.
            if (slot.state == nullptr) {
                slot.state = cocos2d::GLProgramState::getOrCreateWithGLProgram(program);
                if (slot.state != nullptr) slot.state->retain();
            }
        }
        world = std::make_unique<WorldImpl>(image, work_.get());
        world->worldMap = map;
        worldgfx::registerCharaImage(*world, 0x19000, 4);  // picture type 6
        worldgfx::recordChipSources(*world, 0x19000, 0, 256);
        // 128 sprites over four palettes, priority 2.
        for (int i = 0; i < kBenchSprites; ++i) {
            // The high half steps by 16 through twelve values and the low half by 8 through
            // thirty-two: sprite 13 gets 16 and 104, packed as 0x00100068.
            world->spritePositions[i] = ((i % 12) * 16) << 16 | ((i * 8) % 256);
            // The chip number sits in the low bits, the palette from bit 9 and the priority from
            // bit 12: sprite 5 gives 5 | 0x200 | 0x2000 = 0x2205.
            const uint32_t word = static_cast<uint32_t>(i % 64) | (static_cast<uint32_t>(i % 4) << 9) | (2u << 12);
            image->write16(0x2E702 + 4 * static_cast<uint32_t>(i), word);
        }
        // Each entry is opaque and differs from the others, since its index forms the low bits.
        for (int c = 128; c < 272; ++c) world->colours[c] = 0xFF000000u | static_cast<uint32_t>(c);
        cocos2d::AutoreleasePool::getInstance()->clear();
    }
    ~WorldSpriteBenchWorld() {
        // The world goes first because it still points at the map; the map follows while the
        // director exists.
        world.reset();
        map->release();
        gameWork = saved_;
        cocos2d::Director::destroyInstance();
        cocos2d::AutoreleasePool::getInstance()->clear();
    }
    WorldSpriteBenchWorld(const WorldSpriteBenchWorld&) = delete;
    WorldSpriteBenchWorld& operator=(const WorldSpriteBenchWorld&) = delete;

    WorldMap* map = nullptr;
    std::unique_ptr<WorldImpl> world;

private:
    GameWork* saved_;
    std::unique_ptr<GameWork> work_;
};

void BM_WorldDrawObjectSprites(benchmark::State& state) {
    WorldSpriteBenchWorld bench;
    worldsprite::drawObjectSprites(*bench.world, kBenchSprites);  // the first frame makes the palettes
    // The baseline for the counter below, which then sees only palette textures made inside the
    // timed loop.
    const int made = bench.map->spriteSlots.palettes.creations;
    int64_t frames = 0;
    for (auto _ : state) {
        worldsprite::drawObjectSprites(*bench.world, kBenchSprites);
        ++frames;
        state.PauseTiming();
        cocos2d::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["sprites"] = static_cast<double>(bench.map->spriteSlots.activeCount());
    state.counters["firstFrameTextures"] = static_cast<double>(made);
    // A run without frames reports 0 instead of dividing by zero.
    state.counters["texturesPerFrame"] =
        frames > 0 ? static_cast<double>(bench.map->spriteSlots.palettes.creations - made) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_WorldDrawObjectSprites)->Unit(benchmark::kMicrosecond);

void BM_WorldStartAndLoad(benchmark::State& state) {
    WorldSpriteBenchWorld bench;
    // Set after the bench is built, because its constructor swaps gameWork; the id therefore lands
    // in the bench's own copy and goes away with it.
    gameWork->playData.mapId = 496;
    for (auto _ : state) {
        bench.world->initWorld();
        state.PauseTiming();
        cocos2d::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldStartAndLoad)->Unit(benchmark::kMillisecond);

// A whole frame of the overlays after the 128 sprites: with range 1 the
// perspective view (sky, the tilted 256 x 256 picture, the sprites), with
// range 0 the pulsing silhouette and its wave over the sprites. Counts the
// texture uploads and render-target creations per frame after the first.
void BM_WorldFrameWithOverlays(benchmark::State& state) {
    WorldSpriteBenchWorld bench;
    WorldImpl& w = *bench.world;
    if (state.range(0) == 1) {
        std::vector<unsigned char> px(static_cast<size_t>(256 * 256 * 4), 200);
        auto* picture = new cocos2d::Image();
        picture->initWithRawData(px.data(), static_cast<ssize_t>(px.size()), 256, 256, true);
        w.perspectivePicture = picture;
        w.perspectiveOn = 1;
        w.wr16(0x2E04E, 0xB30);  // the view object
        // The start comes after the picture, the flag and the view object are set, so that it
        // finds all three.
        worldview::startPerspectiveView(w);
    } else {
        w.overlay.silhouetteState = 1;
    }
    // One whole untimed frame runs before the baselines are read, which keeps its uploads and
    // creations out of the per-frame counters.
    worldsprite::drawObjectSprites(w, kBenchSprites);
    worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
    const int uploads = w.overlay.overlayPainter->textureUploads;
    // Render targets and palette textures are added into one figure; the same sum is taken again
    // after the loop, and the difference is what counts.
    const int targets = w.overlay.overlayPainter->targetCreations + bench.map->spriteSlots.palettes.creations;
    int64_t frames = 0;
    for (auto _ : state) {
        // The view is updated before the sprites, and the overlays come last because they work on
        // the sprites just drawn. With range 0 this step is skipped.
        if (w.perspectiveOn) worldview::updatePerspectiveView(w);
        worldsprite::drawObjectSprites(w, kBenchSprites);
        worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
        ++frames;
        state.PauseTiming();
        cocos2d::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    // Falls back to 1 so that a run without frames divides zero differences by 1.
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["uploadsPerFrame"] = static_cast<double>(w.overlay.overlayPainter->textureUploads - uploads) / n;
    state.counters["creationsPerFrame"] =
        static_cast<double>(w.overlay.overlayPainter->targetCreations + bench.map->spriteSlots.palettes.creations - targets) / n;
}
BENCHMARK(BM_WorldFrameWithOverlays)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
