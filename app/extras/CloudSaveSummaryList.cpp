/*
 * Builds the two save columns as node trees: a framed box, its heading and, inside the frame,
 * either a pair of summary panels or one centred message. fillSlotSummaryList and
 * showCloudColumnText both empty the frame before adding to it, so either can replace what the
 * other put there. Wording comes from the global msgData, and sizes and offsets from the global
 * languageIndex. Both are read while the labels are made, so nodes already built do not follow a
 * later change of language. Without msgData the fixed captions are empty, but the layout is still
 * built.
 */
#include "app/extras/CloudSaveSummaryList.h"

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "engine/base/StringUtils.h"
#include "engine/label/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace {

constexpr int kCloudTextSlot = 2;   // "msg/cloud_save.txt"
constexpr int kSummaryMenuTextSlot = 35;   // "msg/menu.txt"
constexpr int kSmallTextSlot = 63;  // "msg/small.txt"
constexpr int kSpanish = 4;
const cocos2d::Size kHeaderSize(170, 20);
const cocos2d::Size kFrameSize(170, 200);
const cocos2d::Rect kFrameInsets(8, 8, 9, 9);
const cocos2d::Color3B kSummaryYellow(255, 255, 0);
const cocos2d::Color3B kCaptionBlue(0, 128, 255);
const cocos2d::Color3B kGrey(128, 128, 128);
const cocos2d::Vec2 kSummaryTopLeft(0, 1);

// Adds the label to parent when both exist. The result can be null, so callers that colour the
// label test it first.
cocos2d::Label* addLabel(cocos2d::Node* parent, const cocos2d::Vec2& position, const std::string& text,
                         const cocos2d::Vec2& anchor, float size) {
    cocos2d::Label* label = createShadowLabel(position, text, anchor, size);
    if (label != nullptr && parent != nullptr) parent->addChild(label);
    return label;
}

cocos2d::Node* createCloudNineSlice(const cocos2d::Vec2& position, const cocos2d::Size& size) {
    cocos2d::Node* node = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("cloud/frame", kFrameInsets);
    // Without the frame image a plain node takes its place, so the column keeps its size and
    // position and can still hold panels or text.
    if (node == nullptr) node = cocos2d::Node::create();
    if (node == nullptr) return nullptr;
    node->setContentSize(size);
    // With this anchor, position names the top-left corner. Children are still placed from the
    // bottom-left corner, which is why the panel code counts down from h.
    node->setAnchorPoint(kSummaryTopLeft);
    node->setPosition(position);
    return node;
}

// One panel of (width, h): captions, then the summary or the empty text.
cocos2d::Node* createPanel(float width, float h, bool upper, const SlotSummary* s) {
    cocos2d::Node* panel = cocos2d::Node::create();
    if (panel == nullptr) return nullptr;
    panel->setContentSize(cocos2d::Size(width, h));
    const float caption = cloudFontSize(8, 9);
    // Offsets are taken down from the panel's top edge. A 200-point frame gives h = 100, so the
    // three captions hang from y = 92, 76 and 60.
    if (auto* l = addLabel(panel, cocos2d::Vec2(8, h - 8), cloudSaveText(upper ? 7 : 8), kSummaryTopLeft, caption)) {
        l->setColor(kSummaryYellow);
    }
    if (auto* l = addLabel(panel, cocos2d::Vec2(8, h - 24), cloudSaveText(9), kSummaryTopLeft, caption)) l->setColor(kCaptionBlue);
    if (auto* l = addLabel(panel, cocos2d::Vec2(8, h - 40), cloudSaveText(10), kSummaryTopLeft, caption)) {
        l->setColor(kCaptionBlue);
    }
    // With no save the three captions stay, and the text centred 30 points above the bottom edge
    // stands in for values and members.
    if (s == nullptr) {
        addLabel(panel, cocos2d::Vec2(width / 2, 30), cloudSaveText(11), cocos2d::Vec2(0.5f, 0.5f), caption);
        return panel;
    }
    const std::string separator = msgData != nullptr ? msgData->getText(kSmallTextSlot, 23) : std::string();
    // Values start further right for Latin languages (96 instead of 70). There they use size 7
    // beside captions of size 8 and sit one point lower: with h = 100, at y = 75 and 59 rather
    // than 76 and 60.
    const float x = isLatinLanguage() ? 96.0f : 70.0f;
    const float d = isLatinLanguage() ? 1.0f : 0.0f;
    const float valueSize = cloudFontSize(7, 9);
    addLabel(panel, cocos2d::Vec2(x, h - 24 - d), formatCloudPlayTime(s->playTime, separator), kSummaryTopLeft, valueSize);
    addLabel(panel, cocos2d::Vec2(x, h - 40 - d), formatCloudSavedTime(s->savedTime), kSummaryTopLeft, valueSize);
    std::string levelCaption = msgData != nullptr ? msgData->getLine(kSummaryMenuTextSlot, 24) : std::string();
    // The Spanish level caption is used as it stands; in the other languages the separator follows
    // it.
    if (languageIndex != kSpanish) levelCaption += separator;
    // The first member with a negative charaNo ends the list, so one stored after a gap is not
    // shown. Rows are 12 points apart: with h = 100 they start at y = 48, 36, 24 and so on.
    for (int k = 0; k < SlotSummary::kMembers && s->members[k].charaNo >= 0; ++k) {
        const float y = h - (52.0f + 12.0f * static_cast<float>(k));
        const SlotSummaryMember& m = s->members[k];
        addLabel(panel, cocos2d::Vec2(40, y), m.name, kSummaryTopLeft, caption);
        addLabel(panel, cocos2d::Vec2(86, y), levelCaption, kSummaryTopLeft, caption);
        // From level 99 upwards a fixed pair of symbols replaces the number and starts at x = 105.
        // Lower levels are anchored on their right edge at x = 118, so 7 and 42 end at the same
        // place.
        if (m.level >= 99) {
            addLabel(panel, cocos2d::Vec2(105, y), "\xE2\x98\x85\xE2\x98\x85", kSummaryTopLeft, caption);
        } else {
            addLabel(panel, cocos2d::Vec2(118, y), intToString(m.level), cocos2d::Vec2(1, 1), caption);
        }
    }
    return panel;
}

}  // namespace

