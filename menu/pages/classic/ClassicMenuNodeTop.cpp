/*
 * Lays out the classic top menu page and keeps its help line in step with the focused command.
 * buildContent does the layout in one pass: party and reserve panels, the status bar, the command
 * rows, then the time, gold, place and era texts, which are read once at that moment. The rows go
 * into commandButtons, where the index is the command number, and the linking, the initial focus
 * and the help text that follow all rely on that. After that onCommandFocused changes only the
 * status bar message.
 */
#include "menu/pages/classic/ClassicMenuNodeTop.h"

#include <new>

#include "core/files/FileAccess.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/pages/MenuStatusTexts.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;

// Reserve panels stand in a column 64 apart from (308, -48).
constexpr float kClsTopReserveX = 308.0f;
constexpr float kClsTopReserveTop = -48.0f;
// Reserve panel i hangs at -48 - 64 * i, so the third one is at -176.
constexpr float kClsTopReservePitch = 64.0f;
constexpr float kClsTopSeparatorWidth = 122.0f;
constexpr float kClsTopSeparatorHeight = 3.0f;
// The three lines are drawn whatever the number of reserve members, so empty places are still
// ruled off.
constexpr float kClsTopSeparatorYs[3] = {-110.0f, -173.0f, -236.0f};
// The command window and its rows, 16 apart from y -46.
const Rect kClsTopCommandWindow(0, -34, 120, 36);
constexpr float kClsTopCommandWindowCentreY = -6.0f;
constexpr float kClsTopCommandWindowCentreScaleY = 83.0f / 84.0f;
constexpr float kClsTopCommandWindowBottomY = -168.0f;
constexpr float kClsTopRowTop = -46.0f;
// Rows are 12 high, which leaves a gap of 4 between them. Row 2 has its top at -46 - 32 = -78.
constexpr float kClsTopRowPitch = 16.0f;
const Size kClsTopRowSize(120, 12);
// y 6 is half the row height and goes with the middle-left anchor, so the label is centred in its
// row. Changing the row height means changing this too.
const Vec2 kClsTopRowLabelPosition(20, 6);
// The two windows under the commands (place and era, time and gold): bars
// of 120 x 52 hanging from their top-left corner, their pieces shown at 0.8
// of the frame's height, so that they meet the command window and each
// other.
const Size kClsTopInfoBarSize(120, 52);
constexpr float kClsTopInfoBarScaleY = 0.8f;
// The two bars are 52 apart, one unscaled bar height.
constexpr float kClsTopInfoBarYs[2] = {-260.0f, -208.0f};
const Vec2 kClsTopInfoBarAnchor(0, 0);
const Vec2 kClsTopTimePosition(10, -277);
const Vec2 kClsTopGoldPosition(70, -295);
constexpr float kClsTopTextX = 10.0f;
constexpr float kClsTopOneLineY = -225.0f;
// Two lines stand 6 above and 6 below the single line's -225, so the pair keeps the same centre.
constexpr float kClsTopTwoLinesFirstY = -219.0f;
constexpr float kClsTopTwoLinesSecondY = -231.0f;
constexpr float kClsTopEraBaseOneLine = -208.0f;
constexpr float kClsTopEraBaseTwoLines = -214.0f;
// The era ends up at -208 - 35 = -243 under one line, or -214 - 35 = -249 under two. Either way it
// is 18 below the last place line.
constexpr float kClsTopEraDrop = 35.0f;
constexpr float kClsTopFontSize = 12.0f;
// Korean place names are set smaller to fit the window.
constexpr int kClsTopKoreanLanguage = 8;
constexpr float kClsTopKoreanLocationFontSize = 10.0f;
const cocos2d::Color3B kClsTopDisabledGrey(128, 128, 128);

const Vec2 kClsTopMiddleLeft(0, 0.5f);
const Vec2 kClsTopMiddleRight(1, 0.5f);

// A label that cannot be made is left out and the rest of the page is still built.
void addClassicTopLabel(cocos2d::Node* parent, const Vec2& position, const std::string& text, const Vec2& anchor,
              float size) {
    if (cocos2d::Label* label = createShadowLabel(position, text, anchor, size)) parent->addChild(label);
}

}  // namespace

ClassicMenuNodeTop* ClassicMenuNodeTop::create(int cursor) { return createWithCursor<ClassicMenuNodeTop>(cursor); }

