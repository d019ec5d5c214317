// The name entry's part of the demo data: the soft keyboard's icons, the
// screen's texts and the default names of the demo game's characters.
#include <string>
#include <utility>
#include <vector>

#include "core/files/FileAccess.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNameEntryLanguageCount = 9;

// "softkeyicon": the keyboard button (normal at (0, 0), pressed at (128, 0))
// and the backspace key (0, 128), each in a 128-texel cell (the scene cuts
// them in points, 64 x 64 each); the key window is the shared soft-key
// window sheet.
constexpr int kNameEntryIconSheet = 256;
constexpr int kNameEntryIconCell = 128;
constexpr int kNameEntryKeyRows = 3;
constexpr int kNameEntryKeyColumns = 4;
constexpr int kNameEntryKeyPitch = 22;
constexpr DemoColour kNameEntryKeyFace{220, 222, 232, 255};

// A small keyboard on a window: three rows of keys and a space bar.
void keyboardButton(DemoCanvas& c, int x, int y, bool pressed) {
    const int s = kNameEntryIconCell;
    if (pressed) drawDemoFocusWindow(c, x + 4, y + 4, s - 8, s - 8);
    else drawDemoWindow(c, x + 4, y + 4, s - 8, s - 8);
    const int pitch = kNameEntryKeyPitch;
    const int left = x + (s - kNameEntryKeyColumns * pitch) / 2 + 2;
    const int top = y + 26;
    const DemoColour face = pressed ? kDemoFocus : kNameEntryKeyFace;
    for (int row = 0; row < kNameEntryKeyRows; ++row) {
        for (int column = 0; column < kNameEntryKeyColumns; ++column) {
            c.fill(left + column * pitch, top + row * pitch, pitch - 4, pitch - 4, face);
        }
    }
    c.fill(left + pitch, top + kNameEntryKeyRows * pitch, pitch * 2 - 4, 10, face);
}

// A key cap with an arrow pointing left: it rubs out a letter.
void backspaceKey(DemoCanvas& c, int x, int y) {
    const int s = kNameEntryIconCell;
    const int mid = y + s / 2;
    drawDemoKeyCap(c, x + 4, y + 4, s - 8, s - 8, "");
    c.triangle(x + 22, mid, x + 56, mid - 30, x + 56, mid + 30, kDemoDarkInk);
    c.fill(x + 54, mid - 11, 50, 22, kDemoDarkInk);
}

std::vector<uint8_t> softKeyIconPng() {
    DemoCanvas c(kNameEntryIconSheet, kNameEntryIconSheet);
    keyboardButton(c, 0, 0, false);
    keyboardButton(c, kNameEntryIconCell, 0, true);
    backspaceKey(c, 0, kNameEntryIconCell);
    return c.png();
}

// Default names by slot (line = slot), the hero first; line 17 is the
// nickname suffix of the Japanese short form.
constexpr const char* kDemoDefaultNames[] = {"Pell", "Dov", "Marrow", "Tilde", "Brisk", "Oona", "Fennick", "Quell"};
constexpr int kNicknameSuffixLine = 17;

struct NameEntryLine {
    int number;
    const char* text;
    bool numbered;  // "n,text" (the files read after the first comma)
};
struct NameEntryFile {
    const char* name;
    std::vector<NameEntryLine> lines;
};

const std::vector<NameEntryFile>& nameEntryMessages() {
    static const std::vector<NameEntryFile> kFiles = {
        {"msg/menu.txt", {{126, "Name Entry", false}, {218, "Is this name right?\\<NAME>", false}}},
        {"msg/start.txt",
         {{8, "Done", true},
          {17, "Yes", true},
          {18, "No", true},
          {53, "Default", true},
          {57, "Up to five letters.", true},
          {59, "Type on the keyboard (Enter ends),\\or pick the keys with the pad.", true},
          // The keyboard player's wording, which names no pad.
          {201, "Type the name on the keyboard;\\Enter ends it.", true}}},
        {"msg/system.txt", {{8, "End", true}}},
    };
    return kFiles;
}

std::vector<std::pair<size_t, std::string>> playerLines() {
    std::vector<std::pair<size_t, std::string>> lines;
    for (size_t slot = 0; slot < std::size(kDemoDefaultNames); ++slot) {
        lines.emplace_back(slot, kDemoDefaultNames[slot]);
    }
    lines.emplace_back(kNicknameSuffixLine, "-kun");
    return lines;
}

}  // namespace

bool writeNameEntryDemoData(const fs::path& root, std::string* error) {
    if (!writeDemoBytes(root / "Extension/softkeyicon.png", softKeyIconPng(), error)) return false;
    const int savedLanguage = languageIndex;
    bool ok = true;
    for (int language = 0; language < kNameEntryLanguageCount && ok; ++language) {
        languageIndex = language;
        const fs::path localize = root / getLocalizeFolder();
        for (const NameEntryFile& file : nameEntryMessages()) {
            std::vector<std::pair<size_t, std::string>> lines;
            for (const NameEntryLine& line : file.lines) {
                lines.emplace_back(static_cast<size_t>(line.number),
                                   line.numbered ? std::to_string(line.number) + "," + line.text : line.text);
            }
            ok = setDemoMessageLines(localize / file.name, lines, error);
            if (!ok) break;
        }
        if (ok) ok = setDemoMessageLines(localize / "msg/player.txt", playerLines(), error);
    }
    languageIndex = savedLanguage;
    return ok;
}
