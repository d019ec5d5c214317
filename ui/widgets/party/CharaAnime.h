#pragma once

// One character shown either as its still menu picture or as a looping cel
// animation at 0.3 s a cel: the field menus switch each party member between
// its picture and three animations; the gallery plays the cel sequences of
// its twelve characters.

#include <string>
#include <vector>

#include "engine/2d/Node.h"

namespace cocos2d {
class Animation;
class RepeatForever;
class Sprite;
}  // namespace cocos2d

namespace nsMenu {

class CharaAnime : public cocos2d::Node {
public:
    // The still picture of a party character (0-6) shown; null on failure.
    static CharaAnime* create(int chara);
    // A widget for a gallery character (0-11) without a still picture, driven
    // by playGallery alone; null on failure.
    static CharaAnime* createGallery(int chara);

    // The node's initialisation, then, for chara >= 0, the still picture.
    bool init() override;

    // n 0-2 plays row n of the character's party sheet; 3 shows the still
    // picture. Any other n, or a character without a party sheet, changes
    // nothing.
    void play(int n);
    // Plays gallery sequence n (0 or 1). Any other n, or a character without
    // a gallery sheet, changes nothing.
    void playGallery(int n);
    // The display scale: the picture at s, the animated sprite at 2s with its
    // y at 10 - 4s.
    void setCharaScale(float s);

    int getChara() const { return chara_; }
    float getCharaScale() const { return scale_; }
    cocos2d::Sprite* getIcon() const { return icon_; }
    cocos2d::Sprite* getAnimSprite() const { return animSprite_; }
    // The animation now running, or null.
    cocos2d::Animation* getAnimation() const { return animation_; }

protected:
    explicit CharaAnime(int chara);
    ~CharaAnime() override;

private:
    static CharaAnime* make(int chara, bool gallery);
    // Ends the running animation (the sprite gets back its earlier frame).
    void stopAnimation();
    // Loops the frames of frameNames on the animated sprite (made from the
    // first frame when there is none yet), skipping missing ones; false
    // (nothing started) when none exists.
    bool startAnimation(const std::vector<std::string>& frameNames);
    void applyScale();

    float scale_ = 1.0f;
    int chara_ = 0;
    cocos2d::Sprite* icon_ = nullptr;        // a child, or null
    cocos2d::Sprite* animSprite_ = nullptr;  // a child once the first animation made it
    cocos2d::Animation* animation_ = nullptr;  // retained while running
    cocos2d::RepeatForever* animate_ = nullptr;  // retained while running
};

}  // namespace nsMenu
