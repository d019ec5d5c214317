// The pad button assignment window of both settings screens: four face
// function rows, each showing the button that carries it, an OK button and a
// legend of the other pad inputs. A face button released while a row has the
// focus takes that row's function; only OK leaves, writing "common.bin".
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuMessageSlots.h"
#include "menu/MenuSoundKinds.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "menu/settings/ConfigWidgets.h"
#include "menu/settings/ConfigWindowHost.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "menu/settings/keys/ConfigControlsWindows.h"
#include "menu/settings/keys/KeyBindingRows.h"
#include "menu/settings/keys/PadAssignmentSession.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuNodeBase.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;

constexpr int kPadWinOperationMessages = 55;  // "opemanual": captions and legend
constexpr int kPadWinTitleLine = 182;         // menu file
constexpr int kPadWinHelpLine = 208;          // menu file, lines split at backslashes
// The values after the rectangle are the end widths, the centre's y and vertical scale, and the
// bottom's y.
const ThreePieceWindow kPadWinFrame{"menu/softkeywindow", cocos2d::Rect(40, -36, 400, 36), 36, 36, 24, 1.76f, -298};
const Vec2 kPadWinTitlePosition(160, -10);
constexpr float kPadWinFontSize = 12.0f;
constexpr float kPadWinHelpFontSize = 11.0f;
// Rows: at least this wide, else the widest caption and room for the glyph.
constexpr float kPadWinMinRowWidth = 220.0f;
// A caption up to 162 points wide fits the minimum width, since 162 + 58 = 220; a wider one widens
// the rows.
constexpr float kPadWinCaptionRoom = 58.0f;
constexpr float kPadWinRowHeight = 20.0f;
// The four rows lie at y -20, -40, -60 and -80.
constexpr float kPadWinFirstRowY = -20.0f;
constexpr float kPadWinRowCentreX = 200.0f;
// The finger sits this far left of the row's right end.
constexpr float kPadWinFingerFromRight = 46.0f;
constexpr float kPadWinFingerY = 4.0f;
// In a row of 220 points the finger starts at x 174, the glyph is centred at 200 and the caption
// at 110 - 20 = 90.
constexpr float kPadWinGlyphFromRight = 20.0f;
// Glyph, caption and separator have a negative y and so hang below the row's origin. The last row,
// at -80, has its separator at -98, just above the OK button's top at -102.
constexpr float kPadWinGlyphY = -10.0f;
constexpr float kPadWinCaptionShift = 20.0f;
constexpr float kPadWinCaptionY = -11.0f;
constexpr float kPadWinSeparatorInset = 10.0f;
const Vec2 kPadWinOkTop(200, -102);
const Vec2 kPadWinOkFinger(-10, 8);
const Vec2 kPadWinHelpTopLeft(70, -138);
constexpr float kPadWinHelpLineStep = 14.0f;
// Labels of the window carry this tag (the screen's tag for window labels).
constexpr int kPadWinLabelTag = 1234;
// Glyph sprites of the legend are placed 10 points under their row.
constexpr float kPadWinLegendDrop = 10.0f;

const struct {
    const char* frame;
    Vec2 position;
} kPadWinLegendGlyphs[] = {
    {"menu/BtnL", {300, -176}},     {"menu/BtnR", {332, -176}},    {"menu/BtnL", {300, -198}},
    {"menu/BtnR", {332, -198}},     {"menu/BtnStart", {300, -214}}, {"menu/BtnUp", {300, -230}},
    {"menu/BtnLeft", {300, -246}},  {"menu/BtnRight", {300, -262}}, {"menu/BtnDown", {300, -278}},
};
const struct {
    int line;
    Vec2 position;
} kPadWinLegendCaptions[] = {
    {6, {70, -170}},  {15, {314, -180}}, {7, {70, -186}},  {8, {70, -202}},  {16, {314, -202}},
    {18, {70, -218}}, {9, {70, -234}},   {10, {70, -250}}, {11, {70, -266}}, {12, {70, -282}},
};

// The open window: its row glyphs and the session behind them.
class PadAssignmentWindowNode : public cocos2d::Node {
public:
    ConfigWindowHost host;
    // Kept from the placement for endConfigWindow, which needs it to take the window off the
    // screen.
    cocos2d::Node* removable = nullptr;
    std::unique_ptr<PadAssignmentSession> session;
    // One entry per function row, null where the button or its sprite could not be made, so that
    // the row number stays the index.
    std::vector<cocos2d::Sprite*> glyphs;
    nsInput::Manager* manager = nullptr;

    void refreshGlyph(int row);
    void onInput(EventType type, int id);
    void onCapture();
    void close();
};

// Takes the picture from the configuration, not from the session, so it fits both the opening and
// a later swap. Only the sprite's frame is exchanged; its place stays. If the sprite, the
// configuration or the frame is missing, the old picture remains.
void PadAssignmentWindowNode::refreshGlyph(int row) {
    if (row < 0 || static_cast<size_t>(row) >= glyphs.size() || glyphs[static_cast<size_t>(row)] == nullptr) return;
    if (gameWork == nullptr) return;
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        padRowGlyph(gameWork->commonData.configData, row));
    if (frame != nullptr) glyphs[static_cast<size_t>(row)]->setSpriteFrame(frame);
}

