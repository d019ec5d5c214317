// Building blocks that the manual and cloud-save scenes share: the tiled
// bars and the bar buttons.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Layer;
class Node;
}  // namespace cocos2d

namespace nsMenu {
class CustomButton;
}

// A button of width x 34 points: a tiled "menu/GWin3" bar (caps of 36 texels)
// as its normal look, the translucent highlight as its pressed look, focus
// as its focus highlight (may be null) and a centred label of text. Anchor
// middle. Null when the bar's frame is missing.
nsMenu::CustomButton* createExtrasBarButton(float width, const std::string& text, float fontSize,
                                            cocos2d::Node* focus);
// createTiledBarFromFrame of the named frame over rect with both caps 36
// texels wide; null without the frame.
cocos2d::Layer* createExtrasTiledBar(const cocos2d::Rect& rect, const std::string& frameName);
