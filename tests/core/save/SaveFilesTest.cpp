#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/save/SealedData.h"
#include "core/state/CommonData.h"
#include "core/state/ConfigData.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/GameStateParts.h"
#include "tests/support/LogLines.h"
#include "tests/support/SaveFileBuilder.h"
#include "tests/support/ReadFailure.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SaveFilesTest : public ::testing::Test {
protected:
    bool exists(const std::string& name) const {
        return cocos2d::FileUtils::getInstance()->isFileExist(folder.path() + name);
    }
    // The names of the files in the writable folder.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (int n = 0; n <= 20; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "save_%02d.bin", n);
            for (const char* suffix : {"", ".bad", ".bad2"}) {
                if (exists(std::string(name) + suffix)) names.push_back(std::string(name) + suffix);
            }
        }
        for (const char* name : {"common.bin", "meta.bin"}) {
            if (exists(name)) names.push_back(name);
        }
        return names;
    }
    std::unique_ptr<SaveData> recordWithMoney(int32_t money) {
        auto r = std::make_unique<SaveData>();
        r->names.money() = money;
        for (int k = 0; k < 9; ++k) r->names.w[k] = 128;
        return r;
    }

    testsupport::FileLayerSandbox sandbox;
    testsupport::ScratchFolder& folder = sandbox.folder;
};

