// The demo data's special events and ending: the event characters' writer
// (cels cut into parts that point at their own pixels), the high-speed
// ending's list, epilogue and pictures, the staff roll's credits, the event
// music banks, the race's river, boats and display, and the title's logo
// sheet with the game's name.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/renderer/Image.h"
#include "field/objects/CelData.h"
#include "sound/game/SoundFile.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/DemoEndingStars.h"
#include "tools/demodata/DemoEventCharacter.h"
#include "tools/demodata/DemoRace.h"
#include "tools/demodata/field/DemoFord.h"

namespace {

// The event file's bank-2 part starts at file offset 0x600, bank address 0x1000.
constexpr uint32_t kEvBankTwoBias = 0x1000 - 0x600;
constexpr uint32_t kEvStreamList = 0x7373;
constexpr uint32_t kEvConfirmPlace = 0x73DD;
constexpr uint32_t kEvRollText = 0x8AFB;
constexpr uint32_t kEvStarLanes = 0x7400;
constexpr size_t kEvRollLineLength = 32;

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

Decoded decode(const std::vector<uint8_t>& png) {
    cocos2d::Image image;
    Decoded d;
    if (!image.initWithImageData(png.data(), static_cast<ssize_t>(png.size()))) return d;
    d.width = image.getWidth();
    d.height = image.getHeight();
    const int bytes = image.hasAlpha() ? 4 : 3;
    for (ssize_t i = 0; i < image.getDataLen(); i += bytes) {
        d.rgba.insert(d.rgba.end(), image.getData() + i, image.getData() + i + 3);
        d.rgba.push_back(bytes == 4 ? image.getData()[i + 3] : 255);
    }
    return d;
}

int colourCount(const Decoded& d, int x0, int y0, int w, int h) {
    std::set<uint32_t> colours;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* p = &d.rgba[(static_cast<size_t>(y) * d.width + x) * 4];
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
    }
    return static_cast<int>(colours.size());
}

CelData parseSheet(const std::vector<uint8_t>& bytes) {
    CelData sheet;
    EXPECT_EQ(sheet.parse(bytes.data(), bytes.size()), CelData::LoadResult::kLoaded);
    return sheet;
}

// Every part of every cel cuts a 16 x 16 square of the page (at two texels a
// pixel, linear chips of 8) that holds ink.
void expectPartsOnInk(const CelData& sheet, const Decoded& page) {
    const int columns = sheet.pageWidth / 8;
    for (int cel = 0; cel < sheet.cellCount; ++cel) {
        for (int k = 0; k < sheet.partCount(cel); ++k) {
            CelPart part;
            ASSERT_TRUE(sheet.part(cel, k, false, part));
            const int x = 8 * (part.chip % columns) * 2;
            const int y = 8 * (part.chip / columns) * 2;
            ASSERT_LE(x + 32, page.width);
            ASSERT_LE(y + 32, page.height);
            bool ink = false;
            for (int dy = 0; dy < 32 && !ink; ++dy) {
                for (int dx = 0; dx < 32 && !ink; ++dx) ink = page.alpha(x + dx, y + dy) != 0;
            }
            EXPECT_TRUE(ink) << "cel " << cel << " part " << k;
        }
    }
}

TEST(DemoEventCharacterTest, CelsAreCutIntoPartsAroundTheirOriginsOnOnePage) {
    std::vector<DemoEventCel> cels;
    DemoEventCel big{DemoCanvas(32, 32), 16, 32};  // four parts, origin at the bottom middle
    big.picture.fill(0, 0, 32, 32, {200, 10, 10, 255});
    cels.push_back(big);
    DemoEventCel small{DemoCanvas(32, 16), 0, 0};  // only its left half is drawn: one part
    small.picture.fill(2, 2, 8, 8, {10, 200, 10, 255});
    cels.push_back(small);
    cels.push_back({DemoCanvas(16, 16), 0, 0});  // nothing drawn: no part
    DemoEventCharacterFiles files;
    std::string error;
    ASSERT_TRUE(buildDemoEventCharacter(cels, &files, &error)) << error;
    const CelData sheet = parseSheet(files.sheet);
    ASSERT_EQ(sheet.cellCount, 3);
    EXPECT_EQ(sheet.partCount(0), 4);
    EXPECT_EQ(sheet.partCount(1), 1);
    EXPECT_EQ(sheet.partCount(2), 0);
    CelPart first;
    ASSERT_TRUE(sheet.part(0, 0, false, first));
    EXPECT_EQ(first.x, -16);
    EXPECT_EQ(first.y, -32);
    expectPartsOnInk(sheet, decode(files.page));
}

