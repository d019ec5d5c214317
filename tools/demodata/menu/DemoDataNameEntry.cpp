// The name entry's part of the demo data: the soft keyboard's pictures, the
// screen's texts and the default names of the demo game's characters.
#include <string>
#include <utility>
#include <vector>

#include "core/files/FileAccess.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNameEntryLanguageCount = 9;

// Pictures in pixels: the icon sheet holds the keyboard icon, its pressed
// look and the backspace key; the window sheet the two halves of the key
// window.
struct NameEntryPicture {
    const char* path;
    int width;
    int height;
};
constexpr NameEntryPicture kNameEntryPictures[] = {
    {"Extension/softkeyicon.png", 256, 256},
    {"Extension/softkeywindow.png", 800, 360},
};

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
          {59, "Type on the keyboard (Enter ends),\\or pick the keys with the pad.", true}}},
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
    int seed = 70;
    for (const NameEntryPicture& picture : kNameEntryPictures) {
        if (!writeDemoBytes(root / picture.path, placeholderPng(picture.width, picture.height, ++seed), error))
            return false;
    }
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
