/*
 * Builds the status box of one character as a single node: background bar, face, attribute icon,
 * name and five value rows. createCharaStatusFrame reads the character's record once and calls
 * addCsfRow for each entry of kCsfRows, with flags that choose between a plain value, a pair and
 * the capped level. Captions and separators come from the global msgData, and languageIndex
 * affects both the attribute icon and the level row's separator. The result is a snapshot: later
 * changes to the record need a new frame.
 */
#include "ui/widgets/party/CharaStatusFrame.h"

#include <string>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/state/CharaData.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"

namespace {

using cocos2d::Node;
using cocos2d::Vec2;
using namespace nsStatusPanel;

constexpr int kCsfMenuTextSlot = 35;   // "msg/menu.txt"
constexpr int kCsfSmallTextSlot = 63;  // "msg/small.txt"
constexpr int kCsfSeparatorText = 23;  // shown beside every caption
// The level row has no separator in this language.
constexpr int kCsfNoLevelSeparatorLanguage = 4;
constexpr int kCsfFaces = 8;
const cocos2d::Rect kCsfBackground(0, 0, 480, 168);
constexpr float kCsfBackgroundCap = 36.0f;  // in points; divided by the content scale
constexpr float kCsfPictureScale = 1.2f;
const Vec2 kCsfFace(18, -16);
const Vec2 kCsfAttrIcon(400, -9);
// The first attribute flag (from the top bit) picks the icon; other values icon 0.
constexpr int kCsfAttrIconsPerLanguage = 4;
const Vec2 kCsfName(100, -9);
const char* const kCsfTwoStars = "\xE2\x98\x85\xE2\x98\x85";
// Offsets from a row's position: separator, capped value or its stars, the
// value before "/" and the value at the end.
const Vec2 kCsfSeparatorAt(36, 0);
const Vec2 kCsfCappedAt(70, 0);
const Vec2 kCsfStarsAt(53, 0);
const Vec2 kCsfFirstAt(79, 0);
const Vec2 kCsfLastAt(101, 0);
const Vec2 kCsfTopLeft(0, 1);
const Vec2 kCsfTopRight(1, 1);

// One value row: its node's name, the line of its caption in the menu text, and the point the
// offsets above are added to.
struct CsfRow {
    const char* name;
    int captionLine;
    Vec2 position;
};
// The value rows in the order they are built.
const CsfRow kCsfRows[5] = {{"lv", 24, Vec2(220, -9)},
                            {"hp", 25, Vec2(100, -25)},
                            {"mp", 26, Vec2(220, -25)},
                            {"exp", 58, Vec2(100, -41)},
                            {"next", 59, Vec2(220, -41)}};
constexpr int kCsfLevelCap = 99;  // levels from here show two stars

// Empty while no message data is loaded, so the row is still built, only without a caption.
std::string csfMenuLine(int line) {
    return msgData != nullptr ? msgData->getLine(kCsfMenuTextSlot, line) : std::string();
}

// The whole value is compared, not single bits, so a combination such as 0xC0 gives icon 0.
int csfAttrIconNumber(int32_t flags) {
    if (flags == 0x80) return 3;
    if (flags == 0x40) return 2;
    if (flags == 0x20) return 1;
    return 0;
}

void csfAliased(cocos2d::Sprite* sprite) {
    // Lets the callers pass on the result of addFrameSprite unchecked.
    if (sprite == nullptr) return;
    if (sprite->getTexture() != nullptr) sprite->getTexture()->setAliasTexParameters();
    sprite->setScale(kCsfPictureScale);
}

// values: first, second (< 0: none); capped rows show the stars at the cap.
void addCsfRow(Node* frame, const CsfRow& row, int first, int second, bool hasSecond, bool capped, bool showSecond) {
    Node* node = Node::create();
    if (node == nullptr) return;
    node->setName(row.name);
    // The row node stays at the frame's origin and only groups the labels under a name; their
    // positions are in the frame's coordinates.
    frame->addChild(node);
    const Vec2 p = row.position;
    addShadowText(node, p, csfMenuLine(row.captionLine), kCsfTopLeft);
    if (hasSecond) {
        // Right-aligned, so digits grow to the left: in the hp row at x 100 the slash ends at 179
        // and the maximum at 201. Without showSecond the slash stays and only the maximum is left
        // out.
        addShadowText(node, p + kCsfFirstAt, intToString(first) + "/", kCsfTopRight);
        if (showSecond) addShadowText(node, p + kCsfLastAt, intToString(second), kCsfTopRight);
    } else if (!capped) {
        addShadowText(node, p + kCsfLastAt, intToString(first), kCsfTopRight);
    } else if (first < kCsfLevelCap) {
        // Level 98 is still a number, ending at x 290 in the row at 220; from 99 on the stars
        // start at x 273 instead.
        addShadowText(node, p + kCsfCappedAt, intToString(first), kCsfTopRight);
    } else {
        addShadowText(node, p + kCsfStarsAt, kCsfTwoStars, kCsfTopLeft);
    }
    // Only the level row is built with capped set, so the flag also identifies it. Another capped
    // row would lose its separator in that language too.
    const bool levelRow = capped;
    if (!(levelRow && languageIndex == kCsfNoLevelSeparatorLanguage)) {
        const std::string separator =
            msgData != nullptr ? msgData->getText(kCsfSmallTextSlot, kCsfSeparatorText) : std::string();
        addShadowText(node, p + kCsfSeparatorAt, separator, kCsfTopLeft);
    }
}

}  // namespace

