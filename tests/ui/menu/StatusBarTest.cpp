/*
 * Tests the bar along the bottom of a menu page: title, help window, optional extra window, and
 * Return and Close buttons with their pad glyphs. A message is split into lines at backslashes,
 * its icon tags become pairs of wide spaces, and the text then either appears at once or is
 * revealed frame by frame, with icons added as their spaces come out. The fixture logs which
 * callback ran and with which sender. Key assignments, language and input device are shared
 * fixture state, so tests set them before building a bar or refreshing it.
 */
#include "ui/menu/StatusBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "tests/ui/StatusBarFrames.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using nsMenu::StatusBar;
namespace PB = PadButton;

// Tags as they stand in a message; the bar takes them out of the text and draws an icon in their
// place.
const std::string kFire = "<ICON_FIRE>";
const std::string kWater = "<ICON_WATER>";
const std::string kLight = "<ICON_LIGHT>";
// Two ideographic spaces (U+3000), the gap that the bar leaves in a line for one icon.
const std::string kTwoSpaces = "\u3000\u3000";

class StatusBarFixture : public statusbartest::StatusBarTest {
protected:
    // A bar in a page-like content node: its origin 346 points above the
    // bottom of the 480 x 320 view.
    StatusBar* addBar(bool withReturn, bool withClose, bool extra = false, bool plain = false) {
        // The content's origin is the zero point for the bar's coordinates, so a child at y -312
        // stands at 346 - 312 = 34 on screen.
        auto* content = cocos2d::Node::create();
        content->setPosition(0, 346);
        scene->addChild(content);
        StatusBar::Callback returnCallback;
        StatusBar::Callback closeCallback;
        // A callback left empty makes the bar leave out that button, so these two flags also
        // choose the layout.
        if (withReturn) returnCallback = [this](cocos2d::Node* sender) { calls.push_back({"return", sender}); };
        if (withClose) closeCallback = [this](cocos2d::Node* sender) { calls.push_back({"close", sender}); };
        StatusBar* bar = StatusBar::create("Items", extra, returnCallback, closeCallback, plain);
        EXPECT_NE(bar, nullptr);
        content->addChild(bar);
        return bar;
    }
    static std::string lineText(const StatusBar* bar, size_t line) {
        // A dash marks a label that does not exist, to tell it from one whose text is empty.
        return line < bar->lineLabels.size() ? bar->lineLabels[line]->getString() : std::string("-");
    }
    // The width the bar's labels give text.
    static float textWidth(const std::string& text) {
        // Measured on a throwaway label, so expected icon positions follow the font in use rather
        // than fixed numbers.
        return createShadowLabel(cocos2d::Vec2(), text, cocos2d::Vec2(0, 1), 12)->getContentSize().width;
    }
    // Glyphs (children tagged with a glyph key event) on button, as tags.
    static std::vector<int> glyphTags(const nsMenu::CustomButton* button) {
        // The tags stand for the buttons A (5), B (6), Y (9) and X (10). A list is returned and
        // not a single tag, so that a glyph left behind by a refresh shows up as an extra entry.
        std::vector<int> tags;
        for (const cocos2d::Node* child : button->getChildren()) {
            const int tag = child->getTag();
            if (tag == 5 || tag == 6 || tag == 9 || tag == 10) tags.push_back(tag);
        }
        return tags;
    }
    // Each test frame has a texture of its own.
    static bool showsFrame(const nsMenu::CustomButton* button, int tag, const std::string& frame) {
        // The cast fails for a child that is not a sprite, such as a key cap, so this is true only
        // for a pad glyph with the right picture.
        auto* glyph = dynamic_cast<cocos2d::Sprite*>(button->getChildByTag(tag));
        cocos2d::SpriteFrame* cached = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return glyph != nullptr && cached != nullptr && glyph->getTexture() == cached->getTexture();
    }

    // The sender tells a tap from the Y key: a tap passes the button, the key passes null.
    struct Call {
        std::string what;
        cocos2d::Node* sender;
    };
    std::vector<Call> calls;
};

