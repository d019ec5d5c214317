/*
 * Builds and animates the classic equipment editor for one party member. init lists the party,
 * then lays out two containers: framesContainer with the status frames and arrow buttons, and
 * group with the slot, parameter and candidate windows, the finger and the status bar. The two
 * slide from opposite directions, so they are moved separately. The slot list and the candidate
 * list each have an input manager whose paused flag decides which one listens, and results go to
 * the owner through report. The page calls slideIn after creation, and slideOut ends by reporting
 * kResultSlidOut.
 */
#include "menu/MenuSoundKinds.h"
#include "menu/pages/classic/CharaEquipManager.h"

#include <new>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Layout.h"
#include "menu/pages/ItemPageKit.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/ItemIcon.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaStatusFrame.h"
#include "ui/widgets/party/ParameterLabel.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;

constexpr int kCeqTitleLine = 32;           // the slot window's title and the status bar's
constexpr int kCeqCandidateTitleLine = 64;  // the right window's title before a slot is chosen
constexpr float kCeqFontSize = 12.0f;
constexpr float kCeqBarCap = 36.0f;  // in points; divided by the content scale
constexpr uint8_t kCeqDimOpacity = 128;
constexpr int kCeqDimZ = -1;

// The resting places of the two containers. slideIn ends its moves here, so a change shifts both
// the first layout and the end of the animation.
const Vec2 kCeqFramesHome(0, -30);
const Vec2 kCeqGroupHome(0, 1);
// The slot window: title bar and body.
const Rect kCeqSlotBar(0, -114, 240, 34);
constexpr float kCeqBodyPieceHeight = 36.0f;
constexpr float kCeqSlotBodyCenterScale = 0.8f;
const Rect kCeqSlotListArea(26, -6, 155, 144);
const Rect kCeqOffScreenBar(0, -999, 0, 0);  // a scroll bar kept only for its scroll events
const Vec2 kCeqSlotIcon(8, -2);               // y: from the row's height
constexpr float kCeqSlotNameX = 28.0f;
// The parameter window.
const Rect kCeqParameterBar(0, -229, 240, 36);
// The candidate window.
const Rect kCeqCandidateBar(240, -114, 240, 34);
constexpr float kCeqCandidateBodyCenterScale = 0.93f;
const Vec2 kCeqFingerHome(20, -166);

constexpr float kCeqSlideSeconds = 0.15f;
// From the page's row place to the frames container's height: the frame
// copy starts over the row and ends a little lower, where the row's own
// frame stands once the list has settled.
constexpr float kCeqSlideInRise = 30.0f;
constexpr float kCeqSlideOutRise = 22.0f;

// The arrow buttons that change the member: flipped, position, result.
struct CeqArrowSpec {
    bool flipped;
    Vec2 position;
    int result;
};
// A rotation of 270 degrees clockwise turns an upward arrow to the left, for the previous member
// at x 6. The vertically flipped one turns to the right, for the next member at x 474.
const CeqArrowSpec kCeqArrows[2] = {{false, Vec2(6, -42), CharaEquipManager::kResultPrevious},
                                    {true, Vec2(474, -42), CharaEquipManager::kResultNext}};
constexpr float kCeqArrowScale = 0.6f;
constexpr float kCeqArrowRotation = 270.0f;

// The bar's end caps are given in points and scaled down by the content scale: at a factor of 2
// the 36 becomes 18.
float ceqCap() { return kCeqBarCap / cocos2d::Director::getInstance()->getContentScaleFactor(); }

cocos2d::Layer* ceqBar(cocos2d::Node* parent, const char* frame, const Rect& rect) {
    cocos2d::SpriteFrame* sprite = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    // The bar may be null, in which case nothing is attached; callers that use the result have to
    // test it.
    cocos2d::Layer* bar = createTiledBarFromFrame(rect, sprite, ceqCap(), ceqCap());
    if (bar != nullptr) parent->addChild(bar);
    return bar;
}

