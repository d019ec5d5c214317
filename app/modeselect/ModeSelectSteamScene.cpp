/*
 * Puts the three new-game options on one page, each with a left and a right arrow, above an OK
 * button. init fills entries, whose getters and setters work directly on the game-work options,
 * and buildPage turns them into windows, arrows and a focus graph. Input then arrives in
 * onMenuEvent, which changes a value through applyValue and refreshes finger, help text and arrows
 * from focusId. An arrow's id is 10 * row + column, so id / 10 is the row and id % 10 the side;
 * OK's id counts as the row after the last. Changes are stored immediately, not on OK.
 */
#include "app/modeselect/ModeSelectSteamScene.h"

#include <memory>
#include <string>

#include "app/modeselect/ModeSelectScene.h"
#include "core/MsgData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "shell/SceneFlow.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/MenuNodeBase.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

using cocos2d::Vec2;
using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;

namespace {

constexpr int kMenuSlot = 35;    // "msg/menu.txt"
constexpr int kSmallSlot = 63;   // "msg/small.txt"
constexpr int kStartSlot = 65;   // "msg/start.txt"
constexpr int kSystemSlot = 66;  // "msg/system.txt"
constexpr float kWindowWidth = 300.0f;

std::string line(int slot, int number) { return msgData != nullptr ? msgData->getLine(slot, number) : std::string(); }
std::string text(int slot, int number) { return msgData != nullptr ? msgData->getText(slot, number) : std::string(); }

// The row numbers must match the order in which init pushes the entries. Callers get a pointer
// into the live options, or null without a game-work object.
int32_t* optionWord(int row) {
    if (gameWork == nullptr) return nullptr;
    switch (row) {
    case 0: return &gameWork->optionData.battleMode;
    case 1: return &gameWork->optionData.graphicMode;
    case 2: return &gameWork->optionData.classicUi;
    default: return nullptr;
    }
}

ConfigOptionEntry makeEntry(int row, std::string label, std::vector<std::string> descriptions,
                            std::vector<std::string> values) {
    ConfigOptionEntry entry;
    entry.label = std::move(label);
    entry.descriptions = std::move(descriptions);
    entry.values = std::move(values);
    // Captures just the row and looks the word up on every call, so no pointer into gameWork is
    // kept. Without a word the getter gives 0 and the setter does nothing.
    entry.getValue = [row]() {
        const int32_t* word = optionWord(row);
        return word != nullptr ? static_cast<int>(*word) : 0;
    };
    entry.setValue = [row](int value) {
        if (int32_t* word = optionWord(row)) *word = value;
    };
    return entry;
}

cocos2d::Layer* tiledBar(const char* frameName, const cocos2d::Rect& area, float cap) {
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return createTiledBarFromFrame(area, frame, cap, cap);
}

// Both sides share one upward picture. After the 270 degree clockwise turn given to the button,
// the plain one points left and the flipped one right.
cocos2d::Sprite* arrowSprite(const char* name, bool flipped) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(name);
    if (sprite == nullptr) return nullptr;
    const cocos2d::Size size = sprite->getContentSize();
    // Uses the unscaled size, so the picture shrinks to 0.6 around the middle of the button's
    // area.
    sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
    sprite->setFlippedY(flipped);
    sprite->setScale(0.6f);
    return sprite;
}

}  // namespace

ModeSelectSteamScene* ModeSelectSteamScene::create() { return cocos2d::createWithInit<ModeSelectSteamScene>(); }

ModeSelectSteamScene::~ModeSelectSteamScene() = default;

bool ModeSelectSteamScene::init() {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::Node* content = buildModePageFrame(this);
    if (content == nullptr) return false;
    entries.clear();
    entries.push_back(makeEntry(0, line(kMenuSlot, 90), {line(kMenuSlot, 192), line(kMenuSlot, 193)},
                                {text(kSmallSlot, 5), text(kSmallSlot, 6)}));
    entries.push_back(makeEntry(1, text(kSmallSlot, 49), {line(kMenuSlot, 199), line(kMenuSlot, 198)},
                                {text(kSmallSlot, 50), text(kSmallSlot, 51)}));
    entries.push_back(makeEntry(2, text(kSystemSlot, 26), {text(kStartSlot, 85), text(kStartSlot, 84)},
                                {text(kSystemSlot, 28), text(kSystemSlot, 29)}));
    // Must come after the entries are filled, since buildPage reads them by row.
    buildPage(content);
    return true;
}

