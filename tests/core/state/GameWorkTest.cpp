/*
 * Checks the start state of a GameWork object, its independence from the memory image, and the
 * text that getLocationName builds. The location tests write a table and a message file into a
 * sandbox, load them, and point the global msgData at the loaded store. A lookup then runs from
 * the map number through the table value to a message line, and from there through the name tags.
 * Files must be written before the loads that read them, and the global pointer is put back after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/TextReplace.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/FreshLogOnce.h"

namespace {

TEST(GameWorkTest, ConstructionSetsTheStartState) {
    auto work = std::make_unique<GameWork>();
    // Character 0 stands alone in the first of nine places; 128 fills the places that hold nobody.
    EXPECT_EQ(std::vector<int32_t>(work->playData.partyOrder, work->playData.partyOrder + 9),
              (std::vector<int32_t>{0, 128, 128, 128, 128, 128, 128, 128, 128}));
    EXPECT_EQ(work->optionData.classicUi, 1);
    EXPECT_EQ(work->optionData.graphicMode, 1);
    EXPECT_NE(work->playData.vars[84] & 0x80, 0);
    EXPECT_EQ(work->playData.mapId, 0);
    EXPECT_EQ(work->playData.partyObjects[2], 128);
    EXPECT_EQ(work->battleData.rows[59][7], 255);
    EXPECT_EQ(work->battleData.work.participants[7], 255);
    EXPECT_TRUE(work->battleData.work.monSeqData.empty());
    // commonData reaches its sibling parts through pointers, so these must be the addresses inside
    // this same GameWork and not those of copies.
    EXPECT_EQ(work->commonData.playData, &work->playData);
    EXPECT_EQ(work->commonData.worldData, &work->worldData);
    EXPECT_EQ(work->commonData.sharedStateData, &work->sharedStateData);

    // The setters clamp to 0 to 100 instead of refusing a value: 150 is stored as 100 and -3 as 0.
    work->soundController.setBgmVolume(150);
    EXPECT_EQ(work->soundController.bgmVolume, 100);
    work->soundController.setSeVolume(-3);
    EXPECT_EQ(work->soundController.seVolume, 0);
    work->soundController.shutdown();
    work->soundController.shutdown();  // a second shutdown (the destructor's is a third) is harmless
    EXPECT_TRUE(work->soundController.isShutDown);
}

TEST(GameWorkTest, DestroyingTheObjectLeavesTheMemoryImage) {
    // The byte is written before the object exists and read after it is gone, so neither
    // construction nor destruction may clear or replace the image.
    createMemoryImage()->write8(0x2FE00, 0x42);
    { auto work = std::make_unique<GameWork>(); }
    EXPECT_EQ(memoryImage->read8(0x2FE00), 0x42);
}

class LocationNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Map m's location value; lines are numbered from 0 (value = line + 1).
        std::vector<uint8_t> table = {80, 0, 0, 0};
        // After the four-byte row count come rows of four bytes with the location value in the
        // third. Maps not named below get 255, which means no location.
        for (int m = 0; m < 80; ++m) {
            int value = 0xFF;
            if (m == 1) value = 3;       // line 2
            if (m == 2) value = 45;      // line 44 (needs progress bit 0x20)
            if (m == 3) value = 5;       // line 4, names and a break mark
            if (m == 4) value = 0;       // an unset row: no line
            if (m == 65 || m == 73) value = 2;
            table.insert(table.end(), {0, 0, static_cast<uint8_t>(value), 0});
        }
        sandbox.folder.write("Game/common/MapMsgDataTable.dat", table);
        std::string map;
        for (int line = 0; line < 100; ++line) map += std::to_string(line) + ",place " + std::to_string(line) + "\n";
        map.replace(map.find("4,place 4"), 9, "4,<NAME_VDL>'s\\home <NAME_MAG> <NAME_VDL>");
        sandbox.folder.write("Localize/en/msg/map.txt", map);
        store.load();
        saved = msgData;
        msgData = &store;
        work = std::make_unique<GameWork>();
        work->commonData.menuTables.load();
        work->commonData.names.names[0] = "Ori";
        work->commonData.names.names[6] = "Sef";
    }
    void TearDown() override { msgData = saved; }

    std::string at(int map, bool keep = false) {
        work->playData.mapId = map;
        return work->getLocationName(keep);
    }

    testsupport::FileLayerSandbox sandbox;
    MsgData store;
    MsgData* saved = nullptr;
    std::unique_ptr<GameWork> work;
};

TEST_F(LocationNameTest, LinesProgressAndNames) {
    EXPECT_EQ(at(0), "");  // value 255: no location
    EXPECT_EQ(at(1), "place 2");
    EXPECT_EQ(at(2), "place 93");
    work->commonData.commonBlock[61] = 0x20;
    EXPECT_EQ(at(2), "place 44");
    EXPECT_EQ(at(65), "place 1");
    work->playData.vars[419] = 0x40;
    EXPECT_EQ(at(65), "place 20");
    EXPECT_EQ(at(73), "place 20");
    EXPECT_EQ(at(71), "");
    // The break mark is dropped by default and stays in the text only when keep is true.
    EXPECT_EQ(at(3), "Ori'shome Sef Ori");
    EXPECT_EQ(at(3, true), "Ori's\\home Sef Ori");
    // A location value of 0, or a map number past the table (say from a
    // damaged save, read as a zero row), is no location: never line -1.
    EXPECT_EQ(at(4), "");
    EXPECT_EQ(at(5000), "");
    EXPECT_EQ(at(-7), "");
}

// Names of a damaged save that hold the later names' tags: each is
// expanded in turn, and a text that would multiply stops at the limit.
TEST_F(LocationNameTest, NamesHoldingLaterTagsStopAtTheLimit) {
    work->commonData.names.names[0] = "<NAME_LUC>-";
    work->commonData.names.names[2] = "Lu";
    EXPECT_EQ(at(3), "Lu-'shome Sef Lu-");
    std::string map;
    for (int line = 0; line < 100; ++line) map += std::to_string(line) + ",place\n";
    std::string many;
    for (int k = 0; k < 200; ++k) many += "<NAME_VDL>";
    map.replace(map.find("4,place"), 7, "4," + many);
    sandbox.folder.write("Localize/en/msg/map.txt", map);
    store.load();
    work->commonData.names.names[0].clear();
    work->commonData.names.names[2].clear();
    // The 200 tags grow to 200 * 250 = 50000 bytes with the first name, still under the limit.
    // Putting 250 bytes in place of each of the 5000 tags that result would pass 65536, so the
    // expansion has to stop there. The 22 bytes compared below are two copies of the 11-byte last
    // name, which shows that the text kept was still expanded to the end.
    for (int k = 0; k < 25; ++k) work->commonData.names.names[0] += "<NAME_LUC>";
    for (int k = 0; k < 25; ++k) work->commonData.names.names[2] += "<NAME_MAG>";
    work->commonData.names.names[6] = "Quennel Dun";
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    const std::string shown = at(3);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(shown.size(), kMessageTextLimit);
    EXPECT_EQ(shown.substr(0, 22), "Quennel DunQuennel Dun");
    EXPECT_NE(log.find("location name: line 4 grew past 65536 bytes"), std::string::npos) << log;
}

}  // namespace
