/*
 * Writes the complete demo data into a scratch folder, then checks that three pictures exist and
 * that the Japanese, English and German text files hold the expected words at the line numbers the
 * front end uses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/intro/ResolutionScene.h"
#include "core/MsgData.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoData.h"

namespace {

// Splits one written file into lines, counted from zero. The number before the comma stays in the
// text, so index 48 of start.txt gives "48,Battle mode".
std::vector<std::string> linesOf(const testsupport::ScratchFolder& folder, const std::string& file) {
    const std::vector<uint8_t> bytes = folder.read(file);
    return MsgData::splitLines(std::string(bytes.begin(), bytes.end()));
}

TEST(DemoDataFrontEndTest, WritesThePicturesAndLinesOfTheFrontEndScenes) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeDemoData(folder.path(), &error)) << error;
    for (const char* file : {"tvlogo.png", "Extension/battle_mode.png", "Game/common/window_01.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + file)) << file;

    for (const char* language : {"ja", "en", "de"}) {
        const std::string msg = std::string("Localize/") + language + "/msg/";
        const auto resolution = linesOf(folder, msg + "resolution.txt");
        ASSERT_GE(resolution.size(), 4u) << language;
        EXPECT_EQ(formatResolutionRow(resolution[3], 1920, 864, 21, 9), "1920 x 864 (21:9)") << language;
        const auto start = linesOf(folder, msg + "start.txt");
        // Stops the test before the indexes below, up to 60, could run past the end.
        ASSERT_GT(start.size(), 85u) << language;
        EXPECT_EQ(start[0], "0,New Game") << "lines of the other writers stay";
        EXPECT_EQ(start[48], "48,Battle mode") << language;
        EXPECT_EQ(start[60], "") << "gaps stay empty: no screen shows a line the demo lacks";
        const auto menu = linesOf(folder, msg + "menu.txt");
        ASSERT_GT(menu.size(), 215u) << language;
        EXPECT_EQ(menu[215], "215,OK") << language;
    }
}

}  // namespace
