#include "menu/settings/MenuNodeConfigSteam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/ScrollView.h"
#include "menu/settings/ConfigOptionLists.h"
#include "shell/ScreenSettings.h"
#include "sound/game/SoundPort.h"
#include "tests/menu/ConfigScreenFixture.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/input/PadButton.h"
#include "core/state/ConfigData.h"
#include "menu/settings/keys/KeyBindingSession.h"
#include "menu/settings/keys/PadAssignmentSession.h"
#include "tests/ui/FakeInputPorts.h"

namespace {

using nsMenu::MenuNodeConfigSteam;

class MenuNodeConfigSteamTest : public configtest::ConfigScreenTest {
protected:
    MenuNodeConfigSteam* open(int fromTitle) { return show(new MenuNodeConfigSteam(fromTitle)); }
    // The text of the value label of row r on the page shown.
    static std::string valueText(MenuNodeConfigSteam* page, size_t r) {
        if (r >= page->shown.valueLabels.size() || page->shown.valueLabels[r] == nullptr) return "?";
        return page->shown.valueLabels[r]->getString();
    }
    // From the title's first category: the controls category, its keyboard row.
    void openKeyBindingWindow(MenuNodeConfigSteam* page) {
        press(PadButton::kDown);
        ASSERT_EQ(page->shownCategory, page->controlsCategory);
        tap(PadButton::kDecide);
        press(PadButton::kDown);
        tap(PadButton::kDecide);
        wait(0.1f);
    }
    static void storeDisplay(int mode, int window, int borderless) {
        put("screen_mode", mode);
        put("resolution", window);
        put("borderless_resolution", borderless);
    }
};

TEST_F(MenuNodeConfigSteamTest, InGameVolumeStepsAndCancelLeaves) {
    work->commonData.bgmVolume = 55;
    MenuNodeConfigSteam* page = open(0);
    ASSERT_EQ(page->categories.size(), 6u);
    EXPECT_EQ(page->shownCategory, 0);
    // Moving the category focus previews the sound category.
    press(PadButton::kDown);
    EXPECT_EQ(page->shownCategory, 1);
    EXPECT_TRUE(page->categoryListActive);
    EXPECT_EQ(valueText(page, 0), "50%");
    // In preview the page takes no input.
    press(PadButton::kRight);
    EXPECT_EQ(work->commonData.bgmVolume, 55);
    tap(PadButton::kDecide);
    EXPECT_FALSE(page->categoryListActive);
    ASSERT_NE(page->shown.backButton, nullptr);
    press(PadButton::kRight);
    EXPECT_EQ(work->commonData.bgmVolume, 60);
    EXPECT_EQ(valueText(page, 0), "60%");
    // The help line follows the row: the BGM row has one description.
    EXPECT_EQ(page->shown.rows[0].descriptions.size(), 1u);
    tap(PadButton::kCancel);
    EXPECT_TRUE(page->categoryListActive);
    EXPECT_EQ(page->shown.backButton, nullptr);
    EXPECT_TRUE(results.empty());
    tap(PadButton::kCancel);
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(MenuNodeConfigSteamTest, SteppingStopsAtTheEndsAndTheArrowsFollow) {
    work->optionData.battleSpeed = 0;
    MenuNodeConfigSteam* page = open(0);
    tap(PadButton::kDecide);  // the battle category
    press(PadButton::kDown);  // battle speed, left arrow
    EXPECT_EQ(page->lastPageFocus, 10);
    ASSERT_EQ(page->shown.arrows.size(), 5u);
    EXPECT_FALSE(page->shown.arrows[1][0]->isVisible());
    EXPECT_TRUE(page->shown.arrows[1][1]->isVisible());
    press(PadButton::kLeft);
    EXPECT_EQ(work->optionData.battleSpeed, 0);
    for (int i = 0; i < 9; ++i) press(PadButton::kRight);
    EXPECT_EQ(work->optionData.battleSpeed, 7);
    EXPECT_FALSE(page->shown.arrows[1][1]->isVisible());
    EXPECT_TRUE(page->shown.arrows[1][0]->isVisible());
}

TEST_F(MenuNodeConfigSteamTest, TitleDisplayPageShowsTheResolutionRowByMode) {
    const struct {
        int mode;
        size_t rows;
    } cases[] = {{0, 1}, {7, 1}, {1, 2}, {2, 2}};
    for (const auto& c : cases) {
        storeDisplay(c.mode, 5, 3);
        MenuNodeConfigSteam* page = open(1);
        ASSERT_EQ(page->categories.size(), 4u) << c.mode;
        EXPECT_EQ(page->controlsCategory, 1);
        tap(PadButton::kDecide);
        EXPECT_EQ(page->shown.rows.size(), c.rows) << c.mode;
        ASSERT_FALSE(page->pageManagers.empty());
        // The back button takes the id after the rows.
        EXPECT_NE(page->pageManagers.front()->getState(10 * static_cast<int>(c.rows)), nullptr) << c.mode;
        page->removeFromParent();
        step();
    }
}

TEST_F(MenuNodeConfigSteamTest, AModeChangeRestoresTheSizeOfTheModeLeftAndRebuilds) {
    storeDisplay(2, 5, 3);
    MenuNodeConfigSteam* page = open(1);
    tap(PadButton::kDecide);
    // The window size changed meanwhile (as the list window would do).
    setWindowResolutionIndex(9);
    press(PadButton::kLeft);  // window -> borderless
    EXPECT_EQ(stored("screen_mode"), 1);
    EXPECT_EQ(stored("resolution"), 5);
    wait(0.05f);
    EXPECT_FALSE(page->categoryListActive);
    ASSERT_EQ(page->shown.rows.size(), 2u);
    press(PadButton::kLeft);  // borderless -> full screen
    wait(0.05f);
    EXPECT_EQ(stored("screen_mode"), 0);
    EXPECT_EQ(stored("borderless_resolution"), 3);
    EXPECT_EQ(page->shown.rows.size(), 1u);
    // Leaving with another mode than at entry shows the restart notice
    // instead of a result.
    tap(PadButton::kCancel);
    EXPECT_TRUE(page->categoryListActive);
    tap(PadButton::kCancel);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(page->categoryManager->stopped);
}

TEST_F(MenuNodeConfigSteamTest, TheRestartNoticeEndsTheProgramOnlyOnDecideOrCancel) {
    storeDisplay(2, 5, 3);
    open(1);
    setScreenMode(kScreenBorderless);
    tap(PadButton::kCancel);
    step();
    EXPECT_TRUE(results.empty());
    for (uint32_t key : {PadButton::kUp, PadButton::kLeft, PadButton::kRight, PadButton::kL}) tap(key);
    EXPECT_FALSE(director()->isEndRequested());
    tap(PadButton::kDecide);
    EXPECT_TRUE(director()->isEndRequested());
    EXPECT_TRUE(results.empty());
}

TEST_F(MenuNodeConfigSteamTest, TheQuitQuestionOpensOnNoAndYesEndsTheProgram) {
    MenuNodeConfigSteam* page = open(0);
    for (int i = 0; i < 5; ++i) press(PadButton::kDown);
    tap(PadButton::kDecide);
    wait(0.05f);
    ASSERT_NE(page->dialog, nullptr);
    EXPECT_TRUE(page->categoryManager->paused);
    tap(PadButton::kDecide);  // "no"
    wait(0.05f);
    EXPECT_EQ(page->dialog, nullptr);
    EXPECT_FALSE(page->categoryManager->paused);
    EXPECT_FALSE(director()->isEndRequested());
    tap(PadButton::kDecide);
    wait(0.05f);
    ASSERT_NE(page->dialog, nullptr);
    press(PadButton::kUp);
    tap(PadButton::kDecide);  // "yes"
    wait(0.05f);
    EXPECT_TRUE(director()->isEndRequested());
    EXPECT_TRUE(results.empty());
}

TEST_F(MenuNodeConfigSteamTest, TitleLeavesWhenOnlyTheWindowSizeChangedInFullScreen) {
    storeDisplay(0, 5, 3);
    MenuNodeConfigSteam* page = open(1);
    setWindowResolutionIndex(8);
    tap(PadButton::kCancel);
    EXPECT_EQ(results, std::vector<int>{0});
    page->removeFromParent();
    results.clear();
    // The leave entry compares the same way.
    page = open(1);
    for (int i = 0; i < 3; ++i) press(PadButton::kDown);
    tap(PadButton::kDecide);
    wait(0.05f);
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(MenuNodeConfigSteamTest, LicencePagesTurnWithinTheirBoundsAndKeepTheScroll) {
    std::string longText;
    for (int i = 0; i < 80; ++i) longText += "line " + std::to_string(i) + "\n";
    files->folder.write(nsMenu::licenceFileName(0), longText);
    EXPECT_EQ(nsMenu::licenceFileName(16), "license_017.txt");
    MenuNodeConfigSteam* page = open(1);
    press(PadButton::kDown);
    press(PadButton::kDown);
    ASSERT_NE(page->licenceTitle, nullptr);
    EXPECT_EQ(page->licenceTitle->getString(), "menu 190 1/17");
    tap(PadButton::kDecide);
    ASSERT_NE(page->licenceArrows[0], nullptr);
    EXPECT_FALSE(page->licenceArrows[0]->isVisible());
    EXPECT_TRUE(page->licenceArrows[1]->isVisible());

    // Down scrolls towards the end; cancel keeps the place for the next entry.
    ASSERT_NE(page->licenceView, nullptr);
    const float top = page->licenceView->getInnerContainerPosition().y;
    for (int i = 0; i < 3; ++i) press(PadButton::kDown);
    const float scrolled = page->licenceView->getInnerContainerPosition().y;
    EXPECT_FLOAT_EQ(scrolled, top + 15);
    tap(PadButton::kCancel);
    tap(PadButton::kDecide);
    ASSERT_NE(page->licenceView, nullptr);
    EXPECT_FLOAT_EQ(page->licenceView->getInnerContainerPosition().y, scrolled);
    // Up at the beginning of the text stays there.
    for (int i = 0; i < 6; ++i) press(PadButton::kUp);
    EXPECT_FLOAT_EQ(page->licenceView->getInnerContainerPosition().y, top);

    for (int i = 0; i < 20; ++i) press(PadButton::kRight);
    EXPECT_EQ(page->licenceIndex, 16);
    EXPECT_EQ(page->licenceTitle->getString(), "menu 190 17/17");
    EXPECT_FALSE(page->licenceArrows[1]->isVisible());
    // A missing text shows empty; the counter still counts.
    press(PadButton::kLeft);
    EXPECT_EQ(page->licenceTitle->getString(), "menu 190 16/17");
}

TEST_F(MenuNodeConfigSteamTest, APadDecideOnTheLicencePageIsTakenAndDoesNothing) {
    MenuNodeConfigSteam* page = open(1);
    press(PadButton::kDown);
    press(PadButton::kDown);
    tap(PadButton::kDecide);  // into the licence page
    ASSERT_NE(page->licenceTitle, nullptr);
    press(PadButton::kRight);
    press(PadButton::kRight);
    ASSERT_EQ(page->licenceIndex, 2);
    ASSERT_NE(soundPort(), nullptr);
    soundPort()->lastSoundPortCommand = {};
    for (int i = 0; i < 3; ++i) {
        tap(PadButton::kDecide);
        wait(0.1f);
    }
    EXPECT_EQ(page->licenceIndex, 2) << "no page turned back";
    EXPECT_EQ(page->licenceTitle->getString(), "menu 190 3/17");
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0) << "no sound";
    EXPECT_FALSE(page->categoryListActive) << "the page keeps the input";
    EXPECT_TRUE(results.empty());
    // The keys still turn the pages after it.
    press(PadButton::kLeft);
    EXPECT_EQ(page->licenceIndex, 1);
}

TEST_F(MenuNodeConfigSteamTest, LicencePagesShowTheSameLinesTurningForwardAndBack) {
    // A paragraph far wider than the view (it wraps over many lines), short
    // lines with an empty one between, and a missing file.
    std::string paragraph;
    for (int i = 0; i < 40; ++i) paragraph += "Copies of this work keep the notice above and this line. ";
    const std::string texts[] = {paragraph + "\n\nEnd of the first text.\n", "First line\n\nThird line\n", ""};
    files->folder.write(nsMenu::licenceFileName(0), texts[0]);
    files->folder.write(nsMenu::licenceFileName(1), texts[1]);
    MenuNodeConfigSteam* page = open(1);
    press(PadButton::kDown);
    press(PadButton::kDown);
    tap(PadButton::kDecide);

    // What the page shows: the text and its label's size, the view's inner
    // size and place, and every point the view draws.
    struct Shown {
        std::string text;
        cocos2d::Size label;
        cocos2d::Size inner;
        float y = 0.0f;
        std::vector<cocos2d::Vec2> drawn;
    };
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    auto shown = [&]() {
        Shown now;
        cocos2d::ui::ScrollView* view = page->licenceView;
        if (view == nullptr || view->getChildrenCount() != 1) return now;
        const auto* label = dynamic_cast<const cocos2d::Label*>(view->getChildren().at(0));
        if (label == nullptr) return now;
        now.text = label->getString();
        now.label = label->getContentSize();
        now.inner = view->getInnerContainerSize();
        now.y = view->getInnerContainerPosition().y;
        recorder->clearRecords();
        view->visit();
        for (const cocos2d::RenderRecord* record : recorder->draws()) {
            for (const cocos2d::Vec2& point : record->positions()) now.drawn.push_back(point);
        }
        return now;
    };
    // Before a turn the text is scrolled a little; a page shown again starts
    // at its beginning and shows what it showed the first time.
    const struct {
        uint32_t key;
        int index;
    } turns[] = {{0, 0}, {PadButton::kRight, 1}, {PadButton::kRight, 2}, {PadButton::kLeft, 1},
                 {PadButton::kLeft, 0}, {PadButton::kRight, 1}, {PadButton::kLeft, 0}};
    Shown first[3];
    bool seen[3] = {};
    for (const auto& turn : turns) {
        if (turn.key != 0) {
            for (int i = 0; i < 3; ++i) press(PadButton::kDown);
            press(turn.key);
        }
        ASSERT_EQ(page->licenceIndex, turn.index);
        const Shown now = shown();
        EXPECT_EQ(now.text, texts[turn.index]) << turn.index;
        if (!seen[turn.index]) {
            // Laid out as a new label of the text wrapped at the view's width.
            cocos2d::Label* fresh = createShadowLabel(cocos2d::Vec2(), std::string(), cocos2d::Vec2(),
                                                      MenuNodeConfigSteam::kLicenceTextFontSize);
            ASSERT_NE(fresh, nullptr);
            fresh->setWidth(page->licenceView->getContentSize().width);
            fresh->setString(texts[turn.index]);
            EXPECT_EQ(now.label, fresh->getContentSize()) << turn.index;
            EXPECT_FLOAT_EQ(now.y, page->licenceView->getContentSize().height - now.inner.height) << "at its beginning";
            first[turn.index] = now;
            seen[turn.index] = true;
            continue;
        }
        const Shown& before = first[turn.index];
        EXPECT_EQ(now.label, before.label) << turn.index;
        EXPECT_EQ(now.inner, before.inner) << turn.index;
        EXPECT_FLOAT_EQ(now.y, before.y) << turn.index;
        EXPECT_EQ(now.drawn, before.drawn) << turn.index;
    }
    EXPECT_GT(first[0].label.height, 10 * first[1].label.height / 3) << "the paragraph wraps";
    EXPECT_FALSE(first[0].drawn.empty());

    // A text that changed since it was shown is laid out anew.
    files->folder.write(nsMenu::licenceFileName(1), "Another text\n");
    press(PadButton::kRight);
    const Shown changed = shown();
    EXPECT_EQ(changed.text, "Another text\n");
    EXPECT_LT(changed.label.height, first[1].label.height);
}

TEST_F(MenuNodeConfigSteamTest, BorderlessRefusesSizesLargerThanTheDesktop) {
    const cocos2d::Size savedDesktop = desktopSize;
    desktopSize = cocos2d::Size(1024, 768);
    storeDisplay(1, 5, 3);
    MenuNodeConfigSteam* page = open(1);
    tap(PadButton::kDecide);
    press(PadButton::kDown);
    tap(PadButton::kDecide);
    wait(0.05f);
    ASSERT_NE(page->resolutionManager, nullptr);
    const std::vector<ResolutionEntry> sorted = getSortedResolutionList();
    int tooLarge = -1;
    int fits = -1;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].size.width > 1024 && tooLarge < 0) tooLarge = static_cast<int>(i);
        if (sorted[i].size.width < 1024 && sorted[i].id != 3) fits = static_cast<int>(i);
    }
    ASSERT_GE(tooLarge, 0);
    ASSERT_GE(fits, 0);
    // A refused choice keeps the window open and stores nothing.
    page->resolutionManager->setFocus(tooLarge);
    tap(PadButton::kDecide);
    EXPECT_NE(page->resolutionWindow, nullptr);
    EXPECT_EQ(stored("borderless_resolution"), 3);
    // Cancel does not close the window either.
    tap(PadButton::kCancel);
    EXPECT_NE(page->resolutionWindow, nullptr);
    page->resolutionManager->setFocus(fits);
    tap(PadButton::kDecide);
    EXPECT_EQ(page->resolutionWindow, nullptr);
    EXPECT_EQ(stored("borderless_resolution"), sorted[static_cast<size_t>(fits)].id);
    EXPECT_TRUE(existsInWritablePath(getCommonFileName()));
    desktopSize = savedDesktop;
}

}  // namespace

