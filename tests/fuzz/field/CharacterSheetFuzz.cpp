// A character's sheet assembly on any bytes: the cel sheet, two picture
// pages, their palette bitmaps and the parameters file come from the input
// (tests/support/FuzzFileSet.h) after one byte of layout mode bits, and are
// loaded as the field loads a character, then again over the first load.
// The pages never outnumber the sheet's, a palette bitmap belongs to a
// page, a character without pages is unloaded, the parameters keep the
// widths of their bytes, and the grid cel composes on any sheet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/Character.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kFiles = {
    "chara/c.cel", "chara/c_0.png", "chara/c_1.png", "chara/c_0.bmp", "chara/c_1.bmp", "chara/c.dat",
};

void check(const Character& c, bool loaded, int mode) {
    if (c.pages.size() > static_cast<size_t>(c.sheet.pageCount < 0 ? 0 : c.sheet.pageCount)) std::abort();
    if (c.paletteBitmaps.size() > c.pages.size()) std::abort();
    if (c.unloaded != c.pages.empty() || c.hasPaletteBitmaps != !c.paletteBitmaps.empty()) std::abort();
    if (!loaded && c.sheet.cellCount != 0) std::abort();
    const bool longForm = (mode & kCelModeLongDat) != 0;
    for (int i : {0, 1, 3, 4}) {
        if (c.parameters[i] < 0 || c.parameters[i] > 0xFF) std::abort();
    }
    if (c.parameters[2] < 0 || c.parameters[2] > 0xFFFF) std::abort();
    for (int i = 5; i < Character::kParameters; ++i) {
        const bool inRange = longForm && i < 7 ? c.parameters[i] >= -128 && c.parameters[i] <= 127
                                               : c.parameters[i] >= 0 && c.parameters[i] <= 0xFF;
        if (!inRange) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("charactersheet-fuzz");
    static const bool engineReady = (cocos2d::Director::destroyInstance(), true);
    (void)engineReady;
    if (size == 0) return 0;
    folder.write(kFiles, fuzzfiles::decode(data + 1, size - 1, kFiles.size()));
    const int mode = data[0] & (kCelModeShortDat | kCelModeLongDat | kCelModeSizedParts | kCelModeUnsignedXY);
    {
        Character character;
        character.mode = mode;
        for (int pass = 0; pass < 2; ++pass) {
            const bool loaded = character.load("chara/c.cel", "chara/c", "chara/c", "chara/c.dat", pass);
            check(character, loaded, mode);
        }
        if (!character.unloaded) character.buildGridCel();
        character.unload();
        if (!character.pages.empty() || !character.paletteBitmaps.empty() || !character.unloaded) std::abort();
    }
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
