#pragma once

#include "app/title/TitleScene.h"

namespace cocos2d {
class Sprite;
}  // namespace cocos2d

// The swinging clock, the title's first stage.
class ClockMode : public TitleScene::Mode {
public:
    // The title piece, started while it is not playing.
    static constexpr int kTitleMusic = 48;

    explicit ClockMode(TitleScene* scene);
    ~ClockMode() override;
    void enter() override;
    void update(float dt) override;

    cocos2d::Sprite* getSprite() const { return clock; }

private:
    float elapsed = 0.0f;
    cocos2d::Sprite* clock = nullptr;
};