// A window body under a title bar: top, centre (scaled vertically) and bottom
// pieces, each as wide as the bar and stacked by their pictures' heights;
// returns the node the body hangs from.
cocos2d::Node* ceqBody(cocos2d::Node* parent, const Rect& bar, const std::string& piece, float centerScale) {
    cocos2d::Node* body = cocos2d::Node::create();
    // A bar's origin is its top edge and the body starts one bar height below: for the slot window
    // -114 - 34 = -148.
    body->setPosition(Vec2(bar.origin.x, bar.origin.y - bar.size.height));
    parent->addChild(body);
    const Rect pieceRect(0, 0, bar.size.width, kCeqBodyPieceHeight);
    float y = 0;
    const char* suffixes[3] = {"Top", "Center", "Bottom"};
    for (const char* suffix : suffixes) {
        const std::string name = piece + suffix;
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        cocos2d::Layer* layer = ceqBar(body, name.c_str(), pieceRect);
        // A piece without a picture leaves y as it is, so the next piece moves up into its place.
        if (frame == nullptr || layer == nullptr) continue;
        const bool center = std::string(suffix) == "Center";
        // The pieces hang from the layer's origin, so scaling about it
        // keeps the centre's top in place.
        layer->setIgnoreAnchorPointForPosition(true);
        layer->setAnchorPoint(Vec2(0, 0));
        layer->setPosition(Vec2(0, y));
        if (center) layer->setScaleY(centerScale);
        // The step down has to use the scaled height, or a gap would open above the bottom piece.
        // A centre picture 100 high at scale 0.8 takes 80.
        y -= frame->getRect().size.height * (center ? centerScale : 1.0f);
    }
    return body;
}

cocos2d::Sprite* ceqArrowLook(const char* frame, bool flipped) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) return nullptr;
    sprite->setFlippedY(flipped);
    sprite->setScale(kCeqArrowScale);
    return sprite;
}

}  // namespace

CharaEquipManager* CharaEquipManager::create(int row) {
    // The row is set by the constructor because init already needs it to find the edited member.
    auto* editor = new (std::nothrow) CharaEquipManager(row);
    if (editor == nullptr) return nullptr;
    if (!editor->init()) {
        delete editor;
        return nullptr;
    }
    editor->autorelease();
    return editor;
}

int CharaEquipManager::character() const {
    // The range test covers a row past the end of the party as well as an empty party, so members
    // is not indexed out of bounds.
    return row >= 0 && row < memberCount ? members[static_cast<size_t>(row)] : -1;
}

bool CharaEquipManager::init() {
    if (!MenuNodeBase::init() || gameWork == nullptr) return false;
    members.clear();
    // Active and reserve members share one index range, and row counts through both: with three
    // active and two reserve members, rows 0-4 are valid.
    const int count = getActivePartyCount() + getReservePartyCount();
    for (int i = 0; i < count; ++i) members.push_back(getPartyMemberAt(i));
    memberCount = static_cast<int>(members.size());
    // Must come before any window is built, since the status frames and slot icons are made for
    // this member.
    if (character() < 0) return false;
    addDimming();
    addStatusFrames();
    group = cocos2d::Node::create();
    group->setPosition(kCeqGroupHome);
    content->addChild(group);
    addSlotWindow();
    addParameterWindow();
    addCandidateWindow();
    // Slot 0 is the one focused at the start, so its candidates are shown at once. selectedSlot
    // and focusedCandidate are set to match.
    buildCandidateList(0);
    selectedSlot = 0;
    focusedCandidate = 0;
    // Added to the group after the windows, so at equal z order it is drawn over them.
    finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    if (finger != nullptr) {
        finger->setPosition(kCeqFingerHome);
        group->addChild(finger);
    }
    // Input starts in the slot list while the candidate list waits. Either pointer may be null, as
    // a slot without candidates has no list.
    if (slotList != nullptr) slotList->manager->paused = false;
    if (candidateList != nullptr) candidateList->manager->paused = true;
    busy = false;
    // With a single member there is nobody to change to, so the arrows are left out.
    if (memberCount > 1) addArrowButtons();
    statusBar = StatusBar::create(menuLine(kCeqTitleLine), false, [](cocos2d::Node*) {}, [](cocos2d::Node*) {}, true);
    if (statusBar != nullptr) group->addChild(statusBar);
    showSlotSummary(0);
    // Has update called every frame, which keeps the finger's position current.
    scheduleUpdate();
    return true;
}

void CharaEquipManager::update(float) { updateFinger(); }

void CharaEquipManager::report(int result) {
    if (resultCallback) resultCallback(result);
}

