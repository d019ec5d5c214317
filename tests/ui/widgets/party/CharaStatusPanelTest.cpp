/*
 * Checks the character status panels: value rows, faces, icons, bars, detail rows, whole party
 * layouts and the character frame. The fixture swaps the global message store, game and language
 * for its own, the tests write character records into that game, and the builders read them back
 * through the globals or take a record as an argument. Results are compared as short strings of
 * label text, place and anchor from labelsOf(), and as pictures through sameFrame(). The globals
 * must be put back after each test, which TearDown does.
 */
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusFrame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/state/CharaData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "tests/ui/UiFixtures.h"

namespace {

using cocos2d::Node;
using cocos2d::Vec2;

// Expected in place of the level digits from level 99 on: 98 is still written as a number, 99 and
// 150 are not.
const char* const kStars = "\xE2\x98\x85\xE2\x98\x85";

// A game with the captions "Lv", "HP", "MP" and the unit text "pt" in the
// message store, and the status pictures of the menu atlas as plain frames.
class CharaStatusPanelTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        // Language, store and game are globals shared between tests, so each old value is kept for
        // TearDown before it is replaced.
        savedLanguage = languageIndex;
        languageIndex = 1;
        std::string menu;
        // The 24 filler lines put "Lv", "HP" and "MP" at positions 24, 25 and 26 counted from
        // zero; adding or removing a filler would shift the captions.
        for (int i = 0; i < 24; ++i) menu += "m" + std::to_string(i) + "\n";
        menu += "Lv\nHP\nMP\n";
        files.folder.write("Localize/en/msg/menu.txt", menu);
        std::string small;
        // Likewise 23 fillers put the unit text at position 23. Only the "pt" after the comma
        // appears in the expected rows.
        for (int i = 0; i < 23; ++i) small += "s" + std::to_string(i) + "\n";
        small += "7,pt\n";
        files.folder.write("Localize/en/msg/small.txt", small);
        store.load();
        savedStore = msgData;
        msgData = &store;
        work = std::make_unique<GameWork>();
        savedWork = gameWork;
        gameWork = work.get();

        addFrame("menu/CharaStatusFrame", 150, 83);
        addFrame("menu/finger", 16, 12);
        // Faces run from 0 to 7 but the other two sets only to 6, which makes 7 the edge case in
        // the test on bad characters.
        for (int c = 0; c < 8; ++c) addFrame("menu/Face" + std::to_string(c), 47, 43);
        for (int c = 0; c < 7; ++c) addFrame("menu/SubChara" + std::to_string(c), 24, 36);
        for (int c = 0; c < 7; ++c) addFrame("menu/chricon" + std::to_string(c), 16, 16);
    }
    void TearDown() override {
        // The globals are pointed back first and the game is freed last, so gameWork does not
        // refer to a destroyed object while the base fixture shuts down.
        gameWork = savedWork;
        msgData = savedStore;
        languageIndex = savedLanguage;
        MenuToolkitTest::TearDown();
        work.reset();
    }

    static void addFrame(const std::string& name, float w, float h) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(
            uitest::makeTexture(static_cast<int>(w) * 2, static_cast<int>(h) * 2), cocos2d::Rect(0, 0, w, h));
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    static cocos2d::SpriteFrame* frameOf(const std::string& name) {
        return cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    void setChara(int c, int level, int hp, int maxHp, int mp, int maxMp) {
        CharaData& chara = work->commonData.characters[c];
        chara.level() = level;
        chara.hp() = hp;
        chara.maxHp() = maxHp;
        chara.mp() = mp;
        chara.maxMp() = maxMp;
    }

    static std::string number(float v) {
        char text[32];
        // %g drops trailing zeros and rounds to six digits, so -16 reads "-16" and a float such as
        // -146.6f reads "-146.6" without its rounding error.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return text;
    }
    static char anchorCode(const Vec2& anchor) {
        if (anchor == Vec2(0, 1)) return 'L';
        if (anchor == Vec2(1, 1)) return 'R';
        if (anchor == Vec2(0.5f, 1)) return 'M';
        // Shows up in the compared text, so an unexpected anchor fails the test instead of passing
        // unnoticed.
        return '?';
    }
    // The labels of node as "text@x,y" plus an anchor letter (L top-left, R
    // top-right, M middle-top), positions shifted by the node's own position
    // when shifted is set, joined by spaces.
    static std::string labelsOf(const Node* node, bool shifted = false) {
        std::string out;
        // Lets a missing row fail as a text mismatch rather than a crash. A node that exists but
        // has no labels gives an empty string instead.
        if (node == nullptr) return "<none>";
        const Vec2 offset = shifted ? node->getPosition() : Vec2::ZERO;
        for (const Node* child : node->getChildren()) {
            const auto* label = dynamic_cast<const cocos2d::Label*>(child);
            if (label == nullptr) continue;
            // Only the node's own position is added, not that of its ancestors, so a shifted
            // result is relative to the node's parent.
            const Vec2 at = label->getPosition() + offset;
            if (!out.empty()) out += " ";
            out += label->getString() + "@" + number(at.x) + "," + number(at.y) + anchorCode(label->getAnchorPoint());
        }
        return out;
    }
    // The sprites of node (direct children) in order.
    static std::vector<cocos2d::Sprite*> spritesOf(const Node* node) {
        std::vector<cocos2d::Sprite*> sprites;
        for (Node* child : node->getChildren()) {
            if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(child)) sprites.push_back(sprite);
        }
        return sprites;
    }
    static bool sameFrame(const cocos2d::Sprite* sprite, const std::string& name) {
        cocos2d::SpriteFrame* frame = frameOf(name);
        // The faces share one rect size and origin, so it is the texture that tells one from
        // another. A picture missing from the cache counts as no match.
        return sprite != nullptr && frame != nullptr && sprite->getTexture() == frame->getTexture() &&
               sprite->getTextureRect().equals(frame->getRect());
    }

    MsgData store;
    std::unique_ptr<GameWork> work;

