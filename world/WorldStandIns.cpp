// Stand-ins for the world routines that are built with the behaviours they
// belong to. Each records its name and does nothing else; an object
// behaviour keeps its object (carry clear) unless standInCarry is set.
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldObject.h"

#define WORLD_ROUTINE(name)       \
    void WorldImpl::name() {      \
        standIn(#name);           \
        setCarry(standInCarry);        \
    }
#include "world/WorldRoutineList.h"
#undef WORLD_ROUTINE

// The field shares the work area: until the world start-up is built, the
// least of it keeps the field's leftovers from running as world objects or
// as a world mode (an exit mode would leave the world at once). The world
// starts with every object record free, in mode 0 as a loaded world does.
void WorldImpl::initWorld() {
    standIn("initWorld");
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        wr16(worldobj::fieldAddress(worldobj::recordOffset(k), worldobj::kRoutine), 0);
    }
    wr16(worldimage::kCurrentObject, worldobj::kFirstRecord);
    wr8(worldimage::kWorldMode, kWorldModeLoaded);
}

void WorldImpl::moveObject(int, int, int) { standIn("moveObject"); }
void WorldImpl::registerCharaImage(uint32_t, int) { standIn("registerCharaImage"); }
void WorldImpl::uploadPalettes(uint32_t, int, int) { standIn("uploadPalettes"); }
void WorldImpl::drawObjectSprites(int) { standIn("drawObjectSprites"); }
void WorldImpl::applyColourMath(float, int, int, float, float) { standIn("applyColourMath"); }
void WorldImpl::applyWindows(int, int, int) { standIn("applyWindows"); }
void WorldImpl::updateScreenOverlays(float) { standIn("updateScreenOverlays"); }
