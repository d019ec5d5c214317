// The field's common files in the demo data: the console data block the
// field copies into the memory image (all zero: the demo maps read nothing
// from it), the staff font (capital letters and the full stop, drawn here
// as 5 x 7 figures in 8 x 8 cells) and the demo maps' music: for each map
// an interactive music whose one section, a short figure of notes, loops on
// itself.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kCommonBlockBytes = 0x100;
constexpr int kFontCell = 8;
constexpr int kFontColumns = 16;  // glyphs per row of the picture
constexpr int kFontRows = 2;      // glyphs 0-31; 0 space, 1-26 A-Z, 27 full stop
constexpr int kFontGlyphs = 28;
constexpr int kFontGlyphRows = 7;
constexpr int kFontGlyphWidth = 5;

// Rows of each glyph from the top, bit 4 the leftmost pixel.
constexpr uint8_t kFontShapes[kFontGlyphs][kFontGlyphRows] = {
    {0, 0, 0, 0, 0, 0, 0},                             // space
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},        // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},        // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},        // C
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},        // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},        // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},        // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},        // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},        // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},        // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},        // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},        // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},        // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},        // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},        // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},        // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},        // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},        // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},        // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},        // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},        // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},        // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},        // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},        // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},        // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04},        // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},        // Z
    {0, 0, 0, 0, 0, 0x0C, 0x0C},                       // full stop
};

// White figures on a clear ground; the field tints them when it draws.
std::vector<uint8_t> staffFontPng() {
    const int width = kFontCell * kFontColumns;
    const int height = kFontCell * kFontRows;
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 0);
    for (int g = 0; g < kFontGlyphs; ++g) {
        const int left = kFontCell * (g % kFontColumns) + 1;
        const int top = kFontCell * (g / kFontColumns);
        for (int row = 0; row < kFontGlyphRows; ++row) {
            for (int column = 0; column < kFontGlyphWidth; ++column) {
                if ((kFontShapes[g][row] & (0x10 >> column)) == 0) continue;
                const size_t at = static_cast<size_t>(((top + row) * width + left + column) * 4);
                rgba[at] = rgba[at + 1] = rgba[at + 2] = rgba[at + 3] = 0xFF;
            }
        }
    }
    return encodeRgbaPng(width, height, rgba);
}

// A figure of soft notes of noteFrames samples each, every one fading out
// before the next, so a section's loop joins without a click.
std::vector<double> noteFigure(const std::vector<double>& notesHz, int noteFrames, double level) {
    std::vector<double> out;
    for (double hz : notesHz) {
        for (int i = 0; i < noteFrames; ++i) {
            const double t = static_cast<double>(i) / demosound::kSampleRate;
            const double envelope = std::min(1.0, i / 200.0) * (1.0 - static_cast<double>(i) / noteFrames);
            out.push_back(level * envelope * std::sin(2.0 * 3.14159265358979323846 * hz * t));
        }
    }
    return out;
}

// The cottage's music: four slow notes of a second each.
std::vector<double> cottageTune() {
    return noteFigure({261.63, 329.63, 392.0, 329.63}, demosound::kSampleRate, 0.2);
}

// Lantern Row's music: a brighter figure of eight half-second notes, two
// bars at 120 beats a minute like the cottage's.
std::vector<double> lanternRowTune() {
    return noteFigure({392.0, 440.0, 493.88, 587.33, 493.88, 440.0, 392.0, 329.63}, demosound::kSampleRate / 2, 0.18);
}

// A map's music bank: one looping section.
bool writeMapMusic(const fs::path& root, int music, const std::vector<double>& tune, std::string* error) {
    constexpr float kTempo = 120.0f;
    const auto bank = demosound::loopingMusicBank(demosound::kMusicBankBase + music, demosound::kMusicCategory, tune,
                                                  kTempo);
    return writeDemoBytes(root / SoundFile::bankPath(music, SoundFile::kMusic), bank, error);
}

}  // namespace

bool writeFieldCommonDemoData(const fs::path& root, std::string* error) {
    using demosound::kCottageMusic;
    if (!writeDemoBytes(root / "Game/common/K_NEW3.BIN", std::vector<uint8_t>(kCommonBlockBytes, 0), error)) {
        return false;
    }
    if (!writeDemoBytes(root / "Game/common/staff_font.png", staffFontPng(), error)) return false;
    // Four one-second notes: two 4/4 bars at 120 beats a minute.
    return writeMapMusic(root, kCottageMusic, cottageTune(), error) &&
           writeMapMusic(root, demofield::kLanternRowMusic, lanternRowTune(), error);
}
