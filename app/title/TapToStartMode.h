#pragma once

#include "app/title/TitleScene.h"

namespace cocos2d {
class Label;
}  // namespace cocos2d

// The blinking start line; starts the attract demo once the title music
// has been heard and has ended, alternating the in-engine demo and the demo
// movie (the movie alone when the data lacks the in-engine demo's map).
class TapToStartMode : public TitleScene::Mode {
public:
    using TitleScene::Mode::Mode;
    void enter() override;
    void update(float dt) override;
    void leave() override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    cocos2d::Label* getLabel() const { return label; }

private:
    // Shows the start line in the wording of the player's hand.
    void showWording(bool keyboard);

    float blink = 0.0f;
    cocos2d::Label* label = nullptr;
    bool keyboardWording = false;  // the keyboard player's wording is shown
};