private:
    MsgData* savedStore = nullptr;
    GameWork* savedWork = nullptr;
    int savedLanguage = 1;
};

using CharaStatusFrameTest = CharaStatusPanelTest;

TEST_F(CharaStatusPanelTest, StatusRowTexts) {
    // Rows are 16 apart: level at 0, HP at -16, MP at -32. Within a row the unit stands at 18, the
    // current value with its slash ends at 51 and the maximum ends at 73, so longer numbers grow
    // to the left. The digits of a level end at 42, while the text used from level 99 on starts at
    // 25.
    const struct {
        int level, hp, maxHp, mp, maxMp, language;
        const char* lv;
        const char* hpRow;
        const char* mpRow;
    } cases[] = {
        {98, 0, 120, 15, 30, 1, "Lv@0,0L 98@42,0R pt@18,0L", "HP@0,-16L 0/@51,-16R 120@73,-16R pt@18,-16L",
         "MP@0,-32L 15/@51,-32R 30@73,-32R pt@18,-32L"},
        {99, 120, 120, 0, 0, 1, "Lv@0,0L \xE2\x98\x85\xE2\x98\x85@25,0L pt@18,0L",
         "HP@0,-16L 120/@51,-16R 120@73,-16R pt@18,-16L", "MP@0,-32L 0/@51,-32R 0@73,-32R pt@18,-32L"},
        {150, 9999, 9999, 999, 999, 1, "Lv@0,0L \xE2\x98\x85\xE2\x98\x85@25,0L pt@18,0L",
         "HP@0,-16L 9999/@51,-16R 9999@73,-16R pt@18,-16L", "MP@0,-32L 999/@51,-32R 999@73,-32R pt@18,-32L"},
        {1, 1, 1, 0, 5, 1, "Lv@0,0L 1@42,0R pt@18,0L", "HP@0,-16L 1/@51,-16R 1@73,-16R pt@18,-16L",
         "MP@0,-32L 0/@51,-32R 5@73,-32R pt@18,-32L"},
        // Spanish: the level row has no unit text; the HP and MP rows keep it.
        {99, 0, 120, 3, 4, 4, "Lv@0,0L \xE2\x98\x85\xE2\x98\x85@25,0L", "HP@0,-16L 0/@51,-16R 120@73,-16R pt@18,-16L",
         "MP@0,-32L 3/@51,-32R 4@73,-32R pt@18,-32L"},
        {12, 7, 8, 3, 4, 4, "Lv@0,0L 12@42,0R", "HP@0,-16L 7/@51,-16R 8@73,-16R pt@18,-16L",
         "MP@0,-32L 3/@51,-32R 4@73,-32R pt@18,-32L"},
    };
    for (const auto& c : cases) {
        setChara(2, c.level, c.hp, c.maxHp, c.mp, c.maxMp);
        // The store is not loaded again, so the captions keep their text and only the layout
        // choice by language changes.
        languageIndex = c.language;
        Node* parent = Node::create();
        addCharaStatusValues(parent, Vec2::ZERO, work->commonData.characters[2]);
        ASSERT_EQ(parent->getChildrenCount(), 3);
        const char* names[] = {"lv", "hp", "mp"};
        const char* expected[] = {c.lv, c.hpRow, c.mpRow};
        for (int r = 0; r < 3; ++r) {
            const Node* row = parent->getChildren().at(r);
            EXPECT_EQ(row->getName(), names[r]);
            // The row nodes stay at the origin and the offsets are in the labels, which is why no
            // shift is needed here.
            EXPECT_EQ(row->getPosition(), Vec2::ZERO);
            EXPECT_EQ(labelsOf(row), expected[r]) << "level " << c.level << " language " << c.language;
        }
    }
}

