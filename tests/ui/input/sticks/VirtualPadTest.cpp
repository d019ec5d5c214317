/*
 * Runs a VirtualPad in a live scene and follows its button panel from creation to removal. The map
 * number passed to create() picks either a panel built on its first show or a grid built at once
 * and kept paused until shown. Taps and controller presses go through the panel's manager and set
 * bits in pendingBits; the next update copies them to panelBits, and hiding clears them. While a
 * panel is up, the mouse bindings in the shared settings record are replaced by -1, so the tests
 * watch those as well. The fixture owns that record and the scripted controller, and lends both
 * out through globals.
 */
#include "ui/input/sticks/VirtualPad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/PagerFrames.h"
#include "tests/ui/UiFixtures.h"
#include "ui/input/sticks/PersistentTouchHandler.h"
#include "ui/menu/InputManager.h"
#include "ui/widgets/CustomButton.h"

namespace {

using cocos2d::Vec2;
using nsMenu::CustomButton;
using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;
using nsMenu::nsInput::keyOf;
using nsMenu::nsInput::Manager;
namespace PB = PadButton;

// A pad on a field map in a running scene at content scale 2, with the
// shared pictures and frames it draws from, a settings record with the
// standard face-button assignment and the touch interface, and a scripted
// controller.
class VirtualPadTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        lendUiTexture("button", uitest::makeTexture(512, 128));
        lendUiTexture("return", uitest::makeTexture(256, 256));
        lendUiTexture("pad_icon_base", uitest::makeTexture(64, 64));
        lendUiTexture("pad_icon_stick", uitest::makeTexture(64, 64));
        for (const char* name : {"menu/BtnA", "menu/BtnB", "menu/BtnL", "menu/BtnR", "menu/BtnY", "menu/BtnX",
                                 "menu/finger", "title/Cursor"}) {
            pagertest::addFrame(name, 16, 16);
        }
        pagertest::addFrame("menu/VBtnFrame", 30, 32);
        work = std::make_unique<GameWork>();
        // In the order A, B, Y, X: button A carries 0x80, the Decide mask, and X carries 0x40.
        setAssignments(0x80, 0x08, 0x01, 0x40);
        work->optionData.classicUi = 0;
        gameWork = work.get();
        activeVirtualController = &pad;
        padNavigationActive = 0;
        // The touch handler is a shared instance, so a touch left over from an earlier test would
        // otherwise still steer this pad.
        PersistentTouchHandler::getInstance()->reset();
    }
    void TearDown() override {
        MenuToolkitTest::TearDown();
        // These globals point at members of the fixture or at a pad from its scene, so they must
        // not outlive the test.
        activeVirtualController = nullptr;
        activeVirtualStick = nullptr;
        padNavigationActive = 0;
        gameWork = nullptr;
    }

    // The slots are ordered A, B, Y, X, with Y before X.
    void setAssignments(int a, int b, int y, int x) {
        int32_t* slots = work->commonData.configData.padAssignments;
        slots[0] = a;
        slots[1] = b;
        slots[2] = y;
        slots[3] = x;
    }
    const int32_t* mouse() const { return work->commonData.configData.mouseBindings; }

    VirtualPad* addPad(int map) {
        VirtualPad* pad = VirtualPad::create(map);
        EXPECT_NE(pad, nullptr);
        scene->addChild(pad, 0, "virtualStick");
        return pad;
    }
    // Gives null both for a missing manager and for an id without a state, so tap() can report the
    // failure instead of crashing.
    static CustomButton* button(Manager* manager, int id) {
        nsStateMachine::State* state = manager != nullptr ? manager->getState(id) : nullptr;
        return state != nullptr ? state->getWidget() : nullptr;
    }
    // A tap on the centre of a button anchored at its top-left corner.
    void tap(CustomButton* b) {
        ASSERT_NE(b, nullptr);
        // The position is the top-left corner and y points up, so the centre lies half a width to
        // the right and half a height down.
        const Vec2 p = b->getPosition();
        const cocos2d::Size s = b->getContentSize();
        touchBegan(0, p.x + s.width / 2, p.y - s.height / 2);
        touchEnded(0, p.x + s.width / 2, p.y - s.height / 2);
    }
    // One controller frame with bits going down, then one with them coming up.
    void pressAndRelease(uint32_t bits) {
        pad.held = bits;
        // pressed and repeated are set for a single frame only; the second frame sees nothing but
        // released, so one call moves the focus by one step at most.
        pad.pressed = pad.repeated = bits;
        frame();
        pad.held = pad.pressed = pad.repeated = 0;
        pad.released = bits;
        frame();
        pad.released = 0;
    }
    // The icon on a button's picture: its x on the "button" picture and its
    // opacity.
    static const cocos2d::Sprite* icon(const cocos2d::Node* picture) {
        // The icon is expected as the first child of the picture. A picture without children gives
        // null rather than an out-of-range access.
        return picture->getChildren().empty() ? nullptr
                                              : dynamic_cast<const cocos2d::Sprite*>(picture->getChildren().at(0));
    }

    menutest::FakePad pad;
    std::unique_ptr<GameWork> work;
};

