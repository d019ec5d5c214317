// The map palette file "plt%d.bin": a 16-bit count, then that many console
// colour words; words past the end of the file read as black.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/files/ColorFile.h"
#include "field/map/FieldMapFiles.h"
#include "field/map/MapFileReader.h"

namespace {

constexpr size_t kColourWordBytes = 2;

}  // namespace

FieldPalette FieldPalette::load(int id) {
    MapFileReader file(mapFilePath("Game/field/palette_bin/plt%d.bin", id));
    const size_t count = file.u16();
    std::vector<uint8_t> words(count * kColourWordBytes, 0);
    file.copyExpected(words.data(), words.size());
    FieldPalette palette;
    palette.colours = decodeColorWords(words.data(), count);
    // Entry 0 is the transparent colour whatever the file holds.
    if (!palette.colours.empty()) palette.colours[0].a = 0;
    return palette;
}
