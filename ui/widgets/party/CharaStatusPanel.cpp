/*
 * Builds node trees that show characters' pictures, names, levels, HP and MP at fixed offsets. Row
 * nodes are made first and then handed to the add functions, which hang picture, name and values
 * on them; the cell, panel and detail builders do both steps themselves. Values pass through
 * addStatusRows, which reads the record once and makes children named "lv", "hp" and "mp".
 * moveStatusRows finds them again by those names to shift a finished block. A missing frame or
 * record drops its own piece and leaves the rest standing.
 */
#include "ui/widgets/party/CharaStatusPanel.h"

#include <iterator>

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
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"

using cocos2d::Node;
using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using namespace nsStatusPanel;

// The extern declaration in the header gives this const array external linkage; without that
// include it would be private to this file and uses elsewhere would not link.
const char* const faceFrameNames[8] = {
    "menu/Face0", "menu/Face1", "menu/Face2", "menu/Face3", "menu/Face4", "menu/Face5", "menu/Face6", "menu/Face7",
};

const char* const subCharaFrameNames[8] = {
    "menu/SubChara0", "menu/SubChara1", "menu/SubChara2", "menu/SubChara3",
    "menu/SubChara4", "menu/SubChara5", "menu/SubChara6", "menu/SubChara7",
};

namespace {

constexpr int kMenuTextSlot = 35;   // "msg/menu.txt"
constexpr int kSmallTextSlot = 63;  // "msg/small.txt"
// Drawn 18 to the right of the row's origin; the level row leaves it out in Spanish.
constexpr int kUnitTextLine = 23;   // shown after every value row
// From this level on kTwoStars replaces the number: 98 is printed, 99 is not.
constexpr int kLevelCap = 99;
constexpr int kSpanish = 4;
constexpr float kCapWidth = 24.0f;  // end caps of the status bars
const char* const kFrameName = "menu/CharaStatusFrame";
const char* const kTwoStars = "\xE2\x98\x85\xE2\x98\x85";

const Vec2 kTopLeft(0.0f, 1.0f);
const Vec2 kTopRight(1.0f, 1.0f);
const Vec2 kMiddleTop(0.5f, 1.0f);

// What a status row shows, read once from the record.
struct StatusValues {
    int level = 0;
    int hp = 0;
    int maxHp = 0;
    int mp = 0;
    int maxMp = 0;
};

// Reads through a local copy, which works whether or not the getters are const.
StatusValues readValues(const CharaData& chara) {
    CharaData record = chara;
    StatusValues values;
    values.level = record.level();
    values.hp = record.hp();
    values.maxHp = record.maxHp();
    values.mp = record.mp();
    values.maxMp = record.maxMp();
    return values;
}

// Without message data the text is empty, so a row is still built and keeps its numbers.
std::string menuLine(int line) { return msgData != nullptr ? msgData->getLine(kMenuTextSlot, line) : std::string(); }

std::string unitText() { return msgData != nullptr ? msgData->getText(kSmallTextSlot, kUnitTextLine) : std::string(); }

// One row at origin: node named name, caption, value(s), then the unit text.
// maximum < 0 marks the level row.
void addStatusRow(Node* parent, const Vec2& origin, const char* name, int captionLine, int value, int maximum) {
    if (parent == nullptr) return;
    Node* row = Node::create();
    if (row == nullptr) return;
    // moveStatusRows looks the row up by this name, so the names must change in both places
    // together.
    row->setName(name);
    parent->addChild(row);
    // HP and MP maxima must be 0 or more, since a negative one would print the value as a level.
    const bool levelRow = maximum < 0;
    addShadowText(row, origin, menuLine(captionLine), kTopLeft);
    if (levelRow) {
        if (value < kLevelCap) {
            addShadowText(row, origin + Vec2(42.0f, 0.0f), intToString(value), kTopRight);
        } else {
            addShadowText(row, origin + Vec2(25.0f, 0.0f), kTwoStars, kTopLeft);
        }
    } else {
        // Right anchors keep the slash in place whatever the digit count: for 45 of 120, "45/"
        // ends at x + 51 and "120" ends at x + 73.
        addShadowText(row, origin + Vec2(51.0f, 0.0f), intToString(value) + "/", kTopRight);
        addShadowText(row, origin + Vec2(73.0f, 0.0f), intToString(maximum), kTopRight);
    }
    if (!(levelRow && languageIndex == kSpanish)) {
        addShadowText(row, origin + Vec2(18.0f, 0.0f), unitText(), kTopLeft);
    }
}

// The three rows, built in the order level, HP, MP.
void addStatusRows(Node* parent, const CharaData& chara, const Vec2& levelAt, const Vec2& hpAt, const Vec2& mpAt) {
    const StatusValues values = readValues(chara);
    // 24, 25 and 26 are the caption lines in "msg/menu.txt"; the -1 selects the level form of the
    // row.
    addStatusRow(parent, levelAt, "lv", 24, values.level, -1);
    addStatusRow(parent, hpAt, "hp", 25, values.hp, values.maxHp);
    addStatusRow(parent, mpAt, "mp", 26, values.mp, values.maxMp);
}

// A frame name of a table by character, or null outside it.
const char* frameNameOf(const char* const (&table)[8], int c) {
    // Accepts 0 to 7, one more than charaRecordOf: for 7 a picture is looked up but no values are
    // added.
    if (c < 0 || c >= static_cast<int>(std::size(table))) return nullptr;
    return table[c];
}

// A node at position (an empty node is still made when no bar can be).
Node* createBarNode(const Vec2& position, const Rect& dest, float scaleY) {
    Node* node = Node::create();
    if (node == nullptr) return nullptr;
    node->setPosition(position);
    cocos2d::Layer* bar = createTiledBarFromFrame(dest, statusFrame(), kCapWidth, kCapWidth);
    // Without a bar the bare node is still returned, so the row keeps its place and can carry
    // text.
    if (bar != nullptr) {
        bar->setAnchorPoint(Vec2::ZERO);
        bar->setScaleY(scaleY);
        node->addChild(bar);
    }
    return node;
}

}  // namespace

