// The world routines that the dispatch tables reach and that are built with
// the behaviours they belong to; until then each stands in by name and does
// nothing (object behaviours keep their object). Included with a
// WORLD_ROUTINE(name) macro defined.
// Object behaviours (table A).
// Native routines of the event script (tables B and C).
WORLD_ROUTINE(buildOverviewImage)
WORLD_ROUTINE(startPerspectiveView)
WORLD_ROUTINE(updatePerspectiveView)