bool isLatinLanguage() { return languageIndex >= 1 && languageIndex <= 5; }

float cloudFontSize(float latin, float other) { return isLatinLanguage() ? latin : other; }

std::string cloudSaveText(int line) { return msgData != nullptr ? msgData->getLine(kCloudTextSlot, line) : std::string(); }

std::string formatCloudPlayTime(int playTime, const std::string& separator) {
    // playTime counts seconds, and the leftover seconds are dropped: 7384 gives 7384 / 3600 = 2
    // hours and 123 % 60 = 3 minutes, shown as 02 and 03. Hours do not wrap, so 100 hours takes
    // three digits.
    return cocos2d::StringUtils::format("%02d%s%02d", playTime / 3600, separator.c_str(), (playTime / 60) % 60);
}

std::string formatCloudSavedTime(int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    // localtime_r returns null for a time it cannot express as a calendar date; the value is then
    // left blank. Below, tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    if (localtime_r(&t, &local) == nullptr) return std::string();
    return cocos2d::StringUtils::format("%d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                                        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

cocos2d::Node* createCloudColumnHeader(const cocos2d::Vec2& position, const std::string& text) {
    cocos2d::Node* header = createCloudNineSlice(position, kHeaderSize);
    if (header == nullptr) return nullptr;
    addLabel(header, cocos2d::Vec2(kHeaderSize.width / 2, kHeaderSize.height / 2), text, cocos2d::Vec2(0.5f, 0.5f),
             cloudFontSize(8, 12));
    return header;
}

cocos2d::Node* createCloudColumnFrame(const cocos2d::Vec2& position) { return createCloudNineSlice(position, kFrameSize); }

cocos2d::Label* createCloudSideText(const std::string& text) {
    std::string lines = text;
    // The replacement works in place, so it is done on a copy and the caller's text stays
    // unchanged.
    backslashToNewline(lines);
    cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(368, -48), lines, kSummaryTopLeft, cloudFontSize(10, 12));
    if (label != nullptr) label->setWidth(104);
    return label;
}

void fillSlotSummaryList(cocos2d::Node* frame, const SlotSummary (&table)[kSlotSummaryCount]) {
    if (frame == nullptr) return;
    frame->removeAllChildren();
    // Panel sizes come from the frame itself, so it must have its final content size by now: 170 x
    // 200 gives two panels of 170 x 100.
    const float width = frame->getContentSize().width;
    const float h = frame->getContentSize().height / 2;
    const SlotSummary* latest = findLatestSlotSummary(table);
    // The last slot is the autosave, and a savedTime of 0 marks it as empty. A null pointer makes
    // createPanel show the empty text.
    const SlotSummary* autosave = table[kSlotSummaryCount - 1].savedTime != 0 ? &table[kSlotSummaryCount - 1] : nullptr;
    cocos2d::Node* panels[2] = {createPanel(width, h, true, latest), createPanel(width, h, false, autosave)};
    for (int i = 0; i < 2; ++i) {
        if (panels[i] == nullptr) continue;
        panels[i]->setPosition(cocos2d::Vec2(0, i == 0 ? h : 0));
        frame->addChild(panels[i]);
        if (latest == nullptr && autosave == nullptr) {
            // A node's colour reaches its children only where cascading is enabled, so it is
            // switched on for the whole subtree. The grey then dims the captions' own colours too:
            // yellow (255, 255, 0) shows as about (128, 128, 0). One existing save is enough to
            // keep both panels in full colour.
            forEachNodeRecursive(panels[i], [](cocos2d::Node* node) { node->setCascadeColorEnabled(true); });
            panels[i]->setColor(kGrey);
        }
    }
}

void showCloudColumnText(cocos2d::Node* frame, const std::string& text) {
    if (frame == nullptr) return;
    frame->removeAllChildren();
    const cocos2d::Size size = frame->getContentSize();
    addLabel(frame, cocos2d::Vec2(size.width / 2, size.height / 2), text, cocos2d::Vec2(0.5f, 0.5f),
             cloudFontSize(8, 9));
}
