/*
 * Turns the progress of an interval action into a frame index of a shared Animation and sets that
 * frame on the sprite. Starting may save the sprite's present frame, updates swap frames, and
 * stopping puts the saved one back. A target that is not a Sprite is accepted but never changed.
 */
#include "engine/actions/transforms/Animate.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/transforms/Animation.h"
#include "engine/base/Create.h"

namespace cocos2d {

Animate* Animate::create(Animation* animation) { return createWithInit<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (animation == nullptr) return false;
    safeAssign(_animation, animation);
    // The duration is read once here, whereas update() reads frames, delay and loops afresh, so
    // editing the Animation later does not change this action's length.
    return initWithDuration(animation->getDuration());
}

Animate::~Animate() {
    CC_SAFE_RELEASE(_animation);
    CC_SAFE_RELEASE(_originalFrame);
}

Animate* Animate::clone() const { return create(_animation); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    const bool restores = sprite != nullptr && _animation->getRestoreOriginalFrame();
    // A start on the frame already kept (every pass of a repeated animation,
    // which the pass before restored) keeps it rather than making another.
    const bool kept = restores && _originalFrame != nullptr && _originalFrame->getTexture() == sprite->getTexture() &&
                      _originalFrame->getRect().equals(sprite->getTextureRect());
    if (!kept) {
        CC_SAFE_RELEASE_NULL(_originalFrame);
        if (restores) {
            _originalFrame = sprite->getSpriteFrame();
            CC_SAFE_RETAIN(_originalFrame);
        }
    }
    // No index equals -1, so the first update after a start sets its frame even if it is the one
    // shown last.
    _lastFrame = -1;
}

void Animate::stop() {
    // An action already marked stopped leaves the sprite's frame alone.
    if (!_stopped && _originalFrame != nullptr) {
        auto* sprite = dynamic_cast<Sprite*>(_target);
        if (sprite != nullptr) sprite->setSpriteFrame(_originalFrame);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (_stopped) return;
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (sprite == nullptr || frames.empty()) return;
    const ssize_t count = frames.size();
    const float delay = _animation->getDelayPerUnit();
    const float elapsed = t * _duration;
    ssize_t index = delay > 0.0f ? static_cast<ssize_t>(elapsed / delay) : count - 1;
    // The end is a case of its own because the division would wrap. With 4 frames of 0.25 s and 2
    // loops, t = 0.625 gives 1.25 / 0.25 = 5, so frame 1; at t = 1 the quotient 8 would wrap to 0,
    // while 8 - 1 = 7 gives the last frame, 3.
    if (t >= 1.0f) index = count * static_cast<ssize_t>(_animation->getLoops()) - 1;
    index %= count;
    // Zero loops make the index -1 at the end, which becomes the first frame here.
    if (index < 0) index = 0;
    if (static_cast<int>(index) != _lastFrame) {
        _lastFrame = static_cast<int>(index);
        sprite->setSpriteFrame(frames.at(index));
    }
}

}  // namespace cocos2d