// The cursor is the command that starts with the focus. Widgets that fail to build are skipped one
// by one, so a missing one does not stop the page.
void ClassicMenuNodeTop::buildContent(int cursor) {
    if (cocos2d::Node* party = createPartyStatusBars(true)) content->addChild(party);
    for (int i = 0; i < getReservePartyCount(); ++i) {
        if (cocos2d::Node* panel = createCharaStatusPanel(getReserveMemberAt(i), true)) {
            // The position depends on i and not on the panels added so far, so a panel that fails
            // leaves its place empty.
            panel->setPosition(Vec2(kClsTopReserveX, kClsTopReserveTop - kClsTopReservePitch * static_cast<float>(i)));
            content->addChild(panel);
        }
    }
    for (float y : kClsTopSeparatorYs) {
        if (auto* line = createSeparator(Rect(kClsTopReserveX, y, kClsTopSeparatorWidth, kClsTopSeparatorHeight))) content->addChild(line);
    }
    statusBar = StatusBar::create(topPageTitle(), false, [this](cocos2d::Node*) { onReturn(); }, nullptr, true);
    if (statusBar != nullptr) {
        statusBar->yReturns = true;
        content->addChild(statusBar);
    }

    addThreePieceWindow(content, {"menu/softkeywindow", kClsTopCommandWindow, kWindowBarCapTexels,
                                  kWindowBarCapTexels, kClsTopCommandWindowCentreY,
                                  kClsTopCommandWindowCentreScaleY, kClsTopCommandWindowBottomY});
    // Starting from an empty vector keeps index and command number equal if the content is built
    // again.
    commandButtons.clear();
    for (int i = 0; i < kTopCommandCount; ++i) {
        // The button's look is an empty layout that only gives it a size. What the player sees of
        // a row is its label and, when focused, the finger.
        auto* look = cocos2d::ui::Layout::create();
        look->setContentSize(kClsTopRowSize);
        CustomButton* row = CustomButton::create(look, nullptr, nullptr);
        if (row == nullptr) {
            // The null keeps the place of this command. Without it each later row would answer to
            // the command before its own.
            commandButtons.push_back(nullptr);
            continue;
        }
        row->setContentSize(kClsTopRowSize);
        row->setAnchorPoint(Vec2(0, 1));
        row->setPosition(Vec2(0, kClsTopRowTop - kClsTopRowPitch * static_cast<float>(i)));
        if (cocos2d::Sprite* finger = nsStatusPanel::createFrameSprite("menu/finger", Vec2(0, 0), Vec2(0, 0))) {
            row->setFocusHighlight(finger);
        }
        cocos2d::Label* label = createShadowLabel(kClsTopRowLabelPosition, topCommandLabel(i), kClsTopMiddleLeft, kClsTopFontSize);
        if (label != nullptr) {
            if (!isTopCommandEnabled(i)) label->setColor(kClsTopDisabledGrey);
            row->addChild(label);
        }
        // A disabled command keeps its row and index; it is greyed above and its button is
        // switched off here.
        if (!isTopCommandEnabled(i)) row->setEnabled(false);
        content->addChild(row);
        commandButtons.push_back(row);
    }

    for (float y : kClsTopInfoBarYs) {
        if (cocos2d::Layer* bar = addFrameBar(content, "menu/Win4", Rect(Vec2(0, y), kClsTopInfoBarSize),
                                              kWindowBarCapTexels, kWindowBarCapTexels)) {
            bar->setAnchorPoint(kClsTopInfoBarAnchor);
            bar->setScaleY(kClsTopInfoBarScaleY);
        }
    }
    addClassicTopLabel(content, kClsTopTimePosition, runningTimeLine(), kClsTopMiddleLeft, kClsTopFontSize);
    addClassicTopLabel(content, kClsTopGoldPosition, runningGoldText(), kClsTopMiddleRight, kClsTopFontSize);

    // The place may come as no line, one line or several. Nothing is drawn for none, and of more
    // than two only the first two appear.
    const std::vector<std::string> lines = runningLocationLines();
    const float locationSize = languageIndex == kClsTopKoreanLanguage ? kClsTopKoreanLocationFontSize : kClsTopFontSize;
    if (lines.size() == 1) {
        addClassicTopLabel(content, Vec2(kClsTopTextX, kClsTopOneLineY), lines[0], kClsTopMiddleLeft, locationSize);
    } else if (lines.size() >= 2) {
        addClassicTopLabel(content, Vec2(kClsTopTextX, kClsTopTwoLinesFirstY), lines[0], kClsTopMiddleLeft, locationSize);
        addClassicTopLabel(content, Vec2(kClsTopTextX, kClsTopTwoLinesSecondY), lines[1], kClsTopMiddleLeft, locationSize);
    }
    const std::string era = topPageEraLabel(runningEraIndex());
    if (!era.empty()) {
        // No place line counts like one line here, so the era then stays at the higher position.
        const float base = lines.size() >= 2 ? kClsTopEraBaseTwoLines : kClsTopEraBaseOneLine;
        addClassicTopLabel(content, Vec2(kClsTopTextX, base - kClsTopEraDrop), era, kClsTopMiddleLeft, kClsTopFontSize);
    }

    // Comes after the loop above because the command rows must exist before they are linked.
    linkCommands(cursor);
    // A cursor outside the command range, or one whose row could not be made, leaves the page
    // without an initial highlight instead of indexing past the vector.
    if (cursor >= 0 && cursor < kTopCommandCount && commandButtons[static_cast<size_t>(cursor)] != nullptr) {
        commandButtons[static_cast<size_t>(cursor)]->focused = true;
        // The flag is set directly on the button, so its look has to be refreshed by hand.
        commandButtons[static_cast<size_t>(cursor)]->updateVisual();
    }
    if (statusBar != nullptr) statusBar->setMessage(topCommandHelp(cursor), false);
}

void ClassicMenuNodeTop::onCommandFocused(int command) {
    if (statusBar != nullptr) statusBar->setMessage(topCommandHelp(command), false);
}

}  // namespace nsMenu
