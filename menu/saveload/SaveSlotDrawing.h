// Pieces the two save and load pages draw their rows and windows with.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Layer;
class Node;
}  // namespace cocos2d

namespace nsMenu {

struct SaveSlotSummary;

// The end pieces of a window bar, in texels: a window keeps its frame's
// border on both sides (a bar without them repeats the frame's left border
// along its width and loses the right one).
inline constexpr float kWindowBarCapTexels = 36.0f;

// A tiled bar of the sprite frame named frame with its top-left corner at
// rect's origin; the end pieces are given in texels. Null without the frame.
cocos2d::Layer* addFrameBar(cocos2d::Node* parent, const std::string& frame, const cocos2d::Rect& rect,
                            float leftCapTexels, float rightCapTexels);
// A 12-point shadow label added to parent.
void addPageText(cocos2d::Node* parent, const cocos2d::Vec2& position, const std::string& text,
                 const cocos2d::Vec2& anchor);
// The era of a summary by the running game's shifting-map flags.
int summaryEra(const SaveSlotSummary& summary);
// The label of the play time ("small" line 25) and the time itself.
std::string playTimeCaption();
std::string summaryPlayTime(const SaveSlotSummary& summary);
// The gold of a summary with its unit.
std::string summaryGold(const SaveSlotSummary& summary);
// The name of character c as the summary holds it.
std::string summaryName(const SaveSlotSummary& summary, int c);

}  // namespace nsMenu

namespace nsMenu {

// A window of three pieces: a tiled bar of "<stem>Top" (rect, caps in
// texels) with the bars of "<stem>Center" and "<stem>Bottom" of the same
// width as its children, at centreY and bottomY under its top, the centre
// stretched by centreScaleY. The pieces sit in a plain node at the rect's
// corner, which is returned (also when a frame is missing), so that what is
// drawn on the window can be added to it.
struct ThreePieceWindow {
    std::string stem;
    cocos2d::Rect rect;  // the top bar: top-left corner and size
    float leftCapTexels = 0;
    float rightCapTexels = 0;
    float centreY = 0;
    float centreScaleY = 1;
    float bottomY = 0;
};
cocos2d::Node* addThreePieceWindow(cocos2d::Node* parent, const ThreePieceWindow& window);

}  // namespace nsMenu
