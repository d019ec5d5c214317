// A sprite character of the special events in the demo data (the layout
// the events load their characters in: linear chips on one page, parts of
// stated sizes): every cel is a small picture drawn in console pixels, cut
// into square parts around the cel's origin (16 x 16; a character that the
// event draws scaled takes parts as large as its cels, 32 or 64, since a
// scaled part keeps its unscaled offset), the cels packed side by side on
// one 256-pixel-wide page. Writes the cel sheet "<base>.cel" and the page
// "<base>_0.png" at two texels a console pixel.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/DemoCanvas.h"

struct DemoEventCel {
    DemoCanvas picture;  // console pixels; clear pixels stay clear
    int originX = 0;     // the cel's origin within the picture
    int originY = 0;
};

// The sheet and page bytes of the cels, for a writer and its tests.
struct DemoEventCharacterFiles {
    std::vector<uint8_t> sheet;
    std::vector<uint8_t> page;  // PNG
};
// pageTop, when given, is drawn at the page's top-left corner (console
// pixels) for the rectangles an event cuts from the page itself; the cels
// are packed below it. False (with error set) when a cel's part would lie
// farther from its origin than a part offset reaches or the cels do not fit
// one page.
constexpr int kDemoEventPart = 16;  // the parts' side, in console pixels
bool buildDemoEventCharacter(const std::vector<DemoEventCel>& cels, DemoEventCharacterFiles* out, std::string* error,
                             const DemoCanvas* pageTop = nullptr, int part = kDemoEventPart);

// A character of the language folders (written once per game language):
// "cell/<name>.cel" and "png/<name>_0.png" under each.
bool writeDemoLocalizedEventCharacter(const std::filesystem::path& root, const std::string& name,
                                      const std::vector<DemoEventCel>& cels, std::string* error);

// base names the files without their endings: base + ".cel" and base + "_0.png".
bool writeDemoEventCharacter(const std::filesystem::path& base, const std::vector<DemoEventCel>& cels,
                             std::string* error, const DemoCanvas* pageTop = nullptr, int part = kDemoEventPart);