TEST_F(SaveFilesTest, SlotsThreeAndTwentySwapTheirFiles) {
    const struct { int slot; const char* file; } cases[] = {
        {0, "save_00.bin"}, {3, "save_20.bin"}, {19, "save_19.bin"}, {20, "save_03.bin"}, {21, ""}, {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(getSaveFileName(c.slot), c.file) << c.slot;

    ASSERT_EQ(writeSaveSlot(3, *recordWithMoney(333)), 0);
    ASSERT_EQ(writeSaveSlot(20, *recordWithMoney(2020)), 0);
    EXPECT_TRUE(exists("save_20.bin"));
    EXPECT_TRUE(exists("save_03.bin"));
    EXPECT_TRUE(existsSaveFile(3));
    EXPECT_TRUE(existsSaveFile(20));
    EXPECT_FALSE(existsSaveFile(4));

    auto r = std::make_unique<SaveData>();
    ASSERT_EQ(loadSaveSlot(3, *r), 0);
    EXPECT_EQ(r->names.money(), 333);
    ASSERT_EQ(loadSaveSlot(20, *r), 0);
    EXPECT_EQ(r->names.money(), 2020);

    // The file on disk is sealed.
    Bytes body;
    const Bytes file = folder.read("save_03.bin");
    ASSERT_TRUE(openSealedData(file.data(), file.size(), body));
    EXPECT_EQ(body.size(), 7835u);

    EXPECT_EQ(deleteSaveFile(3), 0);
    EXPECT_FALSE(exists("save_20.bin"));
    EXPECT_TRUE(exists("save_03.bin"));
    EXPECT_EQ(loadSaveSlot(3, *r), 1);
    EXPECT_EQ(r->names.money(), 2020);  // a failed load leaves the record
    EXPECT_EQ(loadSaveSlot(21, *r), 1);
    EXPECT_EQ(writeSaveSlot(21, *r), 1);
}

TEST_F(SaveFilesTest, BrokenSlotFilesDoNotLoad) {
    auto r = recordWithMoney(7);
    folder.write("save_00.bin", serializeSaveData(*r));  // plain: does not open
    r->names.w[1] = 40;                                   // no such character
    testsupport::writeSaveFile(folder, "save_01.bin", *r, true);
    Bytes shortBody = serializeSaveData(*recordWithMoney(7));
    shortBody.resize(5000);
    Bytes sealed;
    sealData(shortBody.data(), shortBody.size(), sealed);
    folder.write("save_02.bin", sealed);
    // Read twice, as the slot summaries are built on every visit of a page:
    // each file is named once, with its reason.
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 2; ++pass) {
        for (int slot : {0, 1, 2}) {
            auto loaded = recordWithMoney(1);
            EXPECT_EQ(loadSaveSlot(slot, *loaded), 1) << slot;
            EXPECT_EQ(loaded->names.money(), 1);
        }
    }
    EXPECT_EQ(testsupport::logLines(testing::internal::GetCapturedStderr()),
              (std::vector<std::string>{"saves: save_00.bin does not open as a save (damaged or cut short)",
                                        "saves: save_01.bin holds values out of range (the party order)",
                                        "saves: save_02.bin is not a save of a format this game reads"}));
}

class SaveGameTest : public SaveFilesTest {
protected:
    void SetUp() override { parts = std::make_unique<testsupport::GameStateParts>(); }
    std::unique_ptr<testsupport::GameStateParts> parts;
};

TEST_F(SaveGameTest, SavingStampsTheIndexAndTheSettings) {
    CommonData& c = parts->common;
    c.currentSlot = 255;
    c.names.money() = 1234;
    ASSERT_EQ(saveGameToSlot(c, 5), 0);
    EXPECT_EQ(c.currentSlot, 5);
    EXPECT_EQ(c.configData.lastSavedSlot, 5);
    EXPECT_EQ(c.saveCodecMark, 1);
    ASSERT_TRUE(exists("common.bin"));
    ConfigData settings;
    ASSERT_EQ(settings.load(), 0);
    EXPECT_EQ(settings.lastSavedSlot, 5);

    nsSaveLoadUtils::SaveMetaDataManager meta;
    ASSERT_TRUE(meta.load());
    EXPECT_GT(meta.savedTime[5], 0);
    for (int slot = 0; slot < 21; ++slot) {
        if (slot != 5) {
            EXPECT_EQ(meta.savedTime[slot], 0) << slot;
        }
    }
    auto r = std::make_unique<SaveData>();
    ASSERT_EQ(loadSaveSlot(5, *r), 0);
    EXPECT_EQ(r->names.money(), 1234);
    EXPECT_EQ(r->menuSlot(), 5);

    // The autosave slot: the settings follow, the menus' slot does not.
    ASSERT_EQ(saveGameToSlot(c, 20), 0);
    EXPECT_EQ(c.currentSlot, 5);
    EXPECT_EQ(c.configData.lastSavedSlot, 20);
    EXPECT_TRUE(exists("save_03.bin"));
    ASSERT_TRUE(meta.load());
    EXPECT_GT(meta.savedTime[20], 0);
    EXPECT_EQ(saveGameToSlot(c, 21), 1);
}

TEST_F(SaveGameTest, AFailedWriteIsReportedAndStampsNothing) {
    // A folder in the place of the slot file: the rename of the written
    // temporary file fails (this works whatever the user's rights are).
    ASSERT_EQ(::mkdir((folder.path() + "save_07.bin").c_str(), 0755), 0);
    CommonData& c = parts->common;
    c.currentSlot = 4;
    c.configData.lastSavedSlot = 4;
    EXPECT_EQ(saveGameToSlot(c, 7), 1);
    EXPECT_FALSE(exists("meta.bin"));
    // Nothing points at the slot that was not written.
    EXPECT_EQ(c.currentSlot, 4);
    EXPECT_EQ(c.configData.lastSavedSlot, 4);
    EXPECT_FALSE(exists("common.bin"));
    EXPECT_EQ(writeSaveSlot(7, *recordWithMoney(1)), 1);

    // An index that exists keeps its time for the slot.
    ASSERT_EQ(saveGameToSlot(c, 2), 0);
    nsSaveLoadUtils::SaveMetaDataManager meta;
    ASSERT_TRUE(meta.load());
    meta.savedTime[7] = 42;
    ASSERT_TRUE(meta.save());
    EXPECT_EQ(saveGameToSlot(c, 7), 1);
    ASSERT_TRUE(meta.load());
    EXPECT_EQ(meta.savedTime[7], 42);
    // No temporary file is left behind.
    EXPECT_EQ(files(), (std::vector<std::string>{"save_02.bin", "common.bin", "meta.bin"}));
}

// A slot file that does not load, whatever the damage, is told apart from no
// file, and a save into its slot first sets it aside with its bytes as they
// were; when it cannot be set aside, nothing is written over it.
TEST_F(SaveGameTest, ADamagedSlotIsKeptAsideBeforeASaveWritesIt) {
    auto plain = recordWithMoney(7);
    auto foreign = recordWithMoney(7);
    foreign->names.w[1] = 40;  // no such character
    Bytes cut = serializeSaveData(*recordWithMoney(7));
    cut.resize(5000);
    Bytes sealedCut;
    sealData(cut.data(), cut.size(), sealedCut);
    const Bytes foreignBody = serializeSaveData(*foreign);
    Bytes outOfRange;
    ASSERT_TRUE(sealData(foreignBody.data(), foreignBody.size(), outOfRange));
    // A new game's save with a hundred bytes of its file changed over the
    // characters' records: each changed byte garbles its block of eight
    // when the file is opened, and the body still parses.
    auto newGame = std::make_unique<testsupport::GameStateParts>();
    newGame->common.initNewGame();
    newGame->play.partyOrder[0] = 0;
    auto newGameRecord = std::make_unique<SaveData>();
    newGame->common.fillSaveData(*newGameRecord);
    const Bytes newGameBody = serializeSaveData(*newGameRecord);
    Bytes changed;
    ASSERT_TRUE(sealData(newGameBody.data(), newGameBody.size(), changed));
    constexpr size_t kSealedIvBytes = 8;
    constexpr size_t kCharactersAt = 1072;
    constexpr size_t kChangedBytes = 100;
    for (size_t k = 0; k < kChangedBytes; ++k) changed[kSealedIvBytes + kCharactersAt + k] ^= 0x5A;
    const struct {
        const char* what;
        Bytes bytes;
    } damages[] = {
        {"a plain body", serializeSaveData(*plain)},
        {"a sealed body cut short", sealedCut},
        {"values out of range", outOfRange},
        {"a file cut to ten bytes", Bytes(10, 0x5A)},
        {"a hundred bytes changed", changed},
    };
    CommonData& c = parts->common;
    c.names.money() = 99;
    for (const auto& damage : damages) {
        folder.write("save_06.bin", damage.bytes);
        EXPECT_EQ(inspectSaveSlot(6), SaveSlotState::Damaged) << damage.what;
        ASSERT_EQ(saveGameToSlot(c, 6), 0) << damage.what;
        EXPECT_EQ(folder.read("save_06.bin.bad"), damage.bytes) << damage.what;
        EXPECT_EQ(inspectSaveSlot(6), SaveSlotState::Loadable) << damage.what;
        std::filesystem::remove(folder.path() + "save_06.bin.bad");
    }
    EXPECT_EQ(inspectSaveSlot(8), SaveSlotState::Missing);

    // Every name to set it aside under is taken: the damaged file stays and
    // the save is refused.
    folder.write("save_06.bin", damages[0].bytes);
    folder.write("save_06.bin.bad", Bytes{1});
    for (int n = 2; n <= 9; ++n) folder.write("save_06.bin.bad" + std::to_string(n), Bytes{1});
    c.configData.lastSavedSlot = 4;
    EXPECT_EQ(saveGameToSlot(c, 6), 1);
    EXPECT_EQ(folder.read("save_06.bin"), damages[0].bytes);
    EXPECT_EQ(c.configData.lastSavedSlot, 4);
}

TEST_F(SaveGameTest, AutoSaveNeedsTheSwitchAndNoLockOrWorldMap) {
    CommonData& c = parts->common;
    c.saveEnabled = 1;
    parts->play.mapId = 10;
    EXPECT_TRUE(isAutoSaveAllowed(c));
    parts->play.mapId = 496;
    c.image = nullptr;
    EXPECT_FALSE(isAutoSaveAllowed(c));
    parts->play.mapId = 10;
    parts->play.vars[463] = 0x80;
    EXPECT_FALSE(isAutoSaveAllowed(c));
    parts->play.vars[463] = 0;
    c.saveEnabled = 0;
    EXPECT_FALSE(isAutoSaveAllowed(c));
}

class MigrationTest : public SaveFilesTest {};

TEST_F(MigrationTest, NoSettingsAndNoSavesWritesNothing) {
    migrateSaveFiles();
    EXPECT_TRUE(files().empty());
}

// Saves of the oldest layout with no settings file at all: the missing file
// counts as the oldest layout, so the saves are sealed and a settings file
// with the default controls is written.
TEST_F(MigrationTest, OldestSavesWithoutSettingsWriteTheSettings) {
    folder.write("save_06.bin", serializeSaveData(*recordWithMoney(66)));
    migrateSaveFiles();
    auto r = std::make_unique<SaveData>();
    ASSERT_EQ(loadSaveSlot(6, *r), 0);
    EXPECT_EQ(r->names.money(), 66);
    ConfigData settings;
    ASSERT_EQ(settings.load(), 0);
    EXPECT_EQ(settings.version, 15);
    EXPECT_EQ(settings.settingA, 2);
    EXPECT_EQ(settings.keyBindings[0], 0x58);
    EXPECT_EQ(settings.padAssignments[0], makeDefaultPadAssignments()[0]);
    EXPECT_EQ(settings.mouseBindings[1], 2);
    nsSaveLoadUtils::SaveMetaDataManager meta;
    ASSERT_TRUE(meta.load());
    EXPECT_GT(meta.savedTime[6], 0);
    EXPECT_EQ(meta.savedTime[0], 0);
}

TEST_F(MigrationTest, CurrentSettingsMeanNothingToDo) {
    ConfigData settings;
    ASSERT_EQ(settings.save(), 0);
    folder.write("save_00.bin", serializeSaveData(*recordWithMoney(5)));  // would be converted otherwise
    const Bytes before = folder.read("common.bin");
    migrateSaveFiles();
    EXPECT_EQ(folder.read("common.bin"), before);
    EXPECT_EQ(folder.read("save_00.bin"), serializeSaveData(*recordWithMoney(5)));
    EXPECT_FALSE(exists("meta.bin"));
}

TEST_F(MigrationTest, SealedSavesWithoutSettingsAreKept) {
    const Bytes slot0 = testsupport::sealedSaveFile(*recordWithMoney(100));
    const Bytes slot3 = testsupport::sealedSaveFile(*recordWithMoney(300));
    folder.write("save_00.bin", slot0);
    folder.write("save_20.bin", slot3);
    folder.write("common.bin", Bytes{15});  // a write that stopped after one byte
    migrateSaveFiles();
    EXPECT_EQ(folder.read("save_00.bin"), slot0);
    EXPECT_EQ(folder.read("save_20.bin"), slot3);
    ConfigData settings;
    EXPECT_EQ(settings.load(), 0);
    EXPECT_EQ(settings.version, 15);
    nsSaveLoadUtils::SaveMetaDataManager meta;
    ASSERT_TRUE(meta.load());
    EXPECT_GT(meta.savedTime[0], 0);
    EXPECT_GT(meta.savedTime[3], 0);
    EXPECT_EQ(meta.savedTime[1], 0);
    auto r = std::make_unique<SaveData>();
    ASSERT_EQ(loadSaveSlot(3, *r), 0);
    EXPECT_EQ(r->names.money(), 300);
}

TEST_F(MigrationTest, OldestLayoutIsSealedAndUnreadableFilesAreSetAside) {
    ConfigData old;
    old.settingA = 9;
    old.lastSavedSlot = 4;
    old.keyBindings[0] = 0x51;
    old.endingsReached = 6;
    folder.write("common.bin", testsupport::commonFile(13, old.serialize()));
    folder.write("save_01.bin", serializeSaveData(*recordWithMoney(111)));
    const Bytes garbage = {0x07, 1, 2, 3};
    folder.write("save_02.bin", garbage);
    folder.write("save_02.bin.bad", Bytes{1});  // an earlier one stays too
    const Bytes sealed = testsupport::sealedSaveFile(*recordWithMoney(55));
    folder.write("save_05.bin", sealed);
    testing::internal::CaptureStderr();
    migrateSaveFiles();
    const std::string log = testing::internal::GetCapturedStderr();
    // Said once, and the player's other saves are left as they were.
    EXPECT_NE(log.find("save_02.bin is damaged; kept as save_02.bin.bad2"), std::string::npos) << log;
    EXPECT_EQ(log.find("damaged"), log.rfind("damaged")) << log;
    EXPECT_EQ(folder.read("save_05.bin"), sealed);

    auto r = std::make_unique<SaveData>();
    ASSERT_EQ(loadSaveSlot(1, *r), 0);
    EXPECT_EQ(r->names.money(), 111);
    EXPECT_FALSE(exists("save_02.bin"));
    EXPECT_EQ(folder.read("save_02.bin.bad2"), garbage);
    EXPECT_EQ(folder.read("save_02.bin.bad"), Bytes{1});

    ConfigData settings;
    ASSERT_EQ(settings.load(), 0);
    EXPECT_EQ(settings.settingA, 9);
    EXPECT_EQ(settings.lastSavedSlot, 4);
    EXPECT_EQ(settings.keyBindings[0], 0x58);  // controls back to their defaults
    EXPECT_EQ(settings.mouseBindings[1], 2);
    EXPECT_EQ(settings.endingsReached, 0u);
    nsSaveLoadUtils::SaveMetaDataManager meta;
    ASSERT_TRUE(meta.load());
    EXPECT_GT(meta.savedTime[1], 0);
    EXPECT_EQ(meta.savedTime[2], 0);
}

TEST_F(MigrationTest, VersionFourteenResetsTheControlsOnly) {
    ConfigData old;
    old.settingB = 3;
    old.clearedFlag = 1;
    old.padAssignments[0] = 0x40;
    old.keyBindings[5] = 0x11;
    folder.write("common.bin", testsupport::commonFile(14, old.serialize()));
    const Bytes slot = testsupport::sealedSaveFile(*recordWithMoney(5));
    folder.write("save_04.bin", slot);
    migrateSaveFiles();
    ConfigData settings;
    ASSERT_EQ(settings.load(), 0);
    EXPECT_EQ(settings.settingB, 3);
    EXPECT_EQ(settings.clearedFlag, 1);
    EXPECT_EQ(settings.padAssignments[0], 0x80);
    EXPECT_EQ(settings.keyBindings[5], 0x48);
    EXPECT_EQ(folder.read("save_04.bin"), slot);
    EXPECT_FALSE(exists("meta.bin"));
}

// The system's own file calls, except that renames onto one full path fail
// as a full disk makes them fail.
class RenameFailingFileOps final : public cocos2d::FileOps {
public:
    explicit RenameFailingFileOps(std::string target) : target_(std::move(target)) {}
    int openRead(const std::string& path) override { return sys().openRead(path); }
    ssize_t read(int fd, void* bytes, size_t size) override { return sys().read(fd, bytes, size); }
    int createExclusive(const std::string& path, mode_t mode) override { return sys().createExclusive(path, mode); }
    ssize_t write(int fd, const void* bytes, size_t size) override { return sys().write(fd, bytes, size); }
    int sync(int fd) override { return sys().sync(fd); }
    int close(int fd) override { return sys().close(fd); }
    int rename(const std::string& from, const std::string& to) override {
        if (to != target_) return sys().rename(from, to);
        errno = ENOSPC;
        return -1;
    }
    int unlink(const std::string& path) override { return sys().unlink(path); }
    void syncFolder(const std::string& folder) override { sys().syncFolder(folder); }

private:
    static cocos2d::FileOps& sys() { return cocos2d::systemFileOps(); }
    std::string target_;
};

// A save of the oldest layout whose sealed copy cannot be written is left as
// it was, and the log says so; it is not counted as converted, and the other
// saves are converted as usual.
TEST_F(MigrationTest, ASaveWhoseSealedCopyCannotBeWrittenIsKeptAndTold) {
    const Bytes plain = serializeSaveData(*recordWithMoney(11));
    folder.write("save_01.bin", plain);
    folder.write("save_02.bin", serializeSaveData(*recordWithMoney(22)));
    RenameFailingFileOps ops(folder.path() + "save_01.bin");
    cocos2d::FileUtils::getInstance()->setFileOps(&ops);
    testing::internal::CaptureStderr();
    migrateSaveFiles();
    const std::string log = testing::internal::GetCapturedStderr();
    cocos2d::FileUtils::getInstance()->setFileOps(nullptr);

    EXPECT_NE(log.find("save_01.bin could not be converted"), std::string::npos) << log;
    EXPECT_EQ(folder.read("save_01.bin"), plain);
    auto r = std::make_unique<SaveData>();
    ASSERT_EQ(loadSaveSlot(2, *r), 0);
    EXPECT_EQ(r->names.money(), 22);
    nsSaveLoadUtils::SaveMetaDataManager meta;
    ASSERT_TRUE(meta.load());
    EXPECT_EQ(meta.savedTime[1], 0);
    EXPECT_GT(meta.savedTime[2], 0);
}

// Settings of the sealed layout whose body does not open whole are set aside
// with their bytes and the log says so; the settings written in their place
// load, with the defaults.
TEST_F(MigrationTest, DamagedSealedSettingsAreSetAsideAndTold) {
    ConfigData old;
    old.settingB = 3;
    const Bytes body = old.serialize();
    const Bytes whole = testsupport::commonFile(14, body);
    Bytes flipped = whole;
    flipped.back() ^= 0x5A;  // the block that holds the body's length
    const Bytes shortBody = testsupport::commonFile(14, Bytes(body.begin(), body.begin() + 9));
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"its last byte changed", flipped},
        {"cut short", Bytes(whole.begin(), whole.begin() + 12)},
        {"a body shorter than the record", shortBody},
    };
    for (const auto& c : cases) {
        testsupport::ScratchFolder own;
        cocos2d::FileUtils::getInstance()->setWritablePath(own.path());
        own.write("common.bin", c.file);
        const Bytes slot = testsupport::sealedSaveFile(*recordWithMoney(5));
        own.write("save_04.bin", slot);
        testing::internal::CaptureStderr();
        migrateSaveFiles();
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_NE(log.find("common.bin is damaged, kept as common.bin.bad"), std::string::npos)
            << c.what << ": " << log;
        EXPECT_EQ(own.read("common.bin.bad"), c.file) << c.what;
        EXPECT_EQ(own.read("save_04.bin"), slot) << c.what;
        ConfigData settings;
        ASSERT_EQ(settings.load(), ConfigData::kLoaded) << c.what;
        EXPECT_EQ(settings.settingB, 0) << c.what;
        EXPECT_EQ(settings.keyBindings[0], 0x58) << c.what;
    }
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
}