nsMenu::CustomButton* ModeSelectSteamScene::getArrow(int row, int column) const {
    const int index = row * 2 + column;
    // The column test is needed besides the index test: row 0 with column 2 would give index 2,
    // the left arrow of row 1.
    if (row < 0 || column < 0 || column > 1 || index >= static_cast<int>(arrows_.size())) return nullptr;
    return arrows_[static_cast<size_t>(index)];
}

cocos2d::Node* ModeSelectSteamScene::getValueLabel(int row) const {
    if (row < 0 || row >= static_cast<int>(valueLabels_.size())) return nullptr;
    return valueLabels_[static_cast<size_t>(row)];
}

// Does not check the row; the callers here test it first.
int ModeSelectSteamScene::valueOf(int row) const { return entries[static_cast<size_t>(row)].getValue(); }

// Writes the caption and the option together. A value without a text gets an empty caption but is
// stored all the same, so the caller keeps v in range.
void ModeSelectSteamScene::applyValue(int row, int v) {
    const ConfigOptionEntry& entry = entries[static_cast<size_t>(row)];
    if (auto* label = dynamic_cast<cocos2d::Label*>(getValueLabel(row))) {
        label->setString(v >= 0 && v < static_cast<int>(entry.values.size()) ? entry.values[static_cast<size_t>(v)]
                                                                              : std::string());
    }
    entry.setValue(v);
}

void ModeSelectSteamScene::updateArrows(int row) {
    if (row < 0 || row >= kRowCount) return;
    const int v = valueOf(row);
    const int last = static_cast<int>(entries[static_cast<size_t>(row)].values.size()) - 1;
    // With two values, 0 shows just the right arrow and 1 just the left one; an arrow that would
    // lead past an end is both hidden and disabled.
    const bool shown[2] = {v > 0, v < last};
    for (int column = 0; column < 2; ++column) {
        nsMenu::CustomButton* arrow = getArrow(row, column);
        if (arrow == nullptr) continue;
        arrow->setEnabled(shown[column]);
        arrow->setVisible(shown[column]);
    }
}

