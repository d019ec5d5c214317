#pragma once

#include <vector>

#include "app/title/TitleScene.h"

namespace cocos2d {
class Sprite;
}  // namespace cocos2d

// The second word, moving in as a wave of 2-point strips, then its two
// extra pieces.
class Title_Quillon_Mode : public TitleScene::Mode {
public:
    explicit Title_Quillon_Mode(TitleScene* scene);
    ~Title_Quillon_Mode() override;
    void enter() override;
    void update(float dt) override;

    cocos2d::Sprite* getStrip(int i) const { return strips[static_cast<size_t>(i)]; }
    cocos2d::Sprite* getPieceA() const { return pieceA; }
    cocos2d::Sprite* getPieceB() const { return pieceB; }

private:
    float elapsed = 0.0f;
    float settle = 0.0f;
    std::vector<cocos2d::Sprite*> strips;
    cocos2d::Sprite* pieceA = nullptr;
    cocos2d::Sprite* pieceB = nullptr;
};
