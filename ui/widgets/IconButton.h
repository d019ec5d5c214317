// The icon button of the menus' Return and Close and of several front-end
// screens: a frame picture with an icon, and a translucent yellow pressed
// look with the pressed icon.
#pragma once

#include <functional>
#include <string>

namespace cocos2d {
class Ref;
}

namespace nsMenu {
class CustomButton;
}

// A new button whose normal picture is the frame frameName (its bottom-left
// corner at the button's origin) with iconName centred on it, and whose
// pressed picture is a layout of the pressed highlight colour of the same
// size with pressedIconName centred on it. onClick (may be empty) is its
// click listener. Null when the frame is missing; a missing icon is left out.
nsMenu::CustomButton* createIconButton(const std::string& frameName, const std::string& iconName,
                                       const std::string& pressedIconName,
                                       const std::function<void(cocos2d::Ref*)>& onClick);