// The regular files of a folder by name, with their bytes.
std::map<std::string, Bytes> regularFiles(const testsupport::ScratchFolder& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file()) files[name] = folder.read(name);
    }
    return files;
}

// A settings file or (for the oldest layout) a slot file that exists but
// cannot be read puts the whole conversion off: nothing is written, "meta.bin"
// keeps the slot times and the cleared flag and endings stay on disk.
TEST_F(MigrationTest, UnreadableFilesPutTheConversionOff) {
    struct Case {
        const char* what;
        const char* unreadable;  // the file that cannot be read
        bool folderInPlace;      // a folder in its place, else a read failure
    };
    const Case cases[] = {
        {"settings folder", "common.bin", true},
        {"settings read failure", "common.bin", false},
        {"slot read failure", "save_07.bin", false},
        {"slot folder", "save_07.bin", true},
    };
    for (const Case& c : cases) {
        testsupport::ScratchFolder own;
        cocos2d::FileUtils::getInstance()->setWritablePath(own.path());
        ConfigData old;
        old.clearedFlag = 1;
        old.endingsReached = 0x1F;
        own.write("common.bin", testsupport::commonFile(13, old.serialize()));
        own.write("save_01.bin", serializeSaveData(*recordWithMoney(111)));
        own.write("save_07.bin", serializeSaveData(*recordWithMoney(777)));
        nsSaveLoadUtils::SaveMetaDataManager meta;
        meta.savedTime[1] = 1234;
        meta.savedTime[7] = 5678;
        ASSERT_TRUE(meta.save());
        const std::string path = own.path() + c.unreadable;
        if (c.folderInPlace) {
            std::filesystem::remove(path);
            std::filesystem::create_directories(path + "/inside");
        }
        const std::map<std::string, Bytes> before = regularFiles(own);
        if (!c.folderInPlace) testsupport::failReadsOf(path);
        testing::internal::CaptureStderr();
        migrateSaveFiles();
        const std::string log = testing::internal::GetCapturedStderr();
        testsupport::failReadsOf("");

        EXPECT_EQ(regularFiles(own), before) << c.what;
        EXPECT_EQ(std::filesystem::is_directory(path), c.folderInPlace) << c.what;
        EXPECT_NE(log.find(std::string("cannot read ") + path), std::string::npos) << c.what << ": " << log;
    }
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
}