namespace nsStatusPanel {

cocos2d::SpriteFrame* findFrame(const std::string& name) {
    // The cache owns the frame, so callers must not release it.
    return cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

cocos2d::SpriteFrame* statusFrame() { return findFrame(kFrameName); }

cocos2d::Sprite* createFrameSprite(const std::string& name, const Vec2& anchor, const Vec2& position) {
    cocos2d::SpriteFrame* frame = findFrame(name);
    // A missing frame ends here as null, which callers take to mean that the picture is left out.
    if (frame == nullptr) return nullptr;
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrame(frame);
    if (sprite == nullptr) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

cocos2d::Sprite* addFrameSprite(Node* parent, const std::string& name, const Vec2& anchor, const Vec2& position) {
    if (parent == nullptr) return nullptr;
    cocos2d::Sprite* sprite = createFrameSprite(name, anchor, position);
    // The parent keeps the sprite alive from here on; the returned pointer lets the caller adjust
    // filtering, scale or size.
    if (sprite != nullptr) parent->addChild(sprite);
    return sprite;
}

cocos2d::Label* addShadowText(Node* parent, const Vec2& position, const std::string& text, const Vec2& anchor) {
    if (parent == nullptr) return nullptr;
    cocos2d::Label* label = createShadowLabel(position, text, anchor, 12.0f);
    if (label != nullptr) parent->addChild(label);
    return label;
}

std::string charaNameOf(int c) {
    // The same guard as in charaRecordOf, so a number without a record also has an empty name.
    if (gameWork == nullptr || c < 0 || c >= CommonData::kCharacters) return std::string();
    return gameWork->commonData.getName(c);
}

// Rows start at (0, 0), so these absolute positions act as shifts, and a second call replaces the
// first shift instead of adding to it. Only direct children of node are searched; a row that is
// absent is skipped.
void moveStatusRows(Node* node, const Vec2& levelTo, const Vec2& valuesTo) {
    if (node == nullptr) return;
    if (Node* level = node->getChildByName("lv")) level->setPosition(levelTo);
    if (Node* hp = node->getChildByName("hp")) hp->setPosition(valuesTo);
    if (Node* mp = node->getChildByName("mp")) mp->setPosition(valuesTo);
}

}  // namespace nsStatusPanel

CharaData* charaRecordOf(int c) {
    if (gameWork == nullptr || c < 0 || c >= CommonData::kCharacters) return nullptr;
    // Points into gameWork itself: writes through it change the game state, and it must not be
    // kept beyond that object's life.
    return &gameWork->commonData.characters[c];
}

void addCharaStatusValues(Node* parent, const Vec2& position, const CharaData& chara) {
    addStatusRows(parent, chara, position, position + Vec2(0.0f, -16.0f), position + Vec2(0.0f, -32.0f));
}

// With the position (47, -24) from addIconStatus, the level lands at (147, -8) on the line of the
// name, HP at (47, -24) and MP beside it at (147, -24).
void addCharaStatusValuesWide(Node* parent, const Vec2& position, const CharaData& chara) {
    addStatusRows(parent, chara, position + Vec2(100.0f, 16.0f), position, position + Vec2(100.0f, 0.0f));
}

// These equal the positions addCharaStatusValues gives for (67, -25). createCharaStatusDetail and
// createPartyStatusList choose their shifts to suit them, so a change here moves their rows too.
void addRowStatusValues(Node* parent, const CharaData& chara) {
    addStatusRows(parent, chara, Vec2(67.0f, -25.0f), Vec2(67.0f, -41.0f), Vec2(67.0f, -57.0f));
}

Node* createStatusRowFrame(int row) {
    Node* node = Node::create();
    if (node == nullptr) return nullptr;
    // Rows go downwards in steps of 84 below a 34 margin: row 2 lies at -168 - 34 = -202.
    node->setPosition(Vec2(0.0f, -84.0f * static_cast<float>(row) - 34.0f));
    addFrameSprite(node, kFrameName, kTopLeft, Vec2::ZERO);
    return node;
}

void addFaceStatus(Node* node, int c, const CharaData& chara, const std::string& name) {
    if (node == nullptr) return;
    if (const char* face = frameNameOf(faceFrameNames, c)) addFrameSprite(node, face, kTopLeft, Vec2(11.0f, -9.0f));
    addShadowText(node, Vec2(67.0f, -9.0f), name, kTopLeft);
    addCharaStatusValues(node, Vec2(67.0f, -25.0f), chara);
}

void addIconStatus(Node* node, int c, const CharaData& chara, const std::string& name) {
    if (node == nullptr) return;
    // The number is not range-checked here; a name the cache does not hold simply gives no icon.
    cocos2d::Sprite* icon = addFrameSprite(node, "menu/chricon" + std::to_string(c), kTopLeft, Vec2(11.0f, -10.0f));
    if (icon != nullptr) {
        // The filter belongs to the texture, so it also applies to other sprites drawn from the
        // same one.
        if (icon->getTexture() != nullptr) icon->getTexture()->setAntiAliasTexParameters();
        icon->setScale(1.5f);
    }
    addShadowText(node, Vec2(47.0f, -8.0f), name, kTopLeft);
    addCharaStatusValuesWide(node, Vec2(47.0f, -24.0f), chara);
}

cocos2d::Layer* createSubCharaCell(int c, bool showName) {
    cocos2d::Layer* layer = cocos2d::Layer::create();
    if (layer == nullptr) return nullptr;
    if (const char* picture = frameNameOf(subCharaFrameNames, c)) {
        addFrameSprite(layer, picture, kMiddleTop, Vec2(12.0f, 0.0f));
    }
    const CharaData* chara = charaRecordOf(c);
    if (showName) {
        addShadowText(layer, Vec2(35.0f, 16.0f), charaNameOf(c), kTopLeft);
        if (chara != nullptr) addCharaStatusValues(layer, Vec2(35.0f, 0.0f), *chara);
    } else if (chara != nullptr) {
        // Three lines at 8, -8 and -24 have the same middle, -8, as the four lines at 16, 0, -16
        // and -32 used with a name.
        addCharaStatusValues(layer, Vec2(35.0f, 8.0f), *chara);
    }
    return layer;
}

Node* createStatusRowBar(int row, const Rect& area) {
    // The area's height is also the row pitch: for the area (120, -35, 180, 93), row 2 lies at y =
    // -35 - 186 = -221.
    const Vec2 position(area.origin.x, area.origin.y - static_cast<float>(row) * area.size.height);
    return createBarNode(position, Rect(0.0f, 0.0f, area.size.width, area.size.height), area.size.height / 84.0f);
}

void addRowStatus(Node* node, int c, const CharaData& chara, const std::string& name, bool withIcon) {
    if (node == nullptr) return;
    if (withIcon) {
        const char* picture = frameNameOf(subCharaFrameNames, c);
        cocos2d::Sprite* sprite = picture != nullptr ? addFrameSprite(node, picture, kMiddleTop, Vec2(36.0f, -14.0f))
                                                     : nullptr;
        if (sprite != nullptr) {
            // Also a setting of the whole texture, and the opposite of the one in addIconStatus:
            // where two pictures share a texture, the last call decides.
            if (sprite->getTexture() != nullptr) sprite->getTexture()->setAliasTexParameters();
            const Size size = sprite->getContentSize();
            // The content size grows while the node's scale stays 1. The anchor is a fraction of
            // the size, so the top centre stays at (36, -14).
            sprite->setContentSize(Size(size.width * 1.5f, size.height * 1.5f));
        }
    }
    addShadowText(node, Vec2(67.0f, -9.0f), name, kTopLeft);
    addRowStatusValues(node, chara);
}

Node* createCharaStatusPanel(int c, bool iconMode) {
    Node* node = Node::create();
    if (node == nullptr) return nullptr;
    if (iconMode) {
        addFrameSprite(node, "menu/chricon" + std::to_string(c), kMiddleTop, Vec2(22.0f, -24.0f));
    } else if (cocos2d::Sprite* frame = addFrameSprite(node, kFrameName, kTopLeft, Vec2::ZERO)) {
        frame->setContentSize(Size(142.0f, 70.0f));
    }
    if (const CharaData* chara = charaRecordOf(c)) addCharaStatusValues(node, Vec2(45.0f, -8.0f), *chara);
    return node;
}

Node* createListStatusBar(int row, float x) {
    return createBarNode(Vec2(x, -73.3f * static_cast<float>(row)), Rect(0.0f, 0.0f, 240.0f, 36.0f), 0.8738095f);
}

Node* createDetailRowFrame(int row, bool withFrame, float x) {
    Node* node = Node::create();
    if (node == nullptr) return nullptr;
    node->setPosition(Vec2(x, -84.0f * static_cast<float>(row) - 34.0f));
    if (withFrame) {
        if (cocos2d::Sprite* frame = addFrameSprite(node, kFrameName, kTopLeft, Vec2::ZERO)) {
            const Size size = frame->getContentSize();
            frame->setContentSize(Size(size.width * 1.6f, size.height));
        }
    }
    return node;
}

Node* createCharaStatusDetail(int row, int c, bool withFrame) {
    Node* node = createDetailRowFrame(row, withFrame, 0.0f);
    if (node == nullptr) return nullptr;
    // Takes back the 34 margin of createDetailRowFrame: row 2 moves from -202 to -168.
    node->setPosition(node->getPosition() + Vec2(0.0f, 34.0f));
    addShadowText(node, Vec2(67.0f, -17.0f), charaNameOf(c), kTopLeft);
    if (const CharaData* chara = charaRecordOf(c)) {
        addRowStatusValues(node, *chara);
        // Level: (67, -25) + (100, 8) = (167, -17), on the line of the name. HP goes from -41 to
        // -33 and MP from -57 to -49, both still at x 67.
        moveStatusRows(node, Vec2(100.0f, 8.0f), Vec2(0.0f, 8.0f));
    }
    return node;
}
