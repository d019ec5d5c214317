// The two controls windows of the settings screens: the pad button
// assignment window (window 0) and the key binding window (window 1). Each
// screen opens them through its controls hook, with its page input paused.
#pragma once

namespace nsMenu {

class MenuNodeConfig;
class MenuNodeConfigSteam;
struct ConfigWindowHost;

void openStandardControlsWindow(MenuNodeConfig* screen, int window);
void openClassicControlsWindow(MenuNodeConfigSteam* screen, int window);

// The windows themselves, on either screen.
void openPadAssignmentWindow(const ConfigWindowHost& host);
void openKeyBindingWindow(const ConfigWindowHost& host);

}  // namespace nsMenu
