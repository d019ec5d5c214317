#pragma once

#include "app/title/TitleScene.h"

namespace cocos2d {
class Sprite;
}  // namespace cocos2d

// The first letter of the logo, swinging in on an arc.
class Title_V_Mode : public TitleScene::Mode {
public:
    explicit Title_V_Mode(TitleScene* scene);
    ~Title_V_Mode() override;
    void enter() override;
    void update(float dt) override;

    cocos2d::Sprite* getSprite() const { return letter; }

private:
    float elapsed = 0.0f;
    float hold = 0.0f;
    cocos2d::Sprite* letter = nullptr;
};
