// Running hand-assembled world event scripts: the bytes go into bank 1 and
// an object slot runs them, one run as the object loop makes it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/script/WorldScriptRun.h"

namespace worldtest {

constexpr uint32_t kRunnerScriptRoutine = 0x0F63;
constexpr uint32_t kRunnerScriptStart = 0x0400;  // bank 1 offset, image 0x10400
constexpr uint32_t kRunnerBank1 = 0x10000;
constexpr int kRunnerSlot = 4;
constexpr uint8_t kRunnerHalt = 6;

// The bytes at the script start, run by the object in slot.
inline void loadScript(MemoryImage& m, std::initializer_list<uint8_t> bytes, int slot = kRunnerSlot) {
    uint32_t at = kRunnerBank1 + kRunnerScriptStart;
    for (uint8_t b : bytes) m.write8(at++, b);
    const uint32_t x = worldobj::recordOffset(slot);
    m.write16(worldobj::fieldAddress(x, worldobj::kRoutine), kRunnerScriptRoutine);
    m.write16(worldobj::fieldAddress(x, worldobj::kScriptAddress), kRunnerScriptStart);
    m.write8(worldobj::fieldAddress(x, worldobj::kScriptBank), 1);
}

// One run of slot's script; the offset it stopped at from the script start.
inline uint32_t runScript(WorldImpl& w, MemoryImage& m, int slot = kRunnerSlot) {
    const uint32_t x = worldobj::recordOffset(slot);
    m.write16(worldimage::kCurrentObject, x);
    w.setCarry(false);
    worldscript::runObjectScript(w);
    return m.read16(worldobj::fieldAddress(x, worldobj::kScriptAddress)) - kRunnerScriptStart;
}

}  // namespace worldtest
