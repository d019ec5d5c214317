#pragma once

#include <string>
#include <unordered_map>

namespace cocos2d {

class SpriteFrame;

// Named sprite frames.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Adds or replaces.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent (no log line: existence checks are normal use).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFrame*> _frames;
};

}  // namespace cocos2d
