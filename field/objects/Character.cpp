// Construction, loading and unloading of a character, and the grid cel.
#include "field/objects/Character.h"

#include <cstdio>

#include "core/files/FileAccess.h"
#include "core/files/FileBuffer.h"
#include "core/files/TextureLoader.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "field/objects/CelDataLayout.h"
#include "field/render/PalettedProgram.h"

namespace {

constexpr const char* kChrPaletteOffsetUniform = "offset";
// The parameters file: six bytes with mode bit 0, eleven with mode bit 1.
constexpr size_t kChrLongParameterBytes = 11;
// Sprites one part draws at most: its page cut and its palette-bitmap pass.
constexpr size_t kSpritesPerPart = 2;

// buildGridCel: the sheet's own 27 parts of cel 0 stay in front, 40 grid
// chips follow them up to 336 part bytes.
constexpr int kChrGridMode = kCelModeLinearScaled | kCelModeUnsignedXY;
// 136 + 40 parts * 5 bytes.
constexpr size_t kChrGridPartBytes = 336;
// One count byte + 27 own parts * 5 bytes, for a cel 0 that starts at offset 0.
constexpr size_t kChrGridFirstPart = 136;
constexpr int kChrGridColumns = 4;
constexpr int kChrGridRows = 10;
constexpr int kChrGridParts = kChrGridColumns * kChrGridRows;
constexpr int kChrGridOwnParts = 27;
constexpr int kChrGridOwnShiftX = 64;
constexpr int kChrGridOwnShiftY = 48;
constexpr int kChrGridCellPixels = 16;
// Shape bits 2-3 are 0 and step bits 4-5 are 1, which celPartSize turns into 16 x 16; both flip
// bits are clear.
constexpr uint8_t kChrGridAttribute = 0x10;  // 16 x 16
// The picture cell of each grid position (1-based, 8 cells per row of the
// source); rows 7 to 9 repeat row 7.
constexpr int kChrGridCells[8][kChrGridColumns] = {
    {27, 28, 29, 30}, {35, 36, 37, 38}, {43, 44, 45, 46}, {51, 52, 53, 54},
    {39, 39, 31, 32}, {39, 39, 39, 40}, {39, 39, 39, 48}, {39, 39, 39, 39},
};

// Gives back the one reference load took on each texture. Emptying the vector makes a second call
// do nothing.
void chrReleaseAll(std::vector<cocos2d::Texture2D*>& textures) {
    for (cocos2d::Texture2D* texture : textures) texture->release();
    textures.clear();
}

std::string chrNumbered(const std::string& base, int i, const char* extension) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "_%d%s", i, extension);
    return base + suffix;
}

}  // namespace

Character::Character() {
    programState = makePalettedProgramState();
    if (programState != nullptr) programState->setUniformFloat(kChrPaletteOffsetUniform, 0.0f);
}

// Pages still held (an owner that did not unload first) are released here
// too: unload empties the vectors, so nothing is released twice.
Character::~Character() {
    chrReleaseAll(pages);
    chrReleaseAll(paletteBitmaps);
    if (programState != nullptr) programState->release();
}

// The sheet, the parameters and the program state stay; the unloaded flag is what stops drawCel.
void Character::unload() {
    chrReleaseAll(pages);
    chrReleaseAll(paletteBitmaps);
    ownPalette.clear();
    hasPaletteBitmaps = false;
    unloaded = true;
}

void Character::reserveDrawSprites(int parts) {
    if (parts > 0) partSprites_.reserve(static_cast<size_t>(parts) * kSpritesPerPart);
}

// mode has to be set before this call, because it decides whether and how the parameters file is
// read. A damaged sheet still counts as loaded; its pages are read as far as its page count says.
bool Character::load(const std::string& celPath, const std::string& pngBase, const std::string& bitmapBase,
                     const std::string& parametersPath, int number) {
    if (!pages.empty() || !paletteBitmaps.empty()) unload();  // a second load replaces the first
    const CelData::LoadResult sheetResult = sheet.load(celPath);
    unloaded = true;
    hasPaletteBitmaps = false;

    for (int i = 0; i < sheet.pageCount; ++i) {
        cocos2d::Image image;
        cocos2d::Texture2D* page = loadTextureWithImage(chrNumbered(pngBase, i, ".png"), image);
        // Stopping at the first gap keeps the index in pages equal to the page number that
        // placeCelPart computes.
        if (page == nullptr) break;
        page->setAliasTexParameters();
        pages.push_back(page);
        // The character's own reference, given back by chrReleaseAll.
        page->retain();
        unloaded = false;
        if (number == kBattleSheetNumber || bitmapBase.empty()) continue;
        cocos2d::Texture2D* bitmap = loadPalettedBmpTexture(chrNumbered(bitmapBase, i, ".bmp"), ownPalette);
        if (bitmap == nullptr) continue;
        bitmap->setAliasTexParameters();
        paletteBitmaps.push_back(bitmap);
        bitmap->retain();
        hasPaletteBitmaps = true;
    }

    // Without a mode bit or a path the parameters keep their earlier values.
    if ((mode & (kCelModeShortDat | kCelModeLongDat)) != 0 && !parametersPath.empty()) readParameters(parametersPath);
    reserveDrawSprites(sheet.maxPartCount);
    // Clip mode and chip layout go back to their defaults here, so an owner that wants others sets
    // them after loading.
    clipMode = kClipWhole;
    linearChips = false;
    usePreviousSlot = number == kPreviousSlotNumber;
    return sheetResult != CelData::LoadResult::kMissing;
}

