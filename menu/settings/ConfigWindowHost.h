// What a controls window (pad buttons, keyboard keys) needs of the settings
// screen that opens it. Both screens open the same windows; they differ only
// in where the window goes, whether touches outside it are swallowed, the
// classic pointer finger, how the screen's input comes back and whether the
// status bar's glyphs follow new pad assignments.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class Node;
}

namespace nsMenu {

struct ConfigCapture;
class MenuNodeBase;
class MenuNodeConfig;
class MenuNodeConfigSteam;
class StatusBar;

namespace nsInput {
class Manager;
}

struct ConfigWindowHost {
    MenuNodeBase* screen = nullptr;
    ConfigCapture* capture = nullptr;
    // The screen's key names: read from "keyboard.txt" at the key binding
    // window's first opening in the screen's life and kept by the screen.
    std::vector<std::string>* keyNames = nullptr;
    StatusBar* statusBar = nullptr;
    // Standard screen: the window gets a layer of its own over the screen,
    // with a blocker that swallows touches outside the window, and closing
    // refreshes the status bar's glyphs.
    bool standard = false;
    // Classic screen: the page content node the window goes into, and the
    // screen's pointer finger, hidden while the window is open.
    cocos2d::Node* content = nullptr;
    cocos2d::Node* pointer = nullptr;
    // Gives the screen its input back once the window's manager is popped.
    std::function<void()> resumeInput;
    // Ends a key capture: its result taken, the window's input back.
    std::function<void()> finishKeyCapture;
};

ConfigWindowHost standardConfigWindowHost(MenuNodeConfig* screen);
ConfigWindowHost classicConfigWindowHost(MenuNodeConfigSteam* screen);

// Where an opened window is built, and the node closing removes (the
// standard screen's own layer, else the window node itself).
struct ConfigWindowPlace {
    cocos2d::Node* parent = nullptr;
    cocos2d::Node* removable = nullptr;
    int zOrder = 0;
};

// Adds window to the host's screen (standard: a fit layer with an anchor
// node 26 points above its top and the touch blocker, window at z 100;
// classic: the content node). Returns the place; parent null when the
// screen has no place for it (nothing added).
ConfigWindowPlace placeConfigWindow(const ConfigWindowHost& host, cocos2d::Node* window);

// The opening steps every controls window shares after its manager is
// pushed: status-bar buttons off, classic pointer hidden.
void beginConfigWindow(const ConfigWindowHost& host);
// The closing steps: pops the window's manager, clears the capture hooks,
// resumes the screen's input, shows the pointer, refreshes (standard) and
// re-enables the status bar, removes the window. Writing "common.bin" is
// the caller's, before or after.
void endConfigWindow(const ConfigWindowHost& host, cocos2d::Node* removable);

// The key capture's end shared by both screens: the capture's result taken,
// the top manager unpaused, the capture flag cleared.
void finishConfigKeyCapture(MenuNodeBase& screen, ConfigCapture& capture);

}  // namespace nsMenu
