// The game's scene for each scene id (1-31), read from a table of builders.
// Each scene folder owns one registration function that adds the rows of the
// ids it builds (registerAppScenes in app/AppScenes.h; a folder bringing its
// first scene adds register<Folder>Scenes beside its scenes), and start-up
// calls each of them once, one line each, in registerGameScenes
// (app/GameScenes.cpp), before the first scene; between them they register
// every id. No static initialisers: the table holds exactly what start-up
// registered. An id without a builder (a table filled in part) is built as
// a PlaceholderScene. A later folder may also lay an overlay over the scenes
// of an id another folder builds (registerSceneOverlay), from its own
// registration function.
#pragma once

#include "shell/SceneFlow.h"

namespace cocos2d {
class Node;
class Scene;
}  // namespace cocos2d

// Builds a new scene for id with its argument (see SceneFlow::createScene);
// null when the scene's layer cannot be built.
using GameSceneBuilder = cocos2d::Scene* (*)(int id, int argument);
// A node a later layer lays over every scene of an id as the table builds
// it, given the built scene (the application's notice over a place whose
// data is missing); null when it has nothing to add.
using SceneOverlayBuilder = cocos2d::Node* (*)(cocos2d::Scene* scene);

class SceneBuilderTable {
public:
    // Adds the builder of id. Refused with a log line (the table unchanged)
    // for an id outside 1-31, a null builder, or an id that already has one.
    bool add(int id, GameSceneBuilder builder);
    bool has(int id) const;
    // Adds the overlay of id, refused like add (one overlay an id).
    bool addOverlay(int id, SceneOverlayBuilder overlay);
    // The builder's scene, with the id's overlay added over its layers; a
    // placeholder scene for an id without a builder; null for an id outside
    // 1-31 or when the builder fails.
    cocos2d::Scene* build(int id, int argument) const;

private:
    GameSceneBuilder builders_[kSceneIdLast + 1] = {};
    SceneOverlayBuilder overlays_[kSceneIdLast + 1] = {};
};

// The table the scene flow builds from.
SceneBuilderTable& gameSceneTable();
// gameSceneTable().add(id, builder).
bool registerSceneBuilder(int id, GameSceneBuilder builder);
// gameSceneTable().addOverlay(id, overlay).
bool registerSceneOverlay(int id, SceneOverlayBuilder overlay);
// gameSceneTable().build(id, argument).
cocos2d::Scene* buildGameScene(int id, int argument);

// A new scene with layer as its child; null when the layer is null.
cocos2d::Scene* sceneWithLayer(cocos2d::Node* layer);
