// The licence pages' writer: texts read from a system tree (a small fixture
// tree, and this system's own) fitted onto the 17 pages the licence screens
// read, every text whole, in order, begun on a page of its own and its
// paragraphs joined; a common licence the system lacks is named on the
// pages; a file that cannot be read, or texts that do not fit, fail with an
// error naming the cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/intro/LicenseScene.h"
#include "core/save/SealedData.h"
#include "engine/label/FontFace.h"
#include "engine/label/Label.h"
#include "engine/label/TextLayout.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "tests/support/LicenceFixtureTree.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoLicencePages.h"
#include "ui/widgets/UiText.h"

namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A page as the writer lays it out: head lines, an empty line, the text.
struct Page {
    std::vector<std::string> head;
    std::string body;
};

Page readPage(const fs::path& data, int n) {
    const std::string text = readWhole(data / licenseFileName(n));
    Page page;
    const size_t end = text.find("\n\n");
    if (end == std::string::npos) return page;
    for (size_t at = 0; at <= end;) {
        const size_t next = text.find('\n', at);
        page.head.push_back(text.substr(at, next - at));
        at = next + 1;
    }
    page.body = text.substr(end + 2);
    return page;
}

std::vector<Page> readPages(const fs::path& data) {
    std::vector<Page> pages;
    for (int n = 0; n < LicenseScene::kPageCount; ++n) pages.push_back(readPage(data, n));
    return pages;
}

size_t lineCount(const std::string& text) {
    size_t lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& each : lines) {
        if (each == line) return true;
    }
    return false;
}

// text's words in order, one space between each two (the line breaks the
// pages join are gone).
std::string words(const std::string& text) {
    std::string out;
    bool gap = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!space && gap && !out.empty()) out += ' ';
        if (!space) out += c;
        gap = space;
    }
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The language whose labels use the Western font, "font_lat.ttf".
constexpr int kEnglishLanguage = 1;

// The demo's label font as the game opens it: the written data's
// "font_lat.ttf", unsealed. Null when there is none.
std::shared_ptr<cocos2d::FontFace> demoFontFace(const fs::path& data) {
    const std::string sealed = readWhole(data / getFontFileName(kEnglishLanguage));
    std::vector<uint8_t> font;
    if (!openSealedData(reinterpret_cast<const uint8_t*>(sealed.data()), sealed.size(), font)) return nullptr;
    return cocos2d::FontFace::fromMemory(std::vector<unsigned char>(font.begin(), font.end()), "demo font");
}

// The licence view's letters: the face's advances and kerning at the
// pixel size a label of the view's font size rasterises at, in points.
class LicenceViewMetrics : public cocos2d::TextLayout::Metrics {
public:
    LicenceViewMetrics(cocos2d::FontFace& face, const std::u32string& text) : _face(face) {
        for (const char32_t c : text) _glyphs.push_back(face.glyphIndex(c));
    }
    float advance(size_t index) const override { return _face.advance(_glyphs[index], kPixelSize) / kScale; }
    float kerning(size_t left, size_t right) const override {
        return _face.kerning(_glyphs[left], _glyphs[right], kPixelSize) / kScale;
    }
    float lineHeight() const override { return _face.metrics(kPixelSize).lineHeight() / kScale; }
    float ascender() const override { return _face.metrics(kPixelSize).ascender / kScale; }

private:
    static constexpr float kScale = static_cast<float>(cocos2d::Label::kGlyphScale);
    static constexpr int kPixelSize = static_cast<int>(nsMenu::MenuNodeConfigSteam::kLicenceTextFontSize * kScale);
    cocos2d::FontFace& _face;
    std::vector<unsigned int> _glyphs;
};

// The lines the settings' licence view shows line on, each as it reads.
std::vector<std::string> viewLines(cocos2d::FontFace& face, const std::string& line) {
    const std::u32string text = cocos2d::TextLayout::decodeUtf8(line);
    const LicenceViewMetrics metrics(face, text);
    cocos2d::TextLayout layout;
    cocos2d::TextLayout::Options options;
    options.maxLineWidth = nsMenu::MenuNodeConfigSteam::kLicenceViewWidth;
    layout.layout(text, metrics, options);
    std::vector<std::string> lines;
    for (const cocos2d::TextLayout::Line& shown : layout.lines()) {
        std::string letters;
        for (size_t k = shown.first; k < shown.first + shown.count; ++k) {
            const char32_t c = layout.letters()[k].ch;
            letters += c < 0x80 ? static_cast<char>(c) : '?';
        }
        lines.push_back(letters);
    }
    return lines;
}

