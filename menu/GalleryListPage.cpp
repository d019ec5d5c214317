/*
 * Turns a list of texts into a selectable menu page. Each text gets a label and an input state
 * with the same index, so the number the input manager reports is also the row to colour and the
 * item handed to onDecide. Events from the manager pass through onEvent, which plays the cursor
 * sound and recolours the rows or calls the page's decide and cancel hooks; those answer through
 * report.
 */
#include "menu/GalleryListPage.h"

#include <algorithm>
#include <memory>

#include "engine/Label.h"
#include "ui/InputManagerStack.h"
#include "ui/MenuSound.h"
#include "ui/StateMachine.h"
#include "ui/UiHelpers.h"

namespace {

constexpr float kRowLeft = 40.0f;
constexpr float kRowTop = -60.0f;
constexpr float kRowHeight = 14.0f;
constexpr float kFontSize = 12.0f;
constexpr int kRefusalKind = 3;  // effect 1
const cocos2d::Color3B kFocusColour(255, 255, 0);

}  // namespace

void playGalleryRefusalSound() { playMenuSound(kRefusalKind); }

bool GalleryListPage::init(const std::vector<std::string>& texts, int firstItem) {
    // An empty list is refused because the focus clamp below needs at least one valid index.
    if (!MenuNodeBase::init() || texts.empty()) return false;
    const int count = static_cast<int>(texts.size());
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    for (int i = 0; i < count; ++i) {
        // Rows run downwards from kRowTop: row 2 sits at -60 - 14 * 2 = -88.
        cocos2d::Label* row = createShadowLabel(cocos2d::Vec2(kRowLeft, kRowTop - kRowHeight * static_cast<float>(i)),
                                                texts[i], cocos2d::Vec2(0, 1), kFontSize);
        if (row != nullptr) content->addChild(row);
        // A label that could not be made is still stored as null, so that row indices keep
        // matching state indices.
        rows.push_back(row);
        auto& state = (*states)[i];
        nsStateMachine::makeState(state);
        using nsMenu::nsInput::KeyEvent;
        // The end rows lack one transition, which stops the focus there: of five rows, row 0 has
        // only Down and row 4 only Up.
        if (i > 0) state->addTransition(std::make_unique<nsStateMachine::Trans>(nsMenu::nsInput::keyOf(KeyEvent::Up), i - 1));
        if (i + 1 < count) {
            state->addTransition(std::make_unique<nsStateMachine::Trans>(nsMenu::nsInput::keyOf(KeyEvent::Down), i + 1));
        }
    }
    manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) return false;
    manager->setStates(std::move(states));
    // A remembered position outside the list still gives a valid focus: with five rows, 9 becomes
    // 4 and -1 becomes 0.
    const int focus = std::clamp(firstItem, 0, count - 1);
    manager->setFocus(focus);
    manager->setCallback([this](nsMenu::nsInput::EventType type, int value) { onEvent(type, value); });
    addChild(manager);
    managerStack->push(manager);
    showFocus(focus);
    return true;
}

int GalleryListPage::getFocusedItem() const { return manager != nullptr ? manager->getFocus() : -1; }

void GalleryListPage::report(int result) {
    if (resultCallback) resultCallback(result);
}

void GalleryListPage::onEvent(nsMenu::nsInput::EventType type, int value) {
    using nsMenu::nsInput::EventType;
    switch (type) {
    case EventType::FocusMoved:
        playMenuSound(0);
        showFocus(value);
        break;
    case EventType::Decide:
        onDecide(value);
        break;
    case EventType::Cancel:
        onCancel();
        break;
    default:
        break;
    }
}

void GalleryListPage::showFocus(int item) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i] != nullptr) rows[i]->setColor(i == item ? kFocusColour : cocos2d::Color3B::WHITE);
    }
}