TEST_F(StatusBarFixture, WindowsAndButtonsFillTheBottomStripFromTheRight) {
    // The help window takes what the others leave: with both buttons it is 480 - 112 - 50 - 20 =
    // 298 wide. With Return and the extra window it is 480 - 112 - 50 - 118 = 200, and the extra
    // window starts at 112 + 200 = 312. A plain bar drops all of them and spans the full 480.
    struct Case {
        bool withReturn, withClose, extra, plain;
        float helpX, helpWidth, extraX;
    };
    // Return is 50 wide, Close 20, the extra window 118, the title 112.
    const Case cases[] = {
        {true, true, false, false, 112, 298, 0},   {true, false, true, false, 112, 200, 312},
        {false, true, false, false, 112, 348, 0},  {false, false, false, false, 112, 368, 0},
        {true, true, true, false, 112, 180, 292},  {true, true, false, true, 0, 480, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.withReturn) + std::to_string(c.withClose) + std::to_string(c.extra) +
                     std::to_string(c.plain));
        StatusBar* bar = addBar(c.withReturn, c.withClose, c.extra, c.plain);
        ASSERT_NE(bar->helpWindow, nullptr);
        EXPECT_FLOAT_EQ(bar->helpWindow->getPositionX(), c.helpX);
        EXPECT_FLOAT_EQ(bar->helpWindow->getPositionY(), -312);
        EXPECT_FLOAT_EQ(bar->helpWindow->getContentSize().width, c.helpWidth);
        EXPECT_FLOAT_EQ(bar->helpWindow->getContentSize().height, 34);
        EXPECT_EQ(bar->extraWindow != nullptr, c.extra && !c.plain);
        if (bar->extraWindow != nullptr) {
            EXPECT_FLOAT_EQ(bar->extraWindow->getPositionX(), c.extraX);
        }
        // Plain overrides the callbacks: no buttons are made even when both are given.
        const bool withReturn = c.withReturn && !c.plain;
        const bool withClose = c.withClose && !c.plain;
        ASSERT_EQ(bar->returnButton != nullptr, withReturn);
        ASSERT_EQ(bar->closeButton != nullptr, withClose);
        if (withReturn) {
            EXPECT_FLOAT_EQ(bar->returnButton->getPositionX(), 455);
            EXPECT_FLOAT_EQ(bar->returnButton->getPositionY(), -329);
        }
        if (withClose) {
            // Buttons are placed by their centres. Close sits left of Return at 480 - 50 - 10 =
            // 420, or at the window's edge at 480 - 10 = 470 when Return is absent.
            EXPECT_FLOAT_EQ(bar->closeButton->getPositionX(), withReturn ? 420 : 470);
            EXPECT_FLOAT_EQ(bar->closeButton->getPositionY(), -329);
        }
        ASSERT_NE(bar->titleLabel, nullptr);
        EXPECT_EQ(bar->titleLabel->getString(), "Items");
        EXPECT_FLOAT_EQ(bar->titleLabel->getPositionX(), 56);
        EXPECT_FLOAT_EQ(bar->titleLabel->getPositionY(), -10);
        // The title label exists on a plain bar too and is merely hidden, so it can be used
        // without a null check.
        EXPECT_EQ(bar->titleLabel->isVisible(), !c.plain);
        // An index of -1 means that no reveal is running.
        EXPECT_EQ(bar->revealIndex, -1);
    }
}