// From (10, 5) the stacked block goes down by 16 to -11 and -27. The wide block uses its origin
// for HP and puts the level 100 to the right and 16 higher, at (147, -8), with MP at (147, -24).
// The row block takes no origin.
TEST_F(CharaStatusPanelTest, ValuesBlocksPlaceTheirRows) {
    setChara(0, 98, 10, 20, 30, 40);
    const CharaData& chara = work->commonData.characters[0];
    // The caption of each row sits at the row's origin.
    const struct {
        const char* what;
        void (*build)(Node*, const CharaData&);
        Vec2 lv, hp, mp;
    } cases[] = {
        {"stacked", [](Node* p, const CharaData& d) { addCharaStatusValues(p, Vec2(10, 5), d); }, Vec2(10, 5),
         Vec2(10, -11), Vec2(10, -27)},
        {"wide", [](Node* p, const CharaData& d) { addCharaStatusValuesWide(p, Vec2(47, -24), d); }, Vec2(147, -8),
         Vec2(47, -24), Vec2(147, -24)},
        {"row", [](Node* p, const CharaData& d) { addRowStatusValues(p, d); }, Vec2(67, -25), Vec2(67, -41),
         Vec2(67, -57)},
    };
    for (const auto& c : cases) {
        Node* parent = Node::create();
        c.build(parent, chara);
        const Vec2 origins[] = {c.lv, c.hp, c.mp};
        const char* names[] = {"lv", "hp", "mp"};
        for (int r = 0; r < 3; ++r) {
            const Node* row = parent->getChildByName(names[r]);
            ASSERT_NE(row, nullptr) << c.what;
            // The caption has to be the first child of its row, as its place stands for that of
            // the row.
            const auto* caption = dynamic_cast<const cocos2d::Label*>(row->getChildren().at(0));
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->getPosition(), origins[r]) << c.what << " " << names[r];
        }
    }
}

