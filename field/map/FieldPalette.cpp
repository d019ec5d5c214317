// The map palette file "plt%d.bin": 15-bit colours turned into Color4B.
#include "field/map/FieldMapFiles.h"
#include "field/map/MapFileReader.h"

namespace {

constexpr uint32_t kPaletteComponentMask = 0x1F;  // five bits per colour component
constexpr int kPaletteGreenShift = 5;
constexpr int kPaletteBlueShift = 10;
constexpr uint32_t kPaletteComponentMax = 31;

GLubyte paletteComponent(uint32_t word, int shift) {
    return static_cast<GLubyte>(((word >> shift) & kPaletteComponentMask) * 255 / kPaletteComponentMax);
}

}  // namespace

FieldPalette FieldPalette::load(int id) {
    MapFileReader file(mapFilePath("Game/field/palette_bin/plt%d.bin", id));
    FieldPalette palette;
    const uint32_t count = file.u16();
    palette.colours.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t word = file.u16();
        // Entry 0 is the transparent colour whatever the file holds.
        palette.colours[i] = cocos2d::Color4B(paletteComponent(word, 0), paletteComponent(word, kPaletteGreenShift),
                                              paletteComponent(word, kPaletteBlueShift), i == 0 ? 0 : 255);
    }
    return palette;
}
