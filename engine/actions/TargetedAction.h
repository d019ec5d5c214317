#pragma once

#include "engine/actions/ActionInterval.h"

namespace cocos2d {

// Runs an action on another target while it runs on its own node.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;
    TargetedAction* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Node* _forcedTarget = nullptr;
    FiniteTimeAction* _action = nullptr;
};

}  // namespace cocos2d
