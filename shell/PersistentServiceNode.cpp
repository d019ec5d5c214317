/*
 * Builds the shared node on demand and holds it with a retain of its own, so it survives between
 * leaving one scene and entering another. Release undoes this, and the next get starts afresh.
 */
#include "shell/PersistentServiceNode.h"

#include "engine/2d/Node.h"
#include "sound/game/SoundLoop.h"
#include "ui/input/GameController.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/PersistentTouchHandler.h"

namespace {
cocos2d::Node* persistentServiceNode = nullptr;
}  // namespace

cocos2d::Node* getPersistentServiceNode() {
    if (persistentServiceNode != nullptr) return persistentServiceNode;
    persistentServiceNode = cocos2d::Node::create();
    if (persistentServiceNode == nullptr) return nullptr;
    persistentServiceNode->retain();

    if (PersistentTouchHandler* touch = PersistentTouchHandler::getInstance()) {
        // A node can have only one parent, so the handler leaves its old one first; false keeps
        // its scheduled updates.
        touch->removeFromParentAndCleanup(false);
        persistentServiceNode->addChild(touch);
    }
    GameController* controller = GameController::create();
    activeVirtualController = controller;
    if (controller != nullptr) persistentServiceNode->addChild(controller);
    if (SoundLoop* soundLoop = SoundLoop::create()) persistentServiceNode->addChild(soundLoop);
    return persistentServiceNode;
}

void releasePersistentServiceNode() {
    if (persistentServiceNode == nullptr) return;
    // The retain above keeps the node valid until the release below.
    persistentServiceNode->removeFromParentAndCleanup(true);
    persistentServiceNode->removeAllChildrenWithCleanup(true);
    persistentServiceNode->release();
    persistentServiceNode = nullptr;
    // The controller went with the children, so the pointer to it must not outlive them.
    activeVirtualController = nullptr;
}