// Which id stands in which slot, as "id@slot" by id ("r" for the return
// button, "?" for anywhere else).
std::string describePanel(VirtualPad* pad) {
    // Slots 0 to 2 form the upper row at y 130, and slots 3 and 4 the lower row at y 76. A button
    // at (161, 76), for example, is reported as slot 3.
    const float slotX[5] = {97, 225, 353, 161, 289};
    const float slotY[5] = {130, 130, 130, 76, 76};
    std::string out;
    for (int id = 0; id < 6; ++id) {
        nsStateMachine::State* state = pad->panelManager->getState(id);
        // Ids that the layout does not use are left out of the text, so a gap in the expected
        // string also checks that the button is absent.
        if (state == nullptr) continue;
        const Vec2 p = state->getWidget()->getPosition();
        std::string where = "?";
        for (int s = 0; s < 5; ++s) {
            if (p.x == slotX[s] && p.y == slotY[s]) where = std::to_string(s);
        }
        if (p.x == 327 && p.y == 46) where = "r";
        out += std::to_string(id) + "@" + where + " ";
    }
    return out;
}

TEST_F(VirtualPadTest, EachPanelMapShowsItsButtonsInTheirSlots) {
    // The string "0@0 1@3 3@4 4@2 " reads: id 0 in slot 0, id 1 in slot 3, id 3 in slot 4, id 4 in
    // slot 2, and no button with id 2 or 5. The trailing space belongs to the format.
    const struct {
        int map;
        int layout;
        const char* panel;
    } cases[] = {
        {434, 1, "0@0 1@3 3@4 4@2 "},     {235, 5, "0@0 1@3 3@4 4@2 "},
        {7, 2, "0@3 1@4 3@0 4@2 "},       {216, 3, "0@1 1@0 2@2 3@4 4@3 "},
        {643, 3, "0@1 1@0 2@2 3@4 4@3 "}, {231, 4, "0@0 1@3 3@2 4@4 "},
        {280, 6, "0@4 1@1 2@0 3@3 4@2 5@r "}, {377, 7, "0@2 1@1 2@3 3@0 4@4 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        VirtualPad* p = addPad(c.map);
        EXPECT_EQ(p->panelLayout, c.layout);
        // Built only when first shown.
        EXPECT_EQ(p->panelLayer, nullptr);
        p->showButtonPanel();
        ASSERT_NE(p->panelManager, nullptr);
        EXPECT_EQ(p->panelPreset, &padLayoutPresets[c.layout]);
        EXPECT_EQ(describePanel(p), c.panel);
        EXPECT_TRUE(p->panelLayer->isVisible());
        EXPECT_EQ(p->panelManager->getFocus(), -1);
        // The next case adds its pad under the same node name, so this one has to leave the scene
        // first.
        p->removeFromParent();
    }
}

TEST_F(VirtualPadTest, ATapLatchesItsMaskUntilThePanelIsHidden) {
    VirtualPad* p = addPad(434);
    p->showButtonPanel();
    // Both mouse bindings read -1 while the panel is up. Hiding it puts back 1 and 2, as checked
    // further down.
    EXPECT_EQ(mouse()[0], -1);
    EXPECT_EQ(mouse()[1], -1);
    frame();
    tap(button(p->panelManager, 4));  // slot 2: Decide
    EXPECT_EQ(p->pendingBits, 0x80);
    EXPECT_EQ(p->panelBits, 0);  // seen from the next update
    frame();
    EXPECT_EQ(p->panelBits, 0x80);
    EXPECT_EQ(p->getButtons() & PB::kDecide, PB::kDecide);
    frame(3);
    EXPECT_EQ(p->panelBits, 0x80);
    tap(button(p->panelManager, 0));  // slot 0: X
    frame();
    // The second tap adds to the first instead of replacing it: 0x80 | 0x40 = 0xC0.
    EXPECT_EQ(p->panelBits, 0xC0);

    // Disabled or out of the scene, the latch alone is reported.
    p->setEnabled(false);
    EXPECT_EQ(p->getButtons(), 0xC0u);
    p->setEnabled(true);

    p->hideButtonPanel();
    EXPECT_EQ(p->pendingBits, 0);
    EXPECT_EQ(p->panelManager, nullptr);
    EXPECT_FALSE(p->panelLayer->isVisible());
    EXPECT_EQ(mouse()[0], 1);
    EXPECT_EQ(mouse()[1], 2);
    // pendingBits is cleared by the hide itself, but panelBits follows only with the next update,
    // hence the frame before the check.
    frame();
    EXPECT_EQ(p->panelBits, 0);
    EXPECT_EQ(p->getButtons(), 0u);
}

TEST_F(VirtualPadTest, ShowingTwiceBuildsOnceAndEachShowBuildsAfresh) {
    VirtualPad* p = addPad(7);
    p->showButtonPanel();
    Manager* first = p->panelManager;
    cocos2d::Layer* firstLayer = p->panelLayer;
    // A marker value: a second show that rebuilt the panel or started a new latch would wipe it.
    p->pendingBits = 0x20;
    p->showButtonPanel();
    EXPECT_EQ(p->panelManager, first);
    EXPECT_EQ(p->panelLayer, firstLayer);
    EXPECT_EQ(p->pendingBits, 0x20);

    p->hideButtonPanel();
    p->pendingBits = 0x10;
    p->hideButtonPanel();  // already hidden: only the latch is cleared
    EXPECT_EQ(p->pendingBits, 0);
    EXPECT_EQ(p->panelShown, 0);

    p->showButtonPanel();
    ASSERT_NE(p->panelManager, nullptr);
    // The old layer left the pad: the stick's base and one panel layer.
    EXPECT_EQ(p->getChildrenCount(), 2);
    EXPECT_EQ(p->panelLayer->getChildrenCount(), 5);  // four buttons and the manager
}

TEST_F(VirtualPadTest, ButtonsShowTheFaceButtonCarryingTheirFunction) {
    // The event number stands for the face button, not for its function. In the "japanese" row B
    // carries 0x80, so Decide is shown with event 6; in the "swapped" row X carries it, giving
    // event 10.
    const struct {
        const char* name;
        int a, b, y, x;
        int decideEvent;  // of the button with id 4 (Decide)
        int xEvent;       // of the button with id 0 (X)
    } cases[] = {
        {"standard", 0x80, 0x08, 0x01, 0x40, 5, 10},
        {"japanese", 0x08, 0x80, 0x01, 0x40, 6, 10},
        {"swapped", 0x40, 0x08, 0x01, 0x80, 10, 5},
        // Nothing carries Decide or X: both are shown on button A.
        {"edited", 0x01, 0x01, 0x01, 0x01, 5, 5},
    };
    // Indexed by event number: event 5 has its icon at x 0, event 6 at 104 and event 10 at 26.
    const float iconXByEvent[11] = {0, 0, 0, 0, 0, 0, 104, 52, 52, 78, 26};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAssignments(c.a, c.b, c.y, c.x);
        VirtualPad* p = addPad(434);
        p->showButtonPanel();
        for (const auto& [id, event] : {std::pair{4, c.decideEvent}, std::pair{0, c.xEvent}}) {
            CustomButton* b = button(p->panelManager, id);
            ASSERT_NE(b, nullptr);
            const cocos2d::Sprite* dim = icon(b->normalNode);
            const cocos2d::Sprite* lit = icon(b->pressedNode);
            ASSERT_NE(dim, nullptr);
            ASSERT_NE(lit, nullptr);
            EXPECT_EQ(dim->getTextureRect().origin.x, iconXByEvent[event]) << id;
            EXPECT_EQ(dim->getOpacity(), 128);
            EXPECT_EQ(lit->getOpacity(), 255);
            // The button's glyph is a child tagged with the event number, so the tag shows that
            // glyph and icon agree on the same face button.
            EXPECT_NE(b->getChildByTag(event), nullptr) << id;
        }
        p->removeFromParent();
    }
}