TEST_F(CharaStatusPanelTest, FaceIconAndRowStatus) {
    setChara(3, 20, 5, 6, 7, 8);
    work->commonData.names.names[3] = "Vell";
    const CharaData& chara = work->commonData.characters[3];

    Node* frameRow = createStatusRowFrame(2);
    ASSERT_NE(frameRow, nullptr);
    // Rows start at -34 and are 84 apart: -34 - 2 * 84 = -202.
    EXPECT_EQ(frameRow->getPosition(), Vec2(0, -202));
    ASSERT_EQ(spritesOf(frameRow).size(), 1u);
    EXPECT_TRUE(sameFrame(spritesOf(frameRow)[0], "menu/CharaStatusFrame"));
    EXPECT_EQ(spritesOf(frameRow)[0]->getAnchorPoint(), Vec2(0, 1));

    Node* face = Node::create();
    addFaceStatus(face, 3, chara, "Vell");
    ASSERT_EQ(spritesOf(face).size(), 1u);
    EXPECT_TRUE(sameFrame(spritesOf(face)[0], "menu/Face3"));
    EXPECT_EQ(spritesOf(face)[0]->getPosition(), Vec2(11, -9));
    EXPECT_EQ(labelsOf(face), "Vell@67,-9L");
    // The name is a child of the node itself, while the values are in named row nodes. The offsets
    // of a plain row apply from x 67: 67 + 18 = 85, 67 + 51 = 118 and 67 + 73 = 140.
    EXPECT_EQ(labelsOf(face->getChildByName("hp")), "HP@67,-41L 5/@118,-41R 6@140,-41R pt@85,-41L");

    Node* icon = Node::create();
    addIconStatus(icon, 3, chara, "Vell");
    ASSERT_EQ(spritesOf(icon).size(), 1u);
    cocos2d::Sprite* iconSprite = spritesOf(icon)[0];
    EXPECT_TRUE(sameFrame(iconSprite, "menu/chricon3"));
    EXPECT_EQ(iconSprite->getPosition(), Vec2(11, -10));
    EXPECT_EQ(iconSprite->getAnchorPoint(), Vec2(0, 1));
    // This picture grows through its scale, from 16 to 24, and is filtered smoothly. The one in
    // the row below grows through its content size, from 24x36 to 36x54, and keeps hard pixels.
    EXPECT_FLOAT_EQ(iconSprite->getScale(), 1.5f);
    EXPECT_EQ(iconSprite->getTexture()->getTexParameters().magFilter, static_cast<GLuint>(GL_LINEAR));
    EXPECT_EQ(labelsOf(icon), "Vell@47,-8L");
    EXPECT_EQ(labelsOf(icon->getChildByName("lv")), "Lv@147,-8L 20@189,-8R pt@165,-8L");

    Node* row = Node::create();
    addRowStatus(row, 3, chara, "Vell", true);
    ASSERT_EQ(spritesOf(row).size(), 1u);
    cocos2d::Sprite* sub = spritesOf(row)[0];
    EXPECT_TRUE(sameFrame(sub, "menu/SubChara3"));
    EXPECT_EQ(sub->getPosition(), Vec2(36, -14));
    EXPECT_EQ(sub->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(sub->getContentSize().width, 36.0f);
    EXPECT_FLOAT_EQ(sub->getContentSize().height, 54.0f);
    EXPECT_EQ(sub->getTexture()->getTexParameters().minFilter, static_cast<GLuint>(GL_NEAREST));
    EXPECT_EQ(labelsOf(row), "Vell@67,-9L");

    Node* plainRow = Node::create();
    addRowStatus(plainRow, 3, chara, "Vell", false);
    EXPECT_TRUE(spritesOf(plainRow).empty());
    EXPECT_NE(plainRow->getChildByName("mp"), nullptr);
}

TEST_F(CharaStatusPanelTest, BarsAndFrames) {
    // The nodes are made inside the table. A row bar stands at the rect's y less one rect height
    // per row index: -35 - 93 = -128 for row 1 and -34 - 2 * 93 = -220 for row 2. List rows are
    // 73.3 apart, so row 2 stands at -146.6.
    const struct {
        const char* what;
        Node* node;
        Vec2 position;
        cocos2d::Size barSize;
        float scaleY;
    } cases[] = {
        {"wide row bar", createStatusRowBar(1, cocos2d::Rect(120, -35, 180, 93)), Vec2(120, -128), {180, 93},
         93.0f / 84.0f},
        {"narrow row bar", createStatusRowBar(2, cocos2d::Rect(0, -34, 150, 93)), Vec2(0, -220), {150, 93},
         93.0f / 84.0f},
        {"list bar", createListStatusBar(2, 5), Vec2(5, -146.6f), {240, 36}, 0.8738095f},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.what;
        EXPECT_FLOAT_EQ(c.node->getPositionX(), c.position.x) << c.what;
        EXPECT_FLOAT_EQ(c.node->getPositionY(), c.position.y) << c.what;
        ASSERT_EQ(c.node->getChildrenCount(), 1) << c.what;
        const Node* bar = c.node->getChildren().at(0);
        EXPECT_EQ(bar->getAnchorPoint(), Vec2(0, 0)) << c.what;
        EXPECT_EQ(bar->getContentSize(), c.barSize) << c.what;
        EXPECT_FLOAT_EQ(bar->getScaleY(), c.scaleY) << c.what;
        EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0f) << c.what;
        // Cut from the status frame with caps of 24: left cap, middle, right cap.
        ASSERT_GE(bar->getChildrenCount(), 3) << c.what;
        const auto* left = dynamic_cast<const cocos2d::Sprite*>(bar->getChildren().at(0));
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->getTexture(), frameOf("menu/CharaStatusFrame")->getTexture());
        // Two of the bars are wider than the 150 point frame, yet the left cap stays 24 wide.
        EXPECT_FLOAT_EQ(left->getContentSize().width, 24.0f) << c.what;
    }

    Node* detail = createDetailRowFrame(1, true, 12);
    // Row 1 stands at -34 - 84 = -118, with the last argument used as x. The 150 wide frame
    // becomes 240 wide at the same height of 83.
    EXPECT_EQ(detail->getPosition(), Vec2(12, -118));
    ASSERT_EQ(spritesOf(detail).size(), 1u);
    EXPECT_FLOAT_EQ(spritesOf(detail)[0]->getContentSize().width, 240.0f);
    EXPECT_FLOAT_EQ(spritesOf(detail)[0]->getContentSize().height, 83.0f);
    EXPECT_EQ(spritesOf(detail)[0]->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(createDetailRowFrame(0, false, 0)->getChildrenCount(), 0);
}

