// Image offsets of the world's working area (console 0x7E:E000 on, the world
// code's direct page) and of the display registers the world writes
// (register - 0x2000).
#pragma once

#include <cstdint>

namespace worldimage {
// Scratch cells the translated routines pass values through.
constexpr uint32_t kScratch0 = 0x2E000;
constexpr uint32_t kScratch1 = 0x2E001;
constexpr uint32_t kScratch2 = 0x2E002;
constexpr uint32_t kScratch3 = 0x2E003;
constexpr uint32_t kScratch4 = 0x2E004;
constexpr uint32_t kScratch5 = 0x2E005;
constexpr uint32_t kScratch6 = 0x2E006;
constexpr uint32_t kPointX = 0x2E008;        // u16 object X for angle and box tests
constexpr uint32_t kPointY = 0x2E00A;        // u16 object Y
constexpr uint32_t kTargetPointX = 0x2E00C;  // u16 target X
constexpr uint32_t kTargetPointY = 0x2E00E;  // u16 target Y
constexpr uint32_t kLayoutPointer = 0x2E010;     // 24-bit pointer to the tile layout
constexpr uint32_t kAttributePointer = 0x2E013;  // 24-bit pointer to the tile attributes
constexpr uint32_t kBrightnessShadowA = 0x2E01C;
constexpr uint32_t kBrightnessShadowB = 0x2E01D;
constexpr uint32_t kBgModeShadow = 0x2E01E;
constexpr uint32_t kMosaicShadow = 0x2E01F;
constexpr uint32_t kLayer1ScrollX = 0x2E020;  // u16; camera X outside world 5
constexpr uint32_t kLayer2ScrollX = 0x2E022;  // u16; camera X in world 5
constexpr uint32_t kLayer1ScrollY = 0x2E026;  // u16; camera Y outside world 5
constexpr uint32_t kLayer2ScrollY = 0x2E028;  // u16; camera Y in world 5
constexpr uint32_t kWindowShadows = 0x2E038;  // 15 bytes mirrored to registers 0x123..0x131
constexpr int kWindowShadowCount = 15;
constexpr uint32_t kFixedBlue = 0x2E047;
constexpr uint32_t kFixedRed = 0x2E048;
constexpr uint32_t kFixedGreen = 0x2E049;
constexpr uint32_t kHdmaShadow = 0x2E04A;
constexpr uint32_t kChangeFlags = 0x2E04C;
constexpr uint32_t kSpriteCount = 0x2E04D;
constexpr uint32_t kCurrentObject = 0x2E04E;  // u16 record offset X of the running object
constexpr uint32_t kCurrentRoutine = 0x2E050; // u16 its behaviour key
constexpr uint32_t kNativeKey = 0x2E05B;      // u16 key of the event script's native call
constexpr uint32_t kNativeArgument = 0x2E05D; // its argument (bank) byte
constexpr uint32_t kSelectPressed = 0x2E0F0;  // 1 when button 0x04 was pressed this frame
constexpr uint32_t kMapNumber = 0x2E100;
constexpr uint32_t kWorldMode = 0x2E27C;
constexpr uint32_t kRidingState = 0x2E27E;
constexpr uint32_t kProbeRequest = 0x2E280;
constexpr uint32_t kProbeLast = 0x2E281;
constexpr uint32_t kPlayerPixelX = 0x2E283;  // u16 map pixels
constexpr uint32_t kPlayerPixelY = 0x2E285;  // u16 map pixels, y downwards
constexpr uint32_t kVehiclePixelX = 0x2E290;
constexpr uint32_t kVehiclePixelY = 0x2E292;
constexpr uint32_t kCarrierFlags = 0x2E294;  // bit 0x20: the carrier offers the map button
constexpr uint32_t kVehicleMapNumber = 0x2E29F;
constexpr uint32_t kAgeFlags = 0x2FBAD;  // bit 0: the later age of world 1
constexpr uint32_t kSpritePalettes = 0x2EA20;
constexpr uint32_t kObjectRecords = 0x2EB30;
constexpr uint32_t kRandomIndex = 0x2FB30;
constexpr uint32_t kPartySpriteSlots = 0x20980;  // 3 bytes: characters of the party sprites
constexpr uint32_t kSavedPartySprites = 0x2FBA3;
constexpr uint32_t kLineScrollWords = 0x26A21;
constexpr uint32_t kScanlineWord = 0x28916;

// Display registers (console register - 0x2000).
constexpr uint32_t kRegBrightness = 0x100;
constexpr uint32_t kRegBgMode = 0x105;
constexpr uint32_t kRegMosaic = 0x106;
constexpr uint32_t kRegWindowFirst = 0x123;
constexpr uint32_t kRegWindowMain = 0x125;
constexpr uint32_t kRegWindowLogic = 0x12A;
constexpr uint32_t kRegColourMathA = 0x130;
constexpr uint32_t kRegColourMathB = 0x131;
constexpr uint32_t kRegFixedColour = 0x132;
constexpr uint32_t kRegHdmaEnable = 0x220C;
}  // namespace worldimage

namespace worldimage {
// Tile layout and attribute tables of the tile-attribute lookup (bank 0x02).
constexpr uint32_t kTileLayoutAddress = 0x3800;
constexpr uint32_t kTileAttributeAddress = 0x5000;
constexpr uint32_t kTileDataBank = 0x02;
// The console sprite table: 128 entries of 4 bytes (byte 1 = Y), then the
// high table; Y 224 is below the screen.
constexpr uint32_t kSpriteTable = 0x2E700;
constexpr uint32_t kSpriteEntries = 128;
constexpr uint32_t kSpriteHiddenY = 224;
constexpr uint32_t kSpriteHighTable = 0x2E900;
constexpr uint32_t kSpriteHighTableLast = 0x2E91E;
// The display list at 0x29000 and its two anchors.
constexpr uint32_t kDisplayList = 0x29000;
constexpr uint32_t kDisplayListAnchorA = 0x29500;
constexpr uint32_t kDisplayListAnchorB = 0x29504;
}  // namespace worldimage