TEST_F(VirtualPadTest, TheClassicInterfaceBuildsAPanelThatStaysHidden) {
    work->optionData.classicUi = 1;
    VirtualPad* p = addPad(434);
    p->showButtonPanel();
    ASSERT_NE(p->panelManager, nullptr);
    EXPECT_FALSE(p->panelLayer->isVisible());
    EXPECT_EQ(mouse()[0], 1);
    EXPECT_EQ(mouse()[1], 2);
    frame();
    // Both routes are tried, a tap at the button's place and a Decide press on the controller.
    // Neither may latch anything while the panel is invisible.
    tap(button(p->panelManager, 4));
    pressAndRelease(PB::kDecide);
    frame();
    EXPECT_EQ(p->panelBits, 0);
    p->hideButtonPanel();
    EXPECT_EQ(p->panelManager, nullptr);
}

TEST_F(VirtualPadTest, AMapWithoutAPanelChangesNothingVisible) {
    VirtualPad* p = addPad(100);
    p->showButtonPanel();
    // The shown flag is set even though there is nothing to show, so that a later hide still has a
    // matching state to undo.
    EXPECT_EQ(p->panelShown, 1);
    EXPECT_EQ(p->panelLayer, nullptr);
    EXPECT_EQ(p->panelManager, nullptr);
    // The single child is the stick's base; no panel layer was added.
    EXPECT_EQ(p->getChildrenCount(), 1);
    EXPECT_EQ(p->panelPreset, &padLayoutPresets[0]);
    EXPECT_EQ(p->panelPreset->waitMask(0), 0x80);
    EXPECT_EQ(p->panelPreset->waitMask(5), 0x10);
    EXPECT_EQ(mouse()[0], 1);
    p->hideButtonPanel();
    EXPECT_EQ(p->panelShown, 0);
    EXPECT_EQ(p->getChildrenCount(), 1);
}