namespace {

// The key binding window from the title's controls category: a key pressed
// and released on a row binds it by swap, pad Cancel leaves the window open,
// OK writes "common.bin" and gives the page its input back.
TEST_F(MenuNodeConfigSteamTest, TheKeyBindingWindowBindsAKeyAndOkWritesIt) {
    work->commonData.configData.setKeyboardBindings(makeDefaultKeyBindings());
    MenuNodeConfigSteam* page = open(1);
    uitest::FakeKeyboard keyboard;
    page->keyboard = &keyboard;
    openKeyBindingWindow(page);
    nsMenu::nsInput::Manager* window = page->getManagerStack().top();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window, page->pageManagers.front());
    EXPECT_EQ(window->getFocus(), 0);

    // Cancel does nothing in the idle window.
    tap(PadButton::kCancel);
    EXPECT_EQ(page->getManagerStack().top(), window);
    // Decide on the decide row, then the cancel key C pressed and released:
    // C goes to decide and the old decide key X to cancel.
    tap(PadButton::kDecide);
    EXPECT_TRUE(page->capture.keyCaptureActive);
    keyboard.press('C');
    step();
    keyboard.release('C');
    wait(0.1f);
    EXPECT_FALSE(page->capture.keyCaptureActive);
    EXPECT_EQ(work->commonData.configData.keyBindings[0], 'C');
    EXPECT_EQ(work->commonData.configData.keyBindings[1], 'X');
    EXPECT_FALSE(existsInWritablePath(getCommonFileName()));

