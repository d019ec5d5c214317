// Scene builders by group. Each answers the scene ids it owns with a new
// scene and returns null for every other id (or when its layer cannot be
// built); registerAppScenes enters them in the scene table by id.
#pragma once

namespace cocos2d {
class Scene;
}

// Logo, notice, movies, mode selects and the resolution scene.
cocos2d::Scene* buildFrontEndScene(int id, int argument);
// Title scene and era select.
cocos2d::Scene* buildTitleGroupScene(int id, int argument);
// Gallery, licence texts, operation manual and cloud saves.
cocos2d::Scene* buildExtrasScene(int id, int argument);
