/*
 * Polls a cloud back end from a scene node and reports the end of its request. create builds the
 * node, init starts the per-frame update, and update waits, calls back and schedules the removal.
 */
#include "core/save/CloudRequestHandler.h"

#include <new>
#include <utility>

#include "core/save/CloudSave.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace {

constexpr int kStatusPending = 2;
constexpr float kRemoveDelay = 1.0f / 120.0f;

}  // namespace

CloudRequestHandler* CloudRequestHandler::create(CloudSave* backEnd, std::function<void()> onDone) {
    auto* handler = new (std::nothrow) CloudRequestHandler();
    if (handler && handler->init(backEnd, std::move(onDone))) {
        handler->autorelease();
        return handler;
    }
    delete handler;
    return nullptr;
}

bool CloudRequestHandler::init(CloudSave* backEnd, std::function<void()> onDone) {
    if (!Node::init()) return false;
    backEnd_ = backEnd;
    onDone_ = std::move(onDone);
    scheduleUpdate();
    return true;
}

void CloudRequestHandler::update(float /*dt*/) {
    // Without a back end there is nothing to wait for, so the callback runs on the first update.
    if (backEnd_ && backEnd_->getRequestStatus() == kStatusPending) return;
    if (onDone_) onDone_();
    unscheduleUpdate();
    // Removal is left to an action because it may free this node, which is still inside its own
    // update here.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kRemoveDelay),
                                        cocos2d::CallFunc::create([this] { removeFromParent(); }), nullptr));
}
