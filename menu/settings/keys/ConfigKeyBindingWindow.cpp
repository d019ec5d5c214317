/*
 * Builds the window that rebinds keys and carries out what its session decides. The opener places
 * a new node on the host's screen, fills it with rows, a reset and an OK button and a mouse
 * legend, then gives it an input manager. Events go from that manager to the KeyBindingSession,
 * which answers with a step for the node to perform. A captured key comes back another way,
 * through the host's ConfigCapture, whose callback applies it and redraws the names. Closing saves
 * through the session before the window and its node are removed.
 */
#include "menu/settings/keys/ConfigControlsWindows.h"

#include "menu/MenuSoundKinds.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state/GameWork.h"
#include "core/MsgData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/label/Label.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/settings/ConfigWidgets.h"
#include "menu/settings/keys/KeyBindingRows.h"
#include "menu/settings/keys/KeyBindingSession.h"
#include "menu/settings/keys/KeyCaptureHookup.h"
#include "ui/widgets/KeyNames.h"
#include "menu/MenuMessageSlots.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "menu/settings/ConfigWindowHost.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "platform/input/Input.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuNodeBase.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/input/VirtualController.h"

namespace nsMenu {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;

constexpr int kKeyWinOperationMessages = 55;  // "opemanual": the row captions
constexpr int kKeyWinTitleLine = 183;         // menu file
constexpr int kKeyWinResetLine = 187;         // menu file
// After the rectangle come the left and right end widths, the centre's y and vertical scale, and
// the bottom's y, in the order addKeyWinBox fills them in.
const ThreePieceWindow kKeyWinFrame{"menu/softkeywindow", cocos2d::Rect(20, -40, 440, 36), 36, 36, 20, 1.69f, -286};
const Vec2 kKeyWinTitlePosition(180, -14);
constexpr float kKeyWinRowWidth = 420.0f;
constexpr float kKeyWinRowHeight = 20.0f;
// Rows go down from here in steps of the row height: slot 0 lies at y -24, slot 3 at -24 - 3 * 20
// = -84.
constexpr float kKeyWinFirstRowY = -24.0f;
constexpr float kKeyWinRowLeft = 10.0f;
const Vec2 kKeyWinCaptionPosition(140, 11);
const Vec2 kKeyWinGlyphPosition(400, 10);
const Vec2 kKeyWinNamePosition(315, 10);
const cocos2d::Rect kKeyWinSeparator(0, 2, 420, 3);
// The row finger rests left of the row and moves beside the key box while
// that row waits for a key.
constexpr float kKeyWinFingerRestX = -10.0f;
constexpr float kKeyWinFingerCaptureX = 270.0f;
constexpr float kKeyWinFingerY = 10.0f;
// The boxes behind each row's key name and behind the reset caption: the
// three "menu/Win4" pieces, the centre squeezed to a quarter of its height
// between the top and the bottom 16 points under it, 20 points in all.
const char* const kKeyWinBoxStem = "menu/Win4";
constexpr float kKeyWinBoxLeftCap = 8.0f;  // texels; points on the classic screen
constexpr float kKeyWinBoxRightCapTexels = 36.0f;
constexpr float kKeyWinBoxBarHeight = 36.0f;
constexpr float kKeyWinBoxCentreY = -28.0f;
constexpr float kKeyWinBoxCentreScaleY = 0.26f;
constexpr float kKeyWinBoxBottomY = -16.0f;
// A row's key-name box hangs from the row's top edge.
constexpr float kKeyWinNameBoxX = 278.0f;
// The box covers x 278 to 348 of the 420-point row, so the name centred at 315 falls inside it and
// the glyph at 400 to its right.
constexpr float kKeyWinNameBoxWidth = 70.0f;
// The reset box; its button covers the box's upper 20 points.
const Vec2 kKeyWinResetTopLeft(10, -250);
constexpr float kKeyWinResetWidth = 180.0f;
const Size kKeyWinResetSize(kKeyWinResetWidth, 20);
const Vec2 kKeyWinResetLabelPosition(90, -10);
// Reset ends at x 10 + 180 = 190 and OK starts at 240 at the same height, so the two stand side by
// side and are also linked with Left and Right.
const Vec2 kKeyWinOkTopLeft(240, -250);
const Size kKeyWinOkSize(120, 24);
constexpr float kKeyWinFontSize = 12.0f;
constexpr float kKeyWinNameFontSize = 10.0f;
// The mouse legend: the primary button beside decide and the four
// directions, the secondary beside cancel, and the arrows of the directions.
const Vec2 kKeyWinPrimaryGlyphs[] = {{374, -34}, {370, -174}, {370, -194}, {370, -214}, {370, -234}};
const Vec2 kKeyWinSecondaryGlyph(374, -54);
// The rotation is in degrees clockwise, which lets one arrow frame serve four directions.
const struct {
    Vec2 position;
    float rotation;
} kKeyWinMouseArrows[] = {{{384, -176}, 90}, {{384, -196}, 0}, {{384, -216}, 180}, {{384, -236}, 270}};
// Input manager direction bit of Right, taken on release in this window.
constexpr uint32_t kKeyWinRightOnRelease = 0x100;

// The open window: its widgets and the session behind them.
class KeyBindingWindowNode : public cocos2d::Node {
public:
    // Held by value, because input callbacks and close() need it long after the opener's reference
    // has ended.
    ConfigWindowHost host;
    cocos2d::Node* removable = nullptr;
    std::unique_ptr<KeyBindingSession> session;
    // Indexed by slot, like fingers: a row that could not be built leaves a null here so that the
    // later slots keep their numbers.
    std::vector<cocos2d::Label*> nameLabels;
    std::vector<cocos2d::Node*> fingers;
    nsInput::Manager* manager = nullptr;

