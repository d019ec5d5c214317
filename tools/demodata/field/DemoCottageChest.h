// The chest in Wick Cottage (see DemoCottage.h): its script object, which
// the cottage's script places among its own, and its figure.
#pragma once

#include <filesystem>
#include <string>

#include "tools/demodata/field/DemoScript.h"

namespace demofield {

// The chest's start-up and talk functions for object `object`: it stands
// closed (facing down) until opened, then open (facing up); opened, it
// gives a Mint Tonic once and afterwards says it is empty.
void cottageChest(demoscript::DemoScript& s, int object);

// Writes the chest's figure (kChestCharaFile): closed in the cels of every
// facing but up, open in those of up. False, with error set, on failure.
bool writeCottageChestFigure(const std::filesystem::path& root, std::string* error);

// Writes the common treasure tables (DemoTreasureTables.cpp): every demo map
// with no chest in them. False, with error set, on failure.
bool writeDemoTreasureTables(const std::filesystem::path& root, std::string* error);

}  // namespace demofield
