// The field context's routines over the map's files: the common files and
// data block, the staff font, the load fix-ups, the tile patch and the map
// jumps. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace maproutine {

// Reads the field's common files (FieldCommonFiles.cpp); true: a missing
// file only leaves out what it holds.
bool loadCommonFiles(FieldContext& c);
// Reads the console data block K_NEW3.BIN into the image.
void loadCommonDataBlock(FieldContext& c);
// Staff-font text at (x, y) of the 256-line picture, y from the top, into
// the render target being drawn (FieldCommonFiles.cpp).
void drawStaffFontText(FieldContext& c, int x, int y, const cocos2d::Color3B& colour, const char* text);
// Each runs the console routine of its name.
void applyLoadFixups(FieldContext& c, int mapId, int afterLoad);
void applyTilePatch(FieldContext& c);
// Reads both map-jump tables when they are still empty; true.
bool loadMapJumpTables(FieldContext& c);
void setupMapJumps(FieldContext& c, int width, int height);
// The jump record index at chip (column, row); 128 none.
int mapJumpAt(const FieldContext& c, int column, int row);
// The accepted step onto chip (low byte column, high byte row): starts
// the map jump whose strip covers it, unless one is already requested.
void takeMapJumpAt(FieldContext& c, int chip);

}  // namespace maproutine
