/*
 * Shows one ending with its picture, heading, description and two choices, built on entering and
 * removed on leaving. The global galleryEndingIndex picks the row of endingTable for both picture
 * and text; an index outside the table leaves those windows empty while the choices still work.
 * The choice buttons are linked into a focus chain whose ids are their indexes in choiceButtons.
 * The manager sends its events to onInput, which answers through resultCallback.
 */
#include "menu/gallery/GalleryNodeEndingDetail.h"

#include <memory>

#include "core/tables/StaticTables.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "menu/gallery/GalleryNodeEndingTop.h"
#include "menu/gallery/GalleryPageKit.h"
#include "shell/GalleryPageParts.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"

namespace {

constexpr int kEndingDetailHelpLine = 79;  // lines of message file extra
constexpr int kEndingHeadingLine = 71;
constexpr int kEndingReplayLine = 72;

// Windows of the page: origin (top-left corner) and size.
const cocos2d::Vec2 kPictureWindowAt(0, -60);
const cocos2d::Size kPictureWindowSize(298, 202);
// The middle of the picture window: 298 / 2 and -202 / 2.
const cocos2d::Vec2 kPictureAt(149, -101);
constexpr float kPictureScale = 0.6f;
const cocos2d::Vec2 kHeadingWindowAt(298, -60);
// The upper windows form one block of 480 x 202: 298 + 182 across, and 34 + 168 down the right
// side. A change to one size needs matching changes to its neighbours.
const cocos2d::Size kHeadingWindowSize(182, 34);
const cocos2d::Vec2 kHeadingLabelAt(10, -18);
const cocos2d::Vec2 kTextWindowAt(298, -94);
const cocos2d::Size kTextWindowSize(182, 168);
const cocos2d::Vec2 kTextFirstLineAt(10, -18);
constexpr float kTextLineStep = 12.0f;
// Directly under the upper block (-60 - 202 = -262) and centred in its width: 150 + 180 / 2 = 240.
const cocos2d::Vec2 kChoicesWindowAt(150, -262);
const cocos2d::Size kChoicesWindowSize(180, 48);
// Choice k: 180 x 18, its top at (90, -6 - 18k) in the choices window.
const cocos2d::Size kChoiceSize(180, 18);
// Choice 0 spans -6 to -24 and choice 1 spans -24 to -42, which leaves 6 points free at the bottom
// of the 48-point window as well.
constexpr float kChoiceTop = -6.0f;
const cocos2d::Vec2 kChoiceLabelAt(20, 9);
constexpr float kChoiceFingerY = 7.0f;

// A white window at origin in content. Without the window's pictures a bare
// node holds its contents in the same place, so that the choices and their
// input exist whatever the data lacks; null only when no node can be made.
cocos2d::Node* addDetailWindow(cocos2d::Node* content, cocos2d::Vec2 origin, cocos2d::Size size) {
    cocos2d::Node* window = createSoftKeyWindow(size, cocos2d::Color3B::WHITE);
    if (window == nullptr) window = cocos2d::Node::create();
    if (window == nullptr) return nullptr;
    window->setPosition(origin);
    content->addChild(window);
    return window;
}

}  // namespace

