// Scene builders by group. Each answers the scene ids it owns with a new
// scene and returns null for every other id (or when its layer cannot be
// built), so the factory asks them in turn.
#pragma once

namespace cocos2d {
class Node;
class Scene;
}

// A new scene with layer as its child; null when the layer is null.
cocos2d::Scene* sceneWithLayer(cocos2d::Node* layer);

// Logo, notice, movies, mode selects and the resolution scene.
cocos2d::Scene* buildFrontEndScene(int id, int argument);
// Title scene and era select.
cocos2d::Scene* buildTitleGroupScene(int id, int argument);
// Gallery, licence texts, operation manual and cloud saves.
cocos2d::Scene* buildExtrasScene(int id, int argument);
