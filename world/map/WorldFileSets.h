// Which numbered file of each kind every world draws its map from.
#pragma once

#include <cstdint>

// Columns of a world's file-set row that the map reads.
constexpr int kWorldFileSetColumns = 24;
constexpr int kWorldCgBankCount = 7;         // columns 0..6: tile-graphics banks
constexpr int kWorldFilePalette = 10;        // palette file, second number of the chip pictures
constexpr int kWorldFileChipSet = 16;        // chip set, first number of the chip pictures
constexpr int kWorldFileLayout = 17;         // map layout
constexpr int kWorldFileWeatherPicture = 20; // weather picture
constexpr int kWorldFileObjectPictures = 23; // number of world object pictures
// A bank column holding this id has no file.
constexpr uint16_t kWorldNoCgBank = 128;
// Worlds 0..7 have rows; the world index is the map id minus this.
constexpr int kWorldCount = 8;
constexpr int kFirstWorldMapId = 496;

// Copies the row of worldIndex into ids. A world index without a row (map
// ids below 496 or above 503, which can come from a save) leaves ids as they
// were and gives false.
bool worldFileSetIds(uint16_t (&ids)[kWorldFileSetColumns], int worldIndex);
