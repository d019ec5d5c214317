// The sprite object of the field, the battle and the special events: a cel
// sheet, its PNG texture pages and optionally one indexed palette bitmap per
// page that carries the console palette of the same art, drawn through the
// character's own paletted program state. A character is never a node of
// the scene graph: its owner calls drawCel inside a drawing pass and every
// part becomes a sprite of the character's pool, visited at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/SpritePool.h"
#include "engine/base/Types.h"
#include "field/objects/CelData.h"
#include "field/render/PaletteTexture.h"

namespace cocos2d {
class GLProgramState;
class Texture2D;
}  // namespace cocos2d

class Character {
public:
    static constexpr int kParameters = 10;
    static constexpr int kPaletteColours = 16;  // one sprite palette
    // Character numbers with rules of their own.
    static constexpr int kBattleSheetNumber = 999;  // the battle's party sheet: no palette bitmaps
    static constexpr int kPreviousSlotNumber = 454;  // takes the palette of the preceding object slot
    // The horizontal shift of drawing: the cel origin's x counts from 64
    // pixels left of the drawing area.
    static constexpr int kDrawShift = 64;
    static constexpr int kOpacityUnchanged = 255;

    // All fields cleared, paletteSlot -1, scalePercent 100, visible and
    // unloaded set; makes the character's own program state with "offset" 0.
    Character();
    virtual ~Character();
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // Releases every texture page and palette bitmap, empties ownPalette,
    // clears hasPaletteBitmaps and sets unloaded.
    virtual void unload();

    // Loads the sheet, the pages base_%d.png (while present), the palette
    // bitmaps bitmapBase_%d.bmp (unless number is the battle sheet or the
    // base is empty) and, with mode bit 0 or 1, the parameters file. False
    // only when the cel file is found nowhere (the sheet is then empty and
    // no page is read). A short sheet reads its missing bytes as 0, and a
    // missing first page leaves the character unloaded (it draws nothing
    // but keeps its parameters); both loads report true.
    bool load(const std::string& celPath, const std::string& pngBase, const std::string& bitmapBase,
              const std::string& parametersPath, int number);
    // base.cel, base_%d.png, base_%d.bmp, base.dat; the tag is kept, not read.
    bool loadWithBase(const std::string& base, uint8_t tag);
    // <language folder>cell/name.cel and <language folder>png/name_%d.png;
    // no palette bitmaps, no parameters.
    bool loadLocalized(const std::string& name);
    // Game/chara/{cell,png,bmp,dat}/c%03d of n.
    bool loadChara(int n);
    // The cel sheet file of character n, the first file loadChara reads.
    static std::string charaCelPath(int n);
    // Composes cel 0 as a 4 x 10 grid of 16 x 16 chips after the sheet's own
    // 27 parts, which move by (64, 48).
    void buildGridCel();

    // Binds the character to sprite palette `slot` and writes its own
    // palette into that palette of all three banks.
    void applyPaletteToSlot(int slot);
    // The palette texture from sprite palette `slot` of the output bank;
    // outside the whole-palette graphics mode only the colours that differ
    // from the character's own palette show.
    void setPaletteFromSlot(int slot);
    // The 16 colours setPaletteFromSlot uploads; false (out untouched) when
    // the character has no palette bitmaps or the slot is not a sprite
    // palette.
    bool slotPalette(int slot, cocos2d::Color4B out[kPaletteColours]) const;
    void refreshPaletteTexture();
    // Uploads colours[0..15] (colour 0 made transparent in the array).
    void setPaletteTexture(cocos2d::Color4B colours[kPaletteColours]);

    // Draws the rectangle (srcX, srcY, width, height) of page 0 as one sprite,
    // anchor top left, at (x, originY - y).
    void drawTextureRect(int originY, int drawX, int drawY, int srcX, int srcY, int width, int height);
    // Draws the current cel at (x, y): see CharacterDraw.cpp.
    void drawCel(int zOrder, int originY, bool drawParts, bool silhouette, cocos2d::Texture2D* overlayTexture,
                 int opacity, bool noShift);

    CelData sheet;
    int currentCel = 0;
    int overlayCell = 0;  // 8 x 8 cell of the overlay pattern
    bool usePreviousSlot = false;
    int mode = 0;  // layout bits (CelDataLayout.h), set before loading
    int x = 0;     // cel origin in pixels, y downwards from the top of the drawing area
    int y = 0;
    int parameters[kParameters] = {};
    int clipMode = 0;
    int bounds[4] = {};  // left, top, right, bottom of the last drawn cel
    int scalePercent = 100;
    bool visible = true;
    bool linearChips = false;
    bool unloaded = true;
    int ownerTag = 0;  // free for the owner (the field keeps the object slot)
    bool keepX = false;
    bool hasPaletteBitmaps = false;
    std::vector<cocos2d::Texture2D*> pages;           // retained
    std::vector<cocos2d::Texture2D*> paletteBitmaps;  // retained
    std::vector<cocos2d::Color4B> ownPalette;
    cocos2d::GLProgramState* programState = nullptr;  // retained
    int paletteSlot = -1;
    uint8_t loadTag = 0;  // loadWithBase's tag byte

    // Makes the sprites a frame needs to draw `parts` cel parts (each with
    // its palette-bitmap pass), so that a pose or an effect with more parts
    // than any before makes none while frames run. A load makes those of
    // one draw of the sheet's largest cel.
    void reserveDrawSprites(int parts);

private:
    void readParameters(const std::string& path);
    // Draws one part's sprites; see CharacterDraw.cpp.
    struct PartDraw;
    void drawPart(const PartDraw& d);
    void drawOverlay(const PartDraw& d, cocos2d::Texture2D* overlayTexture);

    cocos2d::Texture2D* paletteTexture_ = nullptr;  // the palette last shown (held by palette_)
    PaletteTexture palette_;                       // kept and refilled as the colours change
    cocos2d::SpritePool partSprites_;  // the sprites of a frame's parts
};

// Writes weapon colour set k (colours 3k to 3k + 2 of the weapon colour
// table) into entries 13-15 of sprite palette `slot` of all three banks.
void setSpritePaletteTriple(int slot, int k);
