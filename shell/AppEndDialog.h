// The layer the logo, title, field, world map and staff roll add when they
// are built. It shows nothing: its keyboard listener ignores every key (the
// game is ended from the title menu's quit question).
#pragma once

#include "engine/2d/Layer.h"

class AppEndDialog : public cocos2d::Layer {
public:
    static AppEndDialog* create();
    bool init() override;
};