TEST_F(CharaStatusPanelTest, CharacterPanelsReadTheCurrentRecord) {
    setChara(5, 99, 0, 120, 9, 10);
    work->commonData.names.names[5] = "Nisa";

    Node* framed = createCharaStatusPanel(5, false);
    ASSERT_EQ(spritesOf(framed).size(), 1u);
    EXPECT_TRUE(sameFrame(spritesOf(framed)[0], "menu/CharaStatusFrame"));
    // The panel draws the frame at 142x70, smaller than the picture's own 150x83.
    EXPECT_EQ(spritesOf(framed)[0]->getContentSize(), cocos2d::Size(142, 70));
    EXPECT_EQ(labelsOf(framed->getChildByName("lv")), std::string("Lv@45,-8L ") + kStars + "@70,-8L pt@63,-8L");
    EXPECT_EQ(labelsOf(framed->getChildByName("hp")), "HP@45,-24L 0/@96,-24R 120@118,-24R pt@63,-24L");

    Node* iconic = createCharaStatusPanel(5, true);
    ASSERT_EQ(spritesOf(iconic).size(), 1u);
    EXPECT_TRUE(sameFrame(spritesOf(iconic)[0], "menu/chricon5"));
    EXPECT_EQ(spritesOf(iconic)[0]->getPosition(), Vec2(22, -24));
    EXPECT_EQ(spritesOf(iconic)[0]->getAnchorPoint(), Vec2(0.5f, 1));

    cocos2d::Layer* named = createSubCharaCell(5, true);
    ASSERT_EQ(spritesOf(named).size(), 1u);
    EXPECT_TRUE(sameFrame(spritesOf(named)[0], "menu/SubChara5"));
    EXPECT_EQ(spritesOf(named)[0]->getPosition(), Vec2(12, 0));
    EXPECT_EQ(labelsOf(named), "Nisa@35,16L");
    EXPECT_EQ(labelsOf(named->getChildByName("mp")), "MP@35,-32L 9/@86,-32R 10@108,-32R pt@53,-32L");
    cocos2d::Layer* unnamed = createSubCharaCell(5, false);
    EXPECT_EQ(labelsOf(unnamed), "");
    // Without a name the values move up by 8: MP goes from -32 to -24.
    EXPECT_EQ(labelsOf(unnamed->getChildByName("mp")), "MP@35,-24L 9/@86,-24R 10@108,-24R pt@53,-24L");

    // The detail row: frame moved up by 34, rows moved so that the level
    // stands beside the name.
    Node* detail = createCharaStatusDetail(2, 5, true);
    // A plain row 2 stands at -202; 34 higher gives -168.
    EXPECT_EQ(detail->getPosition(), Vec2(0, -168));
    EXPECT_EQ(labelsOf(detail), "Nisa@67,-17L");
    // These rows carry a position of their own, so their labels read right only with it added. The
    // level lands at y -17 like the name, 100 to its right.
    EXPECT_EQ(labelsOf(detail->getChildByName("lv"), true),
              std::string("Lv@167,-17L ") + kStars + "@192,-17L pt@185,-17L");
    EXPECT_EQ(labelsOf(detail->getChildByName("hp"), true), "HP@67,-33L 0/@118,-33R 120@140,-33R pt@85,-33L");
    EXPECT_EQ(labelsOf(detail->getChildByName("mp"), true), "MP@67,-49L 9/@118,-49R 10@140,-49R pt@85,-49L");
}

