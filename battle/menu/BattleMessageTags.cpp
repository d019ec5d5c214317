// The battle message parameters: name and number tags, the name set for the
// next message, and the units' pop-up texts.
#include <string>

#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuText.h"
#include "core/MsgData.h"
#include "core/TextReplace.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"

namespace {

constexpr const char* kNumberTag = "<NUMBER>";
// Name tags that take messageName, replaced in this order.
constexpr const char* kMessageNameTags[] = {"<NAME_MON>", "<NAME_TEC>", "<NAME_ITM>"};
// The magic name is name 6 of the name table.
constexpr int kMagicName = 6;
// The word a result of kind 5 shows over the unit: line 16 of "sfc_btl".
constexpr int kPopupTextSlot = 59;
constexpr int kPopupWordLine = 16;

std::string nameOf(int index) { return gameWork != nullptr ? gameWork->commonData.getName(index) : std::string(); }

}  // namespace

std::string BattleMenu::expandMessageTags(const std::string& source) const {
    // The names go in before the tags after them are searched, so a name's
    // own tags are expanded too; a damaged message file whose names hold
    // their tags would multiply the text with every pass, so it stops at the
    // limit.
    std::string text = source;
    bool whole = replaceAllWithin(text, "<NAME_CNO>", nameOf(messageCharacter), kMessageTextLimit);
    for (const char* tag : kMessageNameTags) whole = replaceAllWithin(text, tag, messageName, kMessageTextLimit) && whole;
    // The first four number tags take the four values in turn; later ones
    // stay as they are.
    size_t from = 0;
    for (const int32_t value : messageNumbers) {
        const size_t at = text.find(kNumberTag, from);
        if (at == std::string::npos) break;
        const std::string digits = std::to_string(value);
        text.replace(at, std::char_traits<char>::length(kNumberTag), digits);
        from = at + digits.size();
    }
    whole = replaceAllWithin(text, "<NAME_MAG>", nameOf(kMagicName), kMessageTextLimit) && whole;
    whole = cutTextAt(text, kMessageTextLimit) && whole;  // the numbers may have lengthened it
    if (!whole) {
        cocos2d::logOnce("battle: a message grew past " + std::to_string(kMessageTextLimit) +
                         " bytes as its name tags were expanded; it is cut there");
    }
    return text;
}

std::string BattleMenu::messageText(int kind, int line) const { return expandMessageTags(battleMessageText(kind, line)); }

void BattleMenu::setMessageName(int kind, int line) { messageName = battleMessageText(kind, line); }

void BattleMenu::setPopupText(int slot) {
    const int unit = slot - kPopupSlotBase;
    if (unit < 0 || unit >= kUnits) return;
    popupTexts[unit] = msgData != nullptr ? msgData->getLineAt(kPopupTextSlot, kPopupWordLine) : std::string();
    popupColors[unit] = cocos2d::Color3B::WHITE;
}

void BattleMenu::setPopupNumber(int slot, int value, const cocos2d::Color3B& colour) {
    const int unit = slot - kPopupSlotBase;
    if (unit < 0 || unit >= kUnits) return;
    popupTexts[unit] = std::to_string(value);
    popupColors[unit] = colour;
}