void CharaEquipManager::addDimming() {
    cocos2d::ui::Layout* dim = createColorLayout(cocos2d::Color4B(0, 0, 0, kCeqDimOpacity));
    if (dim == nullptr) return;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    dim->setContentSize(director->getVisibleSize());
    // The visible area need not start at (0, 0), so the layer takes the visible origin as well as
    // the visible size. Its negative z draws it behind the children at z 0.
    dim->setPosition(director->getVisibleOrigin());
    addChild(dim, kCeqDimZ);
}

void CharaEquipManager::addStatusFrames() {
    framesContainer = cocos2d::Node::create();
    framesContainer->setPosition(kCeqFramesHome);
    content->addChild(framesContainer);
    // A frame is made for every member, but just the edited one is visible. A frame that cannot be
    // made is skipped, so a child's index in the container need not equal its member's row.
    for (int i = 0; i < memberCount; ++i) {
        cocos2d::Node* frame = createCharaStatusFrame(members[static_cast<size_t>(i)], false);
        if (frame == nullptr) continue;
        frame->setVisible(i == row);
        framesContainer->addChild(frame);
    }
}

void CharaEquipManager::addSlotWindow() {
    ceqBar(group, "menu/Win2", kCeqSlotBar);
    // The centre of the bar, counted down from its top edge: x 0 + 240 / 2 = 120, y -114 - 34 / 2
    // = -131.
    const Vec2 titleAt(kCeqSlotBar.origin.x + kCeqSlotBar.size.width / 2,
                       kCeqSlotBar.origin.y - kCeqSlotBar.size.height / 2);
    if (cocos2d::Label* title = createShadowLabel(titleAt, menuLine(kCeqTitleLine), Vec2(0.5f, 0.5f), kCeqFontSize)) {
        group->addChild(title);
    }
    createSlotList(ceqBody(group, kCeqSlotBar, "menu/Win3", kCeqSlotBodyCenterScale));
}

void CharaEquipManager::createSlotList(cocos2d::Node* body) {
    MenuListView* view = MenuListView::create();
    // slotList then stays null, which is why the code that pauses or resumes it tests the pointer
    // first.
    if (view == nullptr) return;
    view->initCompactList(nsEquip::kScreenSlots, kCeqSlotListArea, nullptr);
    view->addScrollBar(kCeqOffScreenBar);
    for (int s = 0; s < nsEquip::kScreenSlots; ++s) {
        CustomButton* button = view->getButton(s);
        if (button == nullptr) continue;
        const float height = button->getContentSize().height;
        addItemIcon(button, Vec2(kCeqSlotIcon.x, height + kCeqSlotIcon.y), nsEquip::slotIcon(s, character()));
        // Created empty and filled by refreshSlotRow at the end. The button owns the label; the
        // slot record just points to it.
        slots[s].nameLabel = createShadowLabel(Vec2(kCeqSlotNameX, height / 2), "", Vec2(0, 0.5f), kCeqFontSize);
        if (slots[s].nameLabel != nullptr) button->addChild(slots[s].nameLabel);
    }
    body->addChild(view);
    slotList = view;
    getManagerStack().push(view->manager);
    view->manager->setCallback([this](EventType type, int id) { onSlotListInput(type, id); });
    // Runs last, when slotList and all the name labels are in place.
    for (int s = 0; s < nsEquip::kScreenSlots; ++s) refreshSlotRow(s);
}

void CharaEquipManager::addParameterWindow() {
    cocos2d::Layer* window = ceqBar(group, "menu/Win5", kCeqParameterBar);
    cocos2d::Node* holder = window;
    if (holder == nullptr) {
        // Without the window picture the values still stand in their place.
        holder = cocos2d::Node::create();
        holder->setPosition(kCeqParameterBar.origin);
        group->addChild(holder);
    }
    // Captions and values are both placed relative to holder, so they stay aligned with each other
    // whichever node it is.
    addComparisonCaptions(holder);
    createComparisonLabels(holder);
}