std::vector<std::string> splitEndingDescription(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\\') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // The rest after the last backslash counts if it has characters. Empty text still yields one
    // empty line, so the result has at least one entry.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

GalleryNodeEndingDetail* GalleryNodeEndingDetail::create(int first) {
    return cocos2d::createWithInit<GalleryNodeEndingDetail>(first);
}

bool GalleryNodeEndingDetail::init(int first) {
    if (!MenuNodeBase::init()) return false;
    selection = first;
    return true;
}

void GalleryNodeEndingDetail::onEnter() {
    MenuNodeBase::onEnter();
    buildPage();
}

// The pointers refer to nodes under content, which are removed here. With the manager null,
// onInput ignores events and getFocusedItem returns -1 until the page is entered again.
void GalleryNodeEndingDetail::onExit() {
    MenuNodeBase::onExit();
    manager = nullptr;
    statusBar = nullptr;
    choiceButtons.fill(nullptr);
    if (content != nullptr) content->removeAllChildren();
}

void GalleryNodeEndingDetail::buildPage() {
    statusBar = addGalleryStatusBar(content);
    if (statusBar != nullptr) statusBar->setMessage(galleryText(kGalleryExtraSlot, kEndingDetailHelpLine), false);
    buildPicture();
    buildText();
    buildButtons();
}

void GalleryNodeEndingDetail::buildPicture() {
    cocos2d::Node* window = addDetailWindow(content, kPictureWindowAt, kPictureWindowSize);
    // The window is already in place at this point, so a bad index shows an empty frame.
    if (window == nullptr || galleryEndingIndex < 0 || galleryEndingIndex >= kEndingCount) return;
    // The picture is named after the ending's id field, not after its row in the table.
    const std::string frame = "gallery/ed_" + std::to_string(endingTable[galleryEndingIndex].id);
    cocos2d::Sprite* picture = cocos2d::Sprite::createWithSpriteFrameName(frame);
    if (picture == nullptr) return;
    picture->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    picture->setScale(kPictureScale);
    picture->setPosition(kPictureAt);
    window->addChild(picture);
}

void GalleryNodeEndingDetail::buildText() {
    if (cocos2d::Node* heading = addDetailWindow(content, kHeadingWindowAt, kHeadingWindowSize)) {
        if (cocos2d::Label* label = createGalleryLabel(galleryText(kGalleryExtraSlot, kEndingHeadingLine),
                                                       kHeadingLabelAt, cocos2d::Vec2(0, 0.5f))) {
            heading->addChild(label);
        }
    }
    cocos2d::Node* window = addDetailWindow(content, kTextWindowAt, kTextWindowSize);
    if (window == nullptr || galleryEndingIndex < 0 || galleryEndingIndex >= kEndingCount) return;
    const std::vector<std::string> lines =
        splitEndingDescription(galleryText(kGalleryEndingSlot, endingTable[galleryEndingIndex].textLine));
    for (size_t k = 0; k < lines.size(); ++k) {
        const cocos2d::Vec2 at = kTextFirstLineAt - cocos2d::Vec2(0, kTextLineStep * static_cast<float>(k));
        if (cocos2d::Label* label = createGalleryLabel(lines[k], at, cocos2d::Vec2(0, 0.5f))) window->addChild(label);
    }
}

void GalleryNodeEndingDetail::buildButtons() {
    cocos2d::Node* window = addDetailWindow(content, kChoicesWindowAt, kChoicesWindowSize);
    if (window == nullptr) return;
    // This order fixes the ids that onInput relies on: 0 is replay, 1 is back.
    const std::string labels[kChoiceCount] = {galleryText(kGalleryExtraSlot, kEndingReplayLine),
                                              galleryText(kGalleryCommonSlot, kGalleryBackLine)};
    for (int k = 0; k < kChoiceCount; ++k) {
        nsMenu::CustomButton* button = createGalleryButton(kChoiceSize, kChoiceFingerY);
        // Stored before the null check, so that slot k belongs to choice k even when its button
        // could not be made.
        choiceButtons[k] = button;
        if (button == nullptr) continue;
        button->setAnchorPoint(cocos2d::Vec2(0.5f, 1.0f));
        // The anchor is the button's top centre, hence half the width for x.
        button->setPosition(cocos2d::Vec2(kChoiceSize.width / 2, kChoiceTop - kChoiceSize.height * static_cast<float>(k)));
        if (cocos2d::Label* label = createGalleryLabel(labels[k], kChoiceLabelAt, cocos2d::Vec2(0, 0.5f))) {
            button->normalNode->addChild(label);
        }
        window->addChild(button);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkVerticalFocusStates(
        *states, std::vector<nsMenu::CustomButton*>(choiceButtons.begin(), choiceButtons.end()), 0, false);
    manager = nsMenu::nsInput::Manager::create();
    // Without a manager the choices remain visible but get no input.
    if (manager == nullptr) return;
    manager->setStates(std::move(states));
    manager->setFocus(0);
    showGalleryFocus(choiceButtons[0]);
    manager->setCallback([this](nsMenu::nsInput::EventType type, int id) { onInput(type, id); });
    content->addChild(manager);
}

void GalleryNodeEndingDetail::onInput(nsMenu::nsInput::EventType type, int id) {
    using nsMenu::nsInput::EventType;
    // The range check comes before the switch, so choiceButtons[id] below stays within its two
    // entries.
    if (manager == nullptr || id < 0 || id >= kChoiceCount) return;
    switch (type) {
    case EventType::FocusMoved:
        playGalleryCursorSound();
        break;
    case EventType::Decide:
        playGalleryCursorSound();
        // The first tap on the other choice ends here; a second decide on it finds the focus in
        // place and reports. The sound has been played once in either case.
        if (id != manager->getFocus()) {
            manager->setFocus(id);
            showGalleryFocus(choiceButtons[id]);
            return;
        }
        if (resultCallback) resultCallback(id == 0 ? kReplayResult : kBackResult);
        break;
    case EventType::Cancel:
        playGalleryCursorSound();
        if (resultCallback) resultCallback(kBackResult);
        break;
    default:
        break;
    }
}

int GalleryNodeEndingDetail::getFocusedItem() const { return manager != nullptr ? manager->getFocus() : -1; }
