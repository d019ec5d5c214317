/*
 * Gathers the registration of every scene folder behind one static flag. It has to run before the
 * scene flow is first advanced, since the flow's scenes come from this table.
 */
#include "app/GameScenes.h"

#include "app/AppScenes.h"
#include "battle/Battle.h"
#include "event/engine/SpecialEventScene.h"
#include "field/FieldScene.h"
#include "menu/MenuScenes.h"
#include "world/WorldScene.h"

void registerGameScenes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // One line per scene folder.
    registerAppScenes();
    registerBattleScenes();
    registerEventScenes();
    registerFieldScenes();
    registerMenuScenes();
    registerWorldScenes();
}
