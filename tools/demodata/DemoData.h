// The demo data set: a small data folder made entirely by this program
// (pictures drawn in code, message files, zero tables, the
// shader files, the achievement table, and sound banks synthesised in code)
// so that the game starts, reaches its first scene and sounds without any
// real game data. Test data only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the set under folder (created when missing); existing files are
// replaced. False, with error set to one line, when a file cannot be written.
bool writeDemoData(const std::string& folder, std::string* error = nullptr);

// An 8-bit RGBA PNG (rows top to bottom) in memory.
std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);

// A placeholder picture (a lit border and a diagonal over a shade picked by
// seed) as PNG bytes, for a file that needs just any picture.
std::vector<uint8_t> placeholderPng(int width, int height, int seed);
