// The licence text scene (scene id 4): the licence texts of the software the
// game is built with, one page per file "license_001.txt" to
// "license_017.txt". Up and down scroll a page, L and R or the arrows turn
// pages (wrapping round), and the return button or any face button leaves
// (result -1).
#pragma once

#include "engine/2d/Layer.h"
#include "ui/widgets/WrappedTextLabels.h"

namespace cocos2d {
class Label;
namespace ui {
class Scale9Sprite;
class ScrollView;
}  // namespace ui
}  // namespace cocos2d

class LicenseScene : public cocos2d::Layer {
public:
    static constexpr int kPageCount = 17;
    static constexpr float kScrollSpeed = 500.0f;  // points a second
    static constexpr float kTextFontSize = 10.0f;  // points of the page texts' letters

    static LicenseScene* create();

    bool init() override;
    void update(float dt) override;

    // Shows page n (0-16) at its top.
    void showPage(int n);
    // Turns the page by direction (+1 or -1) on the next frame; input is
    // ignored until then.
    void turnPage(int direction);

    cocos2d::Label* titleLabel = nullptr;
    cocos2d::ui::ScrollView* scrollView = nullptr;
    cocos2d::ui::Scale9Sprite* scrollBar = nullptr;
    int pageIndex = 0;
    bool busy = false;
    // Each page's text as it was laid out when last shown: turning back to
    // a page lays out nothing.
    WrappedTextLabels pageTexts{kPageCount, kTextFontSize};

private:
    void leave();
};

// The file of page n (0-16): "license_%03d.txt" of n + 1.
std::string licenseFileName(int n);
