#include "app/GameScenes.h"

#include "app/AppScenes.h"
#include "menu/MenuScenes.h"

void registerGameScenes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // One line per scene folder.
    registerAppScenes();
    registerMenuScenes();
}
