#include "engine/base/UserDefault.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/FileUtils.h"
#include "tests/engine/TempDir.h"

using cocos2d::FileUtils;
using cocos2d::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setWritablePath(dir_.path());
        UserDefault::resetForTest();
    }
    void TearDown() override {
        UserDefault::resetForTest();
        FileUtils::getInstance()->setWritablePath("");
    }
    std::string storePath() const { return dir_.path() + "UserDefault.txt"; }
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

    UserDefault::resetForTest();
    ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("screen_mode", 0), 2);
    EXPECT_EQ(ud->getIntegerForKey("resolution", 0), -7);
    EXPECT_TRUE(ud->getBoolForKey("flag", false));
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume", 0), 0.75f);
    EXPECT_EQ(ud->getStringForKey("name", ""), "a b=c");
    EXPECT_EQ(ud->getIntegerForKey("name", 5), 5);  // unparsable → default
    EXPECT_EQ(ud->getIntegerForKey("missing", 9), 9);

    std::ifstream in(storePath());
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "flag=true");  // one key=value per line
}

TEST_F(UserDefaultTest, DamagedStoreReadsAsEmptyAndIsReplaced) {
    const std::string damaged[] = {
        std::string("screen_mode=1\n\x01\x02garbage without separator\n"),
        std::string("=5\n"),
        std::string("resolution=3\0\n", 15),
    };
    for (const std::string& text : damaged) {
        std::ofstream(storePath(), std::ios::binary) << text;
        UserDefault::resetForTest();
        UserDefault* ud = UserDefault::getInstance();
        EXPECT_EQ(ud->getIntegerForKey("screen_mode", 0), 0);
        EXPECT_EQ(ud->getIntegerForKey("resolution", 0), 0);
        ud->setIntegerForKey("resolution", 4);
        ud->flush();
        UserDefault::resetForTest();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("resolution", 0), 4);
    }
}

TEST_F(UserDefaultTest, RefusesKeysAndValuesThatWouldBreakTheFile) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setStringForKey("a=b", "x");
    ud->setStringForKey("line", "two\nlines");
    ud->setIntegerForKey("", 3);
    ud->setIntegerForKey("ok", 1);
    ud->flush();
    UserDefault::resetForTest();
    ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("ok", 0), 1);
    EXPECT_EQ(ud->getStringForKey("line", "none"), "none");
    EXPECT_EQ(ud->getStringForKey("a=b", "none"), "none");
}
