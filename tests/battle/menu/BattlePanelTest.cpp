// The battle status panel and the command window contents: the colour and
// text rules of the HP/MP numbers, the gauge ratios and fill, the item name
// line, the panel's X and Y buttons, the ready-slot and row touches, and the
// back button's place while a target is chosen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuInput.h"
#include "battle/menu/BattlePanelRules.h"
#include "battle/menu/ClassicBattleMenu.h"
#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "core/state/OptionData.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "shell/DesignResolution.h"
#include "sound/game/SoundPort.h"
#include "tests/battle/BattleFixture.h"
#include "tests/ui/MenuFixture.h"
#include "ui/widgets/UiText.h"

namespace {

// Marks the member present and stores its HP and MP as unit words. Each value is narrowed to 16
// bits, so it must lie in 0 to 65535. The MP arguments default to zero for tests that look at HP
// alone.
void setUnitNumbers(BattleWorkRecord& w, int member, int hp, int maxHp, int mp = 0, int maxMp = 0) {
    w.unitPresent[member] = 1;
    w.setUnitWord(member, battlepanel::kUnitHp, static_cast<uint16_t>(hp));
    w.setUnitWord(member, battlepanel::kUnitMaxHp, static_cast<uint16_t>(maxHp));
    w.setUnitWord(member, battlepanel::kUnitMp, static_cast<uint16_t>(mp));
    w.setUnitWord(member, battlepanel::kUnitMaxMp, static_cast<uint16_t>(maxMp));
}

// statusColour finds the choosing member in two steps: selectedReadySlot picks a slot, and that
// slot holds a member number. With slot 0 selected and holding member 0, member 0 is yellow. With
// slot 1 selected, which holds member 1, member 0 is white.
TEST(BattlePanelRules, NumberColours) {
    struct Case {
        int hp, maxHp, blink, selected, readySlot, readyLock;
        battlepanel::StatusColour colour;
    };
    using C = battlepanel::StatusColour;
    // The 50 of 80 rows keep HP well above the low limit, so selection and lock alone decide their
    // colour. The limit is 80 / 8 = 10: 10 blinks grey, 11 stays white. The row with 0 HP would be
    // yellow by selection, which shows that grey for a downed member wins.
    const Case cases[] = {
        {50, 80, 0, 0, 0, 0, C::yellow},      // the member choosing commands
        {50, 80, 0, 1, 1, 0, C::white},       // another member is selected
        {50, 80, 0, 0x80, 0, 0, C::white},    // no member selected
        {50, 80, 0, 0, 0x80, 0, C::white},    // its ready slot is empty
        {50, 80, 0, 0, 0, 1, C::white},       // input locked
        {0, 80, 0, 0, 0, 0, C::grey},         // down: grey whatever is selected
        {10, 80, 1, 1, 1, 0, C::grey},        // exactly one eighth, blink phase on
        {10, 80, 0, 1, 1, 0, C::white},       // blink phase off
        {11, 80, 1, 1, 1, 0, C::white},       // above one eighth
    };
    // A fresh record for each row keeps one case's lock or blink phase from reaching the next.
    // Slot 1 holds member 1 throughout, so a row that selects slot 1 points away from member 0,
    // the member being tested.
    for (const Case& c : cases) {
        BattleWorkRecord w;
        setUnitNumbers(w, 0, c.hp, c.maxHp);
        w.lowHpBlink = c.blink;
        w.selectedReadySlot = c.selected;
        w.readySlots[0] = c.readySlot;
        w.readySlots[1] = 1;
        w.readyLock = c.readyLock;
        EXPECT_EQ(battlepanel::statusColour(w, 0), c.colour) << c.hp << " sel " << c.selected << " slot " << c.readySlot;
    }
}

// The texts pad the maximum and not the current value: to three places for HP, so 40 becomes "
// 40", and to two for MP, so 9 becomes " 9".
TEST(BattlePanelRules, NumberTextsAndGauges) {
    EXPECT_EQ(battlepanel::hpText(999, 999), "999/999");
    EXPECT_EQ(battlepanel::hpText(5, 40), "5/ 40");
    EXPECT_EQ(battlepanel::mpText(7, 9), "7/ 9");
    // A unit without a maximum shows an empty bar instead of dividing by zero.
    EXPECT_EQ(battlepanel::hpRatio(0, 0), 0.0f);
    // HP above a zero maximum must also give exactly 0, so the guard has to look at the maximum
    // and not at the current value.
    EXPECT_EQ(battlepanel::hpRatio(30, 0), 0.0f);
    EXPECT_FLOAT_EQ(battlepanel::hpRatio(30, 60), 0.5f);
    // The time gauge counts eighths with finer steps inside each: 3 x 8 + 7 = 31 of 32. A full
    // fill is 36 wide, so this one is 36 x 31 / 32 = 34.875.
    EXPECT_FLOAT_EQ(battlepanel::gaugeFillWidth(battlepanel::timeGaugeRatio(3, 7)), 34.875f);  // 31 of 32
    // Four eighths make 4 x 8 = 32 of 32, the full gauge.
    EXPECT_FLOAT_EQ(battlepanel::gaugeFillWidth(battlepanel::timeGaugeRatio(4, 0)), 36.0f);
    // A ratio above 1 is held at the full width, so the fill cannot run past its frame.
    EXPECT_FLOAT_EQ(battlepanel::gaugeFillWidth(2.0f), 36.0f);
}

// The top four bits of a 16-bit code choose the kind and the low twelve are an index added to that
// kind's base line. 0x1003 is index 3 on base 111, giving 114; 0x6001 is index 1 on base 102,
// giving 103. The last row's low half, 0xA001, would look like a valid kind if the upper bits were
// dropped, so the whole value has to be checked.
TEST(BattlePanelRules, ItemNameLineFollowsTheKindTable) {
    const struct {
        int32_t code;
        int line;
    } cases[] = {
        {0x0005, 5},
        {0x1003, 114},
        {0x6001, 103},  // kinds past the inventory's six have their own bases
        {0xC002, 3},
        {0xFFFF, 0xFFF},
        // Outside the table: no line rather than a borrowed kind.
        {0x10000, -1},
        {static_cast<int32_t>(0xFFFFA001), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(battlepanel::itemNameLine(c.code), c.line) << std::hex << c.code;
}

// Builds a non-classic menu on a narrow screen with no content offset, attached to a layer of the
// test scene. Tests set up the shared battle record through work(), call the menu directly or
// press pad buttons, then read back the record, the nodes, the sound command count or the recorded
// draws. The screen globals outlive a test, so SetUp saves them and TearDown puts them back.
class BattlePanelTest : public menutest::MenuTest {
protected:
    // The screen globals have to be set before init, because init places the nodes from them. A
    // test that needs another layout must change them first and then build a new menu.
    void SetUp() override {
        MenuTest::SetUp();
        savedWide = isWideScreen;
        savedOffset = contentOffsetX;
        isWideScreen = 0;
        contentOffsetX = 0.0f;
        OptionData options;
        options.classicUi = 0;
        menu = createBattleMenu(options);
        // The menu keeps the address of the fixture's input word, so that member has to outlive
        // the menu.
        menu->inputWord = &input;
        layer = cocos2d::Layer::create();
        scene->addChild(layer);
        menu->init(nullptr, layer);
    }
    // The menu is destroyed before the base fixture is torn down. Left to the unique_ptr alone, it
    // would live until the fixture's destructor, which runs after MenuTest::TearDown.
    void TearDown() override {
        menu.reset();
        freeAllSoundFiles();
        isWideScreen = savedWide;
        contentOffsetX = savedOffset;
        MenuTest::TearDown();
    }
    // A reference into the battle data itself, so values written here are the ones the menu works
    // on and its changes can be read back the same way.
    BattleWorkRecord& work() { return t.work->battleData.work; }
    // The cast is unchecked and relies on the test environment having installed a RecordingBackend
    // as the renderer's backend.
    cocos2d::RecordingBackend* recorder() {
        return static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    }
    // Makes a texture of zero bytes, four per pixel. The tests look at source rectangles, vertex
    // colours and texture serials, so the picture itself does not matter. The caller receives the
    // one reference and must hand it to an owner or release it.
    static cocos2d::Texture2D* blankTexture(int w, int h) {
        std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 0);
        auto* texture = new cocos2d::Texture2D();
        texture->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, w, h,
                              cocos2d::Size(static_cast<float>(w), static_cast<float>(h)));
        return texture;  // retained once: the menu releases it
    }

    // Members are destroyed in reverse order, so the work data and the input word declared here
    // outlast the menu even if it has not been reset.
    battletest::BattleTestWork t;
    BattleMenuInput input;
    std::unique_ptr<BattleMenu> menu;
    // Not owned here: the scene holds the layer as its child.
    cocos2d::Layer* layer = nullptr;
    uint8_t savedWide = 0;
    float savedOffset = 0.0f;
};

// Both buttons are pressed in one redraw, so a single case checks the two flips and the two
// sounds. Start flag 0x20 marks a special fight and blocks both buttons, as a pause does.
TEST_F(BattlePanelTest, XMovesThePanelAndYFlipsTheSpeedUnlessSpecialOrPaused) {
    struct Case {
        int32_t startFlags;
        bool paused;
        bool acts;
    };
    const Case cases[] = {{0, false, true}, {0x20, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        t.work->commonData.battleStartFlags = c.startFlags;
        menu->panelOnRight = 0;
        menu->speedSelected = 0;
        menu->setPaused(c.paused);
        // Counted after setPaused and just before the redraw, so the difference covers the button
        // handling alone.
        const int before = soundPort()->soundPortState.commandCount;
        pad.pressed = PadButton::kX | PadButton::kY;
        menu->redraw(false);
        pad.pressed = 0;
        EXPECT_EQ(menu->panelOnRight, c.acts ? 1 : 0) << c.startFlags << c.paused;
        EXPECT_EQ(menu->speedSelected, c.acts ? 1 : 0) << c.startFlags << c.paused;
        EXPECT_EQ(soundPort()->soundPortState.commandCount - before, c.acts ? 2 : 0) << "one cursor sound for each button";
        // Unpausing here keeps the paused row from leaking into whatever follows it.
        menu->setPaused(false);
    }
}

TEST_F(BattlePanelTest, NumbersTakeTheirTextsAndColours) {
    // New empty labels take the places of those init made. Member 2 is never marked present, so
    // its label still being empty at the end shows that the refresh skipped it.
    for (int i = 0; i < BattleMenu::kMembers; ++i) {
        menu->hpLabels[i] = createLabel("", 12.0f);
        menu->mpLabels[i] = createLabel("", 12.0f);
        layer->addChild(menu->hpLabels[i]);
        layer->addChild(menu->mpLabels[i]);
    }
    // Member 0 is the one choosing commands and its HP is exactly one eighth, 40 / 8 = 5. The
    // blink phase is not turned on here, so yellow is expected and not grey.
    setUnitNumbers(work(), 0, 5, 40, 7, 9);
    setUnitNumbers(work(), 1, 0, 40, 3, 10);
    work().selectedReadySlot = 0;
    work().readySlots[0] = 0;
    menu->refreshStatusNumbers();
    EXPECT_EQ(menu->hpLabels[0]->getString(), "5/ 40");
    EXPECT_EQ(menu->mpLabels[0]->getString(), "7/ 9");
    EXPECT_EQ(menu->hpLabels[0]->getColor(), cocos2d::Color3B::YELLOW);
    // The MP number takes its colour from the member's HP: member 1 has 3 of 10 MP left but 0 HP,
    // so its MP is grey as well.
    EXPECT_EQ(menu->mpLabels[1]->getColor(), cocos2d::Color3B::GRAY);
    EXPECT_EQ(menu->hpLabels[2]->getString(), "") << "an absent member's labels are left alone";
}

// A bar is one draw for the frame, followed by one for the fill when there is any. The source
// width of the second draw is the fill width, which lets the test measure the gauge without
// looking at pixels.
TEST_F(BattlePanelTest, GaugeBarsDrawTheirFillWidthAndNothingForAnEmptyOne) {
    menu->interfaceTexture = blankTexture(256, 128);
    struct Case {
        float ratio;
        int kind;
        size_t draws;
        float fillWidth;
    };
    const Case cases[] = {
        {31.0f / 32.0f, 1, 2, 34.875f},                // half-transparent time fill
        {1.0f, 1, 2, 36.0f},                           // full time gauge
        {battlepanel::hpRatio(12, 0), 0, 1, 0.0f},     // no maximum: the frame only
    };
    for (const Case& c : cases) {
        recorder()->clearRecords();
        menu->drawGaugeBar(10.0f, 100.0f, c.ratio, c.kind);
        const std::vector<const cocos2d::RenderRecord*> draws = recorder()->draws();
        ASSERT_EQ(draws.size(), c.draws) << c.ratio;
        EXPECT_FLOAT_EQ(draws[0]->sourceRect.size.width, 40.0f);  // the frame
        // An empty bar has no second record, so the fill checks below would read past the end of
        // the list.
        if (c.draws < 2) continue;
        EXPECT_FLOAT_EQ(draws[1]->sourceRect.size.width, c.fillWidth);
        // A draw recorded without vertex colours counts as opaque. The time fill is half
        // transparent, alpha 128, until the gauge is full, and then 255.
        const uint8_t alpha = draws[1]->colors().empty() ? 255 : draws[1]->colors()[0].a;
        EXPECT_EQ(alpha, c.fillWidth == 36.0f ? 255 : 128);
    }
    menu->battleOver = 1;
    recorder()->clearRecords();
    menu->drawGaugeBar(10.0f, 100.0f, 0.5f, 0);
    EXPECT_TRUE(recorder()->draws().empty()) << "no bars once the battle is over";
}

// A touch on another occupied slot makes its member the chosen one. With the cursor bit set,
// member 1 takes member 0's cursor, 2. With it clear, member 1 keeps 0 and member 0 goes back to
// its saved cursor, 1. An empty slot (0x80) or the slot already selected changes nothing and makes
// no sound.
TEST_F(BattlePanelTest, ReadySlotTouchCarriesOrRestoresTheCursor) {
    struct Case {
        int32_t cursorBit;
        int slot;
        int32_t slotValue;
        int selected;          // expected selectedReadySlot
        int newCursor;         // commandCursor of member 1
        int actingCursor;      // commandCursor of member 0
        int sounds;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 2, 2, 1},     // carried: the new member takes the acting member's cursor
        {0, 1, 1, 1, 0, 1, 1},     // restored: the acting member's saved cursor
        {1, 1, 0x80, 0, 0, 2, 0},  // an empty slot does nothing
        {1, 0, 0, 0, 0, 2, 0},     // the slot already selected does nothing
    };
    for (const Case& c : cases) {
        // selectReadySlot writes to the selection and the cursors, so every value it touches is
        // set again for each row.
        t.work->optionData.cursorMemoryBit0 = c.cursorBit;
        work().actingMember = 0;
        work().selectedReadySlot = 0;
        work().readySlots[0] = 0;
        work().readySlots[1] = c.slotValue;
        work().commandCursor[0] = 2;
        work().commandCursor[1] = 0;
        work().savedCommandCursor[0] = 1;
        const int before = soundPort()->soundPortState.commandCount;
        menu->selectReadySlot(c.slot);
        EXPECT_EQ(work().selectedReadySlot, c.selected) << c.cursorBit << " " << c.slot;
        EXPECT_EQ(work().commandCursor[1], c.newCursor) << c.cursorBit << " " << c.slot;
        EXPECT_EQ(work().commandCursor[0], c.actingCursor) << c.cursorBit << " " << c.slot;
        EXPECT_EQ(soundPort()->soundPortState.commandCount - before, c.sounds);
    }
}

// selectCommandRow returns true when the touch confirms. In the lists a first touch moves the
// cursor with a sound, and a touch on the highlighted row confirms without one. A command row does
// both at once, silently.
TEST_F(BattlePanelTest, CommandRowTouchPerMode) {
    struct Case {
        int mode;
        int row;
        bool confirms;
        int cursor;  // the mode's cursor afterwards
        int sounds;
    };
    const Case cases[] = {
        {0, 2, true, 2, 0},   // commands confirm at once
        {1, 1, true, 1, 0},   // the highlighted tech row confirms
        {1, 3, false, 3, 1},  // another tech row moves the cursor first
        {1, 5, false, 1, 0},  // past the end of the list: nothing
        {2, 0, false, 0, 1},
        {2, 1, true, 1, 0},
        {3, 0, false, -1, 0},
    };
    for (const Case& c : cases) {
        work().actingMember = 0;
        work().selectedReadySlot = 0;
        work().readySlots[0] = 0;
        work().commandCursor[0] = 0;
        work().techCursor[0] = 1;
        // Rows are counted from the top of the visible list. With top row 2 and 6 techs, row 3 is
        // entry 2 + 3 = 5, the last one, while row 5 would be entry 7 and is ignored.
        work().techTopRow[0] = 2;
        work().commandTotal[0] = 6;
        work().itemCursor = 1;
        work().itemTopRow = 0;
        work().battleItemCount = 4;
        menu->windowMode = c.mode;
        const int before = soundPort()->soundPortState.commandCount;
        EXPECT_EQ(menu->selectCommandRow(c.row), c.confirms) << c.mode << " " << c.row;
        // Each mode has its own cursor. Mode 3 has none to check here, so -1 stands in to match
        // the table.
        const int cursor = c.mode == 0 ? work().commandCursor[0] : c.mode == 1 ? work().techCursor[0] : c.mode == 2 ? work().itemCursor : -1;
        EXPECT_EQ(cursor, c.cursor) << c.mode << " " << c.row;
        EXPECT_EQ(soundPort()->soundPortState.commandCount - before, c.sounds) << c.mode << " " << c.row;
    }
    // 0x80 means that no slot is selected. Even a command row, which otherwise confirms at once,
    // must then be refused.
    work().selectedReadySlot = 0x80;
    menu->windowMode = 0;
    EXPECT_FALSE(menu->selectCommandRow(1)) << "no member selected";
}

// The member icons of the command window and a tech's participants on the
// target line show the character each party unit's battle record carries,
// as the tech list does.
TEST_F(BattlePanelTest, MemberIconsShowTheUnitsCharacter) {
    // A texture made here stands in for the cached icon sheet, so its serial tells icon draws
    // apart from the others. The earlier entry is kept to be put back at the end.
    cocos2d::Texture2D* icons = blankTexture(128, 16);
    cocos2d::Texture2D* saved = uiTextureCache["chricon"];
    uiTextureCache["chricon"] = icons;
    for (int u = 0; u < 3; ++u) {
        work().unitPresent[u] = 1;
        work().readySlots[u] = u;
        // Byte 0 of a unit's record is its character number. Characters 4 to 6 differ from the
        // unit numbers 0 to 2, so a mix-up of the two would show in the result.
        work().setUnitByte(u, 0, static_cast<uint8_t>(4 + u));  // characters 4, 5, 6
        t.work->playData.partyOrder[u] = u;                      // a different order on record
    }
    work().selectedReadySlot = 0;
    work().actingMember = 0;
    // Works out the drawn characters in drawing order. The sheet is a row of equal cells, so the
    // source x divided by the cell width is the character number; with cells 16 wide, x = 64 gives
    // 4. Draws of zero width are passed over, which also avoids dividing by zero.
    auto shownCharacters = [this, icons] {
        std::vector<int> shown;
        for (const cocos2d::RenderRecord* d : recorder()->draws()) {
            if (d->textureId != icons->getSerial() || d->sourceRect.size.width <= 0.0f) continue;
            shown.push_back(static_cast<int>(d->sourceRect.origin.x / d->sourceRect.size.width));
        }
        return shown;
    };
    menu->windowMode = 0;
    recorder()->clearRecords();
    menu->drawCommandWindow();
    EXPECT_EQ(shownCharacters(), (std::vector<int>{4, 5, 6}));
    // A double tech of members 0 and 2 while its target is chosen.
    work().commandWindowMode = 1;
    work().targetSelecting = 1;
    work().pairs[0][0] = 30;
    work().pairs[0][1] = 0;
    int32_t* record = t.work->battleData.techEntry(0, 0);
    // Entries 3 to 5 of the tech record stand for the three party units. The 0x80 in the middle
    // means that unit 1 takes no part, so character 5 must be missing from the icons.
    record[3] = 4;
    record[4] = 0x80;
    record[5] = 6;
    menu->windowMode = 1;
    // Without this the three icons of the command window would still be in the list and would be
    // counted again.
    recorder()->clearRecords();
    menu->drawTechWindow();
    EXPECT_EQ(shownCharacters(), (std::vector<int>{4, 6}));
    // The cache entry goes back before the texture is released, so the cache never points at a
    // freed texture. The checks above are EXPECTs, which let a failing test still reach this step.
    uiTextureCache["chricon"] = saved;
    icons->release();
}

// With the panel on the left the button stands at x = 438 in both modes tried. With the panel on
// the right it stands at 0 for the commands and the techs, but at 198 for the items. The height
// stays at 80 throughout.
TEST_F(BattlePanelTest, BackButtonStandsAwayFromThePanelWhileATargetIsChosen) {
    ASSERT_NE(menu->returnButton, nullptr);
    struct Case {
        uint8_t panelOnRight;
        int mode;
        float x;
    };
    const Case cases[] = {{0, 0, 438.0f}, {0, 2, 438.0f}, {1, 0, 0.0f}, {1, 1, 0.0f}, {1, 2, 198.0f}};
    for (const Case& c : cases) {
        work().actingMember = 0;
        work().targetSelecting = 1;
        work().pairs[0][0] = 251;  // an empty place: no text to draw
        menu->panelOnRight = c.panelOnRight;
        menu->windowMode = c.mode;
        menu->redraw(false);
        EXPECT_TRUE(menu->returnButton->isVisible()) << int(c.panelOnRight) << " " << c.mode;
        EXPECT_FLOAT_EQ(menu->returnButton->getPositionX(), c.x) << int(c.panelOnRight) << " " << c.mode;
        EXPECT_FLOAT_EQ(menu->returnButton->getPositionY(), 80.0f);
    }
}

// With speed on, each redraw puts the cursor on command 0 and calls decideCallback once, with no
// button pressed. The cursor starts at 2 to show that it really is moved.
TEST_F(BattlePanelTest, SpeedOnConfirmsTheFirstCommandEveryRedraw) {
    int decided = 0;
    // The callback refers to a local variable, while the menu lives on until TearDown, so nothing
    // may trigger a decision after the test body has returned.
    menu->decideCallback = [&decided] { ++decided; };
    menu->speedSelected = 1;
    menu->windowMode = 0;
    work().selectedReadySlot = 0;
    work().readySlots[0] = 0;
    work().commandCursor[0] = 2;
    menu->redraw(false);
    menu->redraw(false);
    EXPECT_EQ(decided, 2);
    EXPECT_EQ(work().commandCursor[0], 0);
}

}  // namespace

