#include "app/SceneGroups.h"

cocos2d::Scene* buildTitleGroupScene(int, int) { return nullptr; }
