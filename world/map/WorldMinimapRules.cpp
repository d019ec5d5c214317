#include "world/map/WorldMinimapRules.h"

namespace {

// World 5's map is half the size of the others, so its minimap scales by
// twice as much.
constexpr int kSmallMapWorld = 5;
constexpr float kMinimapScaleX = 0.3125f;
constexpr float kMinimapScaleY = 0.2777778f;
constexpr float kSmallMinimapScaleX = 0.625f;
constexpr float kSmallMinimapScaleY = 0.5555556f;
constexpr float kDesignHeight = 320.0f;

// Age name lines by world index.
constexpr int kAgeLines[] = {106, 107, 108, 109, 110, 110, 110};
constexpr int kUnknownAgeLine = 111;
constexpr int kNoAgeLine = 0;
// World 1 is named once the age flag is set, world 2 once the story has
// reached this point.
constexpr int kNamedAgeFlag = 0x01;
constexpr int kSecondAgeNamedProgress = 54;

}  // namespace

MinimapPoint minimapScale(int worldIndex) {
    return worldIndex == kSmallMapWorld ? MinimapPoint{kSmallMinimapScaleX, kSmallMinimapScaleY}
                                        : MinimapPoint{kMinimapScaleX, kMinimapScaleY};
}

MinimapPoint toMinimapPosition(MinimapPoint pos, MinimapPoint scroll, int worldIndex, float contentOffsetX,
                               float visibleHeight) {
    const MinimapPoint scale = minimapScale(worldIndex);
    pos.x = (pos.x + scroll.x) * scale.x + contentOffsetX;
    pos.y = (pos.y + scroll.y) * scale.y + visibleHeight - kDesignHeight;
    return pos;
}

int minimapAgeLine(int worldIndex, int ageFlags, int storyProgress) {
    if (worldIndex < 0 || worldIndex >= static_cast<int>(sizeof kAgeLines / sizeof kAgeLines[0])) return kNoAgeLine;
    if (worldIndex == 1 && (ageFlags & kNamedAgeFlag) == 0) return kUnknownAgeLine;
    if (worldIndex == 2 && storyProgress < kSecondAgeNamedProgress) return kUnknownAgeLine;
    return kAgeLines[worldIndex];
}