namespace {

// Vertical places are written as 320 minus a distance from the top, because node positions count
// up from the bottom. Rows are 36 apart: row button 2 stands at 320 - 216 - 72 = 32. The ASSERTs
// come before the uses of those nodes, so a missing one ends the test and is not dereferenced.
TEST_F(BattlePanelTest, StandardInitPlacesTheCommandWindowNodes) {
    ASSERT_NE(menu->panelCanvas, nullptr);
    EXPECT_FLOAT_EQ(menu->panelCanvas->getPositionX(), 412.0f);
    ASSERT_NE(menu->panelSideButton, nullptr);
    for (int r = 0; r < BattleMenu::kMembers; ++r) {
        ASSERT_NE(menu->commandRowButtons[r], nullptr);
        EXPECT_FALSE(menu->commandRowButtons[r]->isVisible());
        EXPECT_EQ(menu->commandRowButtons[r]->getTag(), r);
        EXPECT_EQ(menu->commandRowButtons[r]->getPosition(), cocos2d::Vec2(6.0f, 320.0f - 216.0f - 36.0f * r));
        ASSERT_NE(menu->rowLabels[r], nullptr);
        EXPECT_FLOAT_EQ(menu->rowLabels[r]->getPositionY(), 320.0f - (229.0f + 36.0f * r));
        EXPECT_EQ(menu->memberIconButtons[r]->getPosition(), cocos2d::Vec2(50.0f * r, 136.0f));
        EXPECT_EQ(menu->techPageTabs[r]->getPosition(), cocos2d::Vec2(68.0f * r, 136.0f));
        ASSERT_NE(menu->hpLabels[r], nullptr);
        ASSERT_NE(menu->mpLabels[r], nullptr);
    }
    for (int i = 0; i < BattleMenu::kWideRows; ++i) {
        ASSERT_NE(menu->wideRowButtons[i], nullptr);
        EXPECT_EQ(menu->wideRowButtons[i]->getPosition(),
                  cocos2d::Vec2(2.0f + 235.0f * (i % 2), 320.0f - 216.0f - 36.0f * (i / 2)));
    }
}

// Follows a touch from the button to the decision. The activated button shows itself as selected,
// the row rule of the current window mode is applied, and decideCallback runs when the touch
// confirms.
TEST_F(BattlePanelTest, RowButtonsSelectThemselvesAndDecide) {
    int decided = 0;
    menu->decideCallback = [&decided] { ++decided; };
    work().selectedReadySlot = 0;
    work().readySlots[0] = 0;
    menu->windowMode = 0;
    menu->commandRowButtons[2]->activate();
    EXPECT_EQ(menu->commandRowButtons[2]->getSelectedIndex(), 1u);
    EXPECT_EQ(menu->commandRowButtons[0]->getSelectedIndex(), 0u);
    EXPECT_EQ(work().commandCursor[0], 2);
    EXPECT_EQ(decided, 1) << "a command row decides at once";
    // A list row moves the cursor first; while a target is chosen it decides.
    menu->windowMode = 2;
    work().actingMember = 0;
    work().itemCursor = 0;
    work().battleItemCount = 6;
    menu->wideRowButtons[3]->activate();
    EXPECT_EQ(work().itemCursor, 3);
    EXPECT_EQ(decided, 1);
    // While a target is being chosen, a touch on a list row confirms the target and leaves the
    // list cursor alone. Button 5 therefore decides, but the cursor stays on 3.
    work().targetSelecting = 1;
    menu->wideRowButtons[5]->activate();
    EXPECT_EQ(decided, 2);
    EXPECT_EQ(work().itemCursor, 3);
}

// The first touch moves the panel from side 0 to side 1. If the paused touch were not ignored, it
// would flip the panel back to 0.
TEST_F(BattlePanelTest, PanelSideButtonFlipsTheSideUnlessPaused) {
    menu->panelSideButton->activate();
    EXPECT_EQ(menu->panelOnRight, 1);
    menu->setPaused(true);
    menu->panelSideButton->activate();
    EXPECT_EQ(menu->panelOnRight, 1);
}

}  // namespace

