// The key binding window of the classic settings screen, opened through the
// screen's controls hook.
#pragma once

namespace nsMenu {

class MenuNodeConfigSteam;

// The screen's openControlsWindow: window 1 opens the key binding window;
// any other window is not built yet and gives the page's input back.
void openClassicControlsWindow(MenuNodeConfigSteam* screen, int window);

}  // namespace nsMenu