TEST_F(CharaStatusPanelTest, PartyPanelsFillOneRowPerActiveMember) {
    // Slots 0 and 2 hold characters 4 and 1; slot 1 is empty; the reserve
    // member in slot 3 is not shown.
    const int32_t order[9] = {4, 128, 1, 6, 128, 128, 128, 128, 128};
    // In this order 128 stands for an empty slot.
    for (int i = 0; i < 9; ++i) work->playData.partyOrder[i] = order[i];
    setChara(4, 30, 1, 2, 3, 4);
    setChara(1, 99, 0, 120, 5, 6);
    work->commonData.names.names[4] = "Orto";
    work->commonData.names.names[1] = "Pim";

    // The panels are built while this table is initialised, so party order, records and names have
    // to be set before it.
    const struct {
        const char* what;
        Node* node;
        const char* name0;       // the name label of row 0
        const char* hp1;         // the HP row of row 1, positions shifted by the row node
        size_t emptyChildren;    // what the third row holds
    } cases[] = {
        {"column", createPartyStatusColumn(), "Orto@67,-9L", "HP@67,-41L 0/@118,-41R 120@140,-41R pt@85,-41L", 1},
        {"bars", createPartyStatusBars(false), "Orto@67,-9L", "HP@67,-41L 0/@118,-41R 120@140,-41R pt@85,-41L", 1},
        {"wide bars", createPartyStatusBars(true), "Orto@67,-9L", "HP@67,-41L 0/@118,-41R 120@140,-41R pt@85,-41L",
         1},
        {"list", createPartyStatusList(), "Orto@67,-10L", "HP@67,-26L 0/@118,-26R 120@140,-26R pt@85,-26L", 1},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.what;
        // Three rows come back even with two members, so a row's index equals its party slot.
        ASSERT_EQ(c.node->getChildrenCount(), 3) << c.what;
        const Node* row0 = c.node->getChildren().at(0);
        const Node* row1 = c.node->getChildren().at(1);
        const Node* row2 = c.node->getChildren().at(2);
        EXPECT_EQ(labelsOf(row0), c.name0) << c.what;
        EXPECT_EQ(labelsOf(row1->getChildByName("hp"), true), c.hp1) << c.what;
        // An empty slot's row keeps one child but gets no name and values.
        EXPECT_EQ(row2->getChildrenCount(), c.emptyChildren) << c.what;
    }

    // Row positions and the pictures of each layout.
    Node* column = cases[0].node;
    EXPECT_EQ(column->getChildren().at(1)->getPosition(), Vec2(0, -118));
    EXPECT_EQ(spritesOf(column->getChildren().at(1)).size(), 2u);  // frame and face
    EXPECT_TRUE(sameFrame(spritesOf(column->getChildren().at(1))[1], "menu/Face1"));
    EXPECT_EQ(spritesOf(cases[1].node->getChildren().at(0)).size(), 0u);  // no picture on narrow bars
    Node* wide = cases[2].node;
    // Wide bars start at -35 and are 93 apart: -35 - 2 * 93 = -221.
    EXPECT_EQ(wide->getChildren().at(2)->getPosition(), Vec2(120, -221));
    ASSERT_EQ(spritesOf(wide->getChildren().at(0)).size(), 1u);
    EXPECT_TRUE(sameFrame(spritesOf(wide->getChildren().at(0))[0], "menu/SubChara4"));
    Node* list = cases[3].node;
    // One list row is 73.3, the same step that puts a single list bar of row 2 at -146.6.
    EXPECT_FLOAT_EQ(list->getChildren().at(1)->getPositionY(), -73.3f);
    EXPECT_EQ(labelsOf(list->getChildren().at(1)->getChildByName("lv"), true),
              std::string("Lv@167,-10L ") + kStars + "@192,-10L pt@185,-10L");
    EXPECT_EQ(labelsOf(list->getChildren().at(0)->getChildByName("mp"), true),
              "MP@67,-42L 3/@118,-42R 4@140,-42R pt@85,-42L");
}

