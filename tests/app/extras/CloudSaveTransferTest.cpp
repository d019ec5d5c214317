/*
 * Checks the transfer rules without a screen: which entries an upload sends, which keys a download
 * asks for, and how downloaded entries replace the local files. The tests write real sealed files
 * into a sandbox, call the transfer functions directly and compare bytes and saved times
 * afterwards. A download is validated as a whole before anything is written, but once writing
 * starts each slot succeeds or fails by itself. The summary table decides which slots the cloud
 * holds, while the upload goes by the files present.
 */
#include "app/extras/CloudSaveTransfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/save/SealedData.h"
#include "core/state/ConfigData.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/SaveFileBuilder.h"

namespace {

// gtest builds a new fixture for every test, so each starts with an empty sandbox and a cloud
// table without saves.
class CloudSaveTransferTest : public ::testing::Test {
protected:
    // The sealed bytes of a save whose play time marks it.
    static std::vector<uint8_t> saveBytes(int playTime) {
        // Different play times give different contents, so a byte comparison tells which save
        // ended up in which slot.
        auto record = std::make_unique<SaveData>();
        record->names.playTimeSeconds = playTime;
        return testsupport::sealedSaveFile(*record);
    }
    static std::vector<uint8_t> commonBytes() {
        ConfigData config;
        // The version byte and a zero come before the sealed settings. The damaged sets further
        // down change or cut exactly this part.
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(ConfigData::kVersion), 0};
        const std::vector<uint8_t> body = config.serialize();
        EXPECT_TRUE(sealData(body.data(), body.size(), bytes));
        return bytes;
    }
    void writeSlot(int slot, const std::vector<uint8_t>& bytes) { files.folder.write(getSaveFileName(slot), bytes); }
    std::vector<uint8_t> readSlot(int slot) const { return files.folder.read(getSaveFileName(slot)); }
    void writeTimes(std::map<int, int64_t> times) {
        // Starts from a fresh manager without loading, so the given times replace all earlier ones
        // and unlisted slots have none.
        nsSaveLoadUtils::SaveMetaDataManager meta;
        for (const auto& [slot, time] : times) meta.savedTime[slot] = time;
        ASSERT_TRUE(meta.save());
    }
    static nsSaveLoadUtils::SaveMetaDataManager readTimes() {
        nsSaveLoadUtils::SaveMetaDataManager meta;
        meta.load();
        return meta;
    }
    // The name is appended without a separator, so this relies on path() ending in one.
    bool exists(const std::string& name) const { return std::filesystem::exists(files.folder.path() + name); }

    testsupport::FileLayerSandbox files;
    // A slot counts as present in the cloud once its savedTime is not 0.
    SlotSummary cloud[kSlotSummaryCount];
};

TEST_F(CloudSaveTransferTest, AnUploadSendsTheFilesAsStoredThenTheSummaries) {
    writeSlot(0, saveBytes(10));
    writeSlot(3, saveBytes(30));  // stored in the file numbered 20
    writeSlot(20, saveBytes(200));
    files.folder.write(getCommonFileName(), commonBytes());
    SlotSummary local[kSlotSummaryCount];
    // Only slot 0 gets a time, yet slots 3 and 20 are queued as well: the upload follows the files
    // on disk, not the times in the table.
    local[0].savedTime = 1600000000;
    std::vector<CloudEntry> queue;
    ASSERT_TRUE(buildCloudUploadQueue(local, queue));
    std::vector<std::string> keys;
    for (const CloudEntry& e : queue) keys.push_back(e.key);
    // Slots come in rising order, then the settings, then the summaries. The key carries the slot
    // number even where the file name does not, so slot 3 is sent as key.save_03 although it is
    // read from save_20.bin.
    EXPECT_EQ(keys, (std::vector<std::string>{"key.save_00", "key.save_03", "key.save_20", "key.common", "key.meta"}));
    EXPECT_EQ(queue[1].data, readSlot(3));
    EXPECT_EQ(queue[1].data, files.folder.read("save_20.bin"));
    EXPECT_EQ(queue[3].data, files.folder.read("common.bin"));
    std::vector<uint8_t> plain;
    // The summaries are sealed JSON, so they are unsealed and parsed back to show that the table
    // passed in is what gets sent.
    ASSERT_TRUE(openSealedData(queue[4].data.data(), queue[4].data.size(), plain));
    SlotSummary back[kSlotSummaryCount];
    ASSERT_TRUE(slotSummariesFromJson(std::string(plain.begin(), plain.end()), back));
    EXPECT_EQ(back[0].savedTime, 1600000000);
}

TEST_F(CloudSaveTransferTest, ADownloadAsksForTheCloudSlotsThenTheSettings) {
    cloud[2].savedTime = 5;
    // A negative time still marks a save, so the check has to be for non-zero and not for greater
    // than zero.
    cloud[20].savedTime = -7;
    EXPECT_EQ(cloudDownloadKeys(cloud), (std::vector<std::string>{"key.save_02", "key.save_20", "key.common"}));
    SlotSummary none[kSlotSummaryCount];
    // The settings are requested even when the cloud table lists no saves.
    EXPECT_EQ(cloudDownloadKeys(none), (std::vector<std::string>{"key.common"}));
}

