#include "engine/actions/CallFunc.h"

#include "engine/base/Create.h"

namespace cocos2d {

CallFunc* CallFunc::create(const std::function<void()>& func) { return createWithInit<CallFunc>(func); }

bool CallFunc::init(const std::function<void()>& func) {
    _func = func;
    return true;
}

CallFunc* CallFunc::clone() const { return create(_func); }

void CallFunc::execute() {
    if (!_func) return;
    retain();  // the call may stop and release this action
    _func();
    release();
}

}  // namespace cocos2d
