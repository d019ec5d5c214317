// The licence page of the title's settings on the demo data, in a window of
// each shape: the view shows only whole lines at its top and bottom edges,
// at rest, scrolled a key press at a time, dragged and at its end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "engine/ui/ScrollView.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/app/gl/TitleSettingsSteps.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using apptest::idle;
using apptest::kSettingsWalkSettle;
using apptest::licencePageLabel;
using apptest::settingsShot;
using apptest::tap;

// The licence category of the title's settings: the second-to-last.
constexpr int kTitleLicenceCategory = 2;
// A place the text may rest at after a drag: a fraction of a point past
// the place three key presses leave it.
constexpr float kDraggedPoints = 7.3f;

// Where the licence page's text lies in the picture: the top of its first
// line as drawn (letters and shadow: the shadow drops each line's lowest
// rows below the next line's top) and its lines' height, in world points.
struct ShownLines {
    float top = 0.0f;
    float lineHeight = 0.0f;
    // The line (from 0) a picture row (from the picture's top) lies on.
    int lineAt(int row, float scale) const {
        const float y = cocos2d::Director::getInstance()->getWinSize().height - (static_cast<float>(row) + 0.5f) / scale;
        return static_cast<int>(std::floor((top - y) / lineHeight));
    }
    float lineTop(int line) const { return top - static_cast<float>(line) * lineHeight; }
};

// The picture rows within the view that the page's text draws on (the rows
// the picture changes in when the text is hidden), from the top, and the
// picture's pixels per point.
std::vector<int> rowsTheTextDraws(const cocos2d::ui::ScrollView& view, cocos2d::Label& text, const char* name,
                                  float& scale) {
    cocos2d::Image* with = settingsShot(name);
    text.setVisible(false);
    cocos2d::Image* without = apptest::readRunningScene();
    text.setVisible(true);
    std::vector<int> rows;
    if (with == nullptr || without == nullptr || with->getDataLen() != without->getDataLen()) return rows;
    scale = apptest::shotScale(with);
    apptest::visitShotPixels(with, apptest::screenBox(&view), [&](int x, int y, int r, int g, int b) {
        const unsigned char* p = without->getData() + (static_cast<size_t>(y) * without->getWidth() + x) * 4;
        if ((p[0] != r || p[1] != g || p[2] != b) && (rows.empty() || rows.back() != y)) rows.push_back(y);
    });
    return rows;
}

// The first and the last line the licence view shows are whole: every
// picture row of theirs lies inside the view. At the top of the text the
// first line shows.
void expectWholeLinesShown(nsMenu::MenuNodeConfigSteam& settings, const std::string& name, bool atTop) {
    cocos2d::Label* text = licencePageLabel(settings);
    ASSERT_NE(text, nullptr) << name;
    ASSERT_GT(text->getContentSize().height, 0.0f) << name;
    cocos2d::Label* oneLine = createShadowLabel(cocos2d::Vec2(), " ", cocos2d::Vec2(),
                                                nsMenu::MenuNodeConfigSteam::kLicenceTextFontSize);
    ASSERT_NE(oneLine, nullptr);
    const cocos2d::Rect textBox = apptest::screenBox(text);
    const float worldScale = textBox.size.height / text->getContentSize().height;
    const ShownLines lines{textBox.getMaxY() - kLabelShadowOffset * worldScale,
                           oneLine->getContentSize().height * worldScale};
    float scale = 1.0f;
    const std::vector<int> rows = rowsTheTextDraws(*settings.licenceView, *text, name.c_str(), scale);
    ASSERT_FALSE(rows.empty()) << name << ": no text in the view";
    const cocos2d::Rect viewBox = apptest::screenBox(settings.licenceView);
    const float slack = 1.0f / scale;  // a picture row of rounding
    for (const int row : {rows.front(), rows.back()}) {
        const int line = lines.lineAt(row, scale);
        EXPECT_LE(lines.lineTop(line), viewBox.getMaxY() + slack)
            << name << ": line " << line << " is cut by the view's top edge";
        EXPECT_GE(lines.lineTop(line + 1), viewBox.getMinY() - slack)
            << name << ": line " << line << " is cut by the view's bottom edge";
    }
    if (atTop) {
        EXPECT_EQ(lines.lineAt(rows.front(), scale), 0) << name << ": the first line does not show";
    }
}

class DemoLicenceLinesGLTest : public ::testing::TestWithParam<apptest::SettingsWindow> {};

// The title settings' licence page, in a window of each shape: the view
// shows whole lines at its top and bottom edges with the text at rest at
// its top, after the player scrolls it a key press at a time, where a drag
// leaves it and at its end.
TEST_P(DemoLicenceLinesGLTest, TheViewShowsOnlyWholeLinesAtItsEdges) {
    const apptest::SettingsWindow& window = GetParam();
    apptest::inTitleSettings(window, [&](apptest::PadWalk& walk, nsMenu::MenuNodeConfigSteam& settings) {
        for (int i = 0; i < kTitleLicenceCategory; ++i) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
        }
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSettingsWalkSettle)})) << walk.failure();
        ASSERT_EQ(settings.shownCategory, kTitleLicenceCategory);
        ASSERT_NE(settings.licenceView, nullptr);
        const std::string shape = window.shape.name;
        expectWholeLinesShown(settings, shape + "-licence-at-rest", true);
        for (int presses = 1; presses <= 3; ++presses) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
            expectWholeLinesShown(settings, shape + "-licence-scrolled-" + std::to_string(presses), false);
        }
        cocos2d::Vec2 dragged = settings.licenceView->getInnerContainerPosition();
        dragged.y += kDraggedPoints;
        settings.licenceView->setInnerContainerPosition(dragged);
        expectWholeLinesShown(settings, shape + "-licence-dragged", false);
        settings.licenceView->jumpToBottom();
        expectWholeLinesShown(settings, shape + "-licence-at-its-end", false);
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoLicenceLinesGLTest, ::testing::ValuesIn(apptest::kSettingsWindows),
                         apptest::settingsWindowName);

}  // namespace
