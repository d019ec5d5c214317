#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldImpl.h"

#include <cstdio>
#include <utility>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/renderer/Image.h"
#include "shell/SceneResults.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldModes.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/effects/WorldScreenOverlays.h"
#include "world/map/WorldMapPort.h"
#include "world/objects/WorldObject.h"

namespace {

// The visited-world bits (common block entry 61) that let the location
// names of some places show.
constexpr int kVisitedWorldsEntry = 61;
constexpr int32_t kVisitedWorld1 = 0x01;
constexpr int32_t kVisitedWorld2 = 0x02;
constexpr int32_t kVisitedWorld4 = 0x08;

}  // namespace

WorldImpl::WorldImpl(MemoryImage* memory, GameWork* work) {
    image = memory;
    gameWork = work;
}

WorldImpl::~WorldImpl() { releaseMembers(); }

// What the bank loading created: the perspective picture and the lists.
void WorldImpl::releaseMembers() {
    if (perspectivePicture != nullptr) perspectivePicture->release();
    perspectivePicture = nullptr;
    extraColours.clear();
    savedPaletteBytes.clear();
    altPaletteBytes.clear();
}

void WorldImpl::handResult(int result) {
    // The menu and the destination selection come back to this scene, so
    // only the results that replace it stop the world.
    if (result == kWorldResultTitle || result == kWorldResultField || result == kWorldResultClearSave) leaving = 1;
    reportSceneResult(result);
}

void WorldImpl::takeFrameTime(float dt) {
    if (stepsThisFrame == 0) {
        // The first frame after construction runs one step and draws as if
        // no time had passed.
        stepsThisFrame = 1;
        frameSeconds = 0.0f;
        return;
    }
    frameSeconds = dt;
    dtRemainder += dt;
    int n = static_cast<int>(dtRemainder * 60.0f);
    if (n < 1) n = 1;
    if (n > kMaxStepsPerFrame) n = kMaxStepsPerFrame;
    stepsThisFrame = n;
    dtRemainder -= static_cast<float>(n) / 60.0f;
}

void WorldImpl::update(float dt) {
    takeFrameTime(dt);
    firstStepOfFrame = 1;
    runMode();
    if (leaving) return;
    if (worldMap != nullptr && worldMap->redrawRequested()) weatherVisible = 1;
    if (weatherVisible) redrawLatch = weatherVisible;
    if (worldMap != nullptr) worldMap->advance(frameSeconds, mapFlags, weatherVisible != 0 || layerVariant == 1);
    worldoverlay::updateScreenOverlays(*this, frameSeconds);
    // A request raised during the frame survives into the next frame once.
    if (redrawLatch == 0) weatherVisible = 0;
    redrawLatch = 0;
    worldfx::advanceLineWipe(*this);
    if (worldMap != nullptr && worldMap->beginLineWipe()) {
        worldfx::drawLineWipe(*this);
        worldMap->endLineWipe();
    }
}

void WorldImpl::updateObjects() {
    using namespace worldobj;
    stepScriptBudget = StepScriptBudget{true, false, kMaxScriptOpsPerStep};
    for (int k = 0; k < kRecordCount; ++k) {
        uint32_t offset = recordOffset(k);
        const uint32_t routine = rd16(fieldAddress(offset, kRoutine));
        if (routine == 0) continue;
        wr16(worldimage::kCurrentRoutine, routine);
        wr16(worldimage::kCurrentObject, offset);
        // Each behaviour starts with carry clear, so one that leaves it
        // untouched (a script stopping on its first opcode, a routine id
        // with no behaviour) keeps its object whatever the slot before it
        // ended with.
        setCarry(false);
        objectBehaviour(static_cast<int>(routine));
        offset = rd16(worldimage::kCurrentObject);
        if (carry()) {
            if (routine != kFollowerRoutine) {
                wr16(fieldAddress(offset, kRoutine), 0);
                continue;
            }
            // The follower ends the frame's first step instead of its object.
            firstStepOfFrame = 0;
        }
        wr16(fieldAddress(offset, kAge), rd16(fieldAddress(offset, kAge)) + 1);
    }
    stepScriptBudget.running = false;
}

int WorldImpl::tileAttributeAt(int col, int row) {
    using namespace worldimage;
    wr16(kLayoutPointer, kTileLayoutAddress & 0xFFFF);
    wr8(kLayoutPointer + 2, kTileDataBank);
    wr16(kAttributePointer, kTileAttributeAddress & 0xFFFF);
    wr8(kAttributePointer + 2, kTileDataBank);
    wr8(kScratch0, static_cast<uint32_t>(col) & 0xFF);
    wr8(kScratch1, static_cast<uint32_t>(row) & 0xFF);
    worldmusic::tileAttributeLookup(*this);
    return argA();
}

void WorldImpl::markVisitedWorld() {
    if (gameWork == nullptr || gameWork->commonData.demoActive != 0) return;
    int32_t bit = 0;
    switch (worldIndex) {
    case 1: bit = kVisitedWorld1; break;
    case 2: bit = kVisitedWorld2; break;
    case 4: bit = kVisitedWorld4; break;
    default: break;
    }
    gameWork->commonData.commonBlock[kVisitedWorldsEntry] |= bit;
}

uint32_t WorldImpl::currentObject() const { return rd16(worldimage::kCurrentObject); }

uint32_t WorldImpl::objectField(uint32_t field) const {
    return worldobj::fieldAddress(currentObject(), field);
}

int WorldImpl::randomByte() {
    const uint32_t index = rd8(worldimage::kRandomIndex);
    wr8(worldimage::kRandomIndex, (index + 1) & 0xFF);
    return gameWork != nullptr ? gameWork->commonData.randomTable[index] : 0;
}

void WorldImpl::hideAllSprites() {
    using namespace worldimage;
    for (uint32_t i = 0; i < kSpriteEntries; ++i) wr8(kSpriteTable + 4 * i + 1, kSpriteHiddenY);
    for (uint32_t a = kSpriteHighTable; a <= kSpriteHighTableLast; ++a) wr8(a, 0);
}