    // Rewrites the labels from the session's list. The loop ends at the shorter of the two lists,
    // and null labels are passed over.
    void showNames() {
        const auto& names = session->shownNames();
        for (size_t i = 0; i < nameLabels.size() && i < names.size(); ++i) {
            if (nameLabels[i] != nullptr) nameLabels[i]->setString(names[i]);
        }
    }
    // Changes x and leaves the y chosen at creation. A negative or too large slot, or a row
    // without a finger, is ignored, so a result from the session can be passed on unchecked.
    void moveFinger(int slot, float x) {
        if (slot < 0 || static_cast<size_t>(slot) >= fingers.size() || fingers[static_cast<size_t>(slot)] == nullptr) return;
        fingers[static_cast<size_t>(slot)]->setPositionX(x);
    }
    void onInput(EventType type, int id);
    void close();
};

// The session judges the event and this method performs the answer: sounds, finger, pause, and the
// work put off to the next frame.
void KeyBindingWindowNode::onInput(EventType type, int id) {
    switch (session->onInput(type, id)) {
        case KeyBindingStep::None: break;
        case KeyBindingStep::CursorSound: playMenuSound(kMenuCursorSound); break;
        // The manager stops here so that the key pressed for the binding does not also move the
        // focus or press a button. The id is the row's slot, which is also its index in fingers.
        case KeyBindingStep::StartCapture:
            if (manager != nullptr) manager->paused = true;
            moveFinger(id, kKeyWinFingerCaptureX);
            break;
        case KeyBindingStep::Reset:
            playMenuSound(kMenuCursorSound);
            // The labels hold copies of the text, so they have to be filled again after the keys
            // have been reset.
            runNextFrame(this, [this]() {
                session->resetKeys();
                showNames();
            });
            break;
        case KeyBindingStep::Close:
            playMenuSound(kMenuCursorSound);
            // close() removes this node together with the manager whose callback is still running,
            // so it has to wait until that callback has returned.
            runNextFrame(this, [this]() { close(); });
            break;
    }
}

// The order matters: the session belongs to this node, so it must save before the window is ended.
void KeyBindingWindowNode::close() {
    session->saveOnClose();
    // A local copy, because the host member is destroyed with the node while endConfigWindow may
    // still be reading its argument.
    const ConfigWindowHost owner = host;
    endConfigWindow(owner, removable);  // last: this node goes with it
}

// A frame that gives no sprite is skipped, so a missing picture leaves a gap and the rest of the
// window is still built.
void addKeyWinSprite(cocos2d::Node* parent, const std::string& frame, const Vec2& position, float rotation = 0) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) return;
    sprite->setPosition(position);
    sprite->setRotation(rotation);
    parent->addChild(sprite);
}

