// The interface pictures every scene shares, drawn for the demo: window
// frames, buttons, cursors, portraits, status and item icons, the menu
// background and the button glyphs, each laid out where the game cuts its
// frames from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