// Once a slot or the index could not be read, the run never replaces or
// removes it: a save to that slot fails and the slot time is not stamped.
TEST_F(SaveFilesTest, UnreadableSlotAndIndexAreNeverReplaced) {
    const Bytes slot = testsupport::sealedSaveFile(*recordWithMoney(9));
    folder.write("save_06.bin", slot);
    nsSaveLoadUtils::SaveMetaDataManager meta;
    meta.savedTime[6] = 4321;
    ASSERT_TRUE(meta.save());
    const Bytes index = folder.read("meta.bin");

    testsupport::failReadsOf(folder.path() + "save_06.bin");
    testing::internal::CaptureStderr();
    auto r = recordWithMoney(1);
    EXPECT_EQ(loadSaveSlot(6, *r), 1);
    EXPECT_EQ(writeSaveSlot(6, *recordWithMoney(2)), 1);
    deleteSaveFile(6);
    testsupport::failReadsOf(folder.path() + "meta.bin");
    nsSaveLoadUtils::SaveMetaDataManager reread;
    EXPECT_FALSE(reread.load());
    EXPECT_FALSE(stampSlotSavedTime(6));
    EXPECT_FALSE(stampSlotSavedTime(6));
    const std::string log = testing::internal::GetCapturedStderr();
    testsupport::failReadsOf("");

    EXPECT_EQ(folder.read("save_06.bin"), slot);
    EXPECT_EQ(folder.read("meta.bin"), index);
    // Each file is named once, however often it is asked for.
    for (const char* name : {"save_06.bin", "meta.bin"}) {
        const std::string line = std::string("cannot read ") + folder.path() + name;
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << log;
    }
    // Other slots are saved as usual.
    EXPECT_EQ(writeSaveSlot(7, *recordWithMoney(3)), 0);
}

TEST_F(SaveFilesTest, InterruptedWritesAreRemovedAtStart) {
    const Bytes slot = testsupport::sealedSaveFile(*recordWithMoney(9));
    folder.write("save_06.bin", slot);
    folder.write("save_06.bin.tmpAb12Cd", Bytes{1, 2});
    folder.write("common.bin.tmpQwErTy", Bytes{3});
    testing::internal::CaptureStderr();
    removeInterruptedWrites();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(exists("save_06.bin.tmpAb12Cd"));
    EXPECT_FALSE(exists("common.bin.tmpQwErTy"));
    EXPECT_EQ(folder.read("save_06.bin"), slot);
    EXPECT_NE(log.find("removed 2 unfinished"), std::string::npos) << log;
}

}  // namespace
