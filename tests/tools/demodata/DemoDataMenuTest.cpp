#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MsgData.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoData.h"

namespace {

TEST(DemoDataMenuTest, WritesThePlacesAndTheMenuTexts) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeDemoData(folder.path(), &error)) << error;

    // A row (era code, place) for every map up to the last world map.
    const std::vector<uint8_t> table = folder.read("Game/common/MapMsgDataTable.dat");
    ASSERT_EQ(table.size(), 4u + 504u * 4u);
    EXPECT_EQ(table[0] | (table[1] << 8), 504);
    EXPECT_EQ(std::vector<uint8_t>(table.begin() + 4, table.begin() + 20),
              (std::vector<uint8_t>{40, 0, 1, 0, 40, 0, 2, 0, 40, 0, 3, 0, 40, 0, 4, 0}));
    // The world map (496) names the island road, in the same age.
    constexpr size_t kWorldRow = 4 + 496 * 4;
    EXPECT_EQ(std::vector<uint8_t>(table.begin() + kWorldRow, table.begin() + kWorldRow + 4),
              (std::vector<uint8_t>{40, 0, 5, 0}));
    EXPECT_EQ(std::vector<uint8_t>(table.end() - 4, table.end()), (std::vector<uint8_t>{255, 0, 255, 0}));

    for (const char* language : {"ja", "en", "ko"}) {
        const std::string msg = std::string("Localize/") + language + "/msg/";
        const std::vector<uint8_t> startBytes = folder.read(msg + "start.txt");
        const auto start = MsgData::splitLines(std::string(startBytes.begin(), startBytes.end()));
        ASSERT_GT(start.size(), 44u) << language;
        EXPECT_EQ(start[16], "16,Empty slot") << language;
        EXPECT_EQ(start[17], "17,Yes") << "the title's lines stay";
        const std::vector<uint8_t> mapBytes = folder.read(msg + "map.txt");
        const auto map = MsgData::splitLines(std::string(mapBytes.begin(), mapBytes.end()));
        ASSERT_GT(map.size(), 1u);
        EXPECT_EQ(map[1], "1,Lantern Row");
        ASSERT_GT(map.size(), 4u);
        EXPECT_EQ(map[2], "2,Cinder Ford");
        EXPECT_EQ(map[4], "4,The Island Road");
    }
}

// The world's two right buttons read their words from the menu texts, and
// Dov's first tech (tech 9, the first of his eight) has a name: a blank
// button or a nameless tech row is what a player would see otherwise.
TEST(DemoDataMenuTest, TheWorldButtonsAndDovsFirstTechHaveWords) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeDemoData(folder.path(), &error)) << error;
    constexpr int kMenuSlot = 35;
    constexpr int kTechNameSlot = 68;
    const std::string msg = "Localize/en/";
    const std::vector<uint8_t> menuBytes = folder.read(msg + MsgData::fileNameOfSlot(kMenuSlot));
    const auto menu = MsgData::splitLines(std::string(menuBytes.begin(), menuBytes.end()));
    ASSERT_GT(menu.size(), 176u);
    EXPECT_EQ(menu[174], "Menu");
    EXPECT_EQ(menu[176], "Map") << "the bottom-right button";
    EXPECT_NE(menu[175], "") << "the carrier's button";
    const std::vector<uint8_t> techBytes = folder.read(msg + MsgData::fileNameOfSlot(kTechNameSlot));
    const auto techs = MsgData::splitLines(std::string(techBytes.begin(), techBytes.end()));
    ASSERT_GT(techs.size(), 9u);
    EXPECT_EQ(techs[9], "Stone Toss");
}

}  // namespace