TEST(DemoEventCharacterTest, APartOutOfReachOrAPageOverflowIsRefused) {
    DemoEventCharacterFiles files;
    std::string error;
    DemoEventCel far{DemoCanvas(16, 16), 200, 0};
    far.picture.put(0, 0, {255, 255, 255, 255});
    EXPECT_FALSE(buildDemoEventCharacter({far}, &files, &error));
    EXPECT_FALSE(error.empty());
    std::vector<DemoEventCel> many(200, DemoEventCel{DemoCanvas(128, 64), 0, 0});
    error.clear();
    EXPECT_FALSE(buildDemoEventCharacter(many, &files, &error));
    EXPECT_FALSE(error.empty());
}

// The demo data is written once for the rest of the suite.
class DemoDataEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<testsupport::ScratchFolder>();
        std::string error;
        written = writeDemoData(folder->path(), &error);
        ASSERT_TRUE(written) << error;
    }
    static void TearDownTestSuite() { folder.reset(); }
    static std::vector<uint8_t> file(const std::string& name) { return folder->read(name); }

    static inline std::unique_ptr<testsupport::ScratchFolder> folder;
    static inline bool written = false;
};

TEST_F(DemoDataEventsTest, TheHighSpeedEndingStreamsRollsShowsItsCardAndWaits) {
    ASSERT_TRUE(written);
    const std::vector<uint8_t> event = file("Game/special/SpecialEvent.bin");
    ASSERT_GT(event.size(), kEvRollText - kEvBankTwoBias + 256);
    const uint8_t* list = event.data() + (kEvStreamList - kEvBankTwoBias);
    // The fade-in, the star lanes (the second list object's list and its
    // runner, before the stars), stars, roll, roll lines and the list
    // runner, in that order.
    const std::vector<uint8_t> starts = {0xAA, 0x7A, 0x34, 0xA2, 0x20, 0x0B, 0x00, 0x94, 0xAA, 0x54, 0x37,
                                         0xAA, 0x9B, 0x57, 0xAA, 0x0B, 0x9E, 0xA8, 0x8C, 0x9E, 0xAA, 0x49,
                                         0x37, 0xAC};
    EXPECT_EQ(std::vector<uint8_t>(list, list + starts.size()), starts);
    const uint8_t* rest = list + starts.size();
    EXPECT_EQ(rest[0], 0xA5) << "waits for the roll";
    EXPECT_EQ(std::vector<uint8_t>(rest + 2, rest + 5), (std::vector<uint8_t>{0xA0, 0x39, 0x9F})) << "the card";
    EXPECT_EQ(std::vector<uint8_t>(rest + 5, rest + 8), (std::vector<uint8_t>{0xAE, 0xDD, 0x93})) << "to the confirm";
    const uint8_t* confirm = event.data() + (kEvConfirmPlace - kEvBankTwoBias);
    EXPECT_EQ(confirm[0], 0xA5);
    EXPECT_EQ(confirm[1], 0x0F) << "a stage the ending never reaches: it waits for the confirm";

    // The star lanes' list lies whole between the confirm place and the
    // epilogue.
    const std::vector<uint8_t> lanes = demoending::starLaneList(kEvStarLanes);
    ASSERT_LT(kEvStarLanes + lanes.size(), kEvRollText);
    EXPECT_EQ(std::vector<uint8_t>(event.begin() + (kEvStarLanes - kEvBankTwoBias),
                                   event.begin() + (kEvStarLanes - kEvBankTwoBias + lanes.size())),
              lanes);

    // The epilogue: lines of at most 32 characters up to the end mark.
    const std::string text(reinterpret_cast<const char*>(event.data() + (kEvRollText - kEvBankTwoBias)), 512);
    const size_t end = text.find('\\');
    ASSERT_NE(end, std::string::npos);
    size_t lines = 0;
    for (size_t at = 0; at < end;) {
        const size_t slash = text.find('/', at);
        ASSERT_LT(slash, end);
        EXPECT_LE(slash - at, kEvRollLineLength);
        at = slash + 1;
        ++lines;
    }
    // A few lines, and no more than stand on the screen once the roll rests.
    EXPECT_GE(lines, 4u);
    EXPECT_LE(lines, 6u);
    EXPECT_NE(text.find("lamps"), std::string::npos);

    const CelData stars = parseSheet(file("Game/special/ending/star.cel"));
    EXPECT_EQ(stars.cellCount, 16);
    EXPECT_EQ(stars.partCount(0), 0) << "the farthest star shows nothing";
    expectPartsOnInk(stars, decode(file("Game/special/ending/star_0.png")));
    for (const char* language : {"ja", "en", "de", "ko"}) {
        const std::string folderName = std::string("Localize/") + language;
        const CelData card = parseSheet(file(folderName + "/cell/the_end.cel"));
        EXPECT_EQ(card.cellCount, 1);
        expectPartsOnInk(card, decode(file(folderName + "/png/the_end_0.png")));
    }
}

