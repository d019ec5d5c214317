/*
 * Covers the text side of the menus: string splitting and number formatting, the choice of font
 * file per language, loading of sealed font files, and label creation. The string and font name
 * tests are plain functions of their input and need no engine. The label tests use the toolkit
 * fixture, write font files into its folder and set the global language before creating labels.
 * Which font a label really used is judged from measured text widths.
 */
#include "ui/widgets/UiText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/save/SealedData.h"
#include "engine/2d/Scene.h"
#include "engine/base/Data.h"
#include "engine/label/Label.h"
#include "tests/ui/UiFixtures.h"

namespace {

using cocos2d::Vec2;

TEST(UiTextStrings, SplitAtBackslash) {
    // Empty pieces are dropped at the end only; those at the start or in the middle stay. A text
    // of nothing but backslashes therefore gives no pieces, while an empty text gives one empty
    // piece. The doubled backslashes are C++ escapes, so the first text is a, b and two single
    // backslashes.
    const struct {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a\\b\\", {"a", "b"}},
        {"\\a", {"", "a"}},
        {"a\\\\", {"a"}},
        {"\\\\", {}},
        {"\\", {}},
        {"", {""}},
        {"plain", {"plain"}},
        {"a\\\\b", {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitAtBackslash(c.text), c.pieces) << c.text;
}

TEST(UiTextStrings, BackslashToNewlineAndIntToString) {
    // Changes the string in place, and unlike the split it keeps trailing separators: both closing
    // backslashes turn into newlines.
    std::string text = "a\\b\\\\";
    backslashToNewline(text);
    EXPECT_EQ(text, "a\nb\n\n");
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(intToString(2147483647), "2147483647");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the sign is applied.
    EXPECT_EQ(intToString(-2147483647 - 1), "-2147483648");
}

TEST(UiTextFonts, OneFileNamePerScriptAndTheWesternOneForTheRest) {
    const std::string western = getFontFileName(1);
    EXPECT_EQ(western.size(), 12u);
    // Languages 2 to 5 share the file of language 1, and numbers outside the known range fall back
    // to it instead of failing.
    for (int language : {2, 3, 4, 5, -1, 9, 100}) EXPECT_EQ(getFontFileName(language), western) << language;
    std::vector<std::string> names = {western};
    // The list grows as the loop runs, so each name is compared with the western one and with
    // those found before it.
    for (int language : {0, 6, 7, 8}) {
        const std::string name = getFontFileName(language);
        EXPECT_EQ(name.size(), 12u) << language;
        for (const std::string& other : names) EXPECT_NE(name, other) << language;
        names.push_back(name);
    }
}

// An unreadable file gives an empty vector, which the font test below takes as a reason to skip.
std::vector<uint8_t> fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wraps a payload the way a font file is stored, so the loader has something valid to open.
std::vector<uint8_t> sealed(const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> blob;
    EXPECT_TRUE(sealData(payload.data(), payload.size(), blob));
    return blob;
}

class UiTextLabelTest : public uitest::MenuToolkitTest {};

TEST_F(UiTextLabelTest, FontLoaderOpensTheSealedFile) {
    const std::vector<uint8_t> payload = {'f', 'o', 'n', 't', ' ', 'b', 'y', 't', 'e', 's'};
    files.folder.write("font_test.ttf", sealed(payload));
    const cocos2d::Data data = loadFontData("font_test.ttf");
    // The size has to match before the comparison below, which reads as many bytes from the data
    // as the payload holds.
    ASSERT_EQ(data.getSize(), static_cast<ssize_t>(payload.size()));
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), data.getBytes()));

    // Missing, unsealed or cut short: no data, so the engine uses its system font.
    files.folder.write("plain.ttf", payload);
    std::vector<uint8_t> cut = sealed(payload);
    // Losing the last 3 bytes must make the whole file fail to open, not give a shorter font.
    cut.erase(cut.end() - 3, cut.end());
    files.folder.write("cut.ttf", cut);
    for (const char* name : {"missing.ttf", "plain.ttf", "cut.ttf"}) EXPECT_TRUE(loadFontData(name).isNull()) << name;
}

// The language's font file is a sealed monospaced font: every label but the
// traditional Chinese ones measures "iiii" as wide as "WWWW".
TEST_F(UiTextLabelTest, LabelsUseTheLanguageFontExceptTraditionalChinese) {
    const std::vector<uint8_t> mono = fileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    if (mono.empty()) GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    // Language 7 gets a font file too, so its different result below cannot come from a missing
    // file. Language 5 needs none, as it uses the file of language 1.
    for (int language : {0, 1, 6, 7, 8}) files.folder.write(getFontFileName(language), sealed(mono));

    for (int language : {0, 1, 5, 6, 8}) {
        languageIndex = language;
        const float narrow = createLabel("iiii", 12)->getContentSize().width;
        const float wide = createLabel("WWWW", 12)->getContentSize().width;
        EXPECT_GT(narrow, 0.0f) << language;
        EXPECT_FLOAT_EQ(narrow, wide) << language;
    }
    languageIndex = 7;
    const float narrow = createLabel("iiii", 12)->getContentSize().width;
    const float wide = createLabel("WWWW", 12)->getContentSize().width;
    // With a proportional font an "i" is narrower than a "W", so unequal widths show that the
    // sealed monospaced font was not used.
    EXPECT_LT(narrow, wide);
}

TEST_F(UiTextLabelTest, LabelsAreLeftAndTopAlignedWithoutFixedSize) {
    cocos2d::Label* label = createLabel("text", 16);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "text");
    EXPECT_EQ(label->getHorizontalAlignment(), cocos2d::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), cocos2d::TextVAlignment::TOP);
    EXPECT_EQ(label->getParent(), nullptr);
}

// The label is attached as part of the call, to the given parent or, when that is null, to the
// running scene.
TEST_F(UiTextLabelTest, AddTextLabelPlacesAndAddsAtZOne) {
    cocos2d::Node* parent = cocos2d::Node::create();
    scene->addChild(parent);
    cocos2d::Label* label = addTextLabel("in parent", Vec2(10, 20), Vec2(1, 0.5f), parent, 12, true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), parent);
    EXPECT_EQ(label->getLocalZOrder(), 1);
    EXPECT_EQ(label->getPosition().x, 10.0f);
    EXPECT_EQ(label->getPosition().y, 20.0f);
    EXPECT_EQ(label->getAnchorPoint().x, 1.0f);
    EXPECT_EQ(label->getAnchorPoint().y, 0.5f);

    // No parent: the running scene takes it.
    cocos2d::Label* loose = addTextLabel("in scene", Vec2::ZERO, Vec2::ZERO, nullptr, 12, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), scene);
}

}  // namespace
