// Stand-ins for the world routines that are built with the behaviours they
// belong to. Each records its name and does nothing else; an object
// behaviour keeps its object (carry clear) unless standInCarry is set.
#include "world/WorldImpl.h"

#define WORLD_ROUTINE(name)       \
    void WorldImpl::name() {      \
        standIn(#name);           \
        setCarry(standInCarry);        \
    }
#include "world/WorldRoutineList.h"
#undef WORLD_ROUTINE

