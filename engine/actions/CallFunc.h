#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace cocos2d {

// Calls a function once. The function may change the scene graph and start or
// stop actions, also on its own target.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    bool init(const std::function<void()>& func);
    CallFunc* clone() const override;

protected:
    void execute() override;

private:
    std::function<void()> _func;
};

}  // namespace cocos2d
