// Sprite frames for pager and glyph tests: plain pictures of a given size
// under the names the widgets look up.
#pragma once

#include <initializer_list>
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

// Frames of 8 x 8 side by side on one white texture, one per name, so a
// glyph's texture rectangle tells which frame it shows.
inline void addStripFrames(std::initializer_list<const char*> names) {
    constexpr int kSide = 8;
    cocos2d::Texture2D* texture = uitest::makeTexture(kSide * static_cast<int>(names.size()), kSide);
    float x = 0;
    for (const char* name : names) {
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(
            cocos2d::SpriteFrame::createWithTexture(texture, cocos2d::Rect(x, 0, kSide, kSide)), name);
        x += kSide;
    }
}

}  // namespace pagertest
