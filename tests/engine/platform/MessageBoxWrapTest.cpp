/*
 * Checks how message text is broken into lines and what MessageBox() hands on. wrapMessageText()
 * is tested alone, then MessageBox() with a recording handler in place of the native box: the
 * handler gets the wrapped lines, stderr the whole text. The remaining tests look only at the
 * stderr line.
 */
#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(MessageBoxWrapTest, LinesBreakAtSpacesAndInsideWordsTooLongForALine) {
    // A line may fill the width exactly: at 8, the path breaks after the eight characters of
    // "/a/very/". Spaces at a break are dropped, both of them in "two  spaces", and a newline
    // already in the text stays a break.
    const struct {
        const char* text;
        size_t width;
        const char* wrapped;
    } cases[] = {
        {"short text", 20, "short text"},
        {"the archive is cut short", 12, "the archive\nis cut short"},
        {"/a/very/long/path/name", 8, "/a/very/\nlong/pat\nh/name"},
        {"first line\nsecond line here", 11, "first line\nsecond line\nhere"},
        {"two  spaces", 4, "two\nspac\nes"},
        {"", 10, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cocos2d::wrapMessageText(c.text, c.width), c.wrapped) << c.text;
}

std::string gShown;
bool recordBox(const char* msg, const char*) {
    gShown = msg;
    return true;
}

TEST(MessageBoxWrapTest, TheNativeBoxGetsLinesThatFitTheScreen) {
    // With the file name after it, the path makes one word of 168 characters, more than two full
    // lines of 72, so breaking at spaces alone cannot pass.
    const std::string path(150, 'p');
    const std::string message = "The game data could not be read: " + path + "/Game/resource.bin is cut short.";
    cocos2d::setNativeMessageBoxHandler(recordBox);
    testing::internal::CaptureStderr();
    cocos2d::MessageBox(message.c_str(), "Start-up");
    const std::string logged = testing::internal::GetCapturedStderr();
    // The handler would otherwise stay set for the tests below, which call MessageBox() too.
    cocos2d::setNativeMessageBoxHandler(nullptr);
    EXPECT_NE(logged.find(message), std::string::npos) << "the log keeps the message whole";
    std::string joined;
    for (const std::string& line : linesOf(gShown)) {
        EXPECT_LE(line.size(), 72u) << line;
        joined += line;
    }
    // A break may stand where a space was, so both sides are compared without spaces.
    std::string withoutSpaces = message;
    std::erase(withoutSpaces, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, withoutSpaces) << "nothing but spaces is dropped";
}

// The box's line on stderr: a folder name holding a terminal sequence or a
// stray byte is written escaped (the box itself shows the text).
TEST(MessageBoxWrapTest, TheLoggedLineIsEscaped) {
    testing::internal::CaptureStderr();
    cocos2d::MessageBox("No game data found in '/tmp/\x1B[31mred\xFF'.", "Error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: No game data found in '/tmp/\\x1B[31mred\\xFF'.\n");
}

// A title or a message ending in a newline: "title: message" stays one line
// with one newline.
TEST(MessageBoxWrapTest, TheLoggedLineHasOneNewline) {
    testing::internal::CaptureStderr();
    cocos2d::MessageBox("The save could not be written.\n", "Error\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: The save could not be written.\n");
}

}  // namespace
