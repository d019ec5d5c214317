// Pell and Dov look the same in every picture of them a player meets: the
// field figure (which fights too), the menus' party figure, portrait and
// head icon, the world map's party picture and, for Pell, the rower of the
// race's blue boat. Each shows its person's coat, hair and skin, and not
// the other's coat; and no one else on the field wears a coat a player
// could take for Pell's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/renderer/Image.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"
#include "tools/demodata/DemoRace.h"
#include "tools/demodata/field/DemoPeople.h"

namespace {

// Where a picture shows one person: its file and the box of the figure.
struct PersonShown {
    const char* what;
    const char* file;
    int x, y, w, h;     // the whole picture when w is 0
    bool hair = true;   // the party command's icon shows faces without hair
};

// Pixels of the box in exactly the colour 0xRRGGBB.
int countColour(const cocos2d::Image& image, const PersonShown& where, uint32_t rgb) {
    const int w = where.w != 0 ? where.w : image.getWidth();
    const int h = where.w != 0 ? where.h : image.getHeight();
    const DemoColour c = demoRgb(rgb);
    int count = 0;
    for (int y = where.y; y < where.y + h && y < image.getHeight(); ++y) {
        for (int x = where.x; x < where.x + w && x < image.getWidth(); ++x) {
            const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
            if (p[3] != 0 && p[0] == c.r && p[1] == c.g && p[2] == c.b) {
                ++count;
            }
        }
    }
    return count;
}

class DemoDataPartyLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(writeFieldSpriteDemoData(folder.path(), &error)) << error;
        ASSERT_TRUE(writeInterfacePictures(folder.path(), &error)) << error;
        ASSERT_TRUE(writeWorldPlayerDemoData(folder.path(), &error)) << error;
        ASSERT_TRUE(demorace::writeRacePictures(folder.path(), &error)) << error;
    }

    // Each picture shows the person's coat over a few pixels, their hair and
    // their skin, and nothing of the other's coat.
    void expectLooks(const demofield::WalkerColours& own, const demofield::WalkerColours& other, const char* who,
                     const std::vector<PersonShown>& shown) {
        for (const PersonShown& where : shown) {
            const std::vector<uint8_t> png = folder.read(where.file);
            cocos2d::Image image;
            ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<ssize_t>(png.size()))) << where.file;
            const std::string at = std::string(who) + " in " + where.what;
            EXPECT_GE(countColour(image, where, own.tunic), kCoatPixels) << at << ": not in his own coat";
            if (where.hair) {
                EXPECT_GT(countColour(image, where, own.hair), 0) << at << ": not his own hair";
            }
            EXPECT_GT(countColour(image, where, own.skin), 0) << at << ": not his own skin";
            EXPECT_EQ(countColour(image, where, other.tunic), 0) << at << ": in the other's coat";
        }
    }

    static constexpr int kCoatPixels = 8;
    testsupport::ScratchFolder folder;
};

TEST_F(DemoDataPartyLooksTest, PellAndDovWearTheirOwnColoursInEveryPicture) {
    expectLooks(demofield::kPellColours, demofield::kDovColours, "Pell",
                {
                    {"the field figure", "Game/chara/png/c000_0.png", 0, 0, 0, 0},
                    {"the menus' party figure", "Extension/chara.png", 0, 0, 48, 72},
                    {"the menus' portrait", "Extension/face.png", 0, 0, 94, 86},
                    {"the menus' head icon", "Extension/chricon.png", 0, 0, 32, 32},
                    {"the party command's icon", "Extension/micon.png", 132, 0, 22, 44, false},
                    {"the world map's party picture", "Game/common/worldChara.png", 0, 0, 192, 24},
                    {"the race's blue boat", "Game/special/race/race_p_0.png", 0, 0, 0, 0},
                });
    expectLooks(demofield::kDovColours, demofield::kPellColours, "Dov",
                {
                    {"the field figure", "Game/chara/png/c001_0.png", 0, 0, 0, 0},
                    {"the menus' party figure", "Extension/chara.png", 48, 0, 48, 72},
                    {"the menus' portrait", "Extension/face.png", 96, 0, 94, 86},
                    {"the menus' head icon", "Extension/chricon.png", 32, 0, 32, 32},
                    {"the party command's icon", "Extension/micon.png", 154, 0, 22, 44, false},
                    {"the world map's party picture", "Game/common/worldChara.png", 0, 24, 192, 24},
                });
}

// A coat that differs from Pell's by less than this in every channel
// could be taken for his at a glance.
constexpr int kClearlyOtherCoat = 64;

TEST(DemoPeopleTest, NoOneElseWearsACoatNearPells) {
    const uint32_t pell = demofield::kPellColours.tunic;
    for (const demofield::DemoPerson& person : demofield::kDemoPeople) {
        if (person.charaFile == demofield::kPellCharacter) continue;
        int apart = 0;
        for (int shift : {16, 8, 0}) {
            apart = std::max(apart, std::abs(static_cast<int>((person.colours.tunic >> shift) & 0xFF) -
                                             static_cast<int>((pell >> shift) & 0xFF)));
        }
        EXPECT_GE(apart, kClearlyOtherCoat) << person.who << "'s coat is close to Pell's";
    }
}

}  // namespace
