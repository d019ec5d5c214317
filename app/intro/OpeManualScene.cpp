/*
 * Builds a fixed page of labels and glyphs in init and gives it an input manager that reports to
 * the scene flow. The layout comes from the tables below, where glyph rows are matched by index:
 * row i has its position in kGlyphPositions, its button bit in kManualRowButtons and its picture
 * in manualGlyphFrames. The sprite frames must be registered before buildPage asks for them by
 * name, so init does that first. The page hangs below contentNode, whose origin is the top left of
 * the fitted layer, so y runs downwards as negative numbers.
 */
#include "app/intro/OpeManualScene.h"

#include <memory>

#include "app/extras/ExtrasSceneParts.h"
#include "core/MsgData.h"
#include "core/files/TextureLoader.h"
#include "core/state/GameWork.h"
#include "engine/2d/ClippingRectangleNode.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "shell/SceneFlow.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuSound.h"
#include "ui/message/MsgMarkup.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/KeyCap.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

namespace {

constexpr int kManualTextSlot = 55;  // "msg/opemanual.txt"
constexpr int kManualMenuTextSlot = 35;    // "msg/menu.txt"
constexpr float kFontSize = 12.0f;
constexpr const char* kGlyphSheet = "Localize/ja/png/opemanual.png";

// The glyph sheet's frames: name after "ope/", rectangle in texels.
struct ManualFrame {
    const char* name;
    float x, y, w, h;
};
constexpr ManualFrame kManualFrames[] = {
    {"BtnB", 0, 0, 32, 32},     {"BtnA", 32, 0, 32, 32},    {"BtnY", 64, 0, 32, 32},    {"BtnX", 96, 0, 32, 32},
    {"BtnL", 128, 0, 32, 32},   {"BtnR", 160, 0, 32, 32},   {"Up", 0, 32, 32, 32},      {"Left", 32, 32, 32, 32},
    {"Down", 64, 32, 32, 32},   {"Right", 96, 32, 32, 32},  {"Enter", 128, 32, 64, 32}, {"KeyX", 0, 64, 32, 32},
    {"KeyC", 32, 64, 32, 32},   {"KeyV", 64, 64, 32, 32},   {"KeyB", 96, 64, 32, 32},   {"Esc", 128, 64, 64, 32},
    {"KeyG", 0, 96, 32, 32},    {"KeyH", 32, 96, 32, 32},   {"KeyW", 64, 96, 32, 32},   {"KeyA", 96, 96, 32, 32},
    {"KeyD", 128, 96, 32, 32},  {"KeyS", 160, 96, 32, 32},  {"CurU", 0, 128, 32, 32},   {"CurL", 32, 128, 32, 32},
    {"CurD", 64, 128, 32, 32},  {"CurR", 96, 128, 32, 32},  {"Start", 128, 128, 64, 32}, {"Space", 0, 160, 64, 32},
};

// The labels: line of message file opemanual, position, anchor (0 middle
// left, 1 middle, 2 middle right).
struct ManualLabel {
    int line;
    float x, y;
    int anchor;
};
// Lines stand 19 points apart. A pair such as {14, 185, -53, 2} and {2, 190, -53, 0} puts one text
// ending at x 185 and another starting at x 190, which keeps a 5 point gap whatever their widths.
constexpr ManualLabel kManualLabels[] = {
    {14, 185, -53, 2},  {2, 190, -53, 0},   {14, 185, -72, 2},  {3, 190, -72, 0},   {14, 185, -91, 2},
    {4, 190, -91, 0},   {14, 185, -110, 2}, {5, 190, -110, 0},  {14, 185, -129, 2}, {6, 190, -129, 0},
    {15, 124, -129, 1}, {7, 190, -148, 0},  {14, 185, -167, 2}, {8, 190, -167, 0},  {16, 124, -167, 1},
    {14, 185, -186, 2}, {18, 190, -186, 0}, {14, 185, -205, 2}, {9, 190, -205, 0},  {14, 185, -224, 2},
    {10, 190, -224, 0}, {14, 185, -243, 2}, {11, 190, -243, 0}, {14, 185, -262, 2}, {12, 190, -262, 0},
};

// The glyph rows' positions (left edge, middle).
constexpr float kGlyphPositions[OpeManualScene::kGlyphRows][2] = {
    {100, -53},  {100, -72},  {100, -91},  {100, -110}, {100, -129}, {132, -129}, {100, -167},
    {132, -167}, {100, -186}, {100, -205}, {100, -224}, {100, -243}, {100, -262},
};

// The function of each glyph row, as a button-word bit: decide, cancel, the
// menu button, dash, the two page buttons, the two again (skip a scene),
// start and the four directions.
constexpr uint32_t kManualRowButtons[OpeManualScene::kGlyphRows] = {
    PadButton::kDecide, PadButton::kCancel, PadButton::kY,     PadButton::kX,    PadButton::kL,
    PadButton::kR,      PadButton::kL,      PadButton::kR,     PadButton::kStart, PadButton::kUp,
    PadButton::kLeft,   PadButton::kRight,  PadButton::kDown,
};

// Picked from by the result of faceButtonIndex, so the order A, B, Y, X has to match the order of
// the pad assignments.
constexpr const char* kFaceGlyphs[4] = {"menu/BtnA", "menu/BtnB", "menu/BtnY", "menu/BtnX"};

// Without message data the texts come out empty and the layout still builds.
std::string msgLine(int slot, int line) { return msgData != nullptr ? msgData->getLine(slot, line) : std::string(); }

}  // namespace

