// The world's graphics: the set-up of the world's pictures and tiles
// (WorldGraphicsSetup.cpp); sprite chips, picture registrations, the
// transfer queue's run and the palettes (WorldChipSources.cpp).
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldgfx {

int pictureTypeOfKind(int kind);
int charaImageSize(int type);
bool registerCharaImage(WorldImpl& w, uint32_t source, int kind);
void recordChipSources(WorldImpl& w, uint32_t source, int firstChip, int count);
void runTransferQueue(WorldImpl& w);
void redrawSpritesNow(WorldImpl& w);
// count palettes of 16 BGR555 words from source: first above 7 into the
// world colour table from entry 16 x first, else the map's live palette.
void uploadPalettes(WorldImpl& w, uint32_t source, int first, int count);
// The first 16 extra colours into the world colour table's entries
// 256..271 (sprite palette 8); fewer colours leave the rest as they were.
void applyExtraPalette(WorldImpl& w);
void refreshSpritePalette(WorldImpl& w);

void setupWorldGraphics(WorldImpl& w);
void registerWorldCgBanks(WorldImpl& w);
void setupPartyTiles(WorldImpl& w);
// argA() = block (party member id), scratch[5] = destination in bank 1.
void copyTileBlock(WorldImpl& w);
void copyTileRow(WorldImpl& w, uint32_t source, uint32_t destination);
void applyLateStoryGraphics(WorldImpl& w);
// scratch[2] = bytes, argX() = source in bank 1, scratch[5] = video address.
void uploadTilesFromParams(WorldImpl& w);

}  // namespace worldgfx
