// The next-scene state machine of the whole game. Every scene ends by
// reporting one result to SceneFlow::advance; the flow decides from the
// running scene's id and the result which scene replaces it, which is pushed
// over it, or whether it is popped. A replace keeps the scenes pushed
// beneath (a field that replaced the delay scene over the gallery still goes
// back to the gallery), except on the way to the title: nothing stays pushed
// under the title. Main thread only.
#pragma once

#include <functional>
#include <vector>

namespace cocos2d {
class Scene;
}

enum SceneId : int {
    kSceneNone = 0,
    kSceneNotice = 1,
    kSceneLogo = 2,
    kSceneTitle = 3,
    kSceneLicense = 4,
    kSceneCloudSave = 5,
    kSceneResolution = 6,
    kSceneManual = 7,
    kSceneModeSelect = 8,
    kSceneGraphicModeSelect = 9,
    kSceneUiModeSelect = 10,
    kSceneNameEntry = 11,
    kSceneLoadFromTitle = 12,
    kSceneResumeFromTitle = 13,
    kSceneGallery = 14,
    kSceneSave = 15,
    kSceneWorld = 16,
    kSceneField = 17,
    kSceneDelayWorld = 18,
    kSceneDelayField = 19,
    kSceneDelaySpecialEvent = 20,
    kSceneSpecialEvent = 21,
    kSceneOpeningCredits = 22,
    kSceneMenu = 23,
    kSceneShop = 24,
    kSceneFormation = 25,
    kSceneStaffRoll = 26,
    kSceneClearResultSave = 27,
    kSceneMovie = 28,
    kSceneEraSelect = 29,
    kSceneDemoMovie = 30,
    kSceneEndingMovie = 31,
    kSceneIdLast = 31,
};

struct SceneStackEntry {
    int sceneId = 0;                    // the id current when the scene was pushed over it
    cocos2d::Scene* scene = nullptr;    // the running scene then (retained while recorded)
};

// The id of the running scene; 0 before the first scene.
extern int currentSceneId;
// One entry per push; the last is the top.
extern std::vector<SceneStackEntry> sceneStack;

class SceneFlow {
public:
    // Acts on a scene's result; ignored while a scene change is pending.
    static void advance(int result);
    // Sets currentSceneId and builds the scene of the id (argument used by
    // ids 11, 12, 15 and 24) with the persistent service node moved in. Null,
    // with currentSceneId as it was, for an id outside 1-31 or a scene whose
    // layer cannot be built. The title's id ends the in-engine demo and lets
    // go of the player's records held for an ending watched again.
    static cocos2d::Scene* createScene(int id, int argument);
    static void pushScene(int id, int argument);
    static void popScene();
    static void popAllScenes();
    // True when the top of sceneStack is the gallery.
    static bool isReturnToGallery();

    // Where createScene takes its scenes from: the game's scene table
    // (buildGameScene) unless another builder is set in its place (an empty
    // function puts the table back). A builder returns null for a scene it
    // cannot build.
    using SceneBuilder = std::function<cocos2d::Scene*(int id, int argument)>;
    static void setSceneBuilder(SceneBuilder builder);
    // Back to the state before the first scene: currentSceneId 0, an empty
    // sceneStack (its scenes released) and the player's records not held;
    // the engine's scenes are left as they are.
    static void reset();
};

// Removes the node from its parent without cleanup (its children keep their
// scheduled updates) and adds it to scene at z -100.
void moveServiceNodeInto(cocos2d::Scene* scene);
