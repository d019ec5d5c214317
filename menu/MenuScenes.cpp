#include "menu/MenuScenes.h"

#include "menu/NameInputScene.h"
#include "shell/SceneFactory.h"

namespace {

// The name entry gets the name slot as its argument. Without its layer (a
// slot that names nothing) there is no scene: the field stays, instead of an
// empty screen that never reports.
cocos2d::Scene* buildNameEntryScene(int, int slot) { return sceneWithLayer(NameInputScene::create(slot)); }

}  // namespace

void registerMenuScenes() { registerSceneBuilder(kSceneNameEntry, buildNameEntryScene); }
