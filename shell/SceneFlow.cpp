#include "shell/SceneFlow.h"

#include <cstdio>
#include <utility>

#include "core/save/PlayerRecords.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/StringUtils.h"
#include "shell/MovieName.h"
#include "shell/PersistentServiceNode.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFactory.h"

int currentSceneId = kSceneNone;
std::vector<SceneStackEntry> sceneStack;

namespace {

SceneFlow::SceneBuilder& sceneBuilder() {
    static SceneFlow::SceneBuilder builder = buildGameScene;
    return builder;
}

// Field results: code in the low byte, argument above it (sign kept).
constexpr int kFieldCodeMask = 0xFF;
constexpr int kFieldArgumentShift = 8;

void setDemoActive(uint8_t value) {
    if (gameWork != nullptr) gameWork->commonData.demoActive = value;
}

// What going to the title ends: the in-engine demo, and an ending watched
// again from the gallery that went on to the title instead of back to the
// gallery (the player's game and records are the player's again).
void leaveForTitle() {
    setDemoActive(0);
    releaseGameWorkRecords();
}

void dropTop() {
    SceneStackEntry top = sceneStack.back();
    sceneStack.pop_back();
    if (top.scene != nullptr) top.scene->release();
}

// The title is the root of the game: nothing stays pushed under it. A way
// to the title from a scene with others beneath it (an ending watched again
// from the gallery that ends in a game over or a bad ending instead) takes
// them off both stacks, so that no later ending goes back to that gallery
// and the player's next game still saves itself on entering a map.
void dropPushedScenes() {
    while (!sceneStack.empty()) {
        sceneDirector().popScene();
        dropTop();
    }
}

// The new scene is built first: one that cannot be built leaves every
// scene as it was.
void replaceWith(int id, int argument = 0) {
    cocos2d::Scene* scene = SceneFlow::createScene(id, argument);
    if (scene == nullptr) return;
    if (id == kSceneTitle) dropPushedScenes();
    sceneDirector().replaceScene(scene);
}

void popOrReplace(int id) {
    if (SceneFlow::isReturnToGallery()) {
        SceneFlow::popScene();
    } else {
        replaceWith(id);
    }
}

void advanceField(int result) {
    const int code = result & kFieldCodeMask;
    const int argument = result >> kFieldArgumentShift;
    switch (code) {
    case 0: replaceWith(kSceneTitle); break;
    case 1: replaceWith(kSceneDelayWorld); break;
    case 2: replaceWith(kSceneDelayField); break;
    case 3: popOrReplace(kSceneStaffRoll); break;
    case 4: SceneFlow::pushScene(kSceneMenu, 0); break;
    case 5: SceneFlow::pushScene(kSceneShop, argument); break;
    case 6: SceneFlow::pushScene(kSceneSave, 0); break;
    case 7: SceneFlow::pushScene(kSceneNameEntry, argument); break;
    case 8: SceneFlow::pushScene(kSceneFormation, 0); break;
    case 9:
        setMovieName(cocos2d::StringUtils::format("%03d.dat", argument));
        SceneFlow::pushScene(kSceneMovie, 0);
        break;
    case 21: replaceWith(kSceneOpeningCredits); break;
    case 23: SceneFlow::pushScene(kSceneGallery, 0); break;
    default:
        if (code >= 10 && code <= 20) replaceWith(kSceneDelaySpecialEvent);
        break;  // 22 and 24-255: nothing
    }
}

void advanceTitle(int result) {
    switch (result) {
    case 0: replaceWith(kSceneManual); break;
    case 1: replaceWith(kSceneModeSelect); break;
    case 2: replaceWith(kSceneLoadFromTitle, 0); break;
    case 3: replaceWith(kSceneResumeFromTitle); break;
    case 4: replaceWith(kSceneLoadFromTitle, 1); break;
    case 5: replaceWith(kSceneGallery); break;
    case 6: replaceWith(kSceneLicense); break;
    case 7: replaceWith(kSceneCloudSave); break;
    case 8: replaceWith(kSceneDemoMovie); break;
    case 9:
        setDemoActive(1);
        replaceWith(kSceneDelayField);
        break;
    case 10: replaceWith(kSceneResolution); break;
    case 11:
        SceneFlow::popScene();
        replaceWith(kSceneTitle);
        break;
    default: break;
    }
}

void advanceWorld(int result) {
    switch (result) {
    case 0: replaceWith(kSceneTitle); break;
    case 1: replaceWith(kSceneDelayField); break;
    case 2: replaceWith(kSceneDelayWorld); break;
    case 3: SceneFlow::pushScene(kSceneMenu, 0); break;
    case 4: replaceWith(kSceneClearResultSave); break;
    case 5: SceneFlow::pushScene(kSceneEraSelect, 0); break;
    case 6:
        // The engine's stack only (the world map never reports this
        // result); the title then takes off what the flow still records,
        // as on every way to it.
        sceneDirector().popScene();
        replaceWith(kSceneTitle);
        break;
    default: break;
    }
}

}  // namespace

void moveServiceNodeInto(cocos2d::Scene* scene) {
    if (scene == nullptr) return;
    cocos2d::Node* node = getPersistentServiceNode();
    if (node == nullptr) return;
    if (node->getParent() == scene) return;
    node->removeFromParentAndCleanup(false);
    scene->addChild(node, -100);
}

