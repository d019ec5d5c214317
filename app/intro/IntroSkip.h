// What the notice and logo scenes share: the release of the decide button or
// a finished touch reports 0 to the scene flow at once.
#pragma once

namespace cocos2d {
class Node;
}

// Reports 0 when the active controller's released word holds decide.
void reportOnDecideRelease();
// Gives node a touch listener (scene-graph priority) whose began accepts
// every touch and whose ended reports 0.
void addIntroTouchListener(cocos2d::Node* node);