void CharaEquipManager::addCandidateWindow() {
    ceqBar(group, "menu/Win2", kCeqCandidateBar);
    const Vec2 titleAt(kCeqCandidateBar.origin.x + kCeqCandidateBar.size.width / 2,
                       kCeqCandidateBar.origin.y - kCeqCandidateBar.size.height / 2);
    // Kept in a member, unlike the slot window's title, because its text changes once a slot is
    // chosen.
    candidateTitle = createShadowLabel(titleAt, menuLine(kCeqCandidateTitleLine), Vec2(0.5f, 0.5f), kCeqFontSize);
    if (candidateTitle != nullptr) group->addChild(candidateTitle);
    ceqBody(group, kCeqCandidateBar, "menu/softkeywindow", kCeqCandidateBodyCenterScale);
}

void CharaEquipManager::addArrowButtons() {
    arrowButtons.clear();
    for (const CeqArrowSpec& spec : kCeqArrows) {
        cocos2d::Sprite* normal = ceqArrowLook("menu/upArrow", spec.flipped);
        cocos2d::Sprite* pressed = ceqArrowLook("menu/upArrowPressed", spec.flipped);
        // The normal picture is required, while a missing pressed picture is passed on as null and
        // the arrow is still made.
        if (normal == nullptr) continue;
        // The content size ignores the sprite's own scale: a 40 by 20 picture is drawn 24 by 12 in
        // the middle of a button that stays 40 by 20.
        const Size size = normal->getContentSize();
        normal->setPosition(Vec2(size.width / 2, size.height / 2));
        if (pressed != nullptr) pressed->setPosition(Vec2(size.width / 2, size.height / 2));
        CustomButton* button = CustomButton::create(normal, pressed, nullptr);
        if (button == nullptr) continue;
        button->setContentSize(size);
        button->setRotation(kCeqArrowRotation);
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        button->setPosition(spec.position);
        button->setTouchEnabled(true);
        const int result = spec.result;
        button->addClickEventListener([this, result](cocos2d::Ref*) { onArrowButton(result); });
        // A child of the frames container, so the arrows travel with the status frame during a
        // slide.
        framesContainer->addChild(button);
        arrowButtons.push_back(button);
    }
}

void CharaEquipManager::onArrowButton(int result) {
    playMenuSound(kMenuCursorSound);
    selectedSlot = 0;
    // Comes last, so nothing here touches the editor after the owner has reacted to the result.
    report(result);
}

void CharaEquipManager::slideIn(const Vec2& position) {
    // Slot input stays off until the closing callback below, so no choice can be made while the
    // windows move.
    if (slotList != nullptr) slotList->manager->paused = true;
    // Both containers are put at their starting points before the moves begin. For a row at y -100
    // the frames go from -70 to -30; with a visible height of 320 the group rises from -320 to 1.
    framesContainer->setPositionY(position.y + kCeqSlideInRise);
    group->setPositionY(-cocos2d::Director::getInstance()->getVisibleSize().height);
    if (statusBar != nullptr) statusBar->setVisible(false);
    framesContainer->runAction(cocos2d::MoveTo::create(kCeqSlideSeconds, kCeqFramesHome));
    group->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(kCeqSlideSeconds, kCeqGroupHome),
                                               cocos2d::CallFunc::create([this]() {
                                                   if (statusBar != nullptr) statusBar->setVisible(true);
                                                   if (slotList != nullptr) slotList->manager->paused = false;
                                               }),
                                               nullptr));
}

void CharaEquipManager::slideOut(const Vec2& position) {
    // Not switched on again here, since the editor is finished once the slide ends.
    if (slotList != nullptr) slotList->manager->paused = true;
    if (statusBar != nullptr) statusBar->setVisible(false);
    // Ends at the row's place plus 22, so a row at y -100 takes the frame to -78.
    framesContainer->runAction(cocos2d::MoveTo::create(kCeqSlideSeconds, Vec2(0, position.y + kCeqSlideOutRise)));
    // The arrows would otherwise ride along with the frame. The list is cleared right after, as
    // its pointers may no longer be valid once the buttons leave their parent.
    for (CustomButton* button : arrowButtons) button->removeFromParent();
    arrowButtons.clear();
    const Vec2 away(0, -cocos2d::Director::getInstance()->getVisibleSize().height);
    group->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(kCeqSlideSeconds, away),
                                               cocos2d::CallFunc::create([this]() { report(kResultSlidOut); }),
                                               nullptr));
}

}  // namespace nsMenu