TEST_F(CharaStatusPanelTest, PartyMembersThatAreNotCharactersLeaveTheirRowEmpty) {
    // Neither 42 nor -7 is a character, yet their slots are kept: character 2 stays in row 1
    // instead of moving up.
    const int32_t order[9] = {42, 2, -7, 128, 128, 128, 128, 128, 128};
    for (int i = 0; i < 9; ++i) work->playData.partyOrder[i] = order[i];
    work->commonData.names.names[2] = "Quen";
    for (Node* node : {createPartyStatusColumn(), createPartyStatusBars(true), createPartyStatusList()}) {
        ASSERT_EQ(node->getChildrenCount(), 3);
        EXPECT_EQ(node->getChildren().at(0)->getChildrenCount(), 1);
        // Only the start is compared, as the layouts do not all put the name at the same height.
        EXPECT_EQ(labelsOf(node->getChildren().at(1)).substr(0, 5), "Quen@");
        EXPECT_EQ(node->getChildren().at(2)->getChildrenCount(), 1);
    }
    gameWork = nullptr;  // no game: no party
    Node* column = createPartyStatusColumn();
    for (Node* row : column->getChildren()) EXPECT_EQ(row->getChildrenCount(), 1);
}

TEST_F(CharaStatusPanelTest, BadCharactersAndMissingDataBuildEmptyPanels) {
    // 7 is the edge: it has a face picture but no record, icon or small picture, while 8 has none
    // of them.
    for (int c : {-1, 7, 8, 1000}) {
        Node* panel = createCharaStatusPanel(c, true);
        ASSERT_NE(panel, nullptr) << c;
        EXPECT_EQ(panel->getChildrenCount(), 0) << c;  // no icon, no values
        EXPECT_EQ(createSubCharaCell(c, true)->getChildrenCount(), 1) << c;  // the empty name only
        Node* detail = createCharaStatusDetail(0, c, false);
        EXPECT_EQ(labelsOf(detail), "@67,-17L") << c;
        EXPECT_EQ(detail->getChildByName("lv"), nullptr) << c;
        Node* face = Node::create();
        // A valid record is passed on purpose, so that only the picture depends on c; indexing the
        // records with -1 would be out of range.
        addFaceStatus(face, c, work->commonData.characters[0], "x");
        EXPECT_EQ(spritesOf(face).size(), c == 7 ? 1u : 0u) << c;  // faces go up to 7
        Node* row = Node::create();
        addRowStatus(row, c, work->commonData.characters[0], "x", true);
        EXPECT_TRUE(spritesOf(row).empty()) << c;
        EXPECT_EQ(charaRecordOf(c), nullptr) << c;
    }

    // No pictures, no message store, no game: frames are left out, captions
    // are empty, and the values need a game.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    msgData = nullptr;
    // The record is still there, so what is absent below comes from the pictures and the store
    // alone.
    setChara(1, 3, 4, 5, 6, 7);
    Node* panel = createCharaStatusPanel(1, false);
    // Empty captions and units still make labels at their places, and the digits end at 45 + 42 =
    // 87.
    EXPECT_EQ(labelsOf(panel->getChildByName("lv")), "@45,-8L 3@87,-8R @63,-8L");
    EXPECT_TRUE(spritesOf(panel).empty());
    EXPECT_EQ(createStatusRowBar(0, cocos2d::Rect(0, -34, 150, 93))->getChildrenCount(), 0);
    EXPECT_EQ(createListStatusBar(0, 0)->getChildrenCount(), 0);
    EXPECT_EQ(createStatusRowFrame(0)->getChildrenCount(), 0);
    gameWork = nullptr;
    // The same call that gave values above gives an empty node once the game is gone.
    EXPECT_EQ(createCharaStatusPanel(1, false)->getChildrenCount(), 0);
    EXPECT_EQ(charaRecordOf(1), nullptr);
}