void PadAssignmentWindowNode::onInput(EventType type, int id) {
    // The session is given the focus as well as the id of the event; without a manager it gets
    // kNoFocus.
    const int focus = manager != nullptr ? manager->getFocus() : nsInput::kNoFocus;
    switch (session->onInput(type, id, focus)) {
        case PadAssignmentStep::None: break;
        case PadAssignmentStep::Sound: playMenuSound(kMenuCursorSound); break;
        // Ending the window also removes the manager that is calling this method, so the close has
        // to wait for the next frame.
        case PadAssignmentStep::Close:
            playMenuSound(kMenuCursorSound);
            // On the window itself: a window already gone closes nothing.
            runNextFrame(this, [this]() { close(); });
            break;
    }
}

// Called from within ConfigCapture::poll, which sets capturedFocusId to the focused row and
// capturedKey to the index of the matching assignment. With assignments 0x01, 0x08, 0x40, 0x80 and
// 0x40 released on row 0, these are 0 and 2. The poll resets capturedKey to -1 right after the
// call, so the swap has to read it now. A swap touches more than one row, hence the redraw of them
// all.
void PadAssignmentWindowNode::onCapture() {
    session->swapCaptured();
    for (int row = 0; row < kPadFunctionRowCount; ++row) refreshGlyph(row);
    playMenuSound(kMenuCursorSound);
}

// The session gives the input back while it still exists, then the assignments are written, and
// the window ends last.
void PadAssignmentWindowNode::close() {
    session->restoreInput();
    // Both values are copied out of the node, because the node may be destroyed while
    // endConfigWindow is still using them.
    const ConfigWindowHost owner = host;
    cocos2d::Node* gone = removable;
    if (gameWork != nullptr) gameWork->commonData.configData.save();  // a failed write is logged by save
    endConfigWindow(owner, gone);  // last: this node goes with it
}

// Returns the sprite so that a row can change its frame later. The result is null when the frame
// is missing; without a parent the sprite comes back unattached.
cocos2d::Sprite* addPadWinSprite(cocos2d::Node* parent, const std::string& frame, const Vec2& position) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr || parent == nullptr) return sprite;
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// Anchored at its bottom left corner, so position is that corner and not the finger's centre line.
// As the focus highlight it is shown and hidden by the button.
void addPadWinFinger(CustomButton* button, const Vec2& position) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    if (sprite == nullptr || button == nullptr) return;
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(position);
    button->setFocusHighlight(sprite);
}

// The help line split at every backslash.
std::vector<std::string> splitPadWinHelp(const std::string& text) {
    // Starting with one empty line keeps back() valid from the first character. "a\b" gives "a"
    // and "b", a backslash at the end gives an empty last line, and an empty text gives a single
    // empty line.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\\') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

}  // namespace

