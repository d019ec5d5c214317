/*
 * Checks what loading the settings at start-up does to the configuration in memory and to the
 * files in the writable folder. The cases run from no settings file, through another version and a
 * damaged body, to a file that is there but cannot be read. loadSettings() works on the global
 * gameWork, so the fixture puts a new object there and keeps the files in a sandbox. Most cases
 * prepare common.bin first, load, and then compare the memory, the files or the log with what is
 * expected. A separate test maps language names to their indexes.
 */
#include "app/StartupInit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/save/SealedData.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/ReadFailure.h"

namespace {

TEST(StartupInitTest, LanguageNamesCompareExactly) {
    struct Case {
        const char* name;
        int index;
    };
    // A name without an exact match gives 1, the index of English: another case, a trailing space,
    // a shortened "korean" and a lengthened "japanesex" all end there. "brazilian" expects 1 too,
    // so its row cannot tell a match of its own from the fallback.
    const Case cases[] = {
        {"japanese", 0}, {"english", 1},  {"german", 2},    {"italian", 3},  {"spanish", 4},
        {"french", 5},   {"schinese", 6}, {"tchinese", 7},  {"koreana", 8},  {"brazilian", 1},
        {"", 1},         {"Japanese", 1}, {"japanese ", 1}, {"korean", 1},   {"japanesex", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(languageIndexForName(c.name), c.index) << '"' << c.name << '"';
}

// Swaps the global gameWork for an object of the test's own. TearDown puts the old pointer back
// before the fixture's members are destroyed, so the global does not keep pointing at a freed
// object.
class LoadSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gameWork;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
    }
    void TearDown() override { gameWork = saved; }

    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<GameWork> work;
    GameWork* saved = nullptr;
};

TEST_F(LoadSettingsTest, NoSettingsFileWritesNothing) {
    // Starts at a value other than 0, so the 0 expected below proves that loading reset it.
    gameWork->commonData.saveCodecMark = 4;
    loadSettings();
    EXPECT_FALSE(existsInWritablePath("common.bin"));
    const ConfigData& config = gameWork->commonData.configData;
    EXPECT_EQ(config.version, 15);
    EXPECT_EQ(gameWork->commonData.saveCodecMark, 0);
    EXPECT_EQ(gameWork->commonData.settingACopy, config.settingA);
    // A first start still answers the keyboard and the pad.
    const std::vector<int> keys = makeDefaultKeyBindings();
    for (size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(config.keyBindings[k], keys[k]) << k;
    const std::vector<int> pads = makeDefaultPadAssignments();
    for (size_t k = 0; k < pads.size(); ++k) EXPECT_EQ(config.padAssignments[k], pads[k]) << k;
}

TEST_F(LoadSettingsTest, AnotherVersionIsReplacedByTheDefaults) {
    // The version is the first two bytes, low byte first: 14, 0 reads as 14, and the rewritten
    // file must begin with 15, 0.
    const uint8_t old[] = {14, 0, 1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(writeFileToWritablePath("common.bin", old, sizeof old));
    // Differs from the default of 2, so the check below fails if the reset leaves the memory as it
    // was.
    gameWork->commonData.configData.settingA = 7;
    loadSettings();
    const ConfigData& config = gameWork->commonData.configData;
    EXPECT_EQ(config.version, 15);
    EXPECT_EQ(config.settingA, 2);
    EXPECT_EQ(config.keyBindings[0], makeDefaultKeyBindings()[0]);
    const std::vector<uint8_t> written = sandbox.folder.read("common.bin");
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0], 15);
    EXPECT_EQ(written[1], 0);
}

TEST_F(LoadSettingsTest, StoredValuesReachTheWorkingCopies) {
    // The values travel through the file: save() writes them from this local object, and the
    // checks read the copies beside configData, not configData itself.
    ConfigData stored;
    stored.clearedFlag = 1;
    stored.settingA = 3;
    stored.settingB = 1;
    stored.lastSavedSlot = 12;
    stored.settingC = 2;
    ASSERT_EQ(stored.save(), 0);
    loadSettings();
    const CommonData& common = gameWork->commonData;
    EXPECT_EQ(common.clearedFlagCopy, 1);
    EXPECT_EQ(common.settingACopy, 3);
    EXPECT_EQ(common.settingBCopy, 1);
    EXPECT_EQ(common.lastSavedSlotCopy, 12);
    EXPECT_EQ(common.settingCCopy, 2);
}

// Goes by the length of each default list; entries of the config arrays beyond it are not
// compared.
void expectDefaultControls(const ConfigData& config, const std::string& what) {
    const std::vector<int> keys = makeDefaultKeyBindings();
    for (size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(config.keyBindings[k], keys[k]) << what << " key " << k;
    const std::vector<int> pads = makeDefaultPadAssignments();
    for (size_t k = 0; k < pads.size(); ++k) EXPECT_EQ(config.padAssignments[k], pads[k]) << what << " pad " << k;
    const std::vector<int> mouse = makeDefaultMouseBindings();
    for (size_t k = 0; k < mouse.size(); ++k) EXPECT_EQ(config.mouseBindings[k], mouse[k]) << what << " mouse " << k;
}

// Settings of a version this program does not write (a newer one: an older
// one is converted before they are read) are reset, and the reset keeps the
// player's controls: the default keys, pad buttons and mouse buttons, in
// memory and in the file written at once.
TEST_F(LoadSettingsTest, AnotherVersionKeepsTheDefaultControls) {
    ConfigData newer;
    newer.settingA = 5;
    // Set after construction and before save(), so the file carries version 16 together with a
    // settingA that the reset must turn from 5 into 2.
    newer.version = 16;
    ASSERT_EQ(newer.save(), 0);
    gameWork->commonData.configData = ConfigData();
    loadSettings();
    const ConfigData& config = gameWork->commonData.configData;
    EXPECT_EQ(config.version, 15);
    EXPECT_EQ(config.settingA, 2);
    expectDefaultControls(config, "in memory");
    // A second object filled from the file shows that the defaults were written too, which the
    // check in memory cannot tell.
    ConfigData reread;
    ASSERT_EQ(reread.load(), ConfigData::kLoaded);
    expectDefaultControls(reread, "written");
}

// Settings of the current version whose body does not open or is cut short:
// set aside, and the run keeps working keys and pad buttons.
TEST_F(LoadSettingsTest, DamagedSettingsAreSetAsideAndTheControlsWork) {
    ConfigData stored;
    const std::vector<uint8_t> body = stored.serialize();
    // Begins with the current version, 15, so that loading gets past the version check and fails
    // on the body.
    std::vector<uint8_t> garbage = {15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<uint8_t> cutShort = {15, 0};
    // The seal is made properly but covers only the first 5 bytes of the body, so this case tests
    // a short body and not a broken seal.
    ASSERT_TRUE(sealData(body.data(), 5, cutShort));
    for (const std::vector<uint8_t>& file : {garbage, cutShort}) {
        const std::string what = std::to_string(file.size()) + " bytes";
        sandbox.folder.write("common.bin", file);
        gameWork->commonData.configData = ConfigData();
        testing::internal::CaptureStderr();
        loadSettings();
        const std::string log = testing::internal::GetCapturedStderr();
        expectDefaultControls(gameWork->commonData.configData, what);
        EXPECT_FALSE(existsInWritablePath("common.bin")) << what;
        EXPECT_EQ(sandbox.folder.read("common.bin.bad"), file) << what;
        const std::string said = "common.bin is damaged, kept as common.bin.bad; running with the default";
        EXPECT_NE(log.find(said), std::string::npos) << log;
        // The first and the last find agree only when the word occurs once, so the damage is
        // reported a single time.
        EXPECT_EQ(log.find("damaged"), log.rfind("damaged")) << log;
        // Cleared so that the second round cannot pass on the file set aside by the first.
        std::filesystem::remove(sandbox.folder.path() + "common.bin.bad");
    }
}

// Settings that are there but cannot be read: the run plays with the
// defaults in memory and never writes over them or over "meta.bin", even when
// it saves.
TEST_F(LoadSettingsTest, UnreadableSettingsAreNeverReplaced) {
    // Two ways to be unreadable: a folder standing under the file's name, and an ordinary file
    // whose reads are made to fail.
    for (const bool folderInPlace : {true, false}) {
        testsupport::ScratchFolder own;
        // Each round has a folder of its own, which goes away with the round; the sandbox's path
        // is therefore set again after the loop.
        cocos2d::FileUtils::getInstance()->setWritablePath(own.path());
        ConfigData stored;
        stored.clearedFlag = 1;
        stored.endingsReached = 0x15;
        ASSERT_EQ(stored.save(), 0);
        const std::vector<uint8_t> settings = own.read("common.bin");
        nsSaveLoadUtils::SaveMetaDataManager meta;
        // A recognisable time for slot 4. Saving to slot 5 later must leave this entry in the
        // index as it is.
        meta.savedTime[4] = 777;
        ASSERT_TRUE(meta.save());
        const std::vector<uint8_t> index = own.read("meta.bin");
        own.write("save_04.bin", std::vector<uint8_t>{1, 2, 3});  // a slot of no known layout
        const std::string path = own.path() + "common.bin";
        if (folderInPlace) {
            std::filesystem::remove(path);
            std::filesystem::create_directories(path);
        } else {
            testsupport::failReadsOf(path);
        }
        gameWork->commonData.configData = ConfigData();
        testing::internal::CaptureStderr();
        loadSettings();
        // Saving the game still has to succeed while the settings are held back; the direct save()
        // after it tries the other way to overwrite them.
        EXPECT_EQ(saveGameToSlot(gameWork->commonData, 5), 0);
        gameWork->commonData.configData.save();
        const std::string log = testing::internal::GetCapturedStderr();
        testsupport::failReadsOf("");

        const std::string what = folderInPlace ? "folder" : "read failure";
        expectDefaultControls(gameWork->commonData.configData, what);
        if (folderInPlace) {
            // The stored bytes were removed to make room for the folder, so this round can only
            // check that the folder is still there.
            EXPECT_TRUE(std::filesystem::is_directory(path)) << what;
        } else {
            EXPECT_EQ(own.read("common.bin"), settings) << what;
        }
        EXPECT_EQ(own.read("save_04.bin"), (std::vector<uint8_t>{1, 2, 3})) << what;
        nsSaveLoadUtils::SaveMetaDataManager after;
        ASSERT_TRUE(after.load()) << what;
        EXPECT_EQ(after.savedTime[4], 777) << what;
        EXPECT_NE(log.find("cannot read " + path), std::string::npos) << log;
        // One load and two saves ran under the capture, yet the failure may be reported only once.
        EXPECT_EQ(log.find("cannot read"), log.rfind("cannot read")) << log;
    }
    cocos2d::FileUtils::getInstance()->setWritablePath(sandbox.folder.path());
}

}  // namespace
