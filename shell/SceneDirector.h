// The part of the engine's director the scene flow drives: the pending
// test, the running scene and the three stack operations. The engine's
// director stands behind it unless another is set in its place (the tests
// set one that records the operations).
#pragma once

namespace cocos2d {
class Scene;
}

class SceneDirector {
public:
    virtual ~SceneDirector() = default;
    virtual bool isNextScenePending() = 0;
    virtual cocos2d::Scene* getRunningScene() = 0;
    virtual void replaceScene(cocos2d::Scene* scene) = 0;
    virtual void pushScene(cocos2d::Scene* scene) = 0;
    virtual void popScene() = 0;
};

// The director in use: the engine's, or the one set.
SceneDirector& sceneDirector();
// Puts director in the engine's place (not owned); null puts the engine's
// back. Main thread only.
void setSceneDirector(SceneDirector* director);