// Called with the page's input paused, so a return without a window has to resume it. The screen
// is checked along with the capture because its manager stack is needed further down.
void openPadAssignmentWindow(const ConfigWindowHost& host) {
    if (gameWork == nullptr || host.capture == nullptr || host.screen == nullptr) {
        if (host.resumeInput) host.resumeInput();
        return;
    }
    registerMenuSpriteFrames();
    ConfigData& config = gameWork->commonData.configData;
    auto* node = new PadAssignmentWindowNode();
    node->autorelease();
    node->host = host;
    // The session is created here but opened near the end of this function, after the placement
    // can no longer fail.
    node->session = std::make_unique<PadAssignmentSession>(config, *host.capture);
    const ConfigWindowPlace place = placeConfigWindow(host, node);
    if (place.parent == nullptr) {
        if (host.resumeInput) host.resumeInput();
        return;
    }
    node->removable = place.removable;
    cocos2d::Node* window = addThreePieceWindow(node, kPadWinFrame);
    const MsgData* msg = msgData;
    auto line = [msg](int slot, int n) { return msg != nullptr ? msg->getLine(slot, n) : std::string(); };
    const std::string title = msg != nullptr ? msg->getText(kMenuMessages, kPadWinTitleLine) : std::string();
    addConfigLabel(window, kPadWinTitlePosition, title, Vec2(0, 0.5f), kPadWinFontSize);

    std::vector<cocos2d::Label*> captions;
    // The captions are made before the buttons because the widest one sets the width of all rows.
    // Captions of 150 and 170 points ask for 208 and 228, so each row becomes 228 wide.
    float rowWidth = kPadWinMinRowWidth;
    for (int row = 0; row < kPadFunctionRowCount; ++row) {
        cocos2d::Label* caption = createShadowLabel(Vec2(), line(kPadWinOperationMessages, padFunctionRow(row).captionLine),
                                                    Vec2(0.5f, 0.5f), kPadWinFontSize);
        if (caption != nullptr) {
            caption->setTag(kPadWinLabelTag);
            rowWidth = std::max(rowWidth, caption->getContentSize().width + kPadWinCaptionRoom);
        }
        captions.push_back(caption);
    }

    std::vector<CustomButton*> buttons;
    for (int row = 0; row < kPadFunctionRowCount; ++row) {
        CustomButton* button = createConfigTransparentButton(Size(rowWidth, kPadWinRowHeight));
        buttons.push_back(button);
        if (button == nullptr) {
            // The null keeps the glyph index equal to the row number; the row's caption is then
            // never attached.
            node->glyphs.push_back(nullptr);
            continue;
        }
        // Anchored middle-bottom at the row's place, as the rows of the window.
        button->setAnchorPoint(Vec2(0.5f, 0));
        button->setPosition(Vec2(kPadWinRowCentreX, kPadWinFirstRowY - kPadWinRowHeight * static_cast<float>(row)));
        window->addChild(button, 2);
        addPadWinFinger(button, Vec2(rowWidth - kPadWinFingerFromRight, kPadWinFingerY));
        if (cocos2d::ui::Scale9Sprite* separator =
                createSeparator(cocos2d::Rect(0, -18, rowWidth - kPadWinSeparatorInset, 3))) {
            button->addChild(separator);
        }
        // The caption has had no parent since the first loop. It has to be attached within this
        // call, or the autorelease pool would free it.
        if (cocos2d::Label* caption = captions[static_cast<size_t>(row)]) {
            caption->setPosition(Vec2(rowWidth / 2 - kPadWinCaptionShift, kPadWinCaptionY));
            button->addChild(caption, 1);
        }
        node->glyphs.push_back(
            addPadWinSprite(button, faceButtonGlyph(0), Vec2(rowWidth - kPadWinGlyphFromRight, kPadWinGlyphY)));
    }
    for (int row = 0; row < kPadFunctionRowCount; ++row) node->refreshGlyph(row);

    CustomButton* ok = nullptr;
    // This sprite is never shown and serves to measure the frame. If the frame is missing, a
    // transparent button of 110 by 20 points takes its place, since OK is the way out of the
    // window.
    if (cocos2d::Sprite* okLook = cocos2d::Sprite::createWithSpriteFrameName("menu/GWin3")) {
        ok = createConfigWindowButton("menu/GWin3", okLook->getContentSize(), false);
    } else {
        ok = createConfigTransparentButton(Size(kPadWinMinRowWidth / 2, kPadWinRowHeight));
    }
    if (ok != nullptr) {
        // Read back from the button, because the two branches above give it different sizes.
        const Size size = ok->getContentSize();
        ok->setAnchorPoint(Vec2(0.5f, 1));
        ok->setPosition(kPadWinOkTop);
        window->addChild(ok);
        addConfigLabel(ok, Vec2(size.width / 2, size.height / 2), "OK", Vec2(0.5f, 0.5f), kPadWinFontSize);
        addPadWinFinger(ok, kPadWinOkFinger);
    }

    const std::vector<std::string> help = splitPadWinHelp(line(kMenuMessages, kPadWinHelpLine));
    for (size_t k = 0; k < help.size(); ++k) {
        // Line k hangs from y -138 - 14 * k, so the third line starts at -166.
        addConfigLabel(window, kPadWinHelpTopLeft - Vec2(0, kPadWinHelpLineStep * static_cast<float>(k)), help[k],
                       Vec2(0, 1), kPadWinHelpFontSize);
    }
    for (const auto& glyph : kPadWinLegendGlyphs) {
        // A sprite is placed by its centre, a caption by its top left corner, so the drop lines
        // them up: "menu/BtnStart" at -214 is drawn at -224, beside the caption whose top is at
        // -218.
        addPadWinSprite(window, glyph.frame, glyph.position - Vec2(0, kPadWinLegendDrop));
    }
    for (const auto& caption : kPadWinLegendCaptions) {
        addConfigLabel(window, caption.position, line(kPadWinOperationMessages, caption.line), Vec2(0, 1), kPadWinFontSize);
    }

    // The index is the focus id: rows 0 to 3, then OK with 4. The capture poll takes focus ids
    // below kConfigPadCaptureRows, so a face button released on OK assigns nothing.
    std::vector<CustomButton*> focusable = buttons;
    focusable.push_back(ok);
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkVerticalFocusStates(*states, focusable, 0, false);
    node->manager = nsInput::Manager::create();
    if (node->manager != nullptr) {
        node->manager->setStates(std::move(states));
        node->manager->alwaysShowFocus = true;
        node->manager->setFocus(0);
        node->manager->setCallback([node](EventType type, int id) { node->onInput(type, id); });
        // As the top of the stack this manager supplies the focus that tells the capture poll
        // which row is meant.
        host.screen->getManagerStack().push(node->manager);
        node->addChild(node->manager);
    }
    node->session->open();
    // Not run here but by a later poll, once a face button is released with a row in focus.
    host.capture->onCapture = [node]() { node->onCapture(); };
    beginConfigWindow(host);
}

}  // namespace nsMenu