namespace {

// The marks are bits that can be combined. The upper one is set when the list is scrolled at all,
// the lower one when entries remain past the six visible rows. For top 2, 2 + 6 = 8 covers a list
// of 7 but not one of 12.
TEST(ClassicBattleMenuRules, ScrollMarksOfASixRowList) {
    struct Case {
        int top, count, marks;
    };
    const Case cases[] = {
        {0, 6, 0},                                                          // six fit: no marks
        {0, 7, ClassicBattleMenu::kMarkBelow},                              // seven: more below
        {2, 7, ClassicBattleMenu::kMarkAbove},                              // scrolled to the end
        {2, 12, ClassicBattleMenu::kMarkAbove | ClassicBattleMenu::kMarkBelow},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassicBattleMenu::scrollMarks(c.top, c.count), c.marks) << c.top << " " << c.count;
}

class ClassicPanelTest : public BattlePanelTest {
protected:
    // Replaces the menu from SetUp with a classic one on the same layer. A second call destroys
    // the menu made by the first, so references from earlier calls must not be used afterwards.
    // The cast to a reference throws if the factory returns another kind of menu.
    ClassicBattleMenu& classic() {
        OptionData options;
        options.classicUi = 1;
        menu = createBattleMenu(options);
        menu->init(nullptr, layer);
        return dynamic_cast<ClassicBattleMenu&>(*menu);
    }
};

// Fast mode has to outlast the menu object: onBattleEnd clears it in the old menu, yet a newly
// built one starts with it on.
TEST_F(ClassicPanelTest, YFastModeGoesToTheBattleDataAndIntoTheNextBattle) {
    ClassicBattleMenu& m = classic();
    ASSERT_NE(m.panelCanvas, nullptr);
    ASSERT_NE(m.nameLabels[0], nullptr);
    pad.pressed = PadButton::kY | PadButton::kX;
    m.update(nullptr, 256.0f);
    pad.pressed = 0;
    EXPECT_EQ(m.fastMode, 1);
    EXPECT_EQ(m.panelOnRight, 1);
    EXPECT_EQ(t.work->battleData.fastMode, 1);
    m.onBattleEnd();
    EXPECT_EQ(m.fastMode, 0);
    EXPECT_EQ(classic().fastMode, 1) << "the next battle starts fast";
    // A special fight ignores the buttons.
    t.work->commonData.battleStartFlags = 0x20;
    // From here the test goes through menu, because the second classic() call has destroyed the
    // object m referred to. A Y press that was accepted would turn fast mode off, so the 1 below
    // shows that it was ignored.
    pad.pressed = PadButton::kY;
    menu->update(nullptr, 256.0f);
    pad.pressed = 0;
    EXPECT_EQ(t.work->battleData.fastMode, 1);
}

// The first redraw, with fast mode off, must not decide anything; the second, with it on, moves
// the cursor from 1 to 0 and decides once. Changing the panel side swaps the two texts vertically:
// the HP number goes from 55 up to 315 and the message line from 304 down to 16.
TEST_F(ClassicPanelTest, FastModeConfirmsTheFirstCommandAndTheStatusFollowsTheSide) {
    ClassicBattleMenu& m = classic();
    int decided = 0;
    m.decideCallback = [&decided] { ++decided; };
    setUnitNumbers(work(), 0, 20, 40);
    work().selectedReadySlot = 0;
    work().readySlots[0] = 0;
    work().commandCursor[0] = 1;
    m.windowMode = 0;
    m.redraw(true);
    EXPECT_TRUE(m.nameLabels[0]->isVisible());
    EXPECT_FALSE(m.nameLabels[1]->isVisible()) << "an absent member shows no status";
    EXPECT_FLOAT_EQ(m.hpLabels[0]->getPositionY(), 320.0f - 265.0f);
    EXPECT_FLOAT_EQ(m.messageLabel->getPositionY(), 320.0f - 16.0f);
    EXPECT_EQ(decided, 0);
    m.fastMode = 1;
    m.panelOnRight = 1;
    m.redraw(true);
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(work().commandCursor[0], 0);
    EXPECT_FLOAT_EQ(m.hpLabels[0]->getPositionY(), 320.0f - 5.0f);
    EXPECT_FLOAT_EQ(m.messageLabel->getPositionY(), 16.0f);
    // While a list is open the status window and its labels are hidden.
    m.windowMode = 1;
    work().actingMember = 0;
    m.redraw(false);
    EXPECT_FALSE(m.hpLabels[0]->isVisible());
}

}  // namespace

