// The engine's copy of the configuration file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/engine/formats/ConfigFile.h"

namespace TAVO::Sd::Driver {

// Checks the magic and the size in the header against the bytes given and
// copies the file into engine memory. 0, or -1 for a missing, short or
// mislabelled file, or when memory could not be had.
int LoadConfig(const uint8_t* data, size_t size);
void UnloadConfig();
const uint8_t* GetConfigData();
size_t GetConfigSize();
// A view of the engine's copy (null before LoadConfig).
ConfigFile::File GetConfigFile();

}  // namespace TAVO::Sd::Driver
