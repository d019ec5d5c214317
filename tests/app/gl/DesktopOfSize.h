// The program's own launch services on a desktop of a test's size: a start
// in full screen or borderless fits its window to that desktop.
#pragma once

#include "app/LaunchServices.h"
#include "engine/base/Types.h"

namespace apptest {

class DesktopOfSize : public LaunchServices {
public:
    explicit DesktopOfSize(const cocos2d::Size& size) : size_(size) {}
    cocos2d::Size desktopSize() override { return size_; }

private:
    cocos2d::Size size_;
};

}  // namespace apptest
