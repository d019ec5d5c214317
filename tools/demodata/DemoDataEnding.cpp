// The ending group of the demo data: what the way from the cottage to the
// title through an ending needs: the high-speed ending's event file and
// characters (DemoDataEndingEvent.cpp), the staff roll's credits of the team,
// its nine pictures and its end logo (drawn in code), the clear-result
// save's texts and the demo ending's title.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoCanvasScenery.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"

namespace fs = std::filesystem;

namespace {

// The staff roll: nine pictures (illust/023 to 031) at twice the 256 x 192
// point screen, and the end logo in every language folder.
constexpr int kEdFirstPicture = 23;
constexpr int kEdPictureCount = 9;
constexpr int kEdPictureWidth = 512;
constexpr int kEdPictureHeight = 384;
constexpr DemoColour kEdLogoGold{240, 200, 100, 255};
constexpr DemoColour kEdLogoGlow{250, 190, 90, 255};
constexpr DemoColour kEdLogoFlame{255, 236, 160, 255};
constexpr DemoColour kEdLogoPost{150, 140, 150, 255};

// The clear-result texts: message slot 65 (result lines) and slot 15 (the
// ending titles).
constexpr int kEdResultSlot = 65;
constexpr int kEdEndingTitleSlot = 15;

// The team that made the game, as the opening credits name it, set as a
// page in the column right of the pictures: every line is centred ("="),
// the title first, then each role in capitals over its names, a blank row
// between roles. (A ">" line would end at the column's right edge and a
// plain one start at its left edge, against the pictures: a role and its
// names of different kinds would stand apart.) Every line ends with a
// break.
constexpr const char* kEdStaffRoll =
    "=MERIDIAN\r\n"
    "\r\n"
    "\r\n"
    "=DIRECTION\r\n"
    "=Maren Oakes\r\n"
    "=Tobin Reyes\r\n"
    "\r\n"
    "=SCENARIO\r\n"
    "=Nadia Fenwick\r\n"
    "=Ilka Sorensen\r\n"
    "=Hugo Brandt\r\n"
    "\r\n"
    "=PROGRAMMING\r\n"
    "=Tobin Reyes\r\n"
    "=Ilka Sorensen\r\n"
    "\r\n"
    "=FIELD AND BATTLE\r\n"
    "=Rufus Ng\r\n"
    "=Ada Kemble\r\n"
    "\r\n"
    "=PICTURES\r\n"
    "=Petra Lind\r\n"
    "=Joss Amari\r\n"
    "\r\n"
    "=MAPS\r\n"
    "=Hugo Brandt\r\n"
    "=Lena Marsh\r\n"
    "=Olive Pratt\r\n"
    "\r\n"
    "=MUSIC AND SOUND\r\n"
    "=Cal Whitfield\r\n"
    "=Dev Moran\r\n"
    "\r\n"
    "=TESTING\r\n"
    "=Rufus Ng\r\n"
    "=Olive Pratt\r\n"
    "=Edwin Shaw\r\n"
    "\r\n"
    "\r\n"
    "=THANK YOU FOR PLAYING\r\n";

// The staff roll's pictures: the landscape from noon to night, a lamp more
// alight in each.
std::vector<uint8_t> staffRollPicturePng(int n) {
    DemoCanvas c(kEdPictureWidth, kEdPictureHeight);
    drawScenery(c, sceneryAtHour(n, kEdPictureCount));
    return c.png();
}

// The end logo on a clear ground: a lit lamp post over the game's name.
std::vector<uint8_t> endLogoPng() {
    DemoCanvas c(kEdPictureWidth, kEdPictureHeight);
    const int cx = kEdPictureWidth / 2;
    c.disc(cx, 92, 44, kEdLogoGlow);
    c.disc(cx, 92, 28, kEdLogoFlame);
    c.fill(cx - 5, 136, 10, 60, kEdLogoPost);
    c.fill(cx - 24, 192, 48, 8, kEdLogoPost);
    c.centredText(0, 222, kEdPictureWidth, 70, "MERIDIAN", 8, kEdLogoGold);
    c.centredText(0, 296, kEdPictureWidth, 30, "THE LAMPLIGHTER", 3, kEdLogoGold);
    return c.png();
}

std::vector<std::pair<size_t, std::string>> endingNumberedLines(std::vector<std::pair<size_t, std::string>> lines) {
    for (auto& [index, text] : lines) text = std::to_string(index) + "," + text;
    return lines;
}

bool writeEndingTexts(const fs::path& localize, std::string* error) {
    const auto result = endingNumberedLines({
        {17, "Yes"},
        {18, "No"},
        {25, "The clear result could not be saved."},
        {61, "Clears:"},
        {62, "so far"},
        {63, "Ending "},
        {64, "Save the clear result?"},
        {65, "Write it over the slot this game came from?"},
        {66, "Go to the title without saving?"},
        {67, "Saving..."},
        {68, "Saved."},
        {69, "A first clear!"},
        {70, "The next game keeps"},
        {71, "what this one learned."},
        {72, "A keepsake of the ending"},
        {73, "goes into the bag"},
        {74, "of the saved game."},
    });
    return setDemoMessageLines(localize / MsgData::fileNameOfSlot(kEdResultSlot), result, error) &&
           setDemoMessageLines(localize / MsgData::fileNameOfSlot(kEdEndingTitleSlot),
                               endingNumberedLines({{demoending::kEndingTitleLine, demoending::kEndingTitle}}), error);
}

}  // namespace

bool writeEndingDemoData(const fs::path& root, std::string* error) {
    if (!demoending::writeHighSpeedEnding(root, error)) return false;
    if (!writeDemoText(root / "staffroll.txt", kEdStaffRoll, error)) return false;
    for (int i = 0; i < kEdPictureCount; ++i) {
        const std::string name = "illust/0" + std::to_string(kEdFirstPicture + i) + ".png";
        if (!writeDemoBytes(root / name, staffRollPicturePng(i), error)) {
            return false;
        }
    }
    // One logo picture for every language, encoded once.
    const std::vector<uint8_t> logo = endLogoPng();
    return forEachDemoLanguage(root, [error, &logo](const fs::path& localize, int) {
        return writeDemoBytes(localize / "png/ending_logo.png", logo, error) && writeEndingTexts(localize, error);
    });
}
