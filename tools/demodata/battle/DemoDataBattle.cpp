// The battle interface: its picture in every language folder, laid out where
// the battle cuts its pieces (texels, two to a point of the cells the
// battle names in points): the small gauge's frame and its fill, which the
// battle tints green for hit points and yellow for a full time gauge; the
// HP and MP tags of the status rows; the character panel and message bar
// window; the row frames of the command window (the row under the cursor and
// the others side by side, in a lighter and a greyer rim), which the lists
// cut as their row frame: rims only, so that the row's colour under them
// (grey, or pale yellow under the cursor) shows through; and the item list
// header's half frame, the left half of a window that the list lays beside
// its mirror image.
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBattleInterfaceWidth = 272;
constexpr int kBattleInterfaceHeight = 322;
// The gauge: its frame (points 39, 0, 40 x 9) and its fill from point x 79.
constexpr DemoBox kBattleGaugeFrame = {78, 0, 80, 18};
constexpr DemoBox kBattleGaugeFill = {158, 0, 80, 18};
constexpr int kBattleGaugeFillInset = 4;  // texels of the fill's clear top and bottom rows
// The status tags (points 39, 9 and 50, 9, 11 x 7 each).
constexpr DemoBox kBattleHpTag = {78, 18, 22, 14};
constexpr DemoBox kBattleMpTag = {100, 18, 22, 14};
constexpr int kBattleTagLetterScale = 2;
// The panel and message bar window (points 0, 44 to 136, 78).
constexpr DemoBox kBattlePanelWindow = {0, 88, 272, 68};
// The command rows (points 0, 78, 68 x 34 under the cursor and 68, 78, 68 x
// 34 away from it); the first is also the lists' row frame.
constexpr DemoBox kBattleCursorRowFrame = {0, 156, 136, 68};
constexpr DemoBox kBattleRowFrame = {136, 156, 136, 68};
constexpr int kBattleRowRadius = 8;
// The item list header's half frame.
constexpr DemoBox kBattleHalfFrame = {0, 272, 92, 50};

const DemoColour kBattleGaugeDark{16, 20, 36, 255};
const DemoColour kBattleGaugeWhite{255, 255, 255, 255};
const DemoColour kBattleRowRim{150, 156, 178, 255};

std::vector<uint8_t> battleInterfacePng() {
    DemoCanvas c(kBattleInterfaceWidth, kBattleInterfaceHeight);
    const DemoBox& frame = kBattleGaugeFrame;
    c.fill(frame.x, frame.y, frame.w, frame.h, kDemoInk);
    c.fill(frame.x + 2, frame.y + 2, frame.w - 4, frame.h - 4, kBattleGaugeDark);
    const DemoBox& fill = kBattleGaugeFill;
    c.fill(fill.x, fill.y + kBattleGaugeFillInset, fill.w, fill.h - 2 * kBattleGaugeFillInset, kBattleGaugeWhite);
    for (const auto& [tag, name] : {std::pair{kBattleHpTag, "HP"}, std::pair{kBattleMpTag, "MP"}}) {
        c.centredText(tag.x, tag.y, tag.w, tag.h, name, kBattleTagLetterScale, kDemoFocus);
    }
    const DemoBox& panel = kBattlePanelWindow;
    drawDemoWindow(c, panel.x, panel.y, panel.w, panel.h);
    const DemoColour clear{0, 0, 0, 0};
    for (const auto& [row, rim] :
         {std::pair{kBattleCursorRowFrame, kDemoInk}, std::pair{kBattleRowFrame, kBattleRowRim}}) {
        c.panel(row.x, row.y, row.w, row.h, clear, clear, rim, kBattleRowRadius);
    }
    const DemoBox& half = kBattleHalfFrame;
    DemoCanvas whole(2 * half.w, half.h);
    drawDemoWindow(whole, 0, 0, whole.width, whole.height);
    c.paste(whole, 0, 0, half.w, half.h, half.x, half.y);
    return c.png();
}

}  // namespace

bool writeBattleDemoData(const fs::path& root, std::string* error) {
    // One picture for every language, encoded once.
    const std::vector<uint8_t> picture = battleInterfacePng();
    return forEachDemoLanguage(root, [error, &picture](const fs::path& localize, int) {
        return writeDemoBytes(localize / "png/battle_interface.png", picture, error);
    });
}
