#include "core/save/PlayerRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/state/CommonData.h"
#include "core/state/ConfigData.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/GameStateParts.h"

namespace {

class PlayerRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { parts = std::make_unique<testsupport::GameStateParts>(); }
    // A hold a failed test left must not reach the next test.
    void TearDown() override { releasePlayerRecords(&parts->common); }

    // Every file of the writable folder with its bytes.
    std::map<std::string, std::string> folderFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(sandbox.folder.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files;
    }

    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<testsupport::GameStateParts> parts;
};

// While the records are held no writer of a save slot, the save index or the
// settings writes, removes or sets aside a file, and the running game's
// menus' slot and settings stay as they were.
TEST_F(PlayerRecordsTest, WhileHeldNoWriterTouchesTheFolder) {
    CommonData& c = parts->common;
    c.names.money() = 500;
    ASSERT_EQ(saveGameToSlot(c, 2), 0);  // save_02.bin, common.bin, meta.bin
    sandbox.folder.write("save_06.bin", std::vector<uint8_t>(10, 0x5A));  // a damaged slot
    const std::map<std::string, std::string> before = folderFiles();
    ASSERT_EQ(before.size(), 4u);

    holdPlayerRecords(c);
    ASSERT_TRUE(arePlayerRecordsHeld());
    auto record = std::make_unique<SaveData>();
    c.fillSaveData(*record);
    nsSaveLoadUtils::SaveMetaDataManager meta;
    ASSERT_TRUE(meta.load());
    const struct {
        const char* writer;
        bool refused;
    } writers[] = {
        {"a save into a new slot", saveGameToSlot(c, 5) == 1},
        {"a save over the player's slot", saveGameToSlot(c, 2) == 1},
        {"a save over a damaged slot", saveGameToSlot(c, 6) == 1},
        {"the autosave", saveGameToSlot(c, kAutoSaveSlot) == 1},
        {"a slot written whole", writeSaveSlot(2, *record) == 1},
        {"the settings", c.configData.save() == ConfigData::kSaveHeld},
        {"the save index", !meta.save()},
        {"a slot's time stamped", !stampSlotSavedTime(2)},
    };
    for (const auto& w : writers) EXPECT_TRUE(w.refused) << w.writer;
    EXPECT_EQ(deleteSaveFile(2), 0);
    EXPECT_EQ(c.currentSlot, 2) << "the menus' slot";
    EXPECT_EQ(c.configData.lastSavedSlot, 2) << "the last saved slot";
    EXPECT_EQ(folderFiles(), before) << "a held record was written, removed or set aside";

    // Let go, the writers write again.
    releasePlayerRecords(&c);
    EXPECT_FALSE(arePlayerRecordsHeld());
    EXPECT_EQ(saveGameToSlot(c, 5), 0);
    EXPECT_TRUE(existsSaveFile(5));
}

// Letting go puts back the player's game and settings record whatever the
// game played meanwhile; a second hold keeps the first one's, and letting go
// of records that are not held changes nothing.
TEST_F(PlayerRecordsTest, LettingGoPutsThePlayersGameAndSettingsBack) {
    CommonData& c = parts->common;
    PlayData& play = parts->play;
    c.initNewGame();
    play.mapId = 7;
    play.vars[0] = 30;
    play.partyOrder[1] = 3;
    c.names.money() = 1234;
    c.names.names[0] = "Ostra";
    c.currentSlot = 2;
    c.configData.endingsReached = 0x100;
    c.configData.lastSavedSlot = 2;
    c.configData.mouseBindings[0] = 5;
    c.clearedFlagCopy = 1;
    c.saveCodecMark = 4;

    holdPlayerRecords(c);
    // What an ending watched again does to the game: a new game at another
    // story point, then the clear that marks the ending in the settings.
    c.initNewGame();
    play.mapId = 593;
    play.vars[0] = 212;
    c.names.names[0] = "Pell";
    c.configData.endingsReached |= 0x40000;
    c.configData.lastSavedSlot = 20;
    c.clearedFlagCopy = 0;
    holdPlayerRecords(c);  // already held: the player's game stays put aside
    c.names.money() = 77;
    releasePlayerRecords(&c);

    EXPECT_FALSE(arePlayerRecordsHeld());
    EXPECT_EQ(play.mapId, 7);
    EXPECT_EQ(play.vars[0], 30);
    EXPECT_EQ(play.partyOrder[0], 0);
    EXPECT_EQ(play.partyOrder[1], 3);
    EXPECT_EQ(c.names.money(), 1234);
    EXPECT_EQ(c.names.names[0], "Ostra");
    EXPECT_EQ(c.currentSlot, 2);
    EXPECT_EQ(c.configData.endingsReached, 0x100u);
    EXPECT_EQ(c.configData.lastSavedSlot, 2);
    EXPECT_EQ(c.configData.mouseBindings[0], 5);
    EXPECT_EQ(c.clearedFlagCopy, 1);
    EXPECT_EQ(c.saveCodecMark, 4);

    play.mapId = 9;
    releasePlayerRecords(&c);
    EXPECT_EQ(play.mapId, 9) << "nothing was held";

    // With no game left to put it into, what was put aside is dropped.
    holdPlayerRecords(c);
    releasePlayerRecords(nullptr);
    EXPECT_FALSE(arePlayerRecordsHeld());
    releasePlayerRecords(&c);
    EXPECT_EQ(play.mapId, 9);
}

}  // namespace
