// Battle messages: the kind table with its fallback, the name and number
// tags, the element cut, the message line with its icon, and the pop-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/menu/BattleItemMenu.h"
#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuText.h"
#include "core/MsgData.h"
#include "core/TextReplace.h"
#include "engine/2d/Layer.h"
#include "engine/label/Label.h"
#include "shell/DesignResolution.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/ui/UiFixtures.h"

namespace {

class BattleMessageTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        const struct {
            const char* file;
            const char* text;
        } files[] = {
            {"battle", "b0\nb1\nWon <NUMBER> gold\n"},
            {"tech", "t0\nt1\nt2<S1>x\n"},
            {"tec_mes", "d0\nd1 <NAME_AYL>\n"},
            {"item", "i0\ni1\ni2\n"},
            {"item_mes", "m0\nm1\n"},
            {"monster", "n0\nn1\n"},
            {"mon_tec", "k0\nk1\n"},
            {"sfc_btl", "s0\ns1\n"},
        };
        for (const auto& f : files) {
            t.sandbox.folder.write(std::string("Localize/en/msg/") + f.file + ".txt", std::string(f.text));
        }
        std::string popupWord;
        for (int i = 0; i < 16; ++i) popupWord += "s\n";
        t.sandbox.folder.write("Localize/en/msg/sfc_btl.txt", "s0\ns1\n" + popupWord.substr(4) + "Miss\n");
        store.load();
        saved = msgData;
        msgData = &store;
        for (int i = 0; i < 10; ++i) t.work->commonData.names.names[i] = "N" + std::to_string(i);
    }
    void TearDown() override {
        msgData = saved;
        MenuToolkitTest::TearDown();
    }

    battletest::BattleTestWork t;
    MsgData store;
    MsgData* saved = nullptr;
    BattleMenu menu;
};

TEST_F(BattleMessageTest, KindsReadTheirSourcesAndUnknownKindsTheFixedText) {
    const struct {
        int kind;
        int line;
        const char* expected;
    } cases[] = {
        {6, 1, "b1"},   {7, 2, "t2 x"}, {40, 0, "t0"}, {52, 1, "t1"}, {8, 1, "d1 N5"}, {9, 1, "i1"},
        {38, 2, "i2"},  {10, 1, "m1"},  {13, 0, "n0"}, {39, 1, "n1"}, {51, 0, "n0"},   {14, 1, "k1"},
        {37, 0, "s0"},  {59, 1, "s1"},  {6, 99, ""},   {14, -1, ""},
        {11, 0, kUndefinedBattleText}, {12, 0, kUndefinedBattleText}, {60, 0, kUndefinedBattleText},
    };
    for (const auto& c : cases) EXPECT_EQ(battleMessageText(c.kind, c.line), c.expected) << c.kind << " " << c.line;
    EXPECT_EQ(std::string(kUndefinedBattleText).size(), 18u);
}

// The item list and the command window's target line name an item by one
// rule: the kind table; a code outside it has no name.
TEST_F(BattleMessageTest, ItemNamesFollowOneKindTable) {
    std::string lines;
    for (int i = 0; i < 320; ++i) lines += "i" + std::to_string(i) + "\n";
    t.sandbox.folder.write("Localize/en/msg/item.txt", lines);
    store.load();
    const struct {
        int32_t code;
        const char* name;
    } cases[] = {
        {0x0002, "i2"}, {0x4005, "i264"}, {0x6001, "i103"}, {0x9004, "i38"}, {0x10000, ""}, {-1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(itemEntryText(nullptr, c.code), c.name) << std::hex << c.code;
        EXPECT_EQ(itemEntryText(&menu, c.code), c.name) << std::hex << c.code;
    }
}

TEST_F(BattleMessageTest, TagsExpandInTheirOrder) {
    menu.messageCharacter = 2;
    menu.messageName = "Blade";
    for (int k = 0; k < 4; ++k) menu.messageNumbers[k] = 10 * (k + 1);
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<NAME_CNO> hits <NAME_MON>", "N2 hits Blade"},
        {"<NAME_TEC>/<NAME_ITM>/<NAME_TEC>", "Blade/Blade/Blade"},
        {"<NUMBER>,<NUMBER>,<NUMBER>,<NUMBER>,<NUMBER>", "10,20,30,40,<NUMBER>"},
        {"<NUMBER> of <NUMBER>", "10 of 20"},
        {"<NAME_MAG>!", "N6!"},
        {"<ICON_FIRE><S1>", "<ICON_FIRE><S1>"},  // other tags are left alone
    };
    for (const auto& c : cases) EXPECT_EQ(menu.expandMessageTags(c.text), c.expected) << c.text;
    // A name that carries a number tag: the names go in first.
    menu.messageName = "<NUMBER>";
    EXPECT_EQ(menu.expandMessageTags("<NAME_MON> <NUMBER>"), "10 20");
    EXPECT_EQ(menu.messageText(6, 2), "Won 10 gold");
    menu.setMessageName(9, 1);
    EXPECT_EQ(menu.messageName, "i1");
}

