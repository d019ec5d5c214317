/*
 * Builds the scene for a title group id, holding one newly created layer; any other id gives null.
 */
#include "app/AgeSelectScene.h"
#include "app/SceneGroups.h"
#include "app/TitleScene.h"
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