// A word of running text alone: letters (an apostrophe or hyphen between
// them), a closing mark after them, nothing else. File names, paths, years
// and addresses are none.
bool isRunningWord(const std::string& shown) {
    const size_t begin = shown.find_first_not_of(' ');
    const size_t end = shown.find_last_not_of(' ');
    if (begin == std::string::npos) return false;
    size_t at = begin;
    while (at <= end && (std::isalpha(static_cast<unsigned char>(shown[at])) != 0 || shown[at] == '\'' ||
                         shown[at] == '-')) {
        ++at;
    }
    if (at == begin) return false;
    while (at <= end && std::string_view(".,;:!?)\"").find(shown[at]) != std::string_view::npos) ++at;
    return at > end;
}

// A line that goes on with a sentence: it begins with a word in small
// letters that is no item's letter ("a)", "b.").
bool continuesSentence(const std::string& line) {
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || std::islower(static_cast<unsigned char>(line[at])) == 0) return false;
    const bool item = at + 2 < line.size() && (line[at + 1] == ')' || line[at + 1] == '.') && line[at + 2] == ' ';
    return !item;
}

TEST(DemoLicencePagesTest, FitsTheTextsOnTheSeventeenPagesWholeAndInOrder) {
    testsupport::ScratchFolder folder;
    const fs::path system = fs::path(folder.path()) / "system";
    const fs::path data = fs::path(folder.path()) / "data";
    testsupport::writeLicenceFixtureTree(system);
    std::string error;
    ASSERT_TRUE(writeDemoLicencePages(data, system, testsupport::licenceFixtureSources(), LicenseScene::kPageCount,
                                      &error))
        << error;
    EXPECT_FALSE(fs::exists(data / "license_018.txt"));

    // Each text begins a page; the pages past one a text went to the one
    // whose pages were longest: the long text until its parts were no
    // longer than the common licence, then the common licence once, then
    // the long text again.
    struct Expected {
        std::string title;
        fs::path file;
        size_t pages;
    };
    const Expected expected[] = {
        {"Alpha", system / "usr/share/doc/alpha1/copyright", 1},
        {"Beta", system / "usr/share/doc/beta-a/copyright", 1},
        {"Gamma", system / "usr/share/doc/gamma2/copyright", 13},
        {"FAKE-1.0, the full licence text", system / "usr/share/common-licenses/FAKE-1.0", 2},
    };
    const std::vector<Page> pages = readPages(data);
    size_t page = 0;
    for (const Expected& text : expected) {
        std::string whole;
        for (size_t part = 1; part <= text.pages; ++part, ++page) {
            ASSERT_LT(page, pages.size()) << text.title;
            const std::string name = text.title + " on page " + std::to_string(page + 1);
            ASSERT_FALSE(pages[page].head.empty()) << name;
            EXPECT_EQ(pages[page].head[0], text.pages == 1 ? text.title
                                                           : text.title + ", part " + std::to_string(part) + " of " +
                                                                 std::to_string(text.pages))
                << name;
            // No page without text, and parts end where lines end.
            ASSERT_FALSE(pages[page].body.empty()) << name;
            EXPECT_EQ(pages[page].body.back(), '\n') << name;
            whole += pages[page].body;
        }
        EXPECT_EQ(whole, readWhole(text.file)) << text.title << " is not whole and in order";
    }
    EXPECT_EQ(page, pages.size()) << "pages past the texts";

    // The long text, without a blank line, is cut at the line starts nearest
    // equal shares: 128 lines in 13 parts of 9 or 10.
    for (size_t part = 2; part < 15; ++part) {
        const size_t lines = lineCount(pages[part].body);
        EXPECT_TRUE(lines == 9 || lines == 10) << "page " << part + 1 << ": " << lines << " lines";
    }
    // The common licence is cut after its blank line, which lies near
    // enough to the halfway line.
    EXPECT_EQ(lineCount(pages[15].body), testsupport::kLicenceFixtureCommonBlankLine + 1);

    // The file two packages share shows once, naming both; the texts and
    // the common licence they name point at each other's pages.
    EXPECT_TRUE(contains(pages[1].head, "From /usr/share/doc/beta-a/copyright, /usr/share/doc/beta-b/copyright"));
    EXPECT_TRUE(contains(pages[0].head, "The full texts of the licences it names: FAKE-1.0 (page 16)"));
    EXPECT_TRUE(contains(pages[15].head, "From /usr/share/common-licenses/FAKE-1.0"));
    EXPECT_TRUE(contains(pages[15].head, "Named by: Alpha (page 1), Beta (page 2)"));
    EXPECT_EQ(pages[16].head.size(), 1u) << "a later part's head is its name and part only";
}

