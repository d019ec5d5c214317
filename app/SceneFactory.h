// The game's scene for each scene id (1-31): a new scene holding the layer
// of that id. Null for an unknown id or a layer that cannot be built.
#pragma once

namespace cocos2d {
class Scene;
}

cocos2d::Scene* buildGameScene(int id, int argument);