TEST_F(StatusBarFixture, HelpLinesComeOutOneCharacterPerThirtiethOfASecond) {
    StatusBar* bar = addBar(true, true);
    frame();
    // The C++ escape yields one backslash, which separates the lines "ab" and "cd".
    bar->setMessage("ab\\cd", false);
    ASSERT_EQ(bar->lineLabels.size(), 2u);
    EXPECT_FLOAT_EQ(bar->lineLabels[0]->getPositionX(), 10);
    EXPECT_FLOAT_EQ(bar->lineLabels[0]->getPositionY(), -4);
    EXPECT_FLOAT_EQ(bar->lineLabels[1]->getPositionY(), -18);
    EXPECT_EQ(bar->lineLabels[1]->getParent(), bar->helpWindow);

    // Each frame is 1/60 s; the end of a line keeps its time for the next.
    const std::vector<std::string> expected = {"|", "a|", "a|", "ab|", "ab|c", "ab|cd", "ab|cd"};
    for (size_t f = 0; f < expected.size(); ++f) {
        frame();
        EXPECT_EQ(lineText(bar, 0) + "|" + lineText(bar, 1), expected[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(bar->revealIndex, -1);

    // A one-line message goes back to y -10; the second label stays, empty.
    bar->setMessage("z", false);
    EXPECT_FLOAT_EQ(bar->lineLabels[0]->getPositionY(), -10);
    EXPECT_EQ(lineText(bar, 0), "");
    EXPECT_EQ(lineText(bar, 1), "");
    frame(2);
    EXPECT_EQ(lineText(bar, 0), "z");
}

TEST_F(StatusBarFixture, EveryBackslashStartsALineEvenAtTheEnd) {
    StatusBar* bar = addBar(true, true);
    frame();
    struct Case {
        const char* text;
        size_t lines;
        const char* shown;  // the lines' texts after the reveal, joined by '|'
    };
    // Two backslashes before "c" give two empty lines and then "c". A backslash at the end still
    // opens a last, empty line, which counts when the labels are placed.
    const Case cases[] = {{"ab\\", 2, "ab|"}, {"\\", 2, "|"}, {"\\\\c", 3, "||c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bar->setMessage(c.text, false);
        // Lines are counted in lineTexts16 and not in lineLabels, because labels from a longer
        // earlier message stay on the bar.
        ASSERT_EQ(bar->lineTexts16.size(), c.lines);
        // More than one line: the labels stack from y -4 in steps of 14.
        for (size_t i = 0; i < c.lines; ++i) {
            EXPECT_FLOAT_EQ(bar->lineLabels[i]->getPositionY(), -4.0f - 14.0f * static_cast<float>(i));
        }
        frame(20);
        std::string shown = lineText(bar, 0);
        for (size_t i = 1; i < c.lines; ++i) shown += "|" + lineText(bar, i);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(bar->revealIndex, -1);
    }
}

TEST_F(StatusBarFixture, ElementIconAppearsWithTheFirstOfItsTwoSpaces) {
    struct Case {
        int language;
        float iconSize;
    };
    // Language 1 draws icons 16 points wide, language 0 draws them 12 wide.
    for (const Case& c : {Case{1, 16}, Case{0, 12}}) {
        SCOPED_TRACE(c.language);
        languageIndex = c.language;
        StatusBar* bar = addBar(true, false);
        frame();
        bar->setMessage("X" + kFire + "Y", false);
        ASSERT_EQ(bar->lineTexts16.size(), 1u);
        // The tag itself never reaches the label; exactly two wide spaces replace it, whatever its
        // length.
        EXPECT_EQ(bar->lineTexts16[0], u"X\u3000\u3000Y");
        cocos2d::Label* label = bar->lineLabels[0];
        frame(2);
        EXPECT_EQ(label->getString(), "X");
        EXPECT_EQ(label->getChildrenCount(), 0u);
        // The width before any wide space is where the icon's left edge belongs. The icon is
        // placed by its centre, hence half its size is added below.
        const float afterX = label->getContentSize().width;
        EXPECT_FLOAT_EQ(afterX, textWidth("X"));
        frame(2);
        EXPECT_EQ(label->getString(), "X\u3000");
        // The icon arrives with the first wide space, on frame 4; the second space on frame 6 and
        // "Y" on frame 8 must not add another.
        ASSERT_EQ(label->getChildrenCount(), 1u);
        cocos2d::Node* icon = label->getChildren().at(0);
        EXPECT_FLOAT_EQ(icon->getContentSize().width, c.iconSize);
        EXPECT_FLOAT_EQ(icon->getPositionX(), afterX + c.iconSize / 2);
        EXPECT_FLOAT_EQ(icon->getPositionY(), c.iconSize / 2);
        frame(2);
        EXPECT_EQ(label->getString(), "X" + kTwoSpaces);
        frame(2);
        EXPECT_EQ(label->getString(), "X" + kTwoSpaces + "Y");
        EXPECT_EQ(label->getChildrenCount(), 1u);
        EXPECT_EQ(bar->revealIndex, -1);
    }
    // Puts back the value that the first case ran with, which gives 16-point icons.
    languageIndex = 1;
}

TEST_F(StatusBarFixture, IconsOfDifferentTagsKeepTheirPlacesInTheLine) {
    StatusBar* bar = addBar(false, false);
    bar->setMessage(kLight + "a" + kFire + kWater, false);
    ASSERT_EQ(bar->iconLists.size(), 1u);
    // Each pair is the icon's character index in the converted line and its icon number. Two
    // spaces and "a" come before the fire icon, so it starts at 3, and the water icon follows two
    // characters later at 5.
    const std::vector<std::pair<int, int>> expected = {{0, 3}, {3, 0}, {5, 1}};
    EXPECT_EQ(bar->iconLists[0], expected);
    EXPECT_EQ(bar->lineTexts16[0], u"\u3000\u3000a\u3000\u3000\u3000\u3000");

    // Drawn, a later tag's icon still stands over its own spaces.
    frame();
    bar->setMessage(kLight + "a" + kFire + "b", true);
    cocos2d::Label* label = bar->lineLabels[0];
    EXPECT_EQ(label->getString(), kTwoSpaces + "a" + kTwoSpaces + "b");
    ASSERT_EQ(label->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(label->getChildren().at(0)->getPositionX(), 8);
    // The offset is the width of the text before the icon's own gap, here a full gap and "a", plus
    // half of the 16-point icon.
    EXPECT_FLOAT_EQ(label->getChildren().at(1)->getPositionX(), textWidth(kTwoSpaces + "a") + 8);
}

TEST_F(StatusBarFixture, ShowAtOnceShowsLinesAndIconsWithoutAReveal) {
    StatusBar* bar = addBar(true, true);
    frame();
    bar->setMessage("X" + kWater + "Y\\Z", true);
    // Showing at once leaves the index at -1, so later frames have nothing to continue and cannot
    // add the icon a second time.
    EXPECT_EQ(bar->revealIndex, -1);
    ASSERT_EQ(bar->lineLabels.size(), 2u);
    cocos2d::Label* first = bar->lineLabels[0];
    EXPECT_EQ(first->getString(), "X" + kTwoSpaces + "Y");
    EXPECT_EQ(lineText(bar, 1), "Z");
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(first->getChildren().at(0)->getPositionX(), textWidth("X") + 8);
    // Later frames change nothing.
    frame(10);
    EXPECT_EQ(first->getString(), "X" + kTwoSpaces + "Y");
    EXPECT_EQ(lineText(bar, 1), "Z");
    EXPECT_EQ(first->getChildrenCount(), 1u);
}

TEST_F(StatusBarFixture, EmptyAndUnusualTextsEndCleanly) {
    StatusBar* bar = addBar(true, true);
    frame();
    // Puts an icon on the label first, so that the empty message has something to clear.
    bar->setMessage("X" + kFire, true);
    ASSERT_EQ(bar->lineLabels[0]->getChildrenCount(), 1u);

    // An empty text clears the labels and their icons and shows nothing.
    bar->setMessage("", false);
    EXPECT_EQ(lineText(bar, 0), "");
    EXPECT_EQ(bar->lineLabels[0]->getChildrenCount(), 0u);
    EXPECT_EQ(bar->revealIndex, -1);
    frame(5);
    EXPECT_EQ(lineText(bar, 0), "");

    // An empty line in the middle is passed over.
    bar->setMessage("a\\\\b", false);
    frame(20);
    // The empty second line needs no character to finish; the reveal goes on to the third line,
    // which keeps its own label.
    EXPECT_EQ(lineText(bar, 0) + "|" + lineText(bar, 1) + "|" + lineText(bar, 2), "a||b");
    EXPECT_EQ(bar->revealIndex, -1);

    // A line that is not UTF-8 ends the message there, with no reveal.
    bar->setMessage("ok\\\xff\xfe", false);
    EXPECT_EQ(bar->revealIndex, -1);
    // Only "ok" was converted before the bad bytes ended the splitting. It is stored but not
    // shown, since no reveal starts.
    EXPECT_EQ(bar->lineTexts16.size(), 1u);
    frame(5);
    EXPECT_EQ(lineText(bar, 0), "");

    // Characters outside the basic plane come out whole.
    bar->setMessage("\xF0\x9F\x98\x80!", false);
    frame(6);
    // The four bytes are one character that takes two UTF-16 units. Half of such a pair has no
    // valid UTF-8 form, so the reveal must not leave the text cut between them.
    EXPECT_EQ(lineText(bar, 0), "\xF0\x9F\x98\x80!");
}

TEST_F(StatusBarFixture, GlyphsFollowTheFaceButtonAssignments) {
    // The four numbers are the actions assigned to A, B, Y and X. Return shows the button that
    // holds 0x08 and Close the one that holds 0x01: with 0x08 on X, Return gets tag 10 and the X
    // picture. If no button holds the action, A's glyph is used.
    struct Case {
        const char* what;
        int32_t a, b, y, x;
        int returnTag;
        const char* returnFrame;
        int closeTag;
        const char* closeFrame;
    };
    const Case cases[] = {
        {"default", 0x80, 0x08, 0x01, 0x40, 6, "menu/BtnB", 9, "menu/BtnY"},
        {"cancel on X", 0x80, 0x40, 0x01, 0x08, 10, "menu/BtnX", 9, "menu/BtnY"},
        {"cancel on A, Y on X", 0x08, 0x80, 0x40, 0x01, 5, "menu/BtnA", 10, "menu/BtnX"},
        {"no slot holds either", 0x80, 0x80, 0x40, 0x40, 5, "menu/BtnA", 5, "menu/BtnA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built under the assignments.
        setAssignments(c.a, c.b, c.y, c.x);
        StatusBar* bar = addBar(true, true);
        // Comparing whole lists checks the number of glyphs as well as the tag.
        EXPECT_EQ(glyphTags(bar->returnButton), std::vector<int>{c.returnTag});
        EXPECT_EQ(glyphTags(bar->closeButton), std::vector<int>{c.closeTag});
        EXPECT_TRUE(showsFrame(bar->returnButton, c.returnTag, c.returnFrame));
        EXPECT_TRUE(showsFrame(bar->closeButton, c.closeTag, c.closeFrame));

        // Changed back and forth: each button keeps exactly one glyph.
        setAssignments(0x80, 0x08, 0x01, 0x40);
        // Assignments are not passed to the bar; it reads them again when the glyphs are
        // refreshed.
        bar->refreshButtonGlyphs();
        EXPECT_EQ(glyphTags(bar->returnButton), std::vector<int>{6});
        EXPECT_EQ(glyphTags(bar->closeButton), std::vector<int>{9});
        setAssignments(c.a, c.b, c.y, c.x);
        bar->refreshButtonGlyphs();
        EXPECT_EQ(glyphTags(bar->returnButton), std::vector<int>{c.returnTag});
        EXPECT_EQ(glyphTags(bar->closeButton), std::vector<int>{c.closeTag});
        EXPECT_TRUE(showsFrame(bar->returnButton, c.returnTag, c.returnFrame));
    }
    // Without a settings record the A button's glyph stands in.
    gameWork = nullptr;
    EXPECT_EQ(StatusBar::glyphEvent(PB::kCancel), 5);
}

// A keyboard player sees key caps on Return and Close, tagged as the glyphs
// are; a press on the pad brings the pad's glyphs back at the next frame,
// and a key press the caps again.
TEST_F(StatusBarFixture, KeyboardPlayersSeeKeyCapsAndPadPlayersTheGlyphs) {
    // The device is chosen before the bar is built, so the very first glyphs are already key caps.
    pad.keyboard = true;
    StatusBar* bar = addBar(true, true);
    ASSERT_NE(bar->returnButton->getChildByTag(6), nullptr);
    // The tag was found just above, so a failed cast means that the child is there but is no pad
    // sprite.
    EXPECT_EQ(dynamic_cast<cocos2d::Sprite*>(bar->returnButton->getChildByTag(6)), nullptr) << "a key cap";
    EXPECT_EQ(dynamic_cast<cocos2d::Sprite*>(bar->closeButton->getChildByTag(9)), nullptr) << "a key cap";
    EXPECT_EQ(glyphTags(bar->returnButton), std::vector<int>{6});

    pad.keyboard = false;
    // No refresh is called here: the bar has to notice the change of device by itself during the
    // step.
    step();
    EXPECT_TRUE(showsFrame(bar->returnButton, 6, "menu/BtnB"));
    EXPECT_TRUE(showsFrame(bar->closeButton, 9, "menu/BtnY"));
    EXPECT_EQ(glyphTags(bar->returnButton), std::vector<int>{6});

    pad.keyboard = true;
    step();
    EXPECT_EQ(dynamic_cast<cocos2d::Sprite*>(bar->returnButton->getChildByTag(6)), nullptr);
    EXPECT_EQ(glyphTags(bar->closeButton), std::vector<int>{9});
}

TEST_F(StatusBarFixture, ButtonsAndTheYShortcutCallBackUnlessDisabled) {
    // Created while Y is held: releasing it does not close the page.
    pad.held = PB::kY;
    StatusBar* bar = addBar(true, true);
    frame();
    release(PB::kY);
    EXPECT_TRUE(calls.empty());
    // A full press and release made after the bar exists does count, unlike the release of a key
    // held from before.
    press(PB::kY);
    release(PB::kY);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "close");
    // The key shortcut has no button behind it, so callbacks must accept a null sender.
    EXPECT_EQ(calls[0].sender, nullptr);
    calls.clear();

    // The flag sends Y to the Return callback even though this bar has a Close button.
    bar->yReturns = true;
    press(PB::kY);
    release(PB::kY);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "return");
    calls.clear();

    // Taps: the Return button at (455, 17) and Close at (420, 17) on screen.
    tapAt(455, 17);
    tapAt(420, 17);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "return");
    EXPECT_EQ(calls[0].sender, bar->returnButton);
    EXPECT_EQ(calls[1].what, "close");
    EXPECT_EQ(calls[1].sender, bar->closeButton);
    calls.clear();

    // One call disables both buttons and the Y shortcut, so neither taps nor the key reach a
    // callback.
    bar->setButtonsEnabled(false);
    EXPECT_FALSE(bar->returnButton->isEnabled());
    EXPECT_FALSE(bar->closeButton->isEnabled());
    tapAt(455, 17);
    tapAt(420, 17);
    press(PB::kY);
    release(PB::kY);
    EXPECT_TRUE(calls.empty());

    // With buttons taken off directly (as pages do) taps still reach the
    // buttons but are ignored.
    bar->setButtonsEnabled(true);
    // Only the bar's own flag is cleared, after both buttons were enabled again, so the tap has to
    // be stopped by the bar and not by the button.
    bar->buttonsEnabled = false;
    tapAt(455, 17);
    EXPECT_TRUE(calls.empty());
}

TEST_F(StatusBarFixture, YWithoutCloseAndWithoutYReturnsDoesNothing) {
    StatusBar* bar = addBar(true, false);
    frame();
    press(PB::kY);
    release(PB::kY);
    EXPECT_TRUE(calls.empty());
    // Y now has a target without a Close button, because it goes to the Return callback; before
    // this the key had nowhere to go.
    bar->yReturns = true;
    press(PB::kY);
    release(PB::kY);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
