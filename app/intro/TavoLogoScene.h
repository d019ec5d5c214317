// The maker's logo: the picture "tvlogo.png" fades in from black over a white
// background in 2 seconds, holds 5 and fades back to black in 2, then 0 is
// reported. Decide or a touch reports 0 at once.
#pragma once

#include "engine/2d/Layer.h"

class TavoLogoScene : public cocos2d::Layer {
public:
    static TavoLogoScene* create();
    bool init() override;
    void update(float dt) override;

    // The logo sprite (null when the picture is missing) and the background.
    cocos2d::Node* getLogo() const { return logo_; }
    cocos2d::Node* getBackground() const { return background_; }

private:
    cocos2d::Node* logo_ = nullptr;
    cocos2d::Node* background_ = nullptr;
};
