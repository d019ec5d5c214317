// Two parts the gallery host lends to its pages: the title of an ending and
// the framed soft-key window the pages build their tiles and rows from.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Node;
}

// The title of ending index (0-18): its title line of message file ex_ending.
std::string getEndingTitle(int index);
// The frame of the gallery pages' soft-key window: top, stretched centre and
// bottom pieces tinted with colour; the caller places and adds it.
cocos2d::Node* createSoftKeyWindow(cocos2d::Size size, cocos2d::Color3B colour);