namespace {

// The screen is 568 wide and the basic layout 480, so the content offset is (568 - 480) / 2 = 44.
// The two rectangles are saved here because the fixture looks after just the wide flag and the
// offset.
TEST_F(BattlePanelTest, WideInitNarrowsTheCanvasAndSpreadsTheListRows) {
    const cocos2d::Rect savedLayout = layoutRect;
    const cocos2d::Rect savedVisible = wideVisibleRect;
    isWideScreen = 1;
    contentOffsetX = 44.0f;
    layoutRect = cocos2d::Rect(0, 0, 568, 320);
    wideVisibleRect = cocos2d::Rect(16, 0, 536, 320);
    OptionData options;
    options.classicUi = 0;
    // The menu from SetUp was laid out for the narrow screen, so a new one is built now that the
    // globals describe the wide one.
    menu = createBattleMenu(options);
    menu->init(nullptr, layer);
    ASSERT_NE(menu->panelCanvas, nullptr);
    EXPECT_FLOAT_EQ(menu->panelCanvas->getPositionX(), 284.0f + 7.0f);
    // Left column: trunc(16 x 1.25 + 0 + 8) = 28; right column:
    // trunc(480 - 20 - 300) = 160; both then move by the content offset.
    EXPECT_FLOAT_EQ(menu->wideRowButtons[0]->getPositionX(), 44.0f + 28.0f);
    EXPECT_FLOAT_EQ(menu->wideRowButtons[1]->getPositionX(), 44.0f + 160.0f);
    EXPECT_FLOAT_EQ(menu->buttonMenu->getPositionX(), -44.0f + 20.0f);
    layoutRect = savedLayout;
    wideVisibleRect = savedVisible;
}

}  // namespace

