// The endings' own state: what the engine routines the endings run (the
// ending set-up, the effect slots, the roll marker, the globe and text
// screens, the sprite ranges) keep between frames and hand to the
// endings' drawing. The ending events own it; the routines reach it
// through SpecialEventImpl::endingState.
#pragma once

#include <cstdint>

struct EndingState {
    static constexpr int kEffectSlots = 2;
    static constexpr int kRequests = 6;
    static constexpr int kTextTilemapEntries = 1024;

    // The two effect slots: hide the old effect, the effect picked (0-3),
    // show the new one.
    uint8_t effectHide[kEffectSlots] = {};
    int effectKind[kEffectSlots] = {};
    uint8_t effectShow[kEffectSlots] = {};
    // Set by the native call that starts a palette effect.
    uint8_t paletteEffectRequest = 0;
    // The sprite-table offsets of the text writer's sprites (start, end)
    // and of the scan the frame routine starts; -1 while unset.
    int spriteRangeStart = -1;
    int spriteRangeEnd = -1;
    int spriteScanStart = -1;
    // One-shot requests the drawing takes and clears: 0 the scroll screen
    // over, 1 the rotation screen, 2 the shade reset, 3 the next rolled
    // line, 4 the globe screen's backdrop, 5 the roll marker moved.
    uint8_t requestFlags[kRequests] = {};
    // The roll marker's place on the screen.
    int markerX = 0;
    int markerY = 0;
    // Set by the native call that flashes the screen.
    int flashRequest = 0;
    // The screen the ending shows (the ending set-up's mode, the rotation,
    // text, globe and the endings' own modes).
    int sceneMode = 0;
    // The text screen's tilemap (native call 0x8C60): 32 rows of 32 entries,
    // tile number and attribute byte. It is kept here, not at 0x1000 of the
    // bank its port names: in the image that place is the engine data's
    // bank-2 copy, which a later list still reads.
    uint16_t textTilemap[kTextTilemapEntries] = {};
};
