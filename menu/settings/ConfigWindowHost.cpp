/*
 * Lets the same controls window run on either settings screen by gathering what differs between
 * them into a ConfigWindowHost. The host holds pointers into the screen and callbacks that capture
 * it, so it must not be used once the screen is gone. The window is put in place by
 * placeConfigWindow, beginConfigWindow quiets the screen around it, and endConfigWindow undoes
 * both. The removable node returned by the first has to be handed to the last.
 */
#include "menu/settings/ConfigWindowHost.h"

#include <algorithm>

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/ui/Layout.h"
#include "menu/settings/MenuNodeConfig.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "ui/menu/InputManagerStack.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"

namespace nsMenu {

namespace {

// The standard window's anchor sits this far above the fit layer's top, as
// a menu page's content does.
constexpr float kCfgWinAnchorRaise = 26.0f;
// The standard window is drawn over the blocker and the anchor's others.
constexpr int kCfgWinStandardZ = 100;

// An invisible button that swallows every touch around the standard window:
// twice the larger of the layer's and the visible width, twice the visible
// height and the anchor's raise; anchored at its top-left corner.
CustomButton* createCfgWinBlocker(const cocos2d::Size& layerSize) {
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    // With a layer 480 wide and a visible size of 568 by 320, the blocker is 1136 by 692.
    const cocos2d::Size size(2 * std::max(layerSize.width, visible.width), 2 * (visible.height + kCfgWinAnchorRaise));
    cocos2d::ui::Layout* cover = createColorLayout(cocos2d::Color4B(0, 0, 0, 0));
    if (cover == nullptr) return nullptr;
    cover->setContentSize(size);
    CustomButton* blocker = CustomButton::create(cover, nullptr, nullptr);
    if (blocker == nullptr) return nullptr;
    blocker->setContentSize(size);
    blocker->setPropagateTouchEvents(false);
    blocker->setAnchorPoint(cocos2d::Vec2(0, 1));
    return blocker;
}

}  // namespace

ConfigWindowHost standardConfigWindowHost(MenuNodeConfig* screen) {
    ConfigWindowHost host;
    host.screen = screen;
    // Points at the screen's own capture state, so the window and the screen's polling work on the
    // same record.
    host.capture = &screen->capture;
    host.keyNames = &screen->keyNames;
    // Copied as it stands now: buildPages replaces the status bar, so a host made before that must
    // not be used after it.
    host.statusBar = screen->statusBar;
    host.standard = true;
    host.resumeInput = [screen]() {
        // The top is looked up at the time of the call, so the window's manager must be popped
        // first.
        if (nsInput::Manager* top = screen->getManagerStack().top()) top->paused = false;
    };
    host.finishKeyCapture = [screen]() { finishConfigKeyCapture(*screen, screen->capture); };
    return host;
}

ConfigWindowHost classicConfigWindowHost(MenuNodeConfigSteam* screen) {
    ConfigWindowHost host;
    host.screen = screen;
    host.capture = &screen->capture;
    host.keyNames = &screen->keyNames;
    host.statusBar = screen->statusBar;
    host.content = screen->getContent();
    host.pointer = screen->finger;
    host.resumeInput = [screen]() {
        // Resumes the first page manager, not whichever manager is on top of the stack.
        if (!screen->pageManagers.empty() && screen->pageManagers.front() != nullptr) {
            screen->pageManagers.front()->paused = false;
        }
    };
    host.finishKeyCapture = [screen]() { finishConfigKeyCapture(*screen, screen->capture); };
    return host;
}

ConfigWindowPlace placeConfigWindow(const ConfigWindowHost& host, cocos2d::Node* window) {
    ConfigWindowPlace place;
    if (window == nullptr || host.screen == nullptr) return place;
    if (!host.standard) {
        if (host.content == nullptr) return place;
        host.content->addChild(window);
        place.parent = host.content;
        place.removable = window;
        return place;
    }
    // Both nodes are made before either is added, so a failure leaves the screen as it was.
    cocos2d::Layer* layer = createFitLayer(menuDesignSize);
    cocos2d::Node* anchor = cocos2d::Node::create();
    if (layer == nullptr || anchor == nullptr) return place;
    host.screen->addChild(layer);
    const cocos2d::Size size = layer->getContentSize();
    anchor->setContentSize(size);
    anchor->setPosition(cocos2d::Vec2(0, size.height + kCfgWinAnchorRaise));
    layer->addChild(anchor);
    if (CustomButton* blocker = createCfgWinBlocker(size)) {
        const cocos2d::Size cover = blocker->getContentSize();
        // For a layer of 480 by 320 and a cover of 1136 by 692 this is x -328, y 346. The anchor
        // itself stands at 346, so the cover reaches from 692 down to 0 in the layer.
        blocker->setPosition(cocos2d::Vec2((size.width - cover.width) / 2, cover.height - size.height - kCfgWinAnchorRaise));
        anchor->addChild(blocker);
    }
    anchor->addChild(window, kCfgWinStandardZ);
    place.parent = anchor;
    place.removable = layer;
    place.zOrder = kCfgWinStandardZ;
    return place;
}

void beginConfigWindow(const ConfigWindowHost& host) {
    if (host.statusBar != nullptr) host.statusBar->setButtonsEnabled(false);
    if (host.pointer != nullptr) host.pointer->setVisible(false);
}

void endConfigWindow(const ConfigWindowHost& host, cocos2d::Node* removable) {
    // The pop has to come before resumeInput, which on the standard screen unpauses the manager
    // then on top.
    if (host.screen != nullptr) host.screen->getManagerStack().pop();
    if (host.capture != nullptr) {
        // Cleared so that a later capture cannot call back into a window that has been removed.
        host.capture->onCapture = nullptr;
        host.capture->keyCapturePoll = nullptr;
    }
    if (host.resumeInput) host.resumeInput();
    if (host.pointer != nullptr) host.pointer->setVisible(true);
    if (host.statusBar != nullptr) {
        if (host.standard) host.statusBar->refreshButtonGlyphs();
        host.statusBar->setButtonsEnabled(true);
    }
    // Removed last, as the window may be destroyed here.
    if (removable != nullptr) removable->removeFromParent();
}

void finishConfigKeyCapture(MenuNodeBase& screen, ConfigCapture& capture) {
    // The callback still sees keyCaptureActive set, and the top manager is read after it, so a
    // change it makes to the stack is respected.
    if (capture.onCapture) capture.onCapture();
    if (nsInput::Manager* top = screen.getManagerStack().top()) top->paused = false;
    capture.keyCaptureActive = false;
}

}  // namespace nsMenu
