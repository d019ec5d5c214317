/*
 * Checks the settings store: typed values written as key=value lines, read back, and tied to the
 * current writable folder. Changes stay in memory until flush writes them to UserDefault.txt. To
 * test what really reached the disk, readAgain moves the writable path away and back, which makes
 * the store load its file anew. The writable path is shared by the whole process, so the fixture
 * sets it before each test and resets it afterwards.
 */
#include "engine/base/UserDefault.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/engine/TempDir.h"
#include "tests/support/FreshLogOnce.h"

using cocos2d::FileUtils;
using cocos2d::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setWritablePath(dir_.path()); }
    // Runs before dir_ is destroyed, so the path does not go on naming a folder that is gone.
    void TearDown() override { FileUtils::getInstance()->setWritablePath(""); }
    std::string storePath() const { return dir_.path() + "UserDefault.txt"; }
    // The store as a program started on this folder finds it: pointed at
    // another folder and back, it reads its file again.
    static UserDefault* readAgain(const enginetest::TempDir& folder) {
        const enginetest::TempDir elsewhere;
        FileUtils::getInstance()->setWritablePath(elsewhere.path());
        // Called for its effect alone: the store has to take up the other folder before the path
        // goes back, or it would have no change to notice.
        UserDefault::getInstance();
        FileUtils::getInstance()->setWritablePath(folder.path());
        return UserDefault::getInstance();
    }
    enginetest::TempDir dir_;
};

}  // namespace

TEST_F(UserDefaultTest, RoundTripThroughTheStoreFile) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("screen_mode", 0), 0);
    ud->setIntegerForKey("screen_mode", 2);
    ud->setIntegerForKey("resolution", -7);
    ud->setBoolForKey("flag", true);
    ud->setFloatForKey("volume", 0.75f);
    ud->setStringForKey("name", "a b=c");
    ud->flush();

    ud = readAgain(dir_);
    EXPECT_EQ(ud->getIntegerForKey("screen_mode", 0), 2);
    EXPECT_EQ(ud->getIntegerForKey("resolution", 0), -7);
    EXPECT_TRUE(ud->getBoolForKey("flag", false));
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume", 0), 0.75f);
    // The value holds a "=" itself, so a line is split at its first one: "name=a b=c" gives the
    // key "name" and the value "a b=c".
    EXPECT_EQ(ud->getStringForKey("name", ""), "a b=c");
    EXPECT_EQ(ud->getIntegerForKey("name", 5), 5);  // unparsable → default
    EXPECT_EQ(ud->getIntegerForKey("missing", 9), 9);

    std::ifstream in(storePath());
    std::string first;
    std::getline(in, first);
    // "flag" was set third but stands first, because the lines are in key order; in the order of
    // setting, "screen_mode=2" would lead.
    EXPECT_EQ(first, "flag=true");  // one key=value per line
}

TEST_F(UserDefaultTest, DamagedStoreReadsAsEmptyAndIsReplaced) {
    // One bad line makes the whole file count as empty: the first text has a valid screen_mode=1,
    // yet 0 is read. The third is built with a length so that its zero byte is kept; 15 counts the
    // 12 characters of "resolution=3", the zero, the newline and the literal's own terminator.
    const std::string damaged[] = {
        std::string("screen_mode=1\n\x01\x02garbage without separator\n"),
        std::string("=5\n"),
        std::string("resolution=3\0\n", 15),
    };
    for (const std::string& text : damaged) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(storePath(), std::ios::binary) << text;
        UserDefault* ud = readAgain(dir_);
        EXPECT_EQ(ud->getIntegerForKey("screen_mode", 0), 0);
        EXPECT_EQ(ud->getIntegerForKey("resolution", 0), 0);
        ud->setIntegerForKey("resolution", 4);
        ud->flush();
        EXPECT_EQ(readAgain(dir_)->getIntegerForKey("resolution", 0), 4);
    }
}

TEST_F(UserDefaultTest, RefusesKeysAndValuesThatWouldBreakTheFile) {
    UserDefault* ud = UserDefault::getInstance();
    // Written as they are, these would damage the file: "a=b=x" would read back as key "a", the
    // second line of "two\nlines" has no separator, and an empty key gives "=3". Each is refused
    // alone, and "ok" is still saved.
    ud->setStringForKey("a=b", "x");
    ud->setStringForKey("line", "two\nlines");
    ud->setIntegerForKey("", 3);
    ud->setIntegerForKey("ok", 1);
    ud->flush();
    ud = readAgain(dir_);
    EXPECT_EQ(ud->getIntegerForKey("ok", 0), 1);
    EXPECT_EQ(ud->getStringForKey("line", "none"), "none");
    EXPECT_EQ(ud->getStringForKey("a=b", "none"), "none");
}

// Settings belong to their folder: pointed at another writable folder, the
// store reads that folder's file, and a flush never carries one folder's
// values into another's file.
TEST_F(UserDefaultTest, TheStoreFollowsTheWritableFolder) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("screen_mode", 2);
    ud->setIntegerForKey("unsaved", 7);
    ud->flush();
    // From here memory holds 8 and the file 7; the change of folder must neither save the 8 nor
    // carry it along.
    ud->setIntegerForKey("unsaved", 8);  // not flushed

    const enginetest::TempDir other;
    std::ofstream(other.path() + "UserDefault.txt") << "resolution=5\n";
    FileUtils::getInstance()->setWritablePath(other.path());
    ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("resolution", 0), 5);
    EXPECT_EQ(ud->getIntegerForKey("screen_mode", 0), 0);
    ud->setIntegerForKey("resolution", 6);
    ud->flush();
    std::ifstream in(other.path() + "UserDefault.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole file is compared, so a screen_mode or unsaved value brought over from the first
    // folder would show.
    EXPECT_EQ(text, "resolution=6\n");

    // Back on the first folder: what its file holds, the unsaved change lost.
    FileUtils::getInstance()->setWritablePath(dir_.path());
    ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("screen_mode", 0), 2);
    EXPECT_EQ(ud->getIntegerForKey("unsaved", 0), 7);
    EXPECT_EQ(ud->getIntegerForKey("resolution", 0), 0);
}

// Each change of a setting saves again; a folder that cannot take the file
// is reported once, not at every save, and every save is still tried.
TEST_F(UserDefaultTest, AFailedSaveIsReportedOncePerFile) {
    // The counts below need a record in which neither message has been written yet.
    testsupport::freshLogOnce();
    // A plain file stands where the folder should be, so no file can be created beneath it and
    // every save fails.
    const std::string file = dir_.path() + "not-a-folder";
    std::ofstream(file) << "a file where the save folder should be";
    FileUtils::getInstance()->setWritablePath(file);
    UserDefault* ud = UserDefault::getInstance();
    testing::internal::CaptureStderr();
    ud->setIntegerForKey("screen_mode", 1);
    ud->flush();
    ud->setIntegerForKey("resolution", 2);
    ud->flush();
    const std::string log = testing::internal::GetCapturedStderr();
    const auto count = [&log](const std::string& line) {
        int found = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++found;
        return found;
    };
    // The path was set without a slash at its end, and the store's messages must show one added.
    const std::string store = file + "/UserDefault.txt";
    EXPECT_EQ(count("UserDefault: could not save " + store + "\n"), 1) << log;
    EXPECT_EQ(count("cannot create a temporary file for " + store + "\n"), 1) << log;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The failed saves must leave the file that stands in the way as it was.
    EXPECT_EQ(text, "a file where the save folder should be");
}
