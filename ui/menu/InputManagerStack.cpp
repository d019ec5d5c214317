/*
 * Keeps the managers in a vector, each retained from push to pop or to the stack's destruction. A
 * push pauses the old top at once, while a pop resumes the next one through a tagged action that a
 * later push can cancel.
 */
#include "ui/menu/InputManagerStack.h"

#include "engine/actions/CallFunc.h"
#include "ui/menu/InputManager.h"

namespace nsMenu::nsInput {

ManagerStack::~ManagerStack() {
    for (Manager* manager : managers) manager->release();
}

void ManagerStack::push(Manager* manager) {
    if (manager == nullptr) return;
    if (Manager* current = top()) {
        // Without this, a resume left by an earlier pop would unpause the covered manager, and two
        // would take input.
        current->stopActionsByTag(kResumeActionTag);
        current->paused = true;
    }
    manager->retain();
    managers.push_back(manager);
}

void ManagerStack::pop() {
    if (managers.empty()) return;
    Manager* removed = managers.back();
    managers.pop_back();
    removed->deactivate();
    if (Manager* next = top()) {
        auto* resume = cocos2d::CallFunc::create([next]() { next->paused = false; });
        resume->setTag(kResumeActionTag);
        next->runAction(resume);
    }
    removed->release();
}

}  // namespace nsMenu::nsInput
