// The framed window of the notices and the two message boxes built on it:
// a dark body under a textured band, inside a nine-slice frame, cut from
// "Game/common/window_01.png".
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Node;
}

// Loads "Game/common/window_01.png" and registers "ending/WinFrame" and
// "ending/WinFrameBg" (frames already in the cache are kept). Does nothing
// when the picture is missing; the windows are then built without frame and
// band.
void registerWindowFrameSprites();

// A new window node of width x height anchored at its top-left corner at
// (x, y), added to parent (left for the caller to add when parent is null).
cocos2d::Node* createFramedWindow(cocos2d::Node* parent, float x, float y, float width, float height);

// A 400 x 135 window at (40, -60) with the lines of text (split at
// backslashes) centred on its middle, 12 points apart.
cocos2d::Node* createMessageBox(cocos2d::Node* parent, const std::string& text);
// A 300 x 135 window at (40, -30); the first line 40 points above the middle,
// the next ones 16 points apart.
cocos2d::Node* createSmallMessageBox(cocos2d::Node* parent, const std::string& text);

// Where line index of count lines goes in the two boxes (window coordinates,
// the label's middle).
cocos2d::Vec2 messageBoxLinePosition(int index, int count);
cocos2d::Vec2 smallMessageBoxLinePosition(int index);