    // Focus on OK (below reset, below the eleven rows) and decide.
    EXPECT_FALSE(window->paused);
    for (int i = 0; i < 12; ++i) press(PadButton::kDown);
    EXPECT_EQ(window->getFocus(), nsMenu::kKeyBindingOkFocus);
    tap(PadButton::kDecide);
    wait(0.1f);
    EXPECT_EQ(page->getManagerStack().top(), nullptr);
    EXPECT_FALSE(page->pageManagers.front()->paused);
    ConfigData onDisk;
    ASSERT_EQ(onDisk.load(), ConfigData::kLoaded);
    EXPECT_EQ(onDisk.keyBindings[0], 'C');
}

// The window's title and its reset label are the text after their lines'
// kind.
TEST_F(MenuNodeConfigSteamTest, TheKeyBindingWindowShowsItsTitleAndResetWithoutTheirKind) {
    writeNumberedMessages("menu", "menu", 240, {{183, "w,Keyboard"}, {187, "r,Reset the keys"}});
    loadMessages();
    work->commonData.configData.setKeyboardBindings(makeDefaultKeyBindings());
    MenuNodeConfigSteam* page = open(1);
    openKeyBindingWindow(page);
    ASSERT_NE(page->getManagerStack().top(), page->pageManagers.front());
    // "Keyboard" also names the row that opened the window.
    EXPECT_GE(countLabels(scene, "Keyboard"), 1);
    EXPECT_EQ(countLabels(scene, "w,Keyboard"), 0);
    EXPECT_EQ(countLabels(scene, "Reset the keys"), 1);
    EXPECT_EQ(countLabels(scene, "r,Reset the keys"), 0);
}

