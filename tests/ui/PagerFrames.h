// Sprite frames for pager tests: plain pictures of a given size under the
// names the pagers look up.
#pragma once

#include <string>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/ui/UiFixtures.h"

namespace pagertest {

inline void addFrame(const std::string& name, int w, int h) {
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(
        uitest::makeTexture(w, h), cocos2d::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

// The big arrow pictures, 54 x 102 points.
inline void addArrowFrames() {
    addFrame("menu/BigYajirushi", 54, 102);
    addFrame("menu/BigYajirushiPressed", 54, 102);
}

}  // namespace pagertest
