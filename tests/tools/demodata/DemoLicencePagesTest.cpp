// The licence pages' writer: texts read from a system tree (a small fixture
// tree, and this system's own) fitted onto the 17 pages the licence screens
// read, every text whole, in order and begun on a page of its own; a common
// licence the system lacks is named on the pages; a file that cannot be
// read, or texts that do not fit, fail with an error naming the cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/intro/LicenseScene.h"
#include "tests/support/LicenceFixtureTree.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoLicencePages.h"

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

// On this system: every installed copyright file of the program's parts
// and every common licence they name (the LGPL's among them) is on the
// pages whole, the file the video libraries share once.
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
        const std::string text = readWhole(file);
        ASSERT_FALSE(text.empty()) << file;
        EXPECT_NE(bodies.find(text), std::string::npos) << file << " is not on the pages whole";
    }
    const std::string video = readWhole("/usr/share/doc/libavformat59/copyright");
    EXPECT_EQ(bodies.find(video, bodies.find(video) + 1), std::string::npos) << "the video libraries' file twice";
    const std::string zlib = readWhole("/usr/share/doc/zlib1g/copyright");
    bool zlibPage = false;
    for (const Page& page : pages) zlibPage = zlibPage || (page.head[0] == "zlib" && page.body == zlib);
    EXPECT_TRUE(zlibPage) << "zlib's text on a page of its own";
}

}  // namespace
