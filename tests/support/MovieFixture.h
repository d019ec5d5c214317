#pragma once

// Tiny movies for the video player's tests, encoded with libavcodec: every
// picture is one flat colour that tells its number, and an optional tone.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace moviefixture {

struct NumberedMovie {
    int width = 64;
    int height = 48;
    int frames = 12;
    int framesPerSecond = 12;
    int toneHertz = 0;  // 0: no sound
    bool withPictures = true;
};

// The colour of picture index (cycling through a table of well separated
// colours), and the index whose colour is nearest to (r, g, b).
void numberColour(int index, uint8_t* r, uint8_t* g, uint8_t* b);
int numberOfColour(int r, int g, int b);
int numberColourCount();

// Writes the movie to path; false, with the reason, on an encoder error.
bool writeNumberedMovie(const std::filesystem::path& path, const NumberedMovie& movie, std::string* error);

}  // namespace moviefixture