// The key names come from "keyboard.txt" at the key window's first opening
// and stay with the screen: a later change of the file reaches the next
// screen, not the next opening of the same one.
TEST_F(MenuNodeConfigSteamTest, TheKeyNamesAreReadAtTheFirstOpeningAndKeptByTheScreen) {
    work->commonData.configData.setKeyboardBindings(makeDefaultKeyBindings());
    const std::vector<std::string> first = {"Backspace", "Enter", "Escape"};
    const std::vector<std::string> second = {"Rueck", "Eingabe"};
    auto writeNames = [this](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += name + "\n";
        files->folder.write("keyboard.txt", text);
    };
    // Opens the key window of the title's controls category and closes it by OK.
    auto openAndClose = [this](MenuNodeConfigSteam* page, bool fromList) {
        if (fromList) {
            press(PadButton::kDown);
            tap(PadButton::kDecide);
            press(PadButton::kDown);
        }
        tap(PadButton::kDecide);
        wait(0.1f);
        nsMenu::nsInput::Manager* window = page->getManagerStack().top();
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < 12; ++i) press(PadButton::kDown);
        ASSERT_EQ(window->getFocus(), nsMenu::kKeyBindingOkFocus);
        tap(PadButton::kDecide);
        wait(0.1f);
        ASSERT_EQ(page->getManagerStack().top(), nullptr);
    };
    writeNames(first);
    MenuNodeConfigSteam* page = open(1);
    uitest::FakeKeyboard keyboard;
    page->keyboard = &keyboard;
    EXPECT_TRUE(page->keyNames.empty());
    openAndClose(page, true);
    EXPECT_EQ(page->keyNames, first);

    writeNames(second);
    openAndClose(page, false);
    EXPECT_EQ(page->keyNames, first);

    page->removeFromParent();
    MenuNodeConfigSteam* next = open(1);
    next->keyboard = &keyboard;
    openAndClose(next, true);
    EXPECT_EQ(next->keyNames, second);
}

