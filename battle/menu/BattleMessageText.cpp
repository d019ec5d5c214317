/*
 * Resolves a text kind and a line number to a string, and separates the element tag from a
 * finished text. The kind is searched in a constant table that gives its source, and the source
 * decides between a message store slot and a getter. BattleMenu::showMessage uses both halves in
 * order: it fetches the line, expands its tags, then cuts the element tags, so a tag that arrived
 * inside an inserted name is cut as well.
 */
#include <cstring>

#include "battle/menu/BattleMenuText.h"
#include "core/MsgData.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"

// "Undefined", as the interface has always shown it: 18 bytes of UTF-8.
const char kUndefinedBattleText[] = "譛ｪ螳夂ｾｩ";
static_assert(sizeof(kUndefinedBattleText) == 18 + 1, "the undefined text is 18 bytes");

namespace {

// Where a kind's lines come from.
enum class BattleTextSource { battleFile, techName, techDescription, itemName, itemDescription, monsterFile,
                              monsterTechFile, specialBattleFile };

// Message store slots the battle reads as stored.
constexpr int kBattleSlot = 0;        // "battle"
constexpr int kMonsterTechSlot = 49;  // "mon_tec"
constexpr int kMonsterSlot = 50;      // "monster"
constexpr int kSpecialBattleSlot = 59;  // "sfc_btl"

// The battle's text kinds, indexed by search: kind -> source.
constexpr struct {
    // Several kinds may share a source: 13, 39 and 51 all read the monster file. The kind is
    // compared by value, so the order of the rows is free as long as no kind is entered twice; the
    // first match would win.
    int kind;
    BattleTextSource source;
} kBattleTextKinds[] = {
    {6, BattleTextSource::battleFile},       {7, BattleTextSource::techName},
    {40, BattleTextSource::techName},        {52, BattleTextSource::techName},
    {8, BattleTextSource::techDescription},  {9, BattleTextSource::itemName},
    {38, BattleTextSource::itemName},        {10, BattleTextSource::itemDescription},
    {13, BattleTextSource::monsterFile},     {39, BattleTextSource::monsterFile},
    {51, BattleTextSource::monsterFile},     {14, BattleTextSource::monsterTechFile},
    {37, BattleTextSource::specialBattleFile}, {59, BattleTextSource::specialBattleFile},
};

// Before the message store exists every stored line reads as empty, so callers need no check of
// their own.
std::string storedLine(int slot, int line) { return msgData != nullptr ? msgData->getLine(slot, line) : std::string(); }

// The element tags in search order, with their elements.
constexpr struct {
    const char* tag;
    BattleElement element;
} kElementTags[] = {
    {"<ICON_FIRE>", BattleElement::fire},
    {"<ICON_WATER>", BattleElement::water},
    {"<ICON_SHADOW>", BattleElement::shadow},
    {"<ICON_LIGHT>", BattleElement::light},
};

}  // namespace

std::string battleMessageText(int kind, int line) {
    for (const auto& entry : kBattleTextKinds) {
        if (entry.kind != kind) continue;
        // Each source returns from its case, so the loop never goes on after a match; a new source
        // needs a case here, or its kinds would end at the undefined text.
        switch (entry.source) {
        case BattleTextSource::battleFile:
            return storedLine(kBattleSlot, line);
        case BattleTextSource::techName:
            return getTechText(line);
        case BattleTextSource::techDescription:
            return gameWork != nullptr ? gameWork->commonData.getTecMesText(line) : std::string();
        case BattleTextSource::itemName:
            return getItemText(line);
        case BattleTextSource::itemDescription:
            return getItemMesText(line);
        case BattleTextSource::monsterFile:
            return storedLine(kMonsterSlot, line);
        case BattleTextSource::monsterTechFile:
            return storedLine(kMonsterTechSlot, line);
        case BattleTextSource::specialBattleFile:
            return storedLine(kSpecialBattleSlot, line);
        }
    }
    return kUndefinedBattleText;
}

BattleElement cutElementTags(std::string& text) {
    BattleElement element = BattleElement::none;
    for (const auto& tag : kElementTags) {
        const size_t at = text.find(tag.tag);
        if (at == std::string::npos) continue;
        // The rest of the text goes with the tag, so a later tag can only be found to the left of
        // this cut, and the leftmost tag in the text decides. "A<ICON_WATER>B<ICON_FIRE>C" is cut
        // to "A<ICON_WATER>B" by fire, then to "A" by water, and gives water.
        text.erase(at);
        element = tag.element;
    }
    return element;
}