TEST_F(VirtualPadTest, TheTenButtonGridTakesThePadsPlaceWhileShown) {
    VirtualPad* p = addPad(4);
    // Set by hand so that the end of the test can check that a pad leaving the scene clears the
    // global.
    activeVirtualStick = p;
    EXPECT_EQ(p->specialPanel, 1);
    EXPECT_EQ(p->panelGlyphs, 0);
    EXPECT_EQ(p->panelPreset, &padLayoutPresets[0]);
    Manager* grid = p->specialManager;
    ASSERT_NE(grid, nullptr);
    // The grid exists from creation but is paused, so controller input cannot move its focus
    // before the panel is shown.
    EXPECT_TRUE(grid->paused);
    EXPECT_EQ(grid->getFocus(), 0);
    EXPECT_FALSE(p->panelLayer->isVisible());
    EXPECT_EQ(button(grid, 0)->getPosition(), Vec2(36, 82));
    EXPECT_EQ(button(grid, 9)->getPosition(), Vec2(380, 42));
    EXPECT_NE(button(grid, 0)->focusHighlight, nullptr);

    p->showButtonPanel();
    EXPECT_TRUE(p->panelLayer->isVisible());
    EXPECT_FALSE(grid->paused);
    EXPECT_EQ(mouse()[0], -1);
    frame(2);
    // The ids run in two rows of five. Right goes from 0 to 1, Down adds five and reaches 6, Left
    // goes to 5, and moves past an edge leave the focus where it is.
    pressAndRelease(PB::kRight);
    EXPECT_EQ(grid->getFocus(), 1);
    pressAndRelease(PB::kDown);
    EXPECT_EQ(grid->getFocus(), 6);
    pressAndRelease(PB::kDown);  // no row below
    EXPECT_EQ(grid->getFocus(), 6);
    pressAndRelease(PB::kLeft);
    EXPECT_EQ(grid->getFocus(), 5);
    pressAndRelease(PB::kLeft);  // first column
    EXPECT_EQ(grid->getFocus(), 5);
    // The focus is on id 5, whose mask is 0x80.
    pressAndRelease(PB::kDecide);
    EXPECT_EQ(p->pendingBits, 0x80);
    frame();
    EXPECT_EQ(p->panelBits, 0x80);
    EXPECT_EQ(p->getButtons(), 0u);  // nothing reaches the field while shown
    tap(button(grid, 1));
    // Button 1 adds 0x10 to the 0x80 already latched, giving 0x90.
    EXPECT_EQ(p->pendingBits, 0x90);
    EXPECT_EQ(grid->getFocus(), 1);  // a tap focuses its button

    p->hideButtonPanel();
    EXPECT_TRUE(grid->paused);
    EXPECT_FALSE(p->panelLayer->isVisible());
    // Unlike a slot panel, whose manager is gone after a hide, the grid is kept and only paused.
    EXPECT_EQ(p->specialManager, grid);
    // Hidden, the grid gives the mouse buttons their codes back.
    EXPECT_EQ(mouse()[0], 1);
    EXPECT_EQ(mouse()[1], 2);
    pressAndRelease(PB::kRight);  // paused again: the focus stays
    EXPECT_EQ(grid->getFocus(), 1);
    frame();
    p->removeFromParent();
    EXPECT_EQ(activeVirtualStick, nullptr);
    EXPECT_EQ(mouse()[0], 1);
    EXPECT_EQ(mouse()[1], 2);
}

