#pragma once

// Base of every action. An action runs on a target node, driven by the
// action manager in step 5 of the frame.

#include "engine/base/Ref.h"

namespace cocos2d {

class Node;

class Action : public Ref {
public:
    static const int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Ends the action early or after it finished; later steps do nothing.
    virtual void stop();
    // One frame step with the frame's dt.
    virtual void step(float dt);
    // Progress 0..1.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    bool isStopped() const { return _stopped; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    bool _stopped = false;
};

// An action with a duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float _duration = 0.0f;
};

}  // namespace cocos2d