Node* createCharaStatusFrame(int c, bool showMaxHp) {
    Node* frame = Node::create();
    if (frame == nullptr) return nullptr;
    // At a content scale of 2 the 36 becomes an 18-point cap.
    const float cap = kCsfBackgroundCap / cocos2d::Director::getInstance()->getContentScaleFactor();
    // Added first, so that the face, icon and labels at the same z order are drawn over it.
    // Without the frame picture the box is built with no background.
    if (cocos2d::Layer* bar = createTiledBarFromFrame(kCsfBackground, statusFrame(), cap, cap)) {
        bar->setAnchorPoint(kCsfTopLeft);
        frame->addChild(bar);
    }
    // Faces exist for 0 to 7; another number leaves the space empty.
    if (c >= 0 && c < kCsfFaces) csfAliased(addFrameSprite(frame, "menu/Face" + std::to_string(c), kCsfTopLeft, kCsfFace));
    CharaData* chara = charaRecordOf(c);
    // A copy, or a default record when the character has none, so the rows below need no null
    // checks.
    CharaData record = chara != nullptr ? *chara : CharaData();
    if (record.attributeFlags() != 0) {
        int icon = csfAttrIconNumber(record.attributeFlags());
        // Language 0 uses icons 0 to 3 and all others 4 to 7: flag 0x40 gives icon 2 or 6.
        if (languageIndex != 0) icon += kCsfAttrIconsPerLanguage;
        csfAliased(addFrameSprite(frame, "menu/AttrIcon" + std::to_string(icon), kCsfTopRight, kCsfAttrIcon));
    }
    addShadowText(frame, kCsfName, charaNameOf(c), kCsfTopLeft);
    addCsfRow(frame, kCsfRows[0], record.level(), 0, false, true, true);
    // showMaxHp affects this row alone; the mp row passes true and keeps its maximum.
    addCsfRow(frame, kCsfRows[1], record.hp(), record.maxHp(), true, false, showMaxHp);
    addCsfRow(frame, kCsfRows[2], record.mp(), record.maxMp(), true, false, true);
    addCsfRow(frame, kCsfRows[3], record.experience(), 0, false, false, true);
    addCsfRow(frame, kCsfRows[4], record.expToNext(), 0, false, false, true);
    // The name lets the frame be found again with getChildByName. It is returned autoreleased and
    // without a parent, so the caller has to add it.
    frame->setName("CharaFrame");
    return frame;
}