// A key-name or reset box with its top-left corner at topLeft. The classic
// screen gives the left end piece in points, the standard one in texels.
cocos2d::Node* addKeyWinBox(cocos2d::Node* parent, const Vec2& topLeft, float width, bool standard) {
    // With a content scale factor of 2 the classic screen passes 8 * 2 = 16 here, while the
    // standard screen passes 8.
    const float leftCap =
        standard ? kKeyWinBoxLeftCap : kKeyWinBoxLeftCap * cocos2d::Director::getInstance()->getContentScaleFactor();
    return addThreePieceWindow(parent, {kKeyWinBoxStem, cocos2d::Rect(topLeft.x, topLeft.y, width, kKeyWinBoxBarHeight),
                                        leftCap, kKeyWinBoxRightCapTexels, kKeyWinBoxCentreY, kKeyWinBoxCentreScaleY,
                                        kKeyWinBoxBottomY});
}

// The sprite is handed over as the button's focus highlight instead of being added as a plain
// child. Its anchor is the middle of its left edge, so y is the finger's centre line. The result
// is null without a frame or a button, and the row loop stores that null to keep the slots
// aligned.
cocos2d::Node* addKeyWinFinger(CustomButton* button, float y) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    if (sprite == nullptr || button == nullptr) return nullptr;
    sprite->setAnchorPoint(Vec2(0, 0.5f));
    sprite->setPosition(Vec2(kKeyWinFingerRestX, y));
    button->setFocusHighlight(sprite);
    return sprite;
}

}  // namespace