// If the third of the four assignments is the first equal to mask, the index is 2 and the glyph is
// menu/BtnY.
std::string assignedButtonGlyph(const int32_t* padAssignments, uint32_t mask) {
    // No button carries the mask: button A, as the message texts do.
    return kFaceGlyphs[faceButtonIndex(padAssignments, mask)];
}

// Rows 0 to 3 follow the assignments; the other nine are fixed. The order must match
// kGlyphPositions, or pictures land beside the wrong text.
std::array<std::string, OpeManualScene::kGlyphRows> manualGlyphFrames(const int32_t* padAssignments) {
    return {
        assignedButtonGlyph(padAssignments, PadButton::kDecide),
        assignedButtonGlyph(padAssignments, PadButton::kCancel),
        assignedButtonGlyph(padAssignments, PadButton::kY),
        assignedButtonGlyph(padAssignments, PadButton::kX),
        "ope/BtnL", "ope/BtnR", "ope/BtnL", "ope/BtnR", "ope/Start", "ope/Up", "ope/Left", "ope/Right", "ope/Down",
    };
}

void registerManualFrames() {
    // ope/Space is the last entry of kManualFrames, so finding it means the sheet was registered
    // before and need not be loaded again.
    if (cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("ope/Space") != nullptr) return;
    cocos2d::Image image;
    cocos2d::Texture2D* texture = loadTextureWithImage(kGlyphSheet, image);
    if (texture == nullptr) return;
    SpriteFrameDef defs[std::size(kManualFrames)];
    for (size_t i = 0; i < std::size(kManualFrames); ++i) {
        const ManualFrame& f = kManualFrames[i];
        defs[i] = SpriteFrameDef{f.name, texture, cocos2d::Rect(f.x, f.y, f.w, f.h)};
    }
    registerSpriteFrames(defs, std::size(defs), "ope/");
}

OpeManualScene* OpeManualScene::create() {
    return cocos2d::createWithInit<OpeManualScene>();
}

bool OpeManualScene::init() {
    if (!cocos2d::Layer::init()) return false;
    registerMenuSpriteFrames();
    registerManualFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    cocos2d::Layer* fit = createFitLayer(menuDesignSize);
    if (fit == nullptr) return false;
    addChild(fit);
    contentNode = cocos2d::Node::create();
    if (contentNode == nullptr) return false;
    contentNode->setContentSize(fit->getContentSize());
    contentNode->setPosition(cocos2d::Vec2(0, fit->getContentSize().height));
    fit->addChild(contentNode);
    // Covers y from -320 to -320 + 284 = -36, so page content is cut off before it reaches the
    // title bar, which is 34 high. The title goes on contentNode instead, as its place at y -17
    // lies outside this rectangle.
    clippingNode = cocos2d::ClippingRectangleNode::create(cocos2d::Rect(0, -320, 480, 284));
    if (clippingNode == nullptr) return false;
    contentNode->addChild(clippingNode);
    if (cocos2d::Layer* bar = createExtrasTiledBar(cocos2d::Rect(0, 0, 480, 34), "menu/Win2")) contentNode->addChild(bar);
    titleLabel = createShadowLabel(cocos2d::Vec2(240, -17), msgLine(kManualMenuTextSlot, 214), cocos2d::Vec2(0.5f, 0.5f),
                                   kFontSize);
    if (titleLabel != nullptr) contentNode->addChild(titleLabel);
    pageNode = buildPage();
    if (pageNode != nullptr) clippingNode->addChild(pageNode);
    return true;
}

