// The licence page of the title's settings screen: seventeen texts read by
// their bare names, one at a time in a scrolling view with a counter and two
// arrows; a position saved by cancel comes back once on re-entry. The view
// shows only whole lines: a line its top or bottom edge would cut is left
// out.
#include <algorithm>
#include <memory>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "engine/base/StringUtils.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menu/MenuMessageSlots.h"
#include "menu/settings/ConfigWidgets.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/LineScrollView.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;
using nsInput::KeyEvent;

// Added to root above its children of a lower z order; the texts, title, arrows and input manager
// all hang below this one node.
constexpr int kLicPageZ = 20;
const Size kLicViewSize(MenuNodeConfigSteam::kLicenceViewWidth, MenuNodeConfigSteam::kLicenceViewHeight);
const Vec2 kLicViewTopLeft(170, -60);
const Vec2 kLicScrollBarTopLeft(460, -50);
constexpr float kLicScrollBarWidth = 10.0f;
// The bar starts at y -50, 10 above the view's top at -60, and is 10 longer than the view, so both
// end at the same height at the bottom.
constexpr float kLicScrollBarExtra = 10.0f;
const Vec2 kLicTitlePosition(300, -34);
constexpr float kLicTitleFontSize = 16.0f;
constexpr int kLicTitleLine = 190;  // menu file
const Vec2 kLicArrowPositions[2] = {Vec2(260, -290), Vec2(400, -290)};
const Size kLicBackButtonSize(120, 220);
const Vec2 kLicBackButtonPosition(0, -30);
// Focus ids of the page.
constexpr int kLicLeftId = 0;
// The ids follow the order of the buttons in the list given to linkFocusStates: left arrow, right
// arrow, back button. Reordering that list means renumbering these.
constexpr int kLicRightId = 1;
constexpr int kLicBackId = 2;
// Points the text moves per Up or Down (and per repeat while held).
constexpr float kLicScrollStep = 5.0f;
constexpr int kLicSoundKind = 0;

}  // namespace

// The index counts from 0 and the file names from 1, padded to three digits: index 0 reads
// license_001.txt and index 16 reads license_017.txt.
std::string licenceFileName(int index) { return cocos2d::StringUtils::format("license_%03d.txt", index + 1); }

// Shows text i, on the first call as well as on a page turn. A turn replaces just the text view
// and its scroll bar; the title, arrows, back button and input manager are built while
// pageManagers is empty and then reused.
void MenuNodeConfigSteam::showLicence(int i) {
    if (categoryPageNode == nullptr) {
        categoryPageNode = cocos2d::Node::create();
        if (categoryPageNode == nullptr || root == nullptr) return;
        root->addChild(categoryPageNode, kLicPageZ);
    } else {
        if (licenceScrollBar != nullptr) licenceScrollBar->removeFromParent();
        if (licenceView != nullptr) licenceView->removeFromParent();
    }
    // Cleared here because the bar is assigned again only if the new view is created; otherwise
    // the pointer would still name the removed one.
    licenceScrollBar = nullptr;
    lastPageFocus = 0;
    // An index outside the texts is held to the nearest end, so -1 shows the first text.
    licenceIndex = std::clamp(i, 0, kLicenceCount - 1);
    const std::string text = readTextFile(licenceFileName(licenceIndex));

    licenceView = LineScrollView::create();
    if (licenceView != nullptr) {
        licenceView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
        licenceView->setContentSize(kLicViewSize);
        licenceView->setAnchorPoint(Vec2(0, 1));
        licenceView->setPosition(kLicViewTopLeft);
        categoryPageNode->addChild(licenceView);
        licenceScrollBar = attachScrollBar(licenceView, categoryPageNode, kLicScrollBarTopLeft,
                                           Size(kLicScrollBarWidth, kLicViewSize.height + kLicScrollBarExtra), nullptr);
        if (cocos2d::Label* label = licenceTexts.take(static_cast<size_t>(licenceIndex), text, kLicViewSize.width)) {
            // The text's shadow reaches below its last line: the label stands
            // that far above the container's bottom edge, and its lines as
            // drawn (letters and shadow) begin that far below its top.
            const Size textSize = label->getContentSize();
            label->setPosition(Vec2(0, kLabelShadowOffset));
            // The container is taller than the text by the shadow's reach, while setLines gets the
            // text height without it.
            licenceView->setInnerContainerSize(Size(textSize.width, textSize.height + kLabelShadowOffset));
            licenceView->addChild(label);
            licenceView->setLines(label->getLineHeight(), textSize.height);
        }
        // A vertical container's y runs from a negative value at the top of the text to 0 at its
        // end, so a value of 0 or less is a saved position and 1 means there is none. The restore
        // has to follow setInnerContainerSize, which moves the container itself.
        if (licenceScrollY <= 0) {
            const Vec2 position = licenceView->getInnerContainerPosition();
            licenceView->setInnerContainerPosition(Vec2(position.x, static_cast<float>(licenceScrollY)));
        }
    }
    // The saved position is used up, so a turned page starts at the top of its text.
    licenceScrollY = 1;

    if (pageManagers.empty()) {
        licenceTitle = addConfigLabel(categoryPageNode, kLicTitlePosition, std::string(), Vec2(0.5f, 1), kLicTitleFontSize);
        for (size_t a = 0; a < 2; ++a) {
            licenceArrows[a] = createConfigArrowButton(a == 1);
            if (licenceArrows[a] == nullptr) continue;
            licenceArrows[a]->setPosition(kLicArrowPositions[a]);
            categoryPageNode->addChild(licenceArrows[a]);
        }
        refreshLicenceArrows();
        // While the category list still has the input the page is a mere preview and gets no back
        // button; linkFocusStates then receives a null third entry.
        shown.backButton = nullptr;
        if (!categoryListActive) {
            shown.backButton = createConfigTransparentButton(kLicBackButtonSize);
            if (shown.backButton != nullptr) {
                shown.backButton->setPosition(kLicBackButtonPosition);
                categoryPageNode->addChild(shown.backButton);
            }
        }
        auto states = std::make_unique<nsStateMachine::StateContainer>();
        linkFocusStates(*states, {licenceArrows[0], licenceArrows[1], shown.backButton}, kLicLeftId, KeyEvent::Left,
                        KeyEvent::Right, false);
        // Decide on either arrow leads back to the left arrow. The lookup allows for an arrow that
        // could not be created and so has no state.
        for (int id : {kLicLeftId, kLicRightId}) {
            if (auto it = states->find(id); it != states->end()) {
                it->second->addTransition(
                    std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(KeyEvent::Decide), kLicLeftId));
            }
        }
        // The focus never leaves the left arrow: every key reaches the page.
        for (auto& [id, state] : *states) state->skip = true;
        nsInput::Manager* manager = nsInput::Manager::create();
        if (manager != nullptr) {
            manager->setStates(std::move(states));
            manager->setFocus(kLicLeftId);
            manager->setCallback([this](EventType type, int id) { onLicenceInput(type, id); });
            categoryPageNode->addChild(manager);
            // Filling pageManagers is also what marks the controls as built for the next
            // showLicence call.
            pageManagers.push_back(manager);
        }
    }
    // The counter is one-based: index 4 of seventeen texts reads " 5/17" after the title.
    if (licenceTitle != nullptr) {
        const std::string title = msgData != nullptr ? msgData->getLine(kMenuMessages, kLicTitleLine) : std::string();
        licenceTitle->setString(title + cocos2d::StringUtils::format(" %d/%d", licenceIndex + 1, kLicenceCount));
    }
}

