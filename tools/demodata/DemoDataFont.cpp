// The label font of the Western languages, "font_lat.ttf": an installed font
// file whose licence lets it be passed on, sealed as the game keeps its font
// files, with the font's copyright notice beside it. The demo's texts are
// laid out for a narrow face, so the condensed cut is taken first.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/save/SealedData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "ui/widgets/UiText.h"

namespace fs = std::filesystem;

namespace {

// The language whose font file name is the shared Western one.
constexpr int kWesternLanguage = 1;

struct FontSource {
    const char* file;    // the font, as the distribution installs it
    const char* notice;  // its copyright and licence
};
// DejaVu's licence allows copies to be passed on with its notice.
constexpr FontSource kFontSources[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", "/usr/share/doc/fonts-dejavu-extra/copyright"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/doc/fonts-dejavu-core/copyright"},
};

std::vector<uint8_t> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool writeFontDemoData(const fs::path& root, std::string* error) {
    for (const FontSource& source : kFontSources) {
        const std::vector<uint8_t> font = readWhole(source.file);
        if (font.empty()) continue;
        std::vector<uint8_t> sealed;
        if (!sealData(font.data(), font.size(), sealed)) continue;
        const std::string name = getFontFileName(kWesternLanguage);
        const fs::path notice = root / (fs::path(name).stem().string() + "-copyright.txt");
        return writeDemoBytes(root / name, sealed, error) && writeDemoBytes(notice, readWhole(source.notice), error);
    }
    // Without an installed font the game's labels take the system's default
    // font, as they do for any data set without its font file.
    return true;
}
