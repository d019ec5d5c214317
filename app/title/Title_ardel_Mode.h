#pragma once

#include <vector>

#include "app/title/TitleScene.h"

namespace cocos2d {
class Sprite;
}  // namespace cocos2d

// The five other letters of the first word, sliding in.
class Title_ardel_Mode : public TitleScene::Mode {
public:
    explicit Title_ardel_Mode(TitleScene* scene);
    ~Title_ardel_Mode() override;
    void enter() override;
    void update(float dt) override;

    cocos2d::Sprite* getSprite(int letter) const { return letters[static_cast<size_t>(letter)]; }

private:
    float elapsed = 0.0f;
    std::vector<cocos2d::Sprite*> letters;
};
