// The opening credits (scene 22): one page of credits fades in over the
// game picture, stays a second and fades out; decide, cancel or a touch
// leaves for the title at once. Each opening shows the next of five pages.
#pragma once

#include <cstdint>

#include "engine/2d/Layer.h"

class SceneSpecialEventOpStaffRoll : public cocos2d::Layer {
public:
    static SceneSpecialEventOpStaffRoll* create();
    bool init() override;
    void update(float dt) override;
    // Adds the labels of the current page to the node; nothing for a page
    // index beyond the five pages.
    void buildCreditPage(cocos2d::Node* node);

    uint8_t done = 0;
};

namespace openingcredits {
// Label position of line `line` of a page in points, from the page top and
// the lines above it.
cocos2d::Vec2 linePosition(int pageTop, int consoleY, int large);
}  // namespace openingcredits