void ModeSelectSteamScene::buildPage(cocos2d::Node* content) {
    // Has to agree with the focus given to the manager below, as finger and help text go by
    // focusId.
    focusId = 0;
    const float cap = 36.0f / cocos2d::Director::getInstance()->getContentScaleFactor();
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // Filled with nulls up front, so that a widget that cannot be made leaves a gap and the other
    // indices still hold.
    valueLabels_.assign(kRowCount, nullptr);
    arrows_.assign(2 * kRowCount, nullptr);

    for (int r = 0; r < kRowCount; ++r) {
        const ConfigOptionEntry& entry = entries[static_cast<size_t>(r)];
        // Tops are 54 apart: -30, -84 and -138.
        const float top = -30.0f - 54.0f * static_cast<float>(r);
        cocos2d::Node* window = tiledBar("menu/Win4Top", cocos2d::Rect(90.0f, top, kWindowWidth, 36.0f), cap);
        // Stands in for a missing bar picture with the same size and place, so that the captions
        // and arrows added to it keep their positions.
        if (window == nullptr) {
            window = cocos2d::Node::create();
            if (window == nullptr) continue;
            window->setContentSize(cocos2d::Size(kWindowWidth, 36.0f));
            window->setAnchorPoint(Vec2(0.0f, 1.0f));
            window->setPosition(90.0f, top);
        }
        if (cocos2d::Layer* centre = tiledBar("menu/Win4Center", cocos2d::Rect(0.0f, -28.0f, kWindowWidth, 36.0f), cap)) {
            centre->setScaleY(0.32f);
            window->addChild(centre);
        }
        if (cocos2d::Layer* bottom = tiledBar("menu/Win4Bottom", cocos2d::Rect(0.0f, -21.0f, kWindowWidth, 36.0f), cap))
            window->addChild(bottom);
        content->addChild(window);

        if (cocos2d::Label* label = createShadowLabel(Vec2(kWindowWidth / 2.0f, -12.0f), entry.label,
                                                      Vec2(0.5f, 0.5f), 12.0f))
            window->addChild(label);
        const int v = entry.getValue();
        // The option word may hold a number outside the list; the caption is then empty.
        const std::string caption =
            v >= 0 && v < static_cast<int>(entry.values.size()) ? entry.values[static_cast<size_t>(v)] : std::string();
        if (cocos2d::Label* value = createShadowLabel(Vec2(kWindowWidth / 2.0f, -38.0f), caption, Vec2(0.5f, 0.5f),
                                                      12.0f)) {
            window->addChild(value);
            valueLabels_[static_cast<size_t>(r)] = value;
        }

        for (int c = 0; c < 2; ++c) {
            cocos2d::Sprite* normal = arrowSprite("menu/upArrow", c == 1);
            cocos2d::Sprite* pressed = arrowSprite("menu/upArrowPressed", c == 1);
            nsMenu::CustomButton* arrow = nsMenu::CustomButton::create(normal, pressed, nullptr);
            if (arrow == nullptr) continue;
            if (normal != nullptr) arrow->setContentSize(normal->getContentSize());
            arrow->setRotation(270.0f);
            arrow->setAnchorPoint(Vec2(0.5f, 0.5f));
            arrow->setCascadeOpacityEnabled(true);
            arrow->setPosition(c == 0 ? 80.0f : 220.0f, -38.0f);
            window->addChild(arrow);
            // Two numberings meet here: the vector is packed by 2 * r + c, the states go by 10 * r
            // + c. The right arrow of row 2 is slot 5 but id 21.
            arrows_[static_cast<size_t>(2 * r + c)] = arrow;
            (*states)[10 * r + c] = std::make_unique<nsMenu::FocusableState>(arrow);
        }
        // Has to wait until both arrows of the row are in arrows_.
        updateArrows(r);
    }

    // OK: the window picture stretched 40 points wider.
    cocos2d::Sprite* okImage = cocos2d::Sprite::createWithSpriteFrameName("menu/GWin3");
    cocos2d::Size okSize(40.0f, 0.0f);
    if (okImage != nullptr) {
        // The size is kept in okSize because the pressed look, the button and the caption's centre
        // all depend on it.
        okSize = okImage->getContentSize() + cocos2d::Size(40.0f, 0.0f);
        okImage->setContentSize(okSize);
        okImage->setPosition(okSize.width / 2.0f, okSize.height / 2.0f);
    }
    nsMenu::CustomButton* ok = nsMenu::CustomButton::create(okImage, createPressedLook(okSize), nullptr);
    if (ok != nullptr) {
        ok->setContentSize(okSize);
        ok->setAnchorPoint(Vec2(0.5f, 1.0f));
        ok->setPosition(240.0f, -220.0f);
        if (cocos2d::Label* label = createShadowLabel(Vec2(okSize.width / 2.0f, okSize.height / 2.0f),
                                                      text(kMenuSlot, 215), Vec2(0.5f, 0.5f), 12.0f))
            ok->addChild(label);
        content->addChild(ok);
        okButton_ = ok;
        (*states)[kOkId] = std::make_unique<nsMenu::FocusableState>(ok);
    }

    // Down to the next row's left arrow (from the last row to OK), Up to the
    // same column a row higher (from OK to the last row's left arrow), and
    // decide on an arrow stays on it.
    const auto add = [&states](int id, KeyEvent event, int target) {
        // Both ends must exist. If an arrow or OK could not be made, links from or to it are left
        // out instead of pointing at a missing state.
        auto it = states->find(id);
        if (it == states->end() || states->find(target) == states->end()) return;
        it->second->addTransition(std::make_unique<nsStateMachine::Trans>(nsMenu::nsInput::keyOf(event), target));
    };
    for (int r = 0; r < kRowCount; ++r) {
        for (int c = 0; c < 2; ++c) {
            const int id = 10 * r + c;
            add(id, KeyEvent::Down, (r + 1) * 10);
            if (r >= 1) add(id, KeyEvent::Up, (r - 1) * 10 + c);
            add(id, KeyEvent::Decide, id);
        }
    }
    add(kOkId, KeyEvent::Up, (kRowCount - 1) * 10);

    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    if (manager != nullptr) {
        // Ownership moves to the manager and states is empty afterwards, so every state and
        // transition has to be added before this line.
        manager->setStates(std::move(states));
        manager->setFocus(0);
        // Keeps a raw this; the manager sits under content, inside this scene's own tree.
        manager->setCallback([this](EventType type, int value) { onMenuEvent(type, value); });
        content->addChild(manager);
        managers.push_back(manager);
    }

    if (cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName("menu/finger")) {
        sprite->setPosition(100.0f, -44.0f);
        // The z-order of 100 keeps the finger above the windows, which have the default order.
        content->addChild(sprite, 100);
        finger = sprite;
    }

    statusBar = nsMenu::StatusBar::create(line(kMenuSlot, 32), false, {}, {}, true);
    if (statusBar != nullptr) {
        content->addChild(statusBar);
        showHelp();
        // The bar is laid out for a menu page's content node, which sits
        // above the design area's top edge; this page's sits on it, so the
        // bar is raised by that margin to rest on the bottom edge.
        statusBar->setPositionY(nsMenu::kMenuContentTopMargin);
    }
}

