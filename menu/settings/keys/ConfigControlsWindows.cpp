/*
 * Adapts the two settings screens to the shared controls windows: a screen is turned into a
 * ConfigWindowHost, and the window number picks the window opened on it.
 */
#include "menu/settings/keys/ConfigControlsWindows.h"

#include "menu/settings/ConfigWindowHost.h"
#include "menu/settings/MenuNodeConfig.h"
#include "menu/settings/MenuNodeConfigSteam.h"

namespace nsMenu {

namespace {

// The controls hook's window numbers.
constexpr int kControlsPadWindow = 0;

// Window 0 is the pad window; any other number, not just 1, opens the key binding window.
void openControlsWindowOn(const ConfigWindowHost& host, int window) {
    if (window == kControlsPadWindow) openPadAssignmentWindow(host);
    else openKeyBindingWindow(host);
}

}  // namespace

void openStandardControlsWindow(MenuNodeConfig* screen, int window) {
    if (screen == nullptr) return;
    openControlsWindowOn(standardConfigWindowHost(screen), window);
}

void openClassicControlsWindow(MenuNodeConfigSteam* screen, int window) {
    if (screen == nullptr) return;
    openControlsWindowOn(classicConfigWindowHost(screen), window);
}

}  // namespace nsMenu
