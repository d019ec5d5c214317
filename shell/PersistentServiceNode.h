// The one node that lives across all scenes: the touch handler, the game
// controller and the per-frame sound driver, updated in that order. Every
// scene the scene flow builds or returns to receives it at z -100.
#pragma once

namespace cocos2d {
class Node;
}

// Made and retained on the first call; never released.
cocos2d::Node* getPersistentServiceNode();

// Takes the node out of its scene and releases it with its children; the
// next getPersistentServiceNode makes a new one.
void releasePersistentServiceNode();
