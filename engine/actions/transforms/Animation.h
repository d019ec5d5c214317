/*
 * Holds the frames, timing and restore flag that an Animate reads while it plays. It keeps no
 * playback position, so several Animate actions can share one instance.
 */
#pragma once

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace cocos2d {

// Frames shown one after another, delay seconds each, loops times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay = 0.0f,
                                             unsigned int loops = 1);
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame) { _frames.pushBack(frame); }
    const Vector<SpriteFrame*>& getFrames() const { return _frames; }
    void setDelayPerUnit(float delay) { _delay = delay; }
    float getDelayPerUnit() const { return _delay; }
    void setLoops(unsigned int loops) { _loops = loops; }
    unsigned int getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restore = restore; }
    bool getRestoreOriginalFrame() const { return _restore; }
    // Computed on each call from the current values: 5 frames at 0.1 s with 2 loops last 1 s. The
    // default delay of 0 gives a duration of 0.
    float getDuration() const { return _delay * static_cast<float>(_frames.size()) * static_cast<float>(_loops); }

private:
    Vector<SpriteFrame*> _frames;
    float _delay = 0.0f;
    unsigned int _loops = 1;
    bool _restore = false;
};

}  // namespace cocos2d
