/*
 * Forwards the scene operations to the engine through an interface whose implementation can be
 * swapped at run time. Callers go through sceneDirector() each time, so a swap takes effect at
 * their next call.
 */
#include "shell/SceneDirector.h"

#include "engine/base/Director.h"

namespace {

class EngineSceneDirector : public SceneDirector {
public:
    bool isNextScenePending() override { return cocos2d::Director::getInstance()->isNextScenePending(); }
    cocos2d::Scene* getRunningScene() override { return cocos2d::Director::getInstance()->getRunningScene(); }
    void replaceScene(cocos2d::Scene* scene) override { cocos2d::Director::getInstance()->replaceScene(scene); }
    void pushScene(cocos2d::Scene* scene) override { cocos2d::Director::getInstance()->pushScene(scene); }
    void popScene() override { cocos2d::Director::getInstance()->popScene(); }
};

EngineSceneDirector engineDirector;
// Never null: the setter turns null into engineDirector, so sceneDirector() dereferences without a
// test.
SceneDirector* directorInUse = &engineDirector;

}  // namespace

SceneDirector& sceneDirector() { return *directorInUse; }

void setSceneDirector(SceneDirector* director) { directorInUse = director != nullptr ? director : &engineDirector; }