// Hides and disables the arrow that has nowhere to lead: the left one at index 0, the right one at
// the last index. Disabling goes with hiding so that the button also stops reacting.
void MenuNodeConfigSteam::refreshLicenceArrows() {
    const bool shownArrows[2] = {licenceIndex >= 1, licenceIndex < kLicenceCount - 1};
    for (size_t a = 0; a < 2; ++a) {
        if (licenceArrows[a] == nullptr) continue;
        licenceArrows[a]->setEnabled(shownArrows[a]);
        licenceArrows[a]->setVisible(shownArrows[a]);
    }
}

// Handles input once the page has it; while the category list is active the events are dropped.
// Left, Right and the two arrows all end in turn, Up and Down move the text, and the arrows,
// finger and help text are refreshed after each handled event.
void MenuNodeConfigSteam::onLicenceInput(EventType type, int id) {
    if (categoryListActive) return;
    // Stops at both ends instead of relying on showLicence's clamp, which would rebuild the same
    // text and lose the reading position.
    auto turn = [this](int delta) {
        const int next = licenceIndex + delta;
        if (next < 0 || next >= kLicenceCount) return;
        showLicence(next);
    };
    // For OtherKey the id is a key number, for Decide it is a focus id, so type and id have to be
    // rewritten together before the switch.
    if (type == EventType::OtherKey && (id == static_cast<int>(KeyEvent::Left) || id == static_cast<int>(KeyEvent::Right))) {
        // Left and Right work as the arrows do.
        type = EventType::Decide;
        id = id == static_cast<int>(KeyEvent::Left) ? kLicLeftId : kLicRightId;
    }
    switch (type) {
        case EventType::Decide:
            playMenuSound(kLicSoundKind);
            if (id == kLicLeftId) {
                turn(-1);
            } else if (id == kLicRightId) {
                turn(1);
            } else if (id == kLicBackId) {
                // Pausing the page's manager keeps further keys out until returnToList runs in the
                // next frame, after this handler has finished with the page.
                if (!pageManagers.empty()) pageManagers.front()->paused = true;
                removeBackButton();
                runNextFrame(this, [this]() { returnToList(); });
            }
            break;
        case EventType::Cancel:
            playMenuSound(kLicSoundKind);
            // An empty pageManagers makes the next showLicence build the controls again.
            pageManagers.clear();
            if (categoryManager != nullptr) categoryManager->paused = false;
            removeBackButton();
            // The y is 0 or less, which is how showLicence recognises a saved position. The cast
            // drops the fraction: -120.5 is kept as -120.
            if (licenceView != nullptr) licenceScrollY = static_cast<int>(licenceView->getInnerContainerPosition().y);
            categoryListActive = true;
            break;
        case EventType::OtherKey:
            if (licenceView != nullptr && (id == static_cast<int>(KeyEvent::Up) || id == static_cast<int>(KeyEvent::Down))) {
                Vec2 position = licenceView->getInnerContainerPosition();
                // The container's y at the top of the text. A 200 high view on a 500 high
                // container gives -300: Up lowers y as far as -300 and Down raises it as far as 0,
                // so Down from -2 stops at 0 and not at 3.
                const float lowest = licenceView->getContentSize().height - licenceView->getInnerContainerSize().height;
                if (id == static_cast<int>(KeyEvent::Up)) {
                    position.y = std::max(position.y - kLicScrollStep, lowest);
                } else {
                    position.y = std::min(position.y + kLicScrollStep, 0.0f);
                }
                licenceView->setInnerContainerPosition(position);
            }
            break;
        case EventType::FocusMoved: break;
    }
    refreshLicenceArrows();
    moveFinger();
    updateHelpText();
}

}  // namespace nsMenu
