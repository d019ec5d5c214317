// The special events' sprite characters of the demo data: cels cut into
// square parts (16 x 16, or one larger part for a character drawn scaled),
// shelf-packed on one page in linear chip order.
#include "tools/demodata/DemoEventCharacter.h"

#include <algorithm>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace {

constexpr int kEcChip = 8;         // the page's chips, counted row by row
constexpr int kEcPageWidth = 256;  // console pixels
constexpr int kEcMaxPageHeight = 1024;
constexpr int kEcTexels = 2;       // PNG texels per console pixel
constexpr uint8_t kEcShortParts = 1;
// The size code of a square part: its step (16, 32 or 64 pixels a side)
// above the shape bits (0: equal sides).
constexpr int kEcSizeStepShift = 4;
constexpr int kEcSmallestStep = 8;  // step 0 is 8 pixels a side, each step doubles it
constexpr int kEcOffsetMin = -128;      // a part offset is a signed byte
constexpr int kEcOffsetMax = 127;
constexpr uint8_t kEcOnePage = 1;

int roundUp(int v, int part) { return (v + part - 1) / part * part; }

uint8_t squareSizeCode(int part) {
    int step = 0;
    for (int side = kEcSmallestStep; side < part; side *= 2) ++step;
    return static_cast<uint8_t>(step << kEcSizeStepShift);
}

void putWord(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// A part is drawn only where its square holds a pixel.
bool partHasInk(const DemoCanvas& c, int left, int top, int part) {
    for (int y = top; y < top + part; ++y) {
        for (int x = left; x < left + part; ++x) {
            if (x < c.width && y < c.height && c.at(x, y).a != 0) return true;
        }
    }
    return false;
}

// Copies a console-pixel picture onto the page at (x, y), two texels a pixel.
void paintOnPage(DemoCanvas& page, const DemoCanvas& picture, int x, int y) {
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const DemoColour c = picture.at(px, py);
            if (c.a == 0) continue;
            for (int t = 0; t < kEcTexels * kEcTexels; ++t) {
                page.put((x + px) * kEcTexels + t % kEcTexels, (y + py) * kEcTexels + t / kEcTexels, c);
            }
        }
    }
}

}  // namespace

bool buildDemoEventCharacter(const std::vector<DemoEventCel>& cels, DemoEventCharacterFiles* out, std::string* error,
                             const DemoCanvas* pageTop, int part) {
    // Shelf packing: cels left to right, a new shelf when one does not fit.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    const int firstShelf = pageTop != nullptr ? roundUp(pageTop->height, part) : 0;
    int x = 0, y = firstShelf, shelf = 0;
    for (const DemoEventCel& cel : cels) {
        const int w = roundUp(cel.picture.width, part);
        const int h = roundUp(cel.picture.height, part);
        if (w > kEcPageWidth) {
            if (error != nullptr) *error = "event character: a cel is wider than its page";
            return false;
        }
        if (x + w > kEcPageWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        places.push_back({x, y});
        x += w;
        shelf = std::max(shelf, h);
    }
    const int pageHeight = std::max(part, y + shelf);
    if (pageHeight > kEcMaxPageHeight) {
        if (error != nullptr) *error = "event character: the cels do not fit one page";
        return false;
    }

    std::vector<uint8_t> parts;
    int partCount = 0;
    DemoCanvas page(kEcPageWidth * kEcTexels, pageHeight * kEcTexels);
    if (pageTop != nullptr) paintOnPage(page, *pageTop, 0, 0);
    for (size_t i = 0; i < cels.size(); ++i) {
        const DemoEventCel& cel = cels[i];
        const Place at = places[i];
        paintOnPage(page, cel.picture, at.x, at.y);
        std::vector<uint8_t> celParts;
        int count = 0;
        for (int top = 0; top < cel.picture.height; top += part) {
            for (int left = 0; left < cel.picture.width; left += part) {
                if (!partHasInk(cel.picture, left, top, part)) continue;
                const int dx = left - cel.originX;
                const int dy = top - cel.originY;
                if (dx < kEcOffsetMin || dx > kEcOffsetMax || dy < kEcOffsetMin || dy > kEcOffsetMax) {
                    if (error != nullptr) *error = "event character: a part lies too far from its cel's origin";
                    return false;
                }
                const int chip = (at.y + top) / kEcChip * (kEcPageWidth / kEcChip) + (at.x + left) / kEcChip;
                putWord(celParts, chip);
                celParts.push_back(static_cast<uint8_t>(dx & 0xFF));
                celParts.push_back(static_cast<uint8_t>(dy & 0xFF));
                celParts.push_back(squareSizeCode(part));
                ++count;
            }
        }
        parts.push_back(static_cast<uint8_t>(count));
        parts.insert(parts.end(), celParts.begin(), celParts.end());
        partCount += count;
    }
    out->sheet = {kEcShortParts};
    putWord(out->sheet, kEcPageWidth);
    putWord(out->sheet, static_cast<int>(cels.size()));
    putWord(out->sheet, partCount);
    out->sheet.insert(out->sheet.end(), parts.begin(), parts.end());
    out->sheet.push_back(kEcOnePage);
    out->page = page.png();
    return true;
}

bool writeDemoEventCharacter(const std::filesystem::path& base, const std::vector<DemoEventCel>& cels,
                             std::string* error, const DemoCanvas* pageTop, int part) {
    DemoEventCharacterFiles files;
    if (!buildDemoEventCharacter(cels, &files, error, pageTop, part)) return false;
    const std::string stem = base.string();
    return writeDemoBytes(stem + ".cel", files.sheet, error) && writeDemoBytes(stem + "_0.png", files.page, error);
}

bool writeDemoLocalizedEventCharacter(const std::filesystem::path& root, const std::string& name,
                                      const std::vector<DemoEventCel>& cels, std::string* error) {
    DemoEventCharacterFiles files;
    if (!buildDemoEventCharacter(cels, &files, error)) return false;
    return forEachDemoLanguage(root, [error, &files, &name](const std::filesystem::path& localize, int) {
        return writeDemoBytes(localize / "cell" / (name + ".cel"), files.sheet, error) &&
               writeDemoBytes(localize / "png" / (name + "_0.png"), files.page, error);
    });
}
