/*
 * Builds the equipment header in two steps: equipStatusLabels turns a character's current values
 * into a flat list of positioned text and icon entries, and addEquipStatusLabels has each entry
 * create its own node. The list is a snapshot, so changed values show up only after it is built
 * again. The message texts come through the helpers of the item page kit.
 */
#include "menu/pages/EquipStatusHeader.h"

#include "core/files/FileAccess.h"
#include "core/state/CharaData.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "menu/pages/ItemPageKit.h"
#include "ui/widgets/ItemIcon.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

using cocos2d::Vec2;

constexpr float kEquipHeaderFontSize = 12.0f;
constexpr int kEquipHeaderLevelCap = 99;
constexpr const char* kEquipHeaderStars = "\u2605\u2605";
// Languages whose layout moves a separator: the stat separators stand
// further right in one, the level's separator is empty in another.
constexpr int kEquipHeaderWideStatsLanguage = 1;
constexpr int kEquipHeaderNoLevelSeparatorLanguage = 4;

constexpr int kEquipHeaderLevelLine = 24;
constexpr int kEquipHeaderFirstStatLine = 51;  // lines 51-57, one per status row
constexpr int kEquipHeaderStatRows = 7;
// Rows are 21 units apart; captions and separators both take their heights from here, which keeps
// them on one line.
constexpr float kEquipHeaderStatYs[kEquipHeaderStatRows] = {-106, -127, -148, -169, -190, -211, -232};
constexpr float kEquipHeaderStatSeparatorX = 86.0f;
constexpr float kEquipHeaderWideStatSeparatorX = 96.0f;
constexpr int kEquipHeaderHpLine = 25;
constexpr int kEquipHeaderMpLine = 26;
constexpr int kEquipHeaderSlashLine = 3;  // follows HP and MP, before the maximum
constexpr int kEquipHeaderExpLine = 58;
constexpr int kEquipHeaderNextLine = 59;
// Item icons of attack and defence.
constexpr int kEquipHeaderAttackIcon = 19;
constexpr int kEquipHeaderDefenceIcon = 20;

const Vec2 kEquipTopLeft(0, 1);
const Vec2 kEquipTopRight(1, 1);

EquipLabelSpec caption(float x, float y, const std::string& text) {
    return {EquipLabelSpec::kText, Vec2(x, y), text, kEquipTopLeft, 0};
}
// The anchor is the top right corner, so x is the right edge and longer numbers grow to the left.
EquipLabelSpec number(float x, float y, const std::string& text) {
    return {EquipLabelSpec::kText, Vec2(x, y), text, kEquipTopRight, 0};
}
EquipLabelSpec icon(float x, float y, int n) { return {EquipLabelSpec::kIcon, Vec2(x, y), "", kEquipTopLeft, n}; }

}  // namespace

// An icon entry uses neither text nor anchor, and a text entry ignores icon. A label that could
// not be created is skipped.
void EquipLabelSpec::addTo(cocos2d::Node* node) const {
    if (node == nullptr) return;
    if (kind == kIcon) {
        addItemIcon(node, position, icon);
        return;
    }
    if (cocos2d::Label* label = createShadowLabel(position, text, anchor, kEquipHeaderFontSize)) node->addChild(label);
}

// Without game state, or for a character out of range, the list is empty and nothing is drawn.
std::vector<EquipLabelSpec> equipStatusLabels(int c) {
    std::vector<EquipLabelSpec> out;
    if (gameWork == nullptr || c < 0 || c >= CommonData::kCharacters) return out;
    CommonData& common = gameWork->commonData;
    CharaData& chara = common.characters[c];
    const std::string sep = captionSeparator();
    const std::string slash = menuLine(kEquipHeaderSlashLine);
    out.push_back(caption(68, -62, common.getName(c)));
    out.push_back(caption(68, -76, menuLine(kEquipHeaderLevelLine)));
    // The entry is pushed even when its text is empty, so the number and order of entries are the
    // same in every language.
    out.push_back(caption(86, -76, languageIndex == kEquipHeaderNoLevelSeparatorLanguage ? std::string() : sep));
    // Level 98 is written as a number, 99 and above as two stars.
    out.push_back(number(124, -76,
                         chara.level() >= kEquipHeaderLevelCap ? std::string(kEquipHeaderStars) : std::to_string(chara.level())));
    for (int i = 0; i < kEquipHeaderStatRows; ++i) {
        out.push_back(caption(12, kEquipHeaderStatYs[i], menuLine(kEquipHeaderFirstStatLine + i)));
    }
    const float statSeparatorX =
        languageIndex == kEquipHeaderWideStatsLanguage ? kEquipHeaderWideStatSeparatorX : kEquipHeaderStatSeparatorX;
    for (float y : kEquipHeaderStatYs) out.push_back(caption(statSeparatorX, y, sep));
    out.push_back(caption(148, -44, menuLine(kEquipHeaderHpLine)));
    out.push_back(caption(176, -44, sep));
    out.push_back(number(212, -44, std::to_string(chara.hp()) + slash));
    out.push_back(caption(248, -44, menuLine(kEquipHeaderMpLine)));
    out.push_back(caption(284, -44, sep));
    // The slash is part of the current value's text, so the two stay together whatever their
    // width; the maximum is a separate entry ending 18 units further right.
    out.push_back(number(314, -44, std::to_string(chara.mp()) + slash));
    out.push_back(number(332, -44, std::to_string(chara.maxMp())));
    // Attack and defence get an icon and a separator here but no value, just as the seven stat
    // rows above do.
    out.push_back(icon(148, -60, kEquipHeaderAttackIcon));
    out.push_back(caption(176, -60, sep));
    out.push_back(icon(248, -60, kEquipHeaderDefenceIcon));
    out.push_back(caption(284, -60, sep));
    out.push_back(caption(148, -76, menuLine(kEquipHeaderExpLine)));
    out.push_back(caption(176, -76, sep));
    out.push_back(number(236, -76, std::to_string(chara.experience())));
    out.push_back(caption(248, -76, menuLine(kEquipHeaderNextLine)));
    out.push_back(caption(284, -76, sep));
    out.push_back(number(332, -76, std::to_string(chara.expToNext())));
    return out;
}

// Nothing already on node is removed, so a second call on the same node would draw a second header
// over the first.
void addEquipStatusLabels(cocos2d::Node* node, int c) {
    for (const EquipLabelSpec& spec : equipStatusLabels(c)) spec.addTo(node);
}

}  // namespace nsMenu
