// The battle sheet of the demo data: the battle's own sprite sheet (character
// 999), whose cels the fight places over the units: the pointer on the unit
// a command is aimed at, the smaller pointers on the others an action hits,
// and the mark over the member whose command is asked for. One page of
// three 16 x 16 pictures in the linear chip layout the battle draws its
// sheet in; the sheet's other cels are empty.
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

using SheetBytes = std::vector<uint8_t>;

constexpr int kSheetPartPixels = 16;
constexpr int kSheetPictures = 3;
constexpr int kSheetPageWidth = kSheetPartPixels * kSheetPictures;  // console pixels
constexpr int kSheetChipPixels = 8;   // chips count 8 x 8 pixels along the page's rows
constexpr int kSheetPngScale = 2;     // pages hold two texels per console pixel
constexpr int kSheetCels = 35;        // the cels the battle names: up to its side marks
constexpr uint8_t kSheetShortParts = 1;
constexpr uint8_t kSheetOnePage = 1;
constexpr uint8_t kSheetPart16 = 0x10;  // part attribute: a square part of the second size, 16 x 16
// The cels the fight places: the member's mark, the other targets'
// pointers and the chosen target's pointer; where each picture lies.
constexpr int kSheetMemberMark = 1;
constexpr int kSheetOtherTarget = 2;
constexpr int kSheetTarget = 3;
constexpr int kSheetTargetPicture = 0;
constexpr int kSheetOtherPicture = 1;
constexpr int kSheetMarkPicture = 2;
// A pointer is placed 16 pixels left of its unit's point (at its feet) and
// points right at the unit's middle; the member's mark is placed below the
// member's point and stands over the member's head.
constexpr int8_t kSheetPointerX = 0;
constexpr int8_t kSheetPointerY = -20;
constexpr int8_t kSheetMarkX = -8;
constexpr int8_t kSheetMarkY = -68;

const DemoColour kSheetGold{255, 214, 72, 255};
const DemoColour kSheetPale{255, 244, 196, 255};
const DemoColour kSheetOutline{40, 24, 8, 255};

// A pointer facing right within its 16 x 16 picture at `left`, in console
// pixels: an outlined arrow head with a short shaft.
void sheetPointer(DemoCanvas& c, int left, DemoColour fill) {
    const int s = kSheetPngScale;
    c.triangle(s * (left + 6), s * 1, s * (left + 15), s * 8, s * (left + 6), s * 15, kSheetOutline);
    c.triangle(s * (left + 7), s * 3, s * (left + 13), s * 8, s * (left + 7), s * 13, fill);
    c.fill(s * (left + 1), s * 6, s * 6, s * 4, kSheetOutline);
    c.fill(s * (left + 2), s * 7, s * 6, s * 2, fill);
}

// A mark pointing down within its picture at `left`.
void sheetMark(DemoCanvas& c, int left) {
    const int s = kSheetPngScale;
    c.triangle(s * (left + 1), s * 3, s * (left + 15), s * 3, s * (left + 8), s * 14, kSheetOutline);
    c.triangle(s * (left + 3), s * 4, s * (left + 13), s * 4, s * (left + 8), s * 12, kSheetGold);
}

SheetBytes sheetPage() {
    DemoCanvas c(kSheetPngScale * kSheetPageWidth, kSheetPngScale * kSheetPartPixels);
    sheetPointer(c, kSheetPartPixels * kSheetTargetPicture, kSheetGold);
    sheetPointer(c, kSheetPartPixels * kSheetOtherPicture, kSheetPale);
    sheetMark(c, kSheetPartPixels * kSheetMarkPicture);
    return c.png();
}

// The cel sheet in the short part form: a count byte per cel and, for the
// three placed cels, one 16 x 16 part (chip, x, y, attribute).
SheetBytes sheetCels() {
    struct Placed {
        int cel;
        int picture;
        int8_t x;
        int8_t y;
    };
    const Placed placed[] = {{kSheetMemberMark, kSheetMarkPicture, kSheetMarkX, kSheetMarkY},
                             {kSheetOtherTarget, kSheetOtherPicture, kSheetPointerX, kSheetPointerY},
                             {kSheetTarget, kSheetTargetPicture, kSheetPointerX, kSheetPointerY}};
    const int parts = kSheetPictures;
    SheetBytes out = {kSheetShortParts,
                      static_cast<uint8_t>(kSheetPageWidth & 0xFF),
                      static_cast<uint8_t>(kSheetPageWidth >> 8),
                      static_cast<uint8_t>(kSheetCels & 0xFF),
                      static_cast<uint8_t>(kSheetCels >> 8),
                      static_cast<uint8_t>(parts & 0xFF),
                      static_cast<uint8_t>(parts >> 8)};
    for (int cel = 0; cel < kSheetCels; ++cel) {
        const Placed* part = nullptr;
        for (const Placed& p : placed) {
            if (p.cel == cel) part = &p;
        }
        if (part == nullptr) {
            out.push_back(0);
            continue;
        }
        const int chip = part->picture * kSheetPartPixels / kSheetChipPixels;
        out.insert(out.end(), {1, static_cast<uint8_t>(chip & 0xFF), static_cast<uint8_t>(chip >> 8),
                               static_cast<uint8_t>(part->x), static_cast<uint8_t>(part->y), kSheetPart16});
    }
    out.push_back(kSheetOnePage);
    return out;
}

}  // namespace

bool writeBattleSheetDemoData(const fs::path& root, std::string* error) {
    const fs::path chara = root / "Game/chara";
    return writeDemoBytes(chara / "cell/c999.cel", sheetCels(), error) &&
           writeDemoBytes(chara / "png/c999_0.png", sheetPage(), error);
}