// Goes by row alone, so both arrows of a row share one position. Id 21 is row 2 and gives y -152;
// id 30, the OK button, gives -76 - 162 = -238.
void ModeSelectSteamScene::placeFinger() {
    if (finger == nullptr) return;
    const int row = focusId / 10;
    if (row < kRowCount) {
        finger->setPosition(100.0f, -44.0f - 54.0f * static_cast<float>(row));
    } else {
        finger->setPosition(180.0f, -76.0f - 54.0f * static_cast<float>(row));
    }
}

void ModeSelectSteamScene::showHelp() {
    if (statusBar == nullptr) return;
    const int row = focusId / 10;
    // OK has no entry, so the help text is emptied there instead of indexing past the last row.
    if (row < 0 || row >= kRowCount) {
        statusBar->setMessage("", true);
        return;
    }
    const ConfigOptionEntry& entry = entries[static_cast<size_t>(row)];
    // The help explains the current value, not just the row, so it has to be refreshed after a
    // value change as well as after a focus move.
    const int v = entry.getValue();
    statusBar->setMessage(v >= 0 && v < static_cast<int>(entry.descriptions.size())
                              ? entry.descriptions[static_cast<size_t>(v)]
                              : std::string(),
                          true);
}

// For Decide and FocusMoved the value is a state id; for OtherKey it is a key code, and the row
// then comes from focusId. The cases that leave the page return at once, the others fall through
// to the common refresh at the end.
void ModeSelectSteamScene::onMenuEvent(EventType type, int value) {
    nsMenu::nsInput::Manager* manager = getManager();
    switch (type) {
    case EventType::Decide: {
        playModePageSound();
        // Leaves the page just when the decided id is also the manager's focus and lies in the row
        // after the last option. The options are already stored by then.
        if (manager != nullptr && value == manager->getFocus() && value / 10 == kRowCount) {
            SceneFlow::advance(10);
            return;
        }
        focusId = value;
        const int row = value / 10;
        if (row >= 0 && row < kRowCount) {
            int v = valueOf(row);
            const int last = static_cast<int>(entries[static_cast<size_t>(row)].values.size()) - 1;
            // The last digit gives the direction. Id 10 lowers the value of row 1 and id 11 raises
            // it; at either end the value stays as it is.
            if (value % 10 == 0 && v > 0) --v;
            if (value % 10 == 1 && v < last) ++v;
            applyValue(row, v);
        }
        break;
    }
    case EventType::FocusMoved:
        playModePageSound();
        focusId = value;
        break;
    case EventType::Cancel:
        playModePageSound();
        SceneFlow::advance(-1);
        return;
    case EventType::OtherKey: {
        const int row = focusId / 10;
        // With OK focused there is no value to change, so Left and Right do nothing and make no
        // sound.
        if (row < 0 || row >= kRowCount) break;
        int v = valueOf(row);
        const int last = static_cast<int>(entries[static_cast<size_t>(row)].values.size()) - 1;
        const auto key = static_cast<KeyEvent>(value);
        if (key == KeyEvent::Left) {
            playModePageSound();
            if (v > 0) --v;
            // The focus moves to the arrow matching the key: Left on id 11 makes it 10, Right on
            // id 10 makes it 11.
            if (focusId % 10 == 1) focusId = row * 10;
        } else if (key == KeyEvent::Right) {
            playModePageSound();
            if (v < last) ++v;
            if (focusId % 10 == 0) focusId = row * 10 + 1;
        }
        // Left and Right are not transitions in the focus graph, so the manager has to be told the
        // new focus. For other keys this sets the focus to focusId as it stands, and the value is
        // written back unchanged.
        if (manager != nullptr) manager->setFocus(focusId);
        applyValue(row, v);
        break;
    }
    }
    // Runs after focusId and the option are up to date, since all three calls read them. When OK
    // has the focus, updateArrows rejects its row and leaves the arrows alone.
    placeFinger();
    showHelp();
    updateArrows(focusId / 10);
}