// The page's input is already paused when this is called. Both early returns therefore resume it
// first: with no window open, nothing else would give the input back.
void openKeyBindingWindow(const ConfigWindowHost& host) {
    if (gameWork == nullptr || host.capture == nullptr || host.keyNames == nullptr) {
        if (host.resumeInput) host.resumeInput();
        return;
    }
    // The sprites below are looked up by frame name, so the frames must be registered before the
    // first of them is created.
    registerMenuSpriteFrames();
    ConfigData& config = gameWork->commonData.configData;
    auto* node = new KeyBindingWindowNode();
    // From here the node lives through the parent it is placed in; when the placement fails, the
    // autorelease pool frees it.
    node->autorelease();
    node->host = host;
    // The screen keeps the names it read; a missing file is looked for again
    // at the next opening.
    if (host.keyNames->empty()) *host.keyNames = loadKeyNames();
    node->session = std::make_unique<KeyBindingSession>(config, *host.capture, *host.keyNames);
    const ConfigWindowPlace place = placeConfigWindow(host, node);
    if (place.parent == nullptr) {
        if (host.resumeInput) host.resumeInput();
        return;
    }
    node->removable = place.removable;
    cocos2d::Node* window = addThreePieceWindow(node, kKeyWinFrame);
    const MsgData* msg = msgData;
    // Without message data both helpers give an empty string, and the window opens with blank
    // captions.
    auto line = [msg](int slot, int n) { return msg != nullptr ? msg->getLine(slot, n) : std::string(); };
    auto text = [msg](int slot, int n) { return msg != nullptr ? msg->getText(slot, n) : std::string(); };
    addConfigLabel(window, kKeyWinTitlePosition, text(kMenuMessages, kKeyWinTitleLine), Vec2(0, 0.5f), kKeyWinFontSize);

    std::vector<CustomButton*> buttons;
    // A failed row still adds a null to buttons, fingers and nameLabels, so that one index means
    // the same slot in all three and in the focus ids.
    for (int slot = 0; slot < kKeyBindingSlotCount; ++slot) {
        CustomButton* row = createConfigTransparentButton(Size(kKeyWinRowWidth, kKeyWinRowHeight));
        buttons.push_back(row);
        node->fingers.push_back(addKeyWinFinger(row, kKeyWinFingerY));
        if (row == nullptr) {
            node->nameLabels.push_back(nullptr);
            continue;
        }
        row->setPosition(Vec2(kKeyWinRowLeft, kKeyWinFirstRowY - kKeyWinRowHeight * static_cast<float>(slot)));
        window->addChild(row);
        if (cocos2d::ui::Scale9Sprite* separator = createSeparator(kKeyWinSeparator)) row->addChild(separator);
        addConfigLabel(row, kKeyWinCaptionPosition, line(kKeyWinOperationMessages, keyBindingRow(slot).captionLine),
                       Vec2(0.5f, 0.5f), kKeyWinFontSize);
        addKeyWinSprite(row, keyBindingGlyph(config, slot), kKeyWinGlyphPosition);
        addKeyWinBox(row, Vec2(kKeyWinNameBoxX, kKeyWinRowHeight), kKeyWinNameBoxWidth, host.standard);
        node->nameLabels.push_back(addConfigLabel(row, kKeyWinNamePosition, "", Vec2(0.5f, 0.5f), kKeyWinNameFontSize));
    }
    // The name labels were created empty; this gives them their first text.
    node->showNames();

    cocos2d::Node* resetBox = addKeyWinBox(window, kKeyWinResetTopLeft, kKeyWinResetWidth, host.standard);
    // The button lies inside the box, so without a box there is no button either and reset stays
    // null.
    CustomButton* reset = resetBox != nullptr ? createConfigTransparentButton(kKeyWinResetSize) : nullptr;
    if (reset != nullptr) {
        resetBox->addChild(reset);
        addKeyWinFinger(reset, kKeyWinResetSize.height / 2);
    }
    addConfigLabel(resetBox, kKeyWinResetLabelPosition, text(kMenuMessages, kKeyWinResetLine), Vec2(0.5f, 0.5f),
                   kKeyWinFontSize);
    CustomButton* ok = createConfigWindowButton("menu/GWin3", kKeyWinOkSize, false);
    if (ok != nullptr) {
        ok->setPosition(kKeyWinOkTopLeft);
        window->addChild(ok);
        addConfigLabel(ok, Vec2(kKeyWinOkSize.width / 2, kKeyWinOkSize.height / 2), "OK", Vec2(0.5f, 0.5f),
                       kKeyWinFontSize);
        addKeyWinFinger(ok, kKeyWinOkSize.height / 2);
    }
    // The swap setting is read once, at opening, so that the legend draws the physical button that
    // currently acts as primary; a change made while the window is open does not show.
    const MouseLegendFrames legend = mouseLegendFrames(platform::input::isMouseButtonSwapped());
    for (const Vec2& at : kKeyWinPrimaryGlyphs) addKeyWinSprite(window, legend.primary, at);
    addKeyWinSprite(window, legend.secondary, kKeyWinSecondaryGlyph);
    for (const auto& arrow : kKeyWinMouseArrows) addKeyWinSprite(window, "menu/MouseArrow", arrow.position, arrow.rotation);

    // The place in this list is the focus id: the rows come first, then reset, then OK. Reset thus
    // has id kKeyBindingSlotCount, which kKeyBindingResetFocus has to match for the Left and Right
    // link below.
    std::vector<CustomButton*> focusable = buttons;
    focusable.push_back(reset);
    focusable.push_back(ok);
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkVerticalFocusStates(*states, focusable, 0, false);
    linkFocusStates(*states, {reset, ok}, kKeyBindingResetFocus, nsInput::KeyEvent::Left, nsInput::KeyEvent::Right,
                    false);
    node->manager = nsInput::Manager::create();
    if (node->manager != nullptr) {
        node->manager->setStates(std::move(states));
        node->manager->alwaysShowFocus = true;
        node->manager->releaseDirections = kKeyWinRightOnRelease;
        node->manager->setFocus(0);
        node->manager->setCallback([node](EventType type, int id) { node->onInput(type, id); });
        // The push puts this manager on top of the screen's stack, above the page's; as a child of
        // the node it also shares the window's lifetime.
        host.screen->getManagerStack().push(node->manager);
        node->addChild(node->manager);
    }

    KeyBindingSession* session = node->session.get();
    // Runs once a key has been captured. applyCapturedKey returns the slot that was waiting, whose
    // finger goes back to its rest position, and the names are then drawn from the updated list.
    host.capture->onCapture = [node, session]() {
        node->moveFinger(session->applyCapturedKey(), kKeyWinFingerRestX);
        node->showNames();
    };
    // Copies for the callbacks below, which run after this function has returned, when the host
    // reference may no longer be valid.
    MenuNodeBase* screen = host.screen;
    const std::function<void()> finish = host.finishKeyCapture;
    // The three functions read the buttons released in this frame, end the capture after a delay,
    // and end it at once.
    installKeyCapturePoll(*host.capture,
                          {[]() { return currentVirtualController().getReleased(); },
                           [screen, finish]() {
                               // The delay runs on the screen rather than on the window node, so
                               // it does not depend on the node's life. The nullptr ends the
                               // argument list of Sequence::create.
                               screen->runAction(cocos2d::Sequence::create(
                                   cocos2d::DelayTime::create(kKeyCaptureCommitDelay),
                                   cocos2d::CallFunc::create([finish]() {
                                       if (finish) finish();
                                   }),
                                   nullptr));
                           },
                           [finish]() {
                               if (finish) finish();
                           }});
    // Comes last, when the widgets, the manager and the capture callbacks are in place.
    beginConfigWindow(host);
}

}  // namespace nsMenu
