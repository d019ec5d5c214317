#pragma once

#include "engine/actions/ActionInterval.h"

namespace cocos2d {

class Animation;
class SpriteFrame;

// Shows an animation's frames on a sprite: frame k from k x delay. With
// restore on, the frame from when it started is put back when it finishes or
// is stopped.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return _animation; }

private:
    Animation* _animation = nullptr;
    SpriteFrame* _originalFrame = nullptr;
    int _lastFrame = -1;
};

}  // namespace cocos2d
