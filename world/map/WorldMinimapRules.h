// What the minimap shows, as plain numbers: where a map position lands on
// the reduced view and which line names the current age.
#pragma once

struct MinimapPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The message file holding the age names.
constexpr int kAgeNameFile = 70;

// The map node's scale while the minimap is shown.
MinimapPoint minimapScale(int worldIndex);
// The minimap position of a map position (pixels, y upwards from the map
// bottom) given the minimap's scroll, the screen's left offset and its
// visible height.
MinimapPoint toMinimapPosition(MinimapPoint pos, MinimapPoint scroll, int worldIndex, float contentOffsetX,
                               float visibleHeight);
// The line of the age name for worldIndex; ageFlags is the byte at 0x2FBAD,
// storyProgress PlayData variable 0.
int minimapAgeLine(int worldIndex, int ageFlags, int storyProgress);