TEST_F(VirtualPadTest, HidingAGridGivesTheMouseButtonsBackEveryTime) {
    for (const int map : {4, 620}) {
        SCOPED_TRACE(map);
        VirtualPad* p = addPad(map);
        ASSERT_NE(p->specialManager, nullptr);
        EXPECT_EQ(mouse()[0], 1) << "built, not yet shown";
        // The second round matters because the grid is reused: taking and returning the mouse
        // bindings has to work on each show and hide, not just when the grid is built.
        for (int round = 0; round < 2; ++round) {
            p->showButtonPanel();
            EXPECT_EQ(mouse()[0], -1) << round;
            EXPECT_EQ(mouse()[1], -1) << round;
            p->hideButtonPanel();
            EXPECT_EQ(mouse()[0], 1) << round;
            EXPECT_EQ(mouse()[1], 2) << round;
        }
        p->removeFromParent();
        EXPECT_EQ(mouse()[0], 1);
        EXPECT_EQ(mouse()[1], 2);
    }
}

TEST_F(VirtualPadTest, GridButtonsLatchTheirMasks) {
    const struct {
        int map;
        std::vector<int32_t> masks;
    } cases[] = {
        {4, {0x40, 0x10, 0x40, 0x40, 0x40, 0x80, 0x40, 0x40, 0x20, 0x40}},
        {620, {0x40, 0x20, 0x80, 0x01, 0x08}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        VirtualPad* p = addPad(c.map);
        p->showButtonPanel();
        for (int id = 0; id < static_cast<int>(c.masks.size()); ++id) {
            // Masks pile up in pendingBits, so without this the second button of map 4 would read
            // 0x40 | 0x10 = 0x50 instead of 0x10.
            p->pendingBits = 0;
            p->specialManager->notify(EventType::Decide, id);
            EXPECT_EQ(p->pendingBits, c.masks[static_cast<size_t>(id)]) << id;
        }
        p->pendingBits = 0;
        // One past the last id, then -1: neither names a button, so the latch must stay empty.
        p->specialManager->notify(EventType::Decide, static_cast<int>(c.masks.size()));
        p->specialManager->notify(EventType::Decide, -1);
        EXPECT_EQ(p->pendingBits, 0);
        p->removeFromParent();
    }
}

TEST_F(VirtualPadTest, TheFiveButtonGridMovesWithinAndBetweenItsRows) {
    VirtualPad* p = addPad(620);
    Manager* grid = p->specialManager;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(p->specialPanel, 1);
    EXPECT_EQ(button(grid, 0)->getPosition(), Vec2(157, 100));
    EXPECT_EQ(button(grid, 4)->getPosition(), Vec2(259, 46));
    // Ids 0 to 2 form the upper row, 3 and 4 the lower one. Because the rows differ in length,
    // Down from both 1 and 2 leads to 4, while Up from 4 returns to 1.
    const struct {
        int from;
        KeyEvent key;
        int to;  // -1: no transition
    } cases[] = {
        {0, KeyEvent::Right, 1}, {1, KeyEvent::Right, 2}, {2, KeyEvent::Right, -1}, {0, KeyEvent::Left, -1},
        {2, KeyEvent::Left, 1},  {0, KeyEvent::Down, 3},  {1, KeyEvent::Down, 4},   {2, KeyEvent::Down, 4},
        {0, KeyEvent::Up, -1},   {3, KeyEvent::Up, 0},    {4, KeyEvent::Up, 1},     {3, KeyEvent::Right, 4},
        {4, KeyEvent::Right, -1}, {4, KeyEvent::Left, 3}, {3, KeyEvent::Left, -1},  {3, KeyEvent::Down, -1},
    };
    for (const auto& c : cases) {
        // The transitions are looked up directly instead of by pressing keys, so each case can
        // start from any button without moving the focus there first.
        nsStateMachine::TransBase* t = grid->getState(c.from)->findTransition(keyOf(c.key));
        const int to = t != nullptr ? t->target() : -1;
        EXPECT_EQ(to, c.to) << c.from << " key " << static_cast<int>(c.key);
    }
    // The pressed picture is the icon alone, lit over the dimmed one.
    const CustomButton* b = button(grid, 2);
    EXPECT_EQ(icon(b->normalNode)->getOpacity(), 128);
    EXPECT_EQ(dynamic_cast<const cocos2d::Sprite*>(b->pressedNode)->getTextureRect().origin.x, 26.0f);
}

TEST_F(VirtualPadTest, MissingPicturesStillGiveAWorkingPanel) {
    // With both pictures null the buttons still need a size and a place, because the tap below is
    // aimed from the button's own position and content size.
    lendUiTexture("button", nullptr);
    lendUiTexture("return", nullptr);
    VirtualPad* p = addPad(280);
    p->showButtonPanel();
    ASSERT_NE(p->panelManager, nullptr);
    frame();
    tap(button(p->panelManager, 5));  // the return button
    frame();
    EXPECT_EQ(p->panelBits, 0x80);
}

}  // namespace