// Adds the parts that could be made and skips those that could not; null is returned just when the
// page node itself fails. init adds the result to clippingNode, so the whole page is clipped.
cocos2d::Node* OpeManualScene::buildPage() {
    cocos2d::Node* page = cocos2d::Node::create();
    if (page == nullptr) return nullptr;
    for (const ManualLabel& l : kManualLabels) {
        // Maps 0, 1 and 2 to anchors 0, 0.5 and 1, so x is the text's left edge, middle or right
        // edge.
        const cocos2d::Vec2 anchor(static_cast<float>(l.anchor) * 0.5f, 0.5f);
        if (cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(l.x, l.y), msgLine(kManualTextSlot, l.line), anchor,
                                                      kFontSize)) {
            page->addChild(label);
        }
    }
    // A keyboard player sees the keys bound to the functions; a pad player
    // the buttons.
    const bool keyboard = currentVirtualController().keyboardLastUsed();
    // The choice is made once per build, so changing device while the page is up does not swap its
    // glyphs.
    if (keyboard) {
        for (int i = 0; i < kGlyphRows; ++i) {
            cocos2d::Node* cap = createKeyCap(boundKeyName(kManualRowButtons[i]));
            if (cap == nullptr) continue;
            cap->setPosition(cocos2d::Vec2(kGlyphPositions[i][0], kGlyphPositions[i][1]));
            page->addChild(cap);
        }
    }
    const int32_t* assignments = gameWork != nullptr ? gameWork->commonData.configData.padAssignments : nullptr;
    const auto frames = manualGlyphFrames(assignments);
    for (int i = 0; i < kGlyphRows && !keyboard; ++i) {
        cocos2d::Sprite* glyph = cocos2d::Sprite::createWithSpriteFrameName(frames[i]);
        if (glyph == nullptr) continue;
        // Anchored at the left middle, so glyphs of differing widths, such as ope/Start at 64 by
        // 32 texels and ope/Up at 32 by 32, share a left edge.
        glyph->setAnchorPoint(cocos2d::Vec2(0, 0.5f));
        glyph->setPosition(cocos2d::Vec2(kGlyphPositions[i][0], kGlyphPositions[i][1]));
        glyph->setName(frames[i]);
        page->addChild(glyph);
    }

    cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    if (finger != nullptr) finger->setPosition(cocos2d::Vec2(0, 17));
    nsMenu::CustomButton* button = createExtrasBarButton(120, msgLine(kManualMenuTextSlot, 213), kFontSize, finger);
    if (button != nullptr) {
        button->setPosition(cocos2d::Vec2(240, -295));
        page->addChild(button);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    if (button != nullptr) {
        nsMenu::linkFocusStates(*states, {button}, 0, nsMenu::nsInput::KeyEvent::Left,
                                nsMenu::nsInput::KeyEvent::Right, false);
    } else {
        // setFocus(0) below runs with or without a button, so state 0 is set up here too.
        nsStateMachine::makeState((*states)[0]);
    }
    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) return page;
    // Ownership passes to the manager and states is empty afterwards; the focus is set after this
    // because it refers to one of these states.
    manager->setStates(std::move(states));
    manager->setFocus(0);
    // Captures nothing, so it does not depend on the scene's lifetime. Events other than decide
    // and cancel are ignored.
    manager->setCallback([](nsMenu::nsInput::EventType type, int) {
        if (type != nsMenu::nsInput::EventType::Decide && type != nsMenu::nsInput::EventType::Cancel) return;
        playMenuSound(0);
        SceneFlow::advance(0);
    });
    page->addChild(manager);
    return page;
}
