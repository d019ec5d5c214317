// Console bank images and colour files of the world.
#pragma once

class WorldImpl;

namespace worldbanks {

bool loadBankImages(WorldImpl& w);
bool worldVariantFlag(const WorldImpl& w);
void restoreSavedPaletteBytes(WorldImpl& w);

}  // namespace worldbanks