TEST_F(DemoDataEventsTest, TheStaffRollNamesTheTeamAndTheEventsHaveMusic) {
    ASSERT_TRUE(written);
    const std::vector<uint8_t> roll = file("staffroll.txt");
    const std::string text(roll.begin(), roll.end());
    for (const char* line : {"=DIRECTION\r\n", "=Maren Oakes\r\n", "=MUSIC AND SOUND\r\n", "=Cal Whitfield\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(text.find("Demo Name"), std::string::npos);
    for (int music : {demoending::kEndingMusic, demoending::kStaffRollMusic, demoford::kRaceMusic}) {
        EXPECT_GT(file(SoundFile::bankPath(music, SoundFile::kMusic)).size(), 1000u) << "music " << music;
    }
}

TEST_F(DemoDataEventsTest, TheRaceHasARiverBoatsAndADisplay) {
    ASSERT_TRUE(written);
    const Decoded course = decode(file("Game/special/race/scr2.png"));
    ASSERT_EQ(course.width, demorace::kCourseWidth);
    ASSERT_EQ(course.height, demorace::kCourseHeight);
    // The racing water between the start line's rows shows water, ripples
    // and floats; the banks show more colours again.
    EXPECT_GE(colourCount(course, 0, 176, 256, 152), 4);
    EXPECT_GE(colourCount(course, 0, 0, 1024, 176), 3);
    const struct {
        const char* base;
        int cels;
    } characters[] = {{"Game/special/race/race_p", demorace::kPlayerCels},
                      {"Game/special/race/race_e", demorace::kRivalCels},
                      {"Game/special/race/race_o", 28}};
    for (const auto& c : characters) {
        const CelData sheet = parseSheet(file(std::string(c.base) + ".cel"));
        EXPECT_EQ(sheet.cellCount, c.cels) << c.base;
        expectPartsOnInk(sheet, decode(file(std::string(c.base) + "_0.png")));
    }
    // The display cuts its boost frame from the parts page's top.
    const Decoded parts = decode(file("Game/special/race/race_o_0.png"));
    EXPECT_NE(parts.alpha(2 * 104, 0), 0);
    const std::string labels = "Localize/en/cell/race_o.cel";
    EXPECT_GE(parseSheet(file(labels)).cellCount, 14);
}

TEST_F(DemoDataEventsTest, TheTitleLogoCarriesTheGamesName) {
    ASSERT_TRUE(written);
    const Decoded logo = decode(file("titlelogo.png"));
    ASSERT_EQ(logo.width, 416);
    // The name's band (the strips the title waves in): gold letters on
    // clear ground, in several shades.
    int ink = 0;
    for (int y = 180; y < 240; ++y) {
        for (int x = 0; x < 416; ++x) ink += logo.alpha(x, y) != 0 ? 1 : 0;
    }
    EXPECT_GT(ink, 2000);
    EXPECT_GE(colourCount(logo, 0, 180, 416, 60), 3);
    // The big first piece (the lantern) and each of the five small ones hold ink.
    EXPECT_GE(colourCount(logo, 0, 0, 108, 176), 3);
    for (const int x : {112, 150, 186, 232, 270}) EXPECT_GE(colourCount(logo, x, 0, 34, 44), 2) << x;
}

}  // namespace
