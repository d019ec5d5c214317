/*
 * Keeps two arrays indexed by scene id, one of builders and one of overlays, and makes scenes from
 * them. Registration fills the slots through the shared table, and each slot is written once. A
 * build then looks up the id, runs its builder and lays the overlay on the result.
 */
#include "shell/SceneFactory.h"

#include <cstdio>

#include "engine/2d/Scene.h"
#include "shell/PlaceholderScene.h"

namespace {

// Guards every array access below; slot 0 stays unused because kSceneNone is no scene to build.
bool isSceneId(int id) { return id >= kSceneNotice && id <= kSceneIdLast; }

// Above every layer a scene's builder adds (they stand at z 0).
constexpr int kOverlayZ = 100;

}  // namespace

bool SceneBuilderTable::add(int id, GameSceneBuilder builder) {
    if (!isSceneId(id) || builder == nullptr) {
        std::fprintf(stderr, "SceneFactory: no builder taken for scene %d (id outside 1-%d or no builder)\n", id,
                     kSceneIdLast);
        return false;
    }
    if (builders_[id] != nullptr) {
        std::fprintf(stderr, "SceneFactory: scene %d already has a builder; the second one is refused\n", id);
        return false;
    }
    builders_[id] = builder;
    return true;
}

bool SceneBuilderTable::has(int id) const { return isSceneId(id) && builders_[id] != nullptr; }

// Needs no builder to be there yet, so overlays and builders can be registered in either order.
bool SceneBuilderTable::addOverlay(int id, SceneOverlayBuilder overlay) {
    if (!isSceneId(id) || overlay == nullptr || overlays_[id] != nullptr) {
        std::fprintf(stderr, "SceneFactory: no overlay taken for scene %d (id outside 1-%d, none given or one there)\n",
                     id, kSceneIdLast);
        return false;
    }
    overlays_[id] = overlay;
    return true;
}

cocos2d::Scene* SceneBuilderTable::build(int id, int argument) const {
    if (!isSceneId(id)) return nullptr;
    if (builders_[id] != nullptr) {
        cocos2d::Scene* scene = builders_[id](id, argument);
        // A failed build skips the overlay, which needs a scene to be given. Placeholder scenes,
        // made further down, get no overlay either.
        if (scene != nullptr && overlays_[id] != nullptr) {
            if (cocos2d::Node* overlay = overlays_[id](scene)) scene->addChild(overlay, kOverlayZ);
        }
        return scene;
    }
    // An id no folder registered (start-up registers every one) shows a
    // placeholder with its id, so the flow can still be walked through.
    return sceneWithLayer(PlaceholderScene::create(id, argument));
}

SceneBuilderTable& gameSceneTable() {
    // Made on the first call, so registration can come from anywhere without depending on the
    // order of static initialisation.
    static SceneBuilderTable table;
    return table;
}

bool registerSceneBuilder(int id, GameSceneBuilder builder) { return gameSceneTable().add(id, builder); }

bool registerSceneOverlay(int id, SceneOverlayBuilder overlay) { return gameSceneTable().addOverlay(id, overlay); }

cocos2d::Scene* buildGameScene(int id, int argument) { return gameSceneTable().build(id, argument); }

cocos2d::Scene* sceneWithLayer(cocos2d::Node* layer) {
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->addChild(layer);
    return scene;
}
