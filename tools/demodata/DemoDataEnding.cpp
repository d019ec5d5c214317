// The ending group of the demo data: what the way from the cottage to the
// title through an ending needs. The special-event data file holds the
// random table and the high-speed ending's one command list, which goes
// straight to the place where the ending waits for the confirm; the staff
// roll gets a short roll of neutral stand-in credits, its nine pictures and
// its end logo (drawn in code); the clear-result save gets its texts and
// the demo ending's title.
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

// The event data file: large enough for its bank-2 part (36 KB); the bank-2
// part starts at file offset 0x600 and lands at bank address 0x1000.
constexpr size_t kEdEventFileSize = 36 * 1024;
constexpr uint32_t kEdBankTwoFileBias = 0x1000 - 0x600;
constexpr size_t kEdRandomTableSize = 256;
constexpr uint8_t kEdRandomStep = 167;  // odd: the table visits every byte once
// The high-speed ending's first list and the place where it waits for the
// confirm; list jumps carry the 0x2000 bias.
constexpr uint32_t kEdStreamList = 0x7373;
constexpr uint32_t kEdConfirmPlace = 0x73DD;
constexpr uint32_t kEdListAddressBias = 0x2000;
constexpr uint8_t kEdCommandWaitStage = 0xA5;
constexpr uint8_t kEdCommandJump = 0xAE;
constexpr uint8_t kEdCommandJumpAndEnd = 0xAD;
constexpr uint8_t kEdLastStage = 0x0F;  // a wait compares the stage's low four bits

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
// ending titles at ending number + 25).
constexpr int kEdResultSlot = 65;
constexpr int kEdEndingTitleSlot = 15;
constexpr size_t kEdEndingTitleLine = demoending::kEndingNumber + 25;

std::vector<uint8_t> endingEventDataFile() {
    std::vector<uint8_t> file(kEdEventFileSize, 0);
    uint8_t value = 1;
    for (size_t i = 0; i < kEdRandomTableSize; ++i, value = static_cast<uint8_t>(value + kEdRandomStep)) file[i] = value;
    auto put = [&file](uint32_t bankAddress, std::vector<uint8_t> bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) file[bankAddress - kEdBankTwoFileBias + i] = bytes[i];
    };
    const uint32_t confirm = kEdConfirmPlace + kEdListAddressBias;
    const auto low = static_cast<uint8_t>(confirm);
    const auto high = static_cast<uint8_t>(confirm >> 8);
    // The stream's list goes to the confirm place, which waits for the last
    // stage and then goes back to waiting: the ending holds until the confirm.
    put(kEdStreamList, {kEdCommandJump, low, high});
    put(kEdConfirmPlace, {kEdCommandWaitStage, kEdLastStage, kEdCommandJumpAndEnd, low, high});
    return file;
}

// Neutral stand-ins, one line each: "=" centred headings, ">" roles on the
// right, names on the left; every line ends with a break.
constexpr const char* kEdStaffRoll =
    "=STAFF\r\n"
    "\r\n"
    ">Direction\r\n"
    "Demo Name A\r\n"
    "\r\n"
    ">Programs\r\n"
    "Demo Name B\r\n"
    "Demo Name C\r\n"
    "\r\n"
    ">Pictures\r\n"
    "Demo Name D\r\n"
    "\r\n"
    "=THANK YOU FOR PLAYING\r\n";

// The staff roll's pictures: the landscape from noon to night, a lamp more
// alight in each.
std::vector<uint8_t> staffRollPicturePng(int n) {
    DemoCanvas c(kEdPictureWidth, kEdPictureHeight);
    drawScenery(c, sceneryAtHour(n, kEdPictureCount));
    return c.png();
}

// The end logo on a clear ground: a lit lamp post over the demo game's
// title.
std::vector<uint8_t> endLogoPng() {
    DemoCanvas c(kEdPictureWidth, kEdPictureHeight);
    const int cx = kEdPictureWidth / 2;
    c.disc(cx, 92, 44, kEdLogoGlow);
    c.disc(cx, 92, 28, kEdLogoFlame);
    c.fill(cx - 5, 136, 10, 60, kEdLogoPost);
    c.fill(cx - 24, 192, 48, 8, kEdLogoPost);
    c.centredText(0, 214, kEdPictureWidth, 40, "THE", 4, kEdLogoGold);
    c.centredText(0, 256, kEdPictureWidth, 60, "LAMPLIGHTER", 6, kEdLogoGold);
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
                               endingNumberedLines({{kEdEndingTitleLine, "Dawn Run"}}), error);
}

}  // namespace

bool writeEndingDemoData(const fs::path& root, std::string* error) {
    if (!writeDemoBytes(root / "Game/special/SpecialEvent.bin", endingEventDataFile(), error)) return false;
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
