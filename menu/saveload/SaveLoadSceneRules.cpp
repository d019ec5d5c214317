/*
 * Takes a save or load scene from the flow's arguments to its outcome: id and argument give the
 * scene type, the type picks the page, and the page's result moves the scene flow on. The
 * functions keep no state, so a scene has to hold on to its type until the result arrives: only
 * the type tells a New Game+ load from a plain one.
 */
#include "menu/saveload/SaveLoadSceneRules.h"

#include "core/state/GameWork.h"
#include "engine/2d/Node.h"
#include "engine/events/EventDispatcher.h"
#include "menu/saveload/SaveLoadRules.h"
#include "shell/SceneFlow.h"

namespace nsMenu {

namespace {

// The map a New Game+ starts on.
constexpr int kNewGamePlusMap = 0;

void dispatchSaveLoadEvent(cocos2d::Node* node, int saved) {
    // Without a node or dispatcher only the event is dropped; the caller still advances the scene
    // flow.
    if (node == nullptr || node->getEventDispatcher() == nullptr) return;
    int value = saved;
    node->getEventDispatcher()->dispatchCustomEvent(kSaveLoadEventName, &value);
}

}  // namespace

int saveLoadSceneTypeOf(int sceneId, int argument) {
    switch (sceneId) {
    case kSceneLoadFromTitle: return argument != 0 ? kSceneTypeNewGamePlus : kSceneTypeLoad;
    case kSceneResumeFromTitle: return kSceneTypeResume;
    case kSceneSave: return argument != 0 ? kSceneTypeClearResultSave : kSceneTypeFieldSave;
    default: return -1;
    }
}

int pageModeOfSceneType(int type) {
    switch (type) {
    case kSceneTypeResume: return kModeResume;
    case kSceneTypeFieldSave: return kModeSlotSave;
    case kSceneTypeClearResultSave: return kModeClearResult;
    // Both title loads land here, since they differ only after the load has finished, and so does
    // the -1 of an unknown scene id.
    default: return kModeSlotLoad;
    }
}

bool usesStandardSavePage(int type, int classicUi) {
    return (type == kSceneTypeFieldSave || type == kSceneTypeClearResultSave) && classicUi == 0;
}

void handleSaveLoadPageResult(cocos2d::Node* node, int type, int result) {
    switch (result) {
    case kResultBack:
    case kResultClose:
        dispatchSaveLoadEvent(node, 0);
        SceneFlow::advance(-1);
        break;
    case kResultLoaded:
        // The conversion works on the game in memory, so it has to be done before the flow moves
        // forward; the map is set last, over the loaded one.
        if (type == kSceneTypeNewGamePlus && gameWork != nullptr) {
            gameWork->commonData.startNewGamePlus();
            gameWork->playData.mapId = kNewGamePlusMap;
        }
        SceneFlow::advance(0);
        break;
    case kResultClearResultSaved:
        dispatchSaveLoadEvent(node, 1);
        SceneFlow::advance(-1);
        break;
    default: break;
    }
}

}  // namespace nsMenu