TEST_F(CloudSaveTransferTest, ACompleteDownloadMakesTheLocalSavesEqualTheCloud) {
    // Three situations in one download: slot 1 exists on both sides and is overwritten, slot 2
    // exists only locally and is removed along with its time, and slot 3 exists only in the cloud
    // and is created.
    writeSlot(1, saveBytes(1));
    writeSlot(2, saveBytes(2));
    writeTimes({{1, 100}, {2, 200}});
    cloud[1].savedTime = 1001;
    cloud[3].savedTime = 3003;
    const std::map<std::string, std::vector<uint8_t>> entries = {
        {"key.save_01", saveBytes(11)}, {"key.save_03", saveBytes(33)}, {"key.common", commonBytes()}};
    EXPECT_EQ(applyCloudDownload(entries, cloud), CloudDownloadResult::Written);
    EXPECT_EQ(readSlot(1), entries.at("key.save_01"));
    EXPECT_EQ(files.folder.read("save_20.bin"), entries.at("key.save_03"));
    EXPECT_FALSE(exists(getSaveFileName(2))) << "a save the cloud lacks goes";
    EXPECT_EQ(files.folder.read("common.bin"), entries.at("key.common"));
    const auto times = readTimes();
    EXPECT_EQ(times.savedTime[1], 1001);
    EXPECT_EQ(times.savedTime[2], 0);
    EXPECT_EQ(times.savedTime[3], 3003);
}

TEST_F(CloudSaveTransferTest, AnUnusableEntryRefusesTheWholeDownload) {
    writeSlot(1, saveBytes(1));
    writeSlot(2, saveBytes(2));
    files.folder.write(getCommonFileName(), commonBytes());
    writeTimes({{1, 100}, {2, 200}});
    const auto metaBefore = files.folder.read("meta.bin");
    const auto commonBefore = files.folder.read("common.bin");
    const auto slot1Before = readSlot(1);
    const auto slot2Before = readSlot(2);
    cloud[1].savedTime = 1001;
    std::vector<uint8_t> plainSave = saveBytes(5);
    std::vector<uint8_t> opened;
    // Yields the contents of a valid save without its seal, to show that readable save data is
    // refused when it is not sealed.
    ASSERT_TRUE(openSealedData(plainSave.data(), plainSave.size(), opened));
    std::vector<uint8_t> oldCommon = commonBytes();
    oldCommon[0] = 14;
    // The first two sets have an unusable save, the other three a good save beside unusable
    // settings: cut to one byte, marked as version 14, or with a body that does not open. Because
    // slot 1 must stay unchanged in those three as well, the settings have to be checked before
    // any save is written.
    const std::vector<std::map<std::string, std::vector<uint8_t>>> damaged = {
        {{"key.save_01", {1, 2, 3}}, {"key.common", commonBytes()}},
        {{"key.save_01", opened}, {"key.common", commonBytes()}},  // not sealed
        {{"key.save_01", saveBytes(11)}, {"key.common", {0x0F}}},
        {{"key.save_01", saveBytes(11)}, {"key.common", oldCommon}},
        {{"key.save_01", saveBytes(11)}, {"key.common", {0x0F, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}}},
    };
    for (const auto& entries : damaged) {
        EXPECT_EQ(applyCloudDownload(entries, cloud), CloudDownloadResult::Refused) << (&entries - damaged.data());
        EXPECT_EQ(readSlot(1), slot1Before);
        // Slot 2 is missing from the cloud table and would be deleted by an accepted download, so
        // it also shows that no removal happens early.
        EXPECT_EQ(readSlot(2), slot2Before);
        EXPECT_EQ(files.folder.read("meta.bin"), metaBefore);
        EXPECT_EQ(files.folder.read("common.bin"), commonBefore);
    }
}

TEST_F(CloudSaveTransferTest, ASlotWhoseWriteFailsKeepsWhatItHad) {
    // Slot 4's name is taken by a folder, so no file can be renamed onto it.
    files.folder.write(getSaveFileName(4) + "/kept", std::string("local"));
    // Slot 5 follows the blocked slot and is still replaced, with its time going from 500 to 5005.
    // Slot 4 stays at 400 rather than 4004, so a stored time always belongs to the data that is
    // really there.
    writeSlot(5, saveBytes(5));
    writeTimes({{4, 400}, {5, 500}});
    cloud[4].savedTime = 4004;
    cloud[5].savedTime = 5005;
    const std::map<std::string, std::vector<uint8_t>> entries = {
        {"key.save_04", saveBytes(44)}, {"key.save_05", saveBytes(55)}, {"key.common", commonBytes()}};
    EXPECT_EQ(applyCloudDownload(entries, cloud), CloudDownloadResult::WriteFailed);
    EXPECT_EQ(files.folder.read(getSaveFileName(4) + "/kept"), std::vector<uint8_t>({'l', 'o', 'c', 'a', 'l'}));
    EXPECT_EQ(readSlot(5), entries.at("key.save_05"));
    const auto times = readTimes();
    EXPECT_EQ(times.savedTime[4], 400) << "the slot keeps its own time";
    EXPECT_EQ(times.savedTime[5], 5005);
}

}  // namespace