// The message name goes in before the tags after its own are searched, so
// the name's tags are expanded too, for as long as they are searched.
TEST_F(BattleMessageTest, TagsInsideTheMessageNameAreExpandedByTheLaterTags) {
    menu.messageCharacter = 1;
    const struct {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"<NAME_TEC>x", "<NAME_MON>", "<NAME_TEC>xx"},   // the tech pass takes the name's own tag
        {"<NAME_ITM>-", "<NAME_MON>!", "<NAME_ITM>--!"},
        {"<NAME_MON>x", "<NAME_MON>", "<NAME_MON>x"},     // a tag already searched stays
        {"<NAME_CNO>", "<NAME_ITM>", "<NAME_CNO>"},       // so does the character's
        {"<NAME_MAG> <NUMBER>", "<NAME_TEC>", "N6 0"},   // numbers and the magic name come later
    };
    for (const auto& c : cases) {
        menu.messageName = c.name;
        EXPECT_EQ(menu.expandMessageTags(c.text), c.expected) << c.name << " in " << c.text;
    }
}

// A damaged message file: a line of 409 monster tags and a tech name of 204
// pairs of tech and item tags. Each pass would multiply the text (to
// gigabytes in the third); the message stops at the limit instead, and says
// so once however often it is shown.
TEST_F(BattleMessageTest, AMessageThatWouldMultiplyItselfIsCutAtTheLimit) {
    std::string line;
    for (int i = 0; i < 409; ++i) line += "<NAME_MON>";
    std::string name;
    for (int i = 0; i < 204; ++i) name += "<NAME_TEC><NAME_ITM>";
    t.sandbox.folder.write("Localize/en/msg/battle.txt", "b0\n" + line + "\n");
    t.sandbox.folder.write("Localize/en/msg/tech.txt", name + "\n");
    store.load();
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    menu.setMessageName(7, 0);
    const std::string shown = menu.messageText(6, 1);
    EXPECT_EQ(menu.messageText(6, 1), shown);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(shown.size(), kMessageTextLimit);
    // The first monster tag took the name, whose first tech tag took it
    // again, and its first item tag once more.
    EXPECT_EQ(shown.substr(0, 40), "<NAME_TEC><NAME_TEC><NAME_ITM><NAME_TEC>");
    const std::string said = "battle: a message grew past 65536 bytes";
    const size_t first = log.find(said);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(said, first + 1), std::string::npos) << "logged more than once:\n" << log;
    // A message of sensible size after it is expanded whole.
    menu.messageName = "Blade";
    EXPECT_EQ(menu.messageText(6, 0), "b0");
    EXPECT_EQ(menu.expandMessageTags("<NAME_MON> and <NAME_TEC>"), "Blade and Blade");
}

TEST_F(BattleMessageTest, ElementTagsCutInSearchOrder) {
    const struct {
        const char* text;
        const char* kept;
        BattleElement element;
    } cases[] = {
        {"Burn<ICON_FIRE> tail", "Burn", BattleElement::fire},
        {"Wave<ICON_WATER>then<ICON_FIRE>x", "Wave", BattleElement::water},  // cut at fire, then water
        {"A<ICON_FIRE>B<ICON_WATER>", "A", BattleElement::fire},             // water went with the fire cut
        {"Dark<ICON_SHADOW><ICON_LIGHT>", "Dark", BattleElement::shadow},
        {"plain", "plain", BattleElement::none},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(cutElementTags(text), c.element) << c.text;
        EXPECT_EQ(text, c.kept) << c.text;
    }
}

TEST_F(BattleMessageTest, TheLineShowsTheIconAndDropsItAgain) {
    lendUiTexture("atricon", uitest::makeTexture(128, 64));
    const float savedOffset = contentOffsetX;
    contentOffsetX = 20.0f;
    t.sandbox.folder.write("Localize/en/msg/battle.txt", std::string("Hot<ICON_FIRE>!\nCalm\n"));
    store.load();
    cocos2d::Layer* layer = cocos2d::Layer::create();
    scene->addChild(layer);
    menu.init(nullptr, layer);
    ASSERT_NE(menu.messageLabel, nullptr);
    menu.showMessage(6, 0);
    EXPECT_EQ(menu.messageLabel->getString(), "");  // recorded only, as on the logic thread
    menu.update(nullptr, 256.0f);
    EXPECT_EQ(menu.messageLabel->getString(), "Hot");
    ASSERT_NE(menu.messageLabel->getChildByName("icon"), nullptr);
    EXPECT_FLOAT_EQ(menu.messageLabel->getPositionX(), 20.0f + 64.0f);
    menu.showMessage(6, 1);
    menu.redraw(true);
    EXPECT_EQ(menu.messageLabel->getString(), "Calm");
    EXPECT_EQ(menu.messageLabel->getChildByName("icon"), nullptr);
    EXPECT_FLOAT_EQ(menu.messageLabel->getPositionX(), 20.0f + 48.0f);
    contentOffsetX = savedOffset;
}

TEST_F(BattleMessageTest, PopupsTakeTheirUnitFromTheSlot) {
    menu.setPopupNumber(66 + 4, 250, cocos2d::Color3B(0, 230, 0));
    EXPECT_EQ(menu.popupTexts[4], "250");
    EXPECT_EQ(menu.popupColors[4], cocos2d::Color3B(0, 230, 0));
    menu.setPopupText(66 + 10);
    EXPECT_EQ(menu.popupTexts[10], "Miss");
    EXPECT_EQ(menu.popupColors[10], cocos2d::Color3B::WHITE);
    // Slots outside the eleven units are ignored.
    menu.setPopupNumber(65, 1, cocos2d::Color3B::WHITE);
    menu.setPopupText(77);
    EXPECT_EQ(menu.popupColors[0], cocos2d::Color3B::BLACK);
}

}  // namespace
