#pragma once

class CommonData;

// While the palette animation tables are loaded, copies output colours
// 20-23, 24-27 and 28-31 to 176-179, 192-195 and 208-211: the palettes the
// third map layer's pixels use, so they animate with the background.
void mirrorPalAnimaColours(CommonData& common);
