#pragma once

// Encodes a short movie of generated pictures and sound with libavcodec:
// MPEG-4 pictures and MPEG audio layer II sound in a Matroska file. The demo
// movie and the test fixtures are made with it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct MovieSpec {
    int width = 64;  // even
    int height = 48;  // even
    int framesPerSecond = 12;
    int frameCount = 12;
    bool withPictures = true;
    // Fills the RGBA pixels (width x height, top row first) of picture index.
    std::function<void(int index, std::vector<uint8_t>& rgba)> drawPicture;
    int toneHertz = 0;  // a steady tone; 0: none
    // Or the sound itself: mono samples (-1..1) at sampleRate from the
    // movie's start, silence after them (both channels play them).
    std::vector<double> sound;
    int sampleRate = 44100;
    int soundBitRate = 128000;  // bits a second of both channels together
};

// Writes the movie to path (through a temporary file). False, with the
// reason, when an encoder is missing, a file cannot be written or the
// description asks for both a tone and sound.
bool writeMovie(const std::filesystem::path& path, const MovieSpec& spec, std::string* error);