// The pad window from the title's controls category: the swap by release,
// then OK gives the page its input back and writes "common.bin".
TEST_F(MenuNodeConfigSteamTest, ThePadWindowSwapsOnReleaseAndOkGivesThePageBack) {
    ConfigData& config = work->commonData.configData;
    const int defaults[4] = {0x80, 0x08, 0x01, 0x40};
    for (int i = 0; i < 4; ++i) config.padAssignments[i] = defaults[i];
    config.setKeyboardBindings(makeDefaultKeyBindings());
    addFrame("menu/finger", 8, 8);  // the screen's pointer, hidden while the window is open
    MenuNodeConfigSteam* page = open(1);
    ASSERT_NE(page->finger, nullptr);
    uitest::FakeKeyboard keyboard;
    page->keyboard = &keyboard;
    press(PadButton::kDown);
    ASSERT_EQ(page->shownCategory, page->controlsCategory);
    tap(PadButton::kDecide);
    wait(0.1f);
    tap(PadButton::kDecide);  // the pad row, first of the category
    wait(0.1f);
    nsMenu::nsInput::Manager* window = page->getManagerStack().top();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window, page->pageManagers.front());
    EXPECT_FALSE(page->finger->isVisible());

    // The Y button released on the Cancel row: Y cancels, B takes Y.
    press(PadButton::kDown);
    tap(PadButton::kY);
    EXPECT_EQ(config.padAssignments[1], 0x01);
    EXPECT_EQ(config.padAssignments[2], 0x08);
    for (int i = 0; i < 3; ++i) press(PadButton::kDown);
    EXPECT_EQ(window->getFocus(), nsMenu::kPadAssignmentOkFocus);
    tap(PadButton::kDecide);
    wait(0.1f);
    EXPECT_FALSE(page->pageManagers.front()->paused);
    EXPECT_TRUE(page->finger->isVisible());
    ConfigData onDisk;
    ASSERT_EQ(onDisk.load(), ConfigData::kLoaded);
    EXPECT_EQ(onDisk.padAssignments[2], 0x08);
}

}  // namespace
