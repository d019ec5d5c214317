#include "app/StartupInit.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/ConfigData.h"
#include "core/FileAccess.h"
#include "core/GameWork.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

TEST(StartupInitTest, LanguageNamesCompareExactly) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {
        {"japanese", 0}, {"english", 1},  {"german", 2},    {"italian", 3},  {"spanish", 4},
        {"french", 5},   {"schinese", 6}, {"tchinese", 7},  {"koreana", 8},  {"brazilian", 1},
        {"", 1},         {"Japanese", 1}, {"japanese ", 1}, {"korean", 1},   {"japanesex", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(languageIndexForName(c.name), c.index) << '"' << c.name << '"';
}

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
    const uint8_t old[] = {14, 0, 1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(writeFileToWritablePath("common.bin", old, sizeof old));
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

}  // namespace
