/*
 * Checks that the demo data writer fills an empty folder so that the start-up check accepts it,
 * that its PNG encoder makes pictures the engine can decode, and that the data folder's path is
 * chosen and completed correctly.
 */
#include "app/DemoData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameDataFolder.h"
#include "core/MsgData.h"
#include "engine/Image.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(DemoDataTest, WritesAStartableDataFolder) {
    testsupport::ScratchFolder folder;
    // The check must complain and name the folder while it is still empty; otherwise the same
    // check passing after the write would prove nothing.
    EXPECT_NE(describeMissingGameData(folder.path()).find(folder.path()), std::string::npos);
    std::string error;
    ASSERT_TRUE(writeDemoData(folder.path(), &error)) << error;
    EXPECT_EQ(describeMissingGameData(folder.path()), "");

    namespace fs = std::filesystem;
    for (const char* file : {"Shaders/example_Simple.vsh", "Shaders/ShaderDrawPalettedTexture.fsh",
                             "Game/common/RandomTable.dat", "Extension/menu_win.png", "Localize/en/png/button.png",
                             "Localize/ja/msg/battle.txt", "Achievement/AchievementData.bin"}) {
        EXPECT_TRUE(fs::is_regular_file(folder.path() + file)) << file;
    }
    const std::vector<uint8_t> battle = folder.read("Localize/en/msg/battle.txt");
    EXPECT_EQ(MsgData::splitLines(std::string(battle.begin(), battle.end())).size(), 2u);
}

TEST(DemoDataTest, PicturesDecode) {
    std::vector<uint8_t> rgba(3 * 2 * 4);
    // 3 x 2 pixels of four bytes make 24 values from 0 to 230, all different, so a misplaced byte
    // shows.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 10);
    const std::vector<uint8_t> png = encodeRgbaPng(3, 2, rgba);
    cocos2d::Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
    ASSERT_EQ(image.getWidth(), 3);
    ASSERT_EQ(image.getHeight(), 2);
    // Byte 22 is the third channel of the last pixel, value 220. With the rows swapped it would
    // hold 100.
    EXPECT_EQ(image.getData()[5 * 4 + 2], rgba[5 * 4 + 2]);
}

TEST(DemoDataTest, UnwritableFolderIsReported) {
    testsupport::ScratchFolder folder;
    // A plain file stands where a folder is needed, so creating "inside" fails whatever rights the
    // user running the test has.
    folder.write("blocker", std::string("a file, not a folder"));
    std::string error;
    EXPECT_FALSE(writeDemoData(folder.path() + "blocker/inside", &error));
    EXPECT_NE(error.find("blocker"), std::string::npos);
}

TEST(GameDataFolderTest, FolderChoice) {
    // A missing slash at the end is added and an existing one is not doubled, because file names
    // are appended directly to the result.
    EXPECT_EQ(resolveGameDataFolder("/data/x", "/bin/meridian"), "/data/x/");
    EXPECT_EQ(resolveGameDataFolder("/data/x/", nullptr), "/data/x/");
    const std::string own = resolveGameDataFolder("", nullptr);
    EXPECT_EQ(own.back(), '/');
    EXPECT_NE(describeMissingGameData("/no/such/folder/").find("/no/such/folder/"), std::string::npos);
}

}  // namespace