namespace {

// A full set of gauges is two bars of two draws each. HP of 10 out of 20 and a full time gauge
// make sure that both fills are drawn; an empty bar would leave just its frame and lower the
// count.
TEST_F(BattlePanelTest, GaugesStandUnderPresentMembersOutsideSpecialFights) {
    menu->interfaceTexture = blankTexture(256, 128);
    setUnitNumbers(work(), 0, 10, 20);
    work().gaugeEighths[0] = 4;  // a full time gauge
    menu->unitHomePositions[0] = cocos2d::Vec2(40.0f, 100.0f);
    menu->unitPositions[0] = cocos2d::Vec2(40.0f, 100.0f);
    // Member 1 is present and has HP but no position, so any bars drawn for it would push the
    // first case above 4 draws.
    setUnitNumbers(work(), 1, 10, 20);  // never placed: no bars
    struct Case {
        int32_t startFlags;
        int32_t hidden;
        size_t draws;
    };
    const Case cases[] = {
        {0, 0, 4},     // HP frame and fill, time frame and fill
        {0x20, 0, 0},  // special fight: no bars
        {0, 1, 0},     // the battle hides the member's gauges
    };
    for (const Case& c : cases) {
        t.work->commonData.battleStartFlags = c.startFlags;
        // The second index is the member. It is written for every row, so the hidden state of one
        // case does not carry over.
        work().gaugeHidden[1][0] = c.hidden;
        recorder()->clearRecords();
        menu->drawGauges();
        EXPECT_EQ(recorder()->draws().size(), c.draws) << c.startFlags << " " << c.hidden;
    }
}

}  // namespace
