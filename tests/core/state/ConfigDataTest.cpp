/*
 * Checks the settings record in memory, as a byte body and as the file common.bin. Saving
 * serializes the fields into a fixed body, seals it and puts the version in front; loading takes
 * the same steps backwards and reports by return code which of them failed. The tests build files
 * with one fault at a time and check that a refused load leaves the settings at their defaults.
 * Folder, language and read failures are set process-wide, so tests that change them set them
 * back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/save/SealedData.h"
#include "core/state/ConfigData.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ReadFailure.h"

namespace {

// Several values are too big for their place in the body, to show what saving loses: settingA
// 0x1203 comes back as 3 and clearedFlag 7 as 1.
ConfigData filledRecord() {
    ConfigData c;
    c.clearedFlag = 7;
    c.settingA = 0x1203;
    c.settingB = 4;
    c.lastSavedSlot = 20;
    c.settingC = 9;
    c.noticeFlag = 1;
    for (int i = 0; i < 4; ++i) c.padAssignments[i] = 0x10 + i;
    for (int i = 0; i < 11; ++i) c.keyBindings[i] = 0x41 + i;
    c.keyBindings[3] = 0x1FF;  // above 255: only the low byte survives
    c.mouseBindings[0] = 3;
    c.mouseBindings[1] = 4;
    c.endingsReached = 5;
    return c;
}

TEST(ConfigDataTest, BodyLayout) {
    const std::vector<uint8_t> body = filledRecord().serialize();
    ASSERT_EQ(body.size(), 27u);
    // Six single bytes come first, then 4 pad, 11 key and 2 mouse bytes, and last endingsReached
    // in four bytes with the highest first: 6 + 4 + 11 + 2 + 4 = 27.
    const std::vector<uint8_t> expected = {0x03, 4, 1, 20, 9, 1, 0x10, 0x11, 0x12, 0x13, 0x41, 0x42, 0x43, 0xFF,
                                           0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 3, 4, 0x00, 0x00, 0x00, 0x05};
    EXPECT_EQ(body, expected);
}

TEST(ConfigDataTest, ShortBodiesOfOlderVersionsKeepWhatTheyDoNotHold) {
    const std::vector<uint8_t> body = filledRecord().serialize();
    // The lengths sit on both sides of each limit. Below 5 nothing is taken, the sixth byte adds
    // the notice flag, 23 the whole set of bindings and 27 the endings. At 22 only the last mouse
    // byte is missing, yet none of the bindings are taken.
    const struct { size_t length; bool notice; bool bindings; bool endings; bool any; } cases[] = {
        {4, false, false, false, false}, {5, false, false, false, true}, {6, true, false, false, true},
        {22, true, false, false, true},  {23, true, true, false, true},  {26, true, true, false, true},
        {27, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ConfigData r;
        // These values differ from those in the body, so a field that was skipped can be told from
        // one that was read.
        r.noticeFlag = 1;
        r.keyBindings[0] = 0x77;
        r.endingsReached = 0x100;
        // A body that is too short is not an error here: the result is 0 even when no field was
        // taken.
        EXPECT_EQ(ConfigData::deserialize(body.data(), r, c.length), 0);
        EXPECT_EQ(r.settingA, c.any ? 3 : 2);
        EXPECT_EQ(r.lastSavedSlot, c.any ? 20 : 0);
        EXPECT_EQ(r.clearedFlag, c.any ? 1 : 0);
        // The flag was 1 beforehand. A five-byte body resets it to 0 because it lacks the sixth
        // byte, while a four-byte body changes nothing and leaves the 1.
        EXPECT_EQ(r.noticeFlag, c.notice || !c.any ? 1 : 0);
        EXPECT_EQ(r.keyBindings[0], c.bindings ? 0x41 : 0x77);
        EXPECT_EQ(r.keyBindings[3], c.bindings ? 0xFF : 0);
        EXPECT_EQ(r.endingsReached, c.endings ? 5u : 0x100u);
    }
}

class ConfigFileTest : public ::testing::Test {
protected:
    // The folder belongs to the fixture object, so each test starts without a settings file.
    void SetUp() override { folder.useAsSearchPath(); }
    testsupport::ScratchFolder folder;
};

TEST_F(ConfigFileTest, SaveAndLoadRoundTrip) {
    const ConfigData saved = filledRecord();
    ASSERT_EQ(saved.save(), 0);
    const std::vector<uint8_t> file = folder.read("common.bin");
    // Two version bytes plus the sealed body: 27 + 4 rounds up to 32, and 8 more make 40. The
    // version is stored low byte first.
    ASSERT_EQ(file.size(), 42u);
    EXPECT_EQ(file[0], 15);
    EXPECT_EQ(file[1], 0);

    ConfigData loaded;
    // Clears the constructor's defaults first, so that they cannot pass for loaded values.
    loaded.reset();
    ASSERT_EQ(loaded.load(), 0);
    EXPECT_EQ(loaded.version, 15);
    EXPECT_EQ(loaded.settingA, 3);
    EXPECT_EQ(loaded.clearedFlag, 1);
    EXPECT_EQ(loaded.keyBindings[3], 0xFF);
    EXPECT_EQ(loaded.mouseBindings[1], 4);
    EXPECT_EQ(loaded.endingsReached, 5u);
}

TEST_F(ConfigFileTest, LoadFailuresLeaveTheRecordAsItWas) {
    ConfigData r;
    // A missing file has its own code, 1, which tells a first start from a file that is there but
    // refused.
    EXPECT_EQ(r.load(), 1);  // missing
    EXPECT_EQ(r.settingA, 2);

    // A single byte is not enough for the two-byte version.
    folder.write("common.bin", std::vector<uint8_t>{15});
    EXPECT_EQ(r.load(), -1);

    // Versions 14 and 16: refused, version kept in memory.
    for (int version : {14, 16}) {
        ConfigData other = filledRecord();
        // Saving writes whatever version the record carries, which is how the test gets a file
        // with a foreign one.
        other.version = version;
        ASSERT_EQ(other.save(), 0);
        ConfigData fresh;
        EXPECT_EQ(fresh.load(), -1) << version;
        EXPECT_EQ(fresh.version, version);
        EXPECT_EQ(fresh.settingA, 2) << version;
    }

    // Version 15 with a body that does not open (a plain one) or that opens
    // cut short: damaged.
    const std::vector<uint8_t> body = filledRecord().serialize();
    std::vector<uint8_t> plain = {15, 0};
    plain.insert(plain.end(), body.begin(), body.end());
    std::vector<uint8_t> shortBody = {15, 0};
    // Sealing appends behind the two version bytes. The body opens properly but lacks its last
    // four bytes; deserialize would accept that, so load has to check the length itself.
    ASSERT_TRUE(sealData(body.data(), ConfigData::kBodySize - 4, shortBody));
    for (const std::vector<uint8_t>& file : {plain, shortBody}) {
        folder.write("common.bin", file);
        ConfigData damaged;
        EXPECT_EQ(damaged.load(), ConfigData::kDamaged) << file.size();
        EXPECT_EQ(damaged.settingA, 2);
        EXPECT_EQ(damaged.keyBindings[0], 0);
    }
}

// A settings file that is there but cannot be read (a folder in its place,
// an I/O error) is never replaced during the run.
TEST_F(ConfigFileTest, AnUnreadableFileIsKeptForTheRun) {
    // Each case uses a writable folder of its own: the rule holds per file.
    struct Case {
        const char* what;
        bool folderInPlace;
    };
    for (const Case c : {Case{"folder", true}, Case{"read failure", false}}) {
        testsupport::ScratchFolder own;
        cocos2d::FileUtils::getInstance()->setWritablePath(own.path());
        std::vector<uint8_t> before;
        if (c.folderInPlace) {
            std::filesystem::create_directories(own.path() + "common.bin");
        } else {
            ASSERT_EQ(filledRecord().save(), 0);
            before = own.read("common.bin");
            // From here on reads of this one path fail, though the file itself is intact.
            testsupport::failReadsOf(own.path() + "common.bin");
        }
        ConfigData r;
        EXPECT_EQ(r.load(), ConfigData::kUnreadable) << c.what;
        EXPECT_EQ(r.settingA, 2) << c.what;
        // The refused load is remembered: saving now returns 2 and must leave what is there, since
        // its contents were never seen.
        EXPECT_EQ(r.save(), 2) << c.what;
        // An empty path turns the failure off, before the file is read back for the comparison.
        testsupport::failReadsOf("");
        if (c.folderInPlace) {
            EXPECT_TRUE(std::filesystem::is_directory(own.path() + "common.bin"));
        } else {
            EXPECT_EQ(own.read("common.bin"), before) << c.what;
        }
    }
    // The last case's folder is gone by now, so the writable path goes back to the fixture's.
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
}

TEST_F(ConfigFileTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    ASSERT_EQ(filledRecord().save(), 0);
    const std::vector<uint8_t> before = folder.read("common.bin");
    // Point the writable folder at a path that cannot be written.
    folder.write("blocker", std::string("a file, not a folder"));
    // The path runs through a plain file, so nothing can be created below it and the write has to
    // fail.
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.path() + "blocker/");
    ConfigData other;
    EXPECT_EQ(other.save(), 2);
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
    EXPECT_EQ(folder.read("common.bin"), before);
}

TEST(ConfigDataTest, DefaultsAndBindingHelpers) {
    ConfigData c;
    EXPECT_EQ(c.version, 15);
    EXPECT_EQ(c.settingA, 2);
    EXPECT_EQ(c.mouseBindings[0], 1);
    EXPECT_EQ(c.mouseBindings[1], 2);
    c.endingsReached = 9;
    // Reset is not the same as a new record: it sets the mouse bindings to 0, where the
    // constructor gives 1 and 2, and keeps endingsReached.
    c.reset();
    EXPECT_EQ(c.mouseBindings[0], 0);
    EXPECT_EQ(c.endingsReached, 9u);

    const int saved = languageIndex;
    languageIndex = 0;
    // The language only swaps the first two entries; the other two stay the same.
    EXPECT_EQ(makeDefaultPadAssignments(), (std::vector<int>{0x08, 0x80, 0x01, 0x40}));
    languageIndex = 1;
    EXPECT_EQ(makeDefaultPadAssignments(), (std::vector<int>{0x80, 0x08, 0x01, 0x40}));
    languageIndex = saved;

    c.setKeyboardBindings(makeDefaultKeyBindings());
    EXPECT_EQ(c.keyBindings[0], 0x58);
    EXPECT_EQ(c.keyBindings[10], 0x53);
    c.setKeyboardBindings({1, 2});  // fewer: the rest unchanged
    EXPECT_EQ(c.keyBindings[1], 2);
    EXPECT_EQ(c.keyBindings[2], 0x56);
    // The third value has no place and is dropped.
    c.setMouseBindings({7, 8, 9});
    EXPECT_EQ(c.mouseBindings[1], 8);

    // Binding a key another slot holds swaps the two.
    c.setKeyboardBindings(makeDefaultKeyBindings());
    // Slot 1 held 0x43, so it receives slot 0's old key 0x58, and its index is returned so the
    // caller can update that entry too.
    EXPECT_EQ(c.setKeyBinding(0, 0x43), 1);
    EXPECT_EQ(c.keyBindings[0], 0x43);
    EXPECT_EQ(c.keyBindings[1], 0x58);
    // 11, the number of key slots, means that no other slot changed. The same value comes back for
    // a slot out of range, where nothing is bound.
    EXPECT_EQ(c.setKeyBinding(2, 0x70), 11);
    EXPECT_EQ(c.keyBindings[2], 0x70);
    EXPECT_EQ(c.setKeyBinding(11, 0x58), 11);
    EXPECT_EQ(c.setKeyBinding(-1, 0x58), 11);
    EXPECT_EQ(getCommonFileName(), "common.bin");
}

}  // namespace