cocos2d::Scene* SceneFlow::createScene(int id, int argument) {
    if (id < kSceneNotice || id > kSceneIdLast) return nullptr;
    const int previous = currentSceneId;
    currentSceneId = id;
    if (id == kSceneTitle) leaveForTitle();
    // Made before the scene's layers so that its updates run first.
    getPersistentServiceNode();
    cocos2d::Scene* scene = sceneBuilder()(id, argument);
    if (scene == nullptr) {
        std::fprintf(stderr, "SceneFlow: scene %d could not be built; the current scene stays\n", id);
        currentSceneId = previous;
        return nullptr;
    }
    moveServiceNodeInto(scene);
    return scene;
}

void SceneFlow::pushScene(int id, int argument) {
    SceneStackEntry entry{currentSceneId, sceneDirector().getRunningScene()};
    cocos2d::Scene* scene = createScene(id, argument);
    if (scene == nullptr) return;
    sceneDirector().pushScene(scene);
    if (entry.scene != nullptr) entry.scene->retain();
    sceneStack.push_back(entry);
}

void SceneFlow::popScene() {
    if (sceneStack.empty()) return;
    sceneDirector().popScene();
    currentSceneId = sceneStack.back().sceneId;
    moveServiceNodeInto(sceneStack.back().scene);
    dropTop();
}

void SceneFlow::popAllScenes() {
    while (!sceneStack.empty()) popScene();
}

bool SceneFlow::isReturnToGallery() { return !sceneStack.empty() && sceneStack.back().sceneId == kSceneGallery; }

void SceneFlow::setSceneBuilder(SceneBuilder builder) {
    sceneBuilder() = builder ? std::move(builder) : SceneBuilder(buildGameScene);
}

void SceneFlow::reset() {
    while (!sceneStack.empty()) dropTop();
    releaseGameWorkRecords();
    currentSceneId = kSceneNone;
}

void SceneFlow::advance(int result) {
    if (sceneDirector().isNextScenePending()) return;
    switch (currentSceneId) {
    case kSceneNone: replaceWith(result == 1 ? kSceneNotice : kSceneLogo); break;
    case kSceneNotice: replaceWith(kSceneLogo); break;
    case kSceneLogo: replaceWith(kSceneDemoMovie); break;
    case kSceneTitle: advanceTitle(result); break;
    case kSceneLicense:
    case kSceneCloudSave:
    case kSceneResolution: replaceWith(kSceneTitle); break;
    case kSceneManual: replaceWith(kSceneModeSelect); break;
    case kSceneModeSelect:
        if (result == -1) replaceWith(kSceneTitle);
        else if (result == 0) replaceWith(kSceneGraphicModeSelect);
        else if (result == 10) replaceWith(kSceneField);
        break;
    case kSceneGraphicModeSelect:
        if (result == -1) replaceWith(kSceneModeSelect);
        else if (result == 0) replaceWith(kSceneUiModeSelect);
        break;
    case kSceneUiModeSelect:
        if (result == -1) replaceWith(kSceneGraphicModeSelect);
        else if (result == 0) replaceWith(kSceneField);
        break;
    case kSceneNameEntry: popScene(); break;
    case kSceneLoadFromTitle:
    case kSceneResumeFromTitle:
        if (result == -1) replaceWith(kSceneTitle);
        else if (result == 0) replaceWith(kSceneDelayField);
        break;
    case kSceneGallery:
        if (result == -1) replaceWith(kSceneTitle);
        else if (result == 0) pushScene(kSceneMovie, 0);
        else if (result == 1) pushScene(kSceneDelayField, 0);
        break;
    case kSceneSave:
        if (result == -1) popScene();
        break;
    case kSceneWorld: advanceWorld(result); break;
    case kSceneField: advanceField(result); break;
    case kSceneDelayWorld: replaceWith(kSceneWorld); break;
    case kSceneDelayField: replaceWith(kSceneField); break;
    case kSceneDelaySpecialEvent: replaceWith(kSceneSpecialEvent); break;
    case kSceneSpecialEvent:
        if (result == 0) replaceWith(kSceneDelayField);
        else if (result == 1) replaceWith(kSceneTitle);
        else if (result == 2) popOrReplace(kSceneStaffRoll);
        else if (result == 3) popOrReplace(kSceneEndingMovie);
        break;
    case kSceneOpeningCredits: replaceWith(result == -1 ? kSceneTitle : kSceneDelayField); break;
    case kSceneMenu:
        if (result == -1) {
            popScene();
        } else if (result == 1) {
            popAllScenes();
            replaceWith(kSceneTitle);
        }
        break;
    case kSceneShop:
    case kSceneFormation:
    case kSceneMovie:
        if (result == -1) popScene();
        break;
    case kSceneStaffRoll:
        if (result == 0) replaceWith(kSceneField);
        else if (result == 1) replaceWith(kSceneClearResultSave);
        else if (result == 2) replaceWith(kSceneTitle);
        break;
    case kSceneClearResultSave:
        if (result == 0) pushScene(kSceneSave, 1);
        else if (result == 1) replaceWith(kSceneTitle);
        break;
    case kSceneEraSelect: popScene(); break;
    case kSceneDemoMovie: replaceWith(kSceneTitle); break;
    case kSceneEndingMovie: replaceWith(kSceneStaffRoll); break;
    default: break;  // above 31: nothing
    }
}
