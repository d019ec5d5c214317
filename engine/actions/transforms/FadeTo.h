/*
 * Declares a fade to a given opacity and two variants with the goal fixed at the ends of the byte
 * range. The variants add only creation, init and cloning; starting and updating are inherited.
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace cocos2d {

// Changes the target's opacity from its opacity at start.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, GLubyte opacity);
    bool init(float duration, GLubyte opacity);
    // The copy gets duration and goal but not _from, which it reads from its own target when
    // started.
    FadeTo* clone() const override { return create(_duration, _to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    GLubyte _from = 255;
    GLubyte _to = 255;
};

// FadeTo 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    // Hides the two-argument init, so createWithInit<FadeIn> with only a duration ends up here.
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override { return create(_duration); }
};

// FadeTo 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override { return create(_duration); }
};

}  // namespace cocos2d
