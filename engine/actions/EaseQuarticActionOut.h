/*
 * Declares an interval action that wraps another and takes over its duration, changing only the
 * progress the inner one sees.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace cocos2d {

// Runs its action with progress 1 - (1 - t)^4.
class EaseQuarticActionOut : public ActionInterval {
public:
    static EaseQuarticActionOut* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~EaseQuarticActionOut() override;
    EaseQuarticActionOut* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // Held from init(), which refuses null, until the destructor.
    ActionInterval* _inner = nullptr;
};

}  // namespace cocos2d