TEST_F(CharaStatusFrameTest, RowsPerLanguageAndMaxHp) {
    setChara(2, 12, 80, 120, 9, 30);
    work->commonData.characters[2].experience() = 4500;
    work->commonData.characters[2].expToNext() = 260;
    struct Case {
        int language;
        bool showMaxHp;
        int level;
        std::string lv;
        std::string hp;
    };
    // Offsets are wider here than in the panels: from 220 the unit is at 256 and the digits of the
    // level end at 290. Without showMaxHp the "120@201" label is gone, but the current value keeps
    // its slash. Level 99 and language 4 follow the same rules as in the panel rows.
    const Case cases[] = {
        {1, true, 12, "Lv@220,-9L 12@290,-9R pt@256,-9L", "HP@100,-25L 80/@179,-25R 120@201,-25R pt@136,-25L"},
        {1, false, 99, std::string("Lv@220,-9L ") + kStars + "@273,-9L pt@256,-9L",
         "HP@100,-25L 80/@179,-25R pt@136,-25L"},
        {4, true, 12, "Lv@220,-9L 12@290,-9R", "HP@100,-25L 80/@179,-25R 120@201,-25R pt@136,-25L"},
    };
    for (const Case& c : cases) {
        languageIndex = c.language;
        work->commonData.characters[2].level() = c.level;
        Node* frame = createCharaStatusFrame(2, c.showMaxHp);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getName(), "CharaFrame");
        EXPECT_EQ(labelsOf(frame->getChildByName("hp")), c.hp) << c.language;
        EXPECT_EQ(labelsOf(frame->getChildByName("mp")), "MP@220,-25L 9/@299,-25R 30@321,-25R pt@256,-25L");
        // The captions of this row and the next are expected as labels with empty text, beside a
        // filled value and unit.
        EXPECT_EQ(labelsOf(frame->getChildByName("exp")), "@100,-41L 4500@201,-41R pt@136,-41L");
        EXPECT_EQ(labelsOf(frame->getChildByName("next")), "@220,-41L 260@321,-41R pt@256,-41L");
        EXPECT_EQ(labelsOf(frame->getChildByName("lv")), c.lv) << c.language;
    }
}

TEST_F(CharaStatusFrameTest, AttributeIconFollowsTheFlagAndTheLanguage) {
    // SetUp registers no attribute icons, so they are added here before a frame is built.
    for (int n = 0; n < 8; ++n) addFrame("menu/AttrIcon" + std::to_string(n), 16, 16);
    struct Case {
        int32_t flags;
        int language;
        const char* icon;  // null: no icon
    };
    // The expected icons fit one rule: bits 0x10 to 0x80 count as 0 to 3, and language 1 adds 4.
    // So 0x40 in language 1 gives 2 + 4 = 6, and 0x80 in language 0 stays 3. The flags here carry
    // one bit at a time or none.
    const Case cases[] = {{0, 1, nullptr}, {0x80, 0, "menu/AttrIcon3"}, {0x40, 1, "menu/AttrIcon6"},
                          {0x20, 0, "menu/AttrIcon1"}, {0x10, 1, "menu/AttrIcon4"}};
    for (const Case& c : cases) {
        languageIndex = c.language;
        work->commonData.characters[1].attributeFlags() = c.flags;
        Node* frame = createCharaStatusFrame(1, true);
        ASSERT_NE(frame, nullptr);
        const std::vector<cocos2d::Sprite*> sprites = spritesOf(frame);
        // The face, then the icon when there is one.
        ASSERT_EQ(sprites.size(), c.icon != nullptr ? 2u : 1u) << c.flags;
        EXPECT_TRUE(sameFrame(sprites[0], "menu/Face1"));
        if (c.icon != nullptr) {
            EXPECT_TRUE(sameFrame(sprites[1], c.icon)) << c.flags;
        }
    }
}

}  // namespace
