#include "app/SceneGroups.h"

cocos2d::Scene* buildExtrasScene(int, int) { return nullptr; }
