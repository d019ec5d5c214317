/*
 * Maps a scene id of the title group to a scene around its layer; any other id gives null.
 */
#include "app/SceneGroups.h"
#include "app/intro/AgeSelectScene.h"
#include "app/title/TitleScene.h"
#include "engine/2d/Scene.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"

cocos2d::Scene* buildTitleGroupScene(int id, int) {
    switch (id) {
    case kSceneTitle: return sceneWithLayer(TitleScene::create());
    case kSceneEraSelect: return sceneWithLayer(AgeSelectScene::create());
    default: return nullptr;
    }
}