void Character::readParameters(const std::string& path) {
    uint8_t b[kChrLongParameterBytes] = {};
    FileBuffer file(path);
    file.readBytes(b, sizeof b);  // missing bytes read as 0
    parameters[0] = b[0];
    parameters[1] = b[1];
    // Low byte first: 0x34, 0x12 gives 0x1234.
    parameters[2] = b[2] | b[3] << 8;
    parameters[3] = b[4];
    parameters[4] = b[5];
    if ((mode & kCelModeLongDat) != 0) {
        // Entries 5 and 6 are signed: 0xFF reads as -1.
        parameters[5] = static_cast<int8_t>(b[6]);
        parameters[6] = static_cast<int8_t>(b[7]);
        parameters[7] = b[8];
        parameters[8] = b[9];
        parameters[9] = b[10];
    } else {
        // The short form has no bytes for these, so values of an earlier long file are wiped.
        for (int i = 5; i < kParameters; ++i) parameters[i] = 0;
    }
}

// Number 0 matches neither special character number, so bitmaps are tried and usePreviousSlot ends
// up false.
bool Character::loadWithBase(const std::string& base, uint8_t tag) {
    loadTag = tag;
    return load(base + ".cel", base, base, base + ".dat", 0);
}

bool Character::loadLocalized(const std::string& name) {
    const std::string folder = getLocalizeFolder();
    return load(folder + "cell/" + name + ".cel", folder + "png/" + name, std::string(), std::string(), 0);
}

namespace {

// Pads to three digits: 7 gives c007.
std::string chrFileName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "c%03d", n);
    return name;
}

}  // namespace

std::string Character::charaCelPath(int n) { return "Game/chara/cell/" + chrFileName(n) + ".cel"; }

// n is passed on as the number, so the rules for 999 and 454 take effect here.
bool Character::loadChara(int n) {
    const std::string file = chrFileName(n);
    return load(charaCelPath(n), "Game/chara/png/" + file, "Game/chara/bmp/" + file, "Game/chara/dat/" + file + ".dat",
                n);
}

// Edits the loaded sheet in place, so it belongs after load. Every call adds 40 to the count byte
// and moves the own parts again; it is therefore run once per loaded sheet.
void Character::buildGridCel() {
    mode = kChrGridMode;
    sheet.shortForm = true;  // the grid is written as short parts
    // An empty sheet gets one cell at offset 0, so that cellOffsets[0] exists below.
    if (sheet.cellCount == 0) {
        sheet.cellCount = 1;
        sheet.cellOffsets.assign(1, 0);
    }
    if (sheet.partBytes.size() < kChrGridPartBytes) sheet.partBytes.resize(kChrGridPartBytes, 0);
    const size_t countAt = static_cast<size_t>(sheet.cellOffsets[0]);
    if (countAt < sheet.partBytes.size()) {
        // With 27 own parts the count becomes 67, exactly what 336 bytes hold: (336 - 1) / 5 = 67.
        sheet.partBytes[countAt] = static_cast<uint8_t>(sheet.partBytes[countAt] + kChrGridParts);
        if (sheet.partBytes[countAt] > sheet.maxPartCount) sheet.maxPartCount = sheet.partBytes[countAt];
    }
    uint8_t* out = sheet.partBytes.data() + kChrGridFirstPart;
    for (int c = 0; c < kChrGridColumns; ++c) {
        for (int r = 0; r < kChrGridRows; ++r) {
            // The table is 1-based, d is 0-based. Cell 27 gives d = 26, picture row 3, column 2.
            const int d = kChrGridCells[r < 7 ? r : 7][c] - 1;
            // A cell is 2 x 2 chips and a row of 8 cells spans 32 chips, so d = 26 gives 2 * (16 *
            // 3 + 2) = 100. On a page 16 chips wide that is the pixel (32, 48).
            const int chip = 2 * (16 * (d / 8) + d % 8);
            out[0] = static_cast<uint8_t>(chip);
            out[1] = static_cast<uint8_t>(chip >> 8);
            out[2] = static_cast<uint8_t>(kChrGridCellPixels * c);
            // The last row lies at 16 * 9 = 144, beyond a signed byte, which is why the grid mode
            // includes kCelModeUnsignedXY.
            out[3] = static_cast<uint8_t>(kChrGridCellPixels * r);
            out[4] = kChrGridAttribute;
            out += CelData::kShortPartBytes;
        }
    }
    // Part j starts at 1 + 5j, with x at +2 and y at +3: part 1 has them at bytes 8 and 9. The
    // last one touched is byte 134, just before the grid parts. Sums wrap at 256.
    for (int j = 0; j < kChrGridOwnParts; ++j) {
        const size_t at = 1 + CelData::kShortPartBytes * static_cast<size_t>(j);
        sheet.partBytes[at + 2] = static_cast<uint8_t>(sheet.partBytes[at + 2] + kChrGridOwnShiftX);
        sheet.partBytes[at + 3] = static_cast<uint8_t>(sheet.partBytes[at + 3] + kChrGridOwnShiftY);
    }
}
