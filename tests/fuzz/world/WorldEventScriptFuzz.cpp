// The world event-script interpreter and the animation runner on any bytes:
// the input is the event script at image 0x10400 and, from its second
// half, the animation bank. A few logic steps of the object loop must end
// (the per-run cap and the step's budget) and stay inside the image (the
// checked accessor), which the sanitizers and the replay's time limit check.
#include <cstddef>
#include <cstdint>

#include "core/runtime/MemoryImage.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

constexpr uint32_t kFuzzScript = 0x10400;
constexpr uint32_t kFuzzScriptOffset = 0x0400;
constexpr size_t kFuzzScriptRoom = 0x2000;
constexpr uint32_t kFuzzAnimationBank = 0x30000;
constexpr uint32_t kFuzzScriptRoutine = 0x0F63;
constexpr int kFuzzSteps = 4;
constexpr uint32_t kFuzzQueueIndex = 0x2E05F;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryImage* image = createMemoryImage();
    image->clear();
    const size_t script = size < kFuzzScriptRoom ? size : kFuzzScriptRoom;
    image->writeBytes(kFuzzScript, data, script);
    image->writeBytes(kFuzzAnimationBank, data + size / 2, size - size / 2);
    WorldImpl world(image, nullptr);
    worldobj::clearObjectSlots(world);
    worldobj::initSpriteLinks(world);
    const uint32_t x = worldobj::recordOffset(4);
    image->write16(worldobj::fieldAddress(x, worldobj::kRoutine), kFuzzScriptRoutine);
    image->write16(worldobj::fieldAddress(x, worldobj::kScriptAddress), kFuzzScriptOffset);
    image->write8(worldobj::fieldAddress(x, worldobj::kScriptBank), 1);
    for (int step = 0; step < kFuzzSteps; ++step) {
        image->write8(kFuzzQueueIndex, 0);
        worldobj::resetSpriteLinks(world);
        world.updateObjects();
    }
    return 0;
}
