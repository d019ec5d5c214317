// Showing what a use of an item did: the amounts of one pass rise over the
// members' rows with the heal sound, and after a pause the next pass (the MP
// of an item that restores HP and MP) or the end of the use follows.
#pragma once

#include <functional>
#include <vector>

namespace cocos2d {
class Node;
}

namespace nsItemUse {

// Seconds each pass of amounts stays before the next pass or the end.
inline constexpr float kUseResultSeconds = 0.9f;

// Draws a pass's amounts (one per member, -1 untouched) with its flags.
using DrawPass = std::function<void(int flags, const std::vector<int>& amounts)>;

// Shows passes[0] with flags through draw and plays menu sound 7 when flags
// are exactly MP, else 6; kUseResultSeconds later shows passes[1] with MP
// flags when flags were exactly HP and MP, else runs onDone. The waits run as
// actions of host (when host leaves the scene, onDone never runs).
void showUseResults(cocos2d::Node* host, std::vector<std::vector<int>> passes, int flags, const DrawPass& draw,
                    const std::function<void()>& onDone);

}  // namespace nsItemUse
