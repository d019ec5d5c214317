// The opening stages of the title screen: the swinging clock, the three
// animated pieces of the logo and the blinking start line with the attract
// demo. Each keeps its sprites (retained) on the scene after it is left.
#pragma once

#include <vector>

#include "app/TitleScene.h"

namespace cocos2d {
class Label;
class Sprite;
}  // namespace cocos2d

class ClockMode : public TitleScene::Mode {
public:
    explicit ClockMode(TitleScene* scene);
    ~ClockMode() override;
    void enter() override;
    void update(float dt) override;

    cocos2d::Sprite* getSprite() const { return clock; }

private:
    float elapsed = 0.0f;
    cocos2d::Sprite* clock = nullptr;
};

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

// The blinking start line; starts the attract demo once the title music
// has ended, alternating the in-engine demo and the demo movie.
class TapToStartMode : public TitleScene::Mode {
public:
    using TitleScene::Mode::Mode;
    void enter() override;
    void update(float dt) override;
    void leave() override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    cocos2d::Label* getLabel() const { return label; }

private:
    float blink = 0.0f;
    cocos2d::Label* label = nullptr;
};
