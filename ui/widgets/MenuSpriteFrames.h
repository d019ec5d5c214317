#pragma once

#include <span>

// The named sprite frames of the menu-style screens, cut from the interface
// pictures into the engine's sprite-frame cache. Scenes call the
// registrations they need every time they are built; a name already in the
// cache keeps its first frame, and a picture whose frames are all present is
// not read again.

// Cel counts of the seven playable characters' animation sheets, by
// character and row.
extern const int charaAnimeFrameCounts[7][3];
// Sheet stems of those characters ("Extension/" + stem + ".png").
extern const char* const charaAnimeSheets[7];
// The gallery's character sheets: stems, cell sizes in pixels (square cells)
// and cel counts of their two rows.
extern const char* const galleryCharaSheets[12];
extern const int galleryCharaCellSizes[12];
extern const int galleryCharaFrameCounts[12][2];

// A frame's name (without its "menu/" prefix) and its texels in its picture.
struct MenuFrameArea {
    const char* name;
    float x, y, width, height;
};
// The window frames cut from the picture "menu_win" and the button and key
// glyphs cut from the manual's glyph sheet, for pictures drawn to fit them.
std::span<const MenuFrameArea> menuWindowFrameAreas();
std::span<const MenuFrameArea> menuGlyphFrameAreas();

// The menu atlas under "menu/" (windows, portraits, icons, buttons, glyphs),
// then the cursor frames.
void registerMenuSpriteFrames();
// "menu/CursorG", "menu/ScrollArea", "menu/ScrollBox", "menu/Separator" and
// "menu/White" from the cached picture "cursor".
void registerMenuCursorFrames();
// The characters' animation cels as "charaAnimeFrame/charaFrame_c_r_i".
void registerCharaFrames();
// Gallery cels, illustrations, banner and ending pictures under "gallery/".
void registerGallerySpriteFrames();