TEST(DemoLicencePagesTest, AFileThatCannotBeReadIsNamedAndNoPageIsWritten) {
    struct Case {
        const char* what;
        const char* file;  // under the system root
        void (*damage)(const fs::path& path);
        const char* says;
        const char* whence;
    };
    const Case cases[] = {
        {"a package's copyright file missing", "usr/share/doc/beta-b/copyright",
         [](const fs::path& path) { fs::remove(path); }, "is missing",
         "the copyright file of the Debian package beta-b"},
        {"a named common licence that is no file", "usr/share/common-licenses/FAKE-1.0",
         [](const fs::path& path) {
             fs::remove(path);
             fs::create_directories(path);
         },
         "is not a file", "named by /usr/share/doc/alpha1/copyright"},
        {"a folder in a copyright file's place", "usr/share/doc/gamma2/copyright",
         [](const fs::path& path) {
             fs::remove(path);
             fs::create_directories(path);
         },
         "is not a file", "gamma2"},
        {"an empty copyright file", "usr/share/doc/alpha1/copyright",
         [](const fs::path& path) { std::ofstream(path, std::ios::trunc); }, "is empty", "alpha1"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchFolder folder;
        const fs::path system = fs::path(folder.path()) / "system";
        const fs::path data = fs::path(folder.path()) / "data";
        testsupport::writeLicenceFixtureTree(system);
        c.damage(system / c.file);
        std::string error;
        EXPECT_FALSE(writeDemoLicencePages(data, system, testsupport::licenceFixtureSources(),
                                           LicenseScene::kPageCount, &error))
            << c.what;
        EXPECT_NE(error.find((system / c.file).string() + " " + c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.whence), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(fs::exists(data / licenseFileName(0))) << c.what;
    }
}

TEST(DemoLicencePagesTest, TextsThatCannotFillThePagesFail) {
    auto text = [](const std::string& title, const std::string& body) {
        return DemoLicenceText{title, {"/usr/share/doc/" + title + "/copyright"}, body, false, {}, {}};
    };
    struct Case {
        const char* what;
        std::vector<DemoLicenceText> texts;
        int pageCount;
        const char* says;
    };
    const Case cases[] = {
        {"more texts than pages", {text("a", "1\n"), text("b", "2\n"), text("c", "3\n"), text("d", "4\n")}, 3,
         "4 licence texts do not fit on 3 pages"},
        {"fewer lines than pages", {text("a", "1\n2\n3\n"), text("b", "4\n")}, LicenseScene::kPageCount,
         "fewer lines than the 17 pages"},
        {"no texts", {}, LicenseScene::kPageCount, "no licence texts"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pages{"left over"};
        std::string error;
        EXPECT_FALSE(fitDemoLicencePages(c.texts, c.pageCount, pages, &error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(pages.empty()) << c.what;
    }
}

// A page's text reads in paragraphs: the lines a copyright file broke a
// paragraph at are joined (the view wraps it once, at its own width), while
// the file's layout stands: blank lines, indented blocks, list items,
// aligned columns, names and addresses, and in a Debian machine-readable
// file its fields' lines and the lines of its lists.
TEST(DemoLicencePagesTest, APageJoinsAParagraphsLinesAndKeepsTheFilesLayout) {
    constexpr const char* kFormat = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n";
    // Fields whose lines stand as they are (lines the text would join).
    constexpr const char* kListFields =
        "Files: src/lamps/wick.c src/lamps/oil.c src/lamps/flame.c src/lamps/glass.c\n"
        "       src/ford/stones.c\n"
        "Copyright: 2001-2019 Wren Ashdown and the lamplighters of the east bank\n"
        "           of the river, who wrote most of it\n"
        "License: Lantern-1\n"
        "\n"
        "License: Lantern-1\n";
    struct Case {
        const char* what;
        std::string file;  // Alpha's copyright file
        std::string page;  // the text of Alpha's page
    };
    const Case cases[] = {
        {"a wrapped paragraph joined, its first-line indent kept",
         "  Anyone may copy the lamp plans and pass them on to a neighbour, free\n"
         "of charge, as long as this notice goes with them.\n",
         "  Anyone may copy the lamp plans and pass them on to a neighbour, free of charge, as long as this notice "
         "goes with them.\n"},
        {"blank lines kept between paragraphs",
         "The lamps are lit at dusk by whoever holds the pole that evening, and\n"
         "put out at dawn.\n"
         "\n"
         "\n"
         "The oil is paid for by the guild out of the tolls taken at the\n"
         "ford.\n",
         "The lamps are lit at dusk by whoever holds the pole that evening, and put out at dawn.\n"
         "\n"
         "\n"
         "The oil is paid for by the guild out of the tolls taken at the ford.\n"},
        {"an indented block kept, the paragraph going on after it on a line of its own",
         "Every copy of the plans carries the notice its authors wrote, which\n"
         "      Copyright 2021 the Lantern Guild of Emberton, all rights kept\n"
         "      by the guild and its members for as long as the lamps burn\n"
         "and this notice goes on after it, to be wrapped by its author once\n"
         "more.\n",
         "Every copy of the plans carries the notice its authors wrote, which\n"
         "      Copyright 2021 the Lantern Guild of Emberton, all rights kept\n"
         "      by the guild and its members for as long as the lamps burn\n"
         "and this notice goes on after it, to be wrapped by its author once more.\n"},
        {"list items kept on lines of their own, each item joined",
         "The conditions are these:\n"
         "1. Keep this notice with every copy of the plans that you hand to\n"
         "   anyone else.\n"
         "2. Say what you changed.\n"
         "- Never claim the plans as your own work, not in whole and not even\n"
         "  in part.\n",
         "The conditions are these:\n"
         "1. Keep this notice with every copy of the plans that you hand to anyone else.\n"
         "2. Say what you changed.\n"
         "- Never claim the plans as your own work, not in whole and not even in part.\n"},
        {"a number inside a sentence is no list item",
         "The guild keeps its lamps in two ways: (1) it trims the wicks, and\n"
         "(2) it buys the oil.\n",
         "The guild keeps its lamps in two ways: (1) it trims the wicks, and (2) it buys the oil.\n"},
        {"aligned columns, names and addresses kept",
         "Wren Ashdown        Tamsin Reed\n"
         "wren@example.org    tamsin@example.org\n"
         "Written at the guild hall\n"
         "Hollow Lane 4, Emberton\n",
         "Wren Ashdown        Tamsin Reed\n"
         "wren@example.org    tamsin@example.org\n"
         "Written at the guild hall\n"
         "Hollow Lane 4, Emberton\n"},
        {"field lines and the continuation lines of list fields kept, the licence's text joined",
         std::string(kFormat) + kListFields +
             " Permission is granted to anyone to light these lamps for any purpose,\n"
             " as long as the flame is kept.\n"
             " .\n"
             " The lamps come as they are, without any promise that they will burn\n"
             " through the night.\n",
         std::string(kFormat) + kListFields +
             " Permission is granted to anyone to light these lamps for any purpose, as long as the flame is kept.\n"
             " .\n"
             " The lamps come as they are, without any promise that they will burn through the night.\n"},
        {"a note's text joined to its field line",
         std::string(kFormat) +
             "Comment: These plans were first drawn on the back of an old ferry\n"
             " timetable and copied out by hand.\n",
         std::string(kFormat) +
             "Comment: These plans were first drawn on the back of an old ferry timetable and copied out by hand.\n"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchFolder folder;
        const fs::path system = fs::path(folder.path()) / "system";
        const fs::path data = fs::path(folder.path()) / "data";
        testsupport::writeLicenceFixtureTree(system);
        std::ofstream(system / "usr/share/doc/alpha1/copyright", std::ios::binary | std::ios::trunc) << c.file;
        std::string error;
        ASSERT_TRUE(writeDemoLicencePages(data, system, testsupport::licenceFixtureSources(),
                                          LicenseScene::kPageCount, &error))
            << c.what << ": " << error;
        // Alpha's text on its pages (it may take more than one).
        std::string alpha;
        for (const Page& page : readPages(data)) {
            if (!page.head.empty() && page.head[0].starts_with("Alpha")) alpha += page.body;
        }
        EXPECT_EQ(alpha, c.page) << c.what;
    }
}

// A copyright file may name a common licence this system does not install:
// the pages are written all the same, and the pages of the texts naming it
// list it and say where its text would be.
TEST(DemoLicencePagesTest, ACommonLicenceNotInstalledIsNamedOnThePagesThatNameIt) {
    testsupport::ScratchFolder folder;
    const fs::path system = fs::path(folder.path()) / "system";
    const fs::path data = fs::path(folder.path()) / "data";
    testsupport::writeLicenceFixtureTree(system);
    fs::remove(system / "usr/share/common-licenses/FAKE-1.0");
    std::string error;
    ASSERT_TRUE(writeDemoLicencePages(data, system, testsupport::licenceFixtureSources(), LicenseScene::kPageCount,
                                      &error))
        << error;
    const std::vector<Page> pages = readPages(data);
    for (size_t n = 0; n < pages.size(); ++n) {
        ASSERT_FALSE(pages[n].head.empty()) << "page " << n + 1;
        EXPECT_FALSE(pages[n].body.empty()) << "page " << n + 1;
        EXPECT_EQ(pages[n].head[0].find("FAKE-1.0"), std::string::npos) << "a page for the missing licence";
    }
    for (size_t n : {0, 1}) {
        EXPECT_TRUE(contains(pages[n].head, "The full texts of the licences it names: FAKE-1.0 (not installed)"))
            << "page " << n + 1;
        EXPECT_TRUE(contains(pages[n].head,
                             "The text of FAKE-1.0 is not installed on this system: /usr/share/common-licenses/FAKE-1.0"))
            << "page " << n + 1;
    }
    EXPECT_EQ(pages[2].head[0], "Gamma, part 1 of 15");
}

// On this system, laid out as the settings' licence view lays the pages out
// (the demo's font at the view's width): no word of running text stands
// alone at the end of a page line while its sentence goes on on the next
// one, as it does when the view wraps the lines a file broke a paragraph at.
TEST(DemoLicencePagesTest, ThisSystemsPagesLeaveNoWordOfAParagraphAlone) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeExtrasDemoData(folder.path(), &error)) << error;
    ASSERT_TRUE(writeFontDemoData(folder.path(), &error)) << error;
    std::shared_ptr<cocos2d::FontFace> face = demoFontFace(folder.path());
    ASSERT_NE(face, nullptr) << "no demo font: the package fonts-dejavu-extra is missing";
    std::vector<std::string> alone;
    for (int n = 0; n < LicenseScene::kPageCount; ++n) {
        const std::vector<std::string> lines = linesOf(readPage(folder.path(), n).body);
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::vector<std::string> shown = viewLines(*face, lines[i]);
            if (shown.size() < 2 || !isRunningWord(shown.back()) || !continuesSentence(lines[i + 1])) continue;
            alone.push_back("page " + std::to_string(n + 1) + ": \"" + shown.back() + "\" before \"" +
                            lines[i + 1].substr(0, 40) + "\"");
        }
    }
    std::string listed;
    for (const std::string& word : alone) listed += word + "\n";
    EXPECT_TRUE(alone.empty()) << alone.size() << " words alone:\n" << listed;
}

// On this system: every installed copyright file of the program's parts
// and every common licence they name (the LGPL's among them) is on the
// pages whole (word for word; the pages join paragraphs' lines), the file
// the video libraries share once.
TEST(DemoLicencePagesTest, ThePagesHoldThisSystemsLicenceTextsWhole) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeExtrasDemoData(folder.path(), &error)) << error;
    const std::vector<Page> pages = readPages(folder.path());
    std::string bodies;
    for (size_t n = 0; n < pages.size(); ++n) {
        ASSERT_FALSE(pages[n].head.empty()) << "page " << n + 1;
        ASSERT_FALSE(pages[n].body.empty()) << "page " << n + 1;
        bodies += pages[n].body;
    }
    bodies = words(bodies);
    std::vector<std::string> files;
    for (const DemoLicenceSource& source : demoLicenceSources()) {
        for (const std::string_view package : source.packages) {
            files.push_back("/usr/share/doc/" + std::string(package) + "/copyright");
        }
    }
    for (const char* common : {"LGPL-2.1", "GPL-2", "GPL-3", "Apache-2.0"}) {
        files.push_back(std::string("/usr/share/common-licenses/") + common);
    }
    for (const std::string& file : files) {
        const std::string text = words(readWhole(file));
        ASSERT_FALSE(text.empty()) << file;
        EXPECT_NE(bodies.find(text), std::string::npos) << file << " is not on the pages whole";
    }
    const std::string video = words(readWhole("/usr/share/doc/libavformat59/copyright"));
    EXPECT_EQ(bodies.find(video, bodies.find(video) + 1), std::string::npos) << "the video libraries' file twice";
    const std::string zlib = words(readWhole("/usr/share/doc/zlib1g/copyright"));
    bool zlibPage = false;
    for (const Page& page : pages) zlibPage = zlibPage || (page.head[0] == "zlib" && words(page.body) == zlib);
    EXPECT_TRUE(zlibPage) << "zlib's text on a page of its own";
}

}  // namespace
