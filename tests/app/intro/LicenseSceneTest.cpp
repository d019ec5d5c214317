/*
 * Turns, scrolls and leaves the licence pages by pad and reads the title, the text label and the
 * scroll position. Tests that need text write the page files first, since a page without a file is
 * shown empty. A page change takes a moment during which busy is set and keys are dropped, so a
 * test calls settle() before it looks at the new page. The scene flow's log shows whether a key
 * has left the scene.
 */
#include "app/intro/LicenseScene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "tests/app/ExtrasScenesFixture.h"
#include "ui/input/PadButton.h"

namespace {

namespace PB = PadButton;

// Opens the scene on page files of its own making and reaches into its title, scroll view and busy
// mark.
class LicenseSceneTest : public extrastest::ExtrasSceneTest {
protected:
    void SetUp() override {
        ExtrasSceneTest::SetUp();
        currentSceneId = kSceneLicense;
    }

    // Writes pages 1 to 17 (page n short, except those given long).
    void writePages(int longPage = -1) {
        // Page numbers count from 0 here and from 1 on screen, so writePages(1) makes the page
        // titled 2/17 the long one.
        for (int n = 0; n < LicenseScene::kPageCount; ++n) {
            std::string text = "Page " + std::to_string(n + 1) + "\n";
            if (n == longPage) {
                for (int line = 0; line < 120; ++line) text += "A line of a long licence text\n";
            }
            files->folder.write(licenseFileName(n), text);
        }
    }
    LicenseScene* open() {
        LicenseScene* license = LicenseScene::create();
        EXPECT_NE(license, nullptr);
        scene->addChild(license);
        step();
        return license;
    }
    // Lets the 1/120 s page change run.
    void settle() {
        step();
        step();
    }
    static std::string title(LicenseScene* license) { return license->titleLabel->getString(); }
    // Runs from minus the hidden height at the top of the text up to 0 at its end; scrolling down
    // raises it.
    static float innerY(LicenseScene* license) { return license->scrollView->getInnerContainer()->getPosition().y; }
};

TEST_F(LicenseSceneTest, FileNamesCountFromOne) {
    EXPECT_EQ(licenseFileName(0), "license_001.txt");
    EXPECT_EQ(licenseFileName(16), "license_017.txt");
}

TEST_F(LicenseSceneTest, PagesTurnBothWaysAndWrapRound) {
    writePages();
    LicenseScene* license = open();
    EXPECT_EQ(title(license), "Licenses 1/17");
    struct Step {
        uint32_t key;
        const char* title;
        const char* firstLine;
    };
    const Step steps[] = {
        {PB::kL, "Licenses 17/17", "Page 17"},
        {PB::kR, "Licenses 1/17", "Page 1"},
        {PB::kR, "Licenses 2/17", "Page 2"},
        {PB::kL, "Licenses 1/17", "Page 1"},
    };
    for (const Step& s : steps) {
        press(s.key);
        release(s.key);
        settle();
        EXPECT_EQ(title(license), s.title);
        // The line break belongs to the text of the file and keeps "Page 1" apart from "Page 17".
        EXPECT_NE(findLabel(license->scrollView, std::string(s.firstLine) + "\n"), nullptr) << s.title;
    }
}

// The two directions cancel out: no change is started, so busy stays false as well.
TEST_F(LicenseSceneTest, BothShouldersTogetherTurnNoPage) {
    writePages();
    LicenseScene* license = open();
    press(PB::kL | PB::kR);
    settle();
    EXPECT_EQ(title(license), "Licenses 1/17");
    EXPECT_FALSE(license->busy);
}

TEST_F(LicenseSceneTest, KeysDuringThePageChangeAreIgnored) {
    writePages();
    LicenseScene* license = open();
    press(PB::kR);
    EXPECT_TRUE(license->busy);
    // The release of Decide and a second R arrive while the first change is running. The title
    // must then read 2/17, not 3/17, and the scene must not be left.
    pad.released = PB::kDecide;
    press(PB::kR);
    settle();
    EXPECT_EQ(title(license), "Licenses 2/17");
    EXPECT_EQ(flowOps(), "") << "the face button came while busy";
}

// No files are written here, so the first page has a title and an empty label.
TEST_F(LicenseSceneTest, AMissingFileShowsAnEmptyPage) {
    LicenseScene* license = open();
    EXPECT_EQ(title(license), "Licenses 1/17");
    ASSERT_NE(license->scrollView, nullptr);
    EXPECT_NE(findLabel(license->scrollView, ""), nullptr);
}

// Page 1 is short and must not move under a held Down; page 2 has over 120 lines and is scrolled
// to both ends.
TEST_F(LicenseSceneTest, OnlyAPageLongerThanTheAreaScrolls) {
    writePages(1);
    LicenseScene* license = open();
    const float shortY = innerY(license);
    pad.held = PB::kDown;
    step();
    step();
    EXPECT_FLOAT_EQ(innerY(license), shortY);
    pad.held = 0;

    press(PB::kR);
    release(PB::kR);
    settle();
    const float top = innerY(license);
    // The text area is 240 points high, so the range is what the text has beyond that. More than
    // 20 points leave room for the single step below without reaching the end.
    const float range = license->scrollView->getInnerContainerSize().height - 240.0f;
    ASSERT_GT(range, 20.0f);
    EXPECT_FLOAT_EQ(top, -range) << "a new page starts at its top";
    pad.held = PB::kDown;
    step();
    // Scrolling runs at 500 points a second, which is about 8.33 points in a frame of 1/60 s.
    EXPECT_NEAR(innerY(license), top + 500.0f / 60.0f, 0.01f);
    pad.held = PB::kDown | PB::kUp;
    step();
    EXPECT_NEAR(innerY(license), top + 500.0f / 60.0f, 0.01f) << "up and down together stand still";
    pad.held = PB::kDown;
    // 200 steps could cover about 1667 points; the position has to stop at 0 instead of running
    // past the text.
    for (int i = 0; i < 200; ++i) step();
    EXPECT_FLOAT_EQ(innerY(license), 0.0f) << "the end of the text";
    pad.held = PB::kUp;
    for (int i = 0; i < 200; ++i) step();
    EXPECT_FLOAT_EQ(innerY(license), -range);
}

// Leaving keeps busy set, so the scene takes no more keys while it is being replaced. Each round
// clears the flow first and removes its layer last, so that one key's result can't be taken for
// the next one's.
TEST_F(LicenseSceneTest, EveryFaceButtonLeaves) {
    for (uint32_t key : {PB::kDecide, PB::kCancel, PB::kX, PB::kY}) {
        resetFlow(kSceneLicense);
        LicenseScene* license = open();
        press(key);
        release(key);
        EXPECT_EQ(flowOps(), "replace 3") << key;
        EXPECT_TRUE(license->busy);
        license->removeFromParent();
    }
}

TEST_F(LicenseSceneTest, OtherButtonsStay) {
    writePages();
    open();
    press(PB::kStart | PB::kLeft);
    release(PB::kStart | PB::kLeft);
    EXPECT_EQ(flowOps(), "");
}

}  // namespace
