// The interface pictures every scene shares, drawn for the demo: window
// frames, buttons, cursors, portraits, status and item icons, the menu
// background and the button glyphs, each laid out where the game cuts its
// frames from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/DemoCanvas.h"

// The demo's interface look, for the pictures a group writer lays out on a
// sheet of its own: the light ink of texts and marks, the yellow of what
// has the focus and the dark ink on light key caps.
inline constexpr DemoColour kDemoInk{245, 245, 250, 255};
inline constexpr DemoColour kDemoFocus{255, 226, 92, 255};
inline constexpr DemoColour kDemoDarkInk{30, 30, 40, 255};

// A demo window (a deep blue rounded panel with a pale rim) filling the box.
void drawDemoWindow(DemoCanvas& c, int x, int y, int w, int h);
// The same window as it looks pressed or focused: lighter, with a yellow rim.
void drawDemoFocusWindow(DemoCanvas& c, int x, int y, int w, int h);
// A light key cap with its name in dark letters, filling the box.
void drawDemoKeyCap(DemoCanvas& c, int x, int y, int w, int h, const std::string& name);

// Writes the shared interface pictures under root (the per-language button
// sheet into every language's folder). False, with error set, when a file
// cannot be written.
bool writeInterfacePictures(const std::filesystem::path& root, std::string* error);

// A transparent sheet of the given size holding one demo window in the box
// (x, y, w, h), for a frame the game cuts from a picture of its own.
std::vector<uint8_t> windowSheetPng(int sheetWidth, int sheetHeight, int x, int y, int w, int h);

// The sheet of button and key glyphs the manual and the controls pages
// show, as PNG bytes.
std::vector<uint8_t> buttonGlyphSheetPng();
