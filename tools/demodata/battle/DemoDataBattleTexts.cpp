// The battle texts group of the demo data, in every language folder: the
// battle interface's own words (the command window's three commands and its
// combination row, the cost word of the classic tech window, the group
// entries of the tech list, the word a missed unit shows), the mite's name,
// which the help line shows while the attack's target is picked, and the
// battle lines a fight of the demo can show besides its results (the item
// list's header, running away, an escape refused, an item that does
// nothing, a monster's hit points, a member back on his feet).
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/battle/DemoBattleTexts.h"

namespace fs = std::filesystem;

namespace {

using TextLines = std::vector<std::pair<size_t, std::string>>;

constexpr int kTextsBattleSlot = 0;      // "battle": the battle's lines
constexpr int kTextsMonsterSlot = 50;    // "monster": monster names by monster id
constexpr int kTextsInterfaceSlot = 59;  // "sfc_btl": the battle interface's words
constexpr size_t kTextsMiteMonster = 93;

TextLines interfaceLines() {
    using namespace demobattle;
    return {{kAttackLine, kAttackText},   {kTechLine, kTechText},     {kItemLine, kItemText},
            {kComboLine, kComboText},     {kCostLine, "/"},           {kDoubleGroupLine, "Double"},
            {kTripleGroupLine, "Triple"}, {kPopupWordLine, "Miss"}};
}

const TextLines kBattleLines = {
    {3, "Items"},
    {45, "The party ran away."},
    {46, "There is no escape!"},
    {47, "Nothing happened."},
    {48, "<NAME_MON> <NUMBER>/<NUMBER>"},
    {49, "<NAME_CNO> is back on his feet!"},
};

}  // namespace

bool writeBattleTextsDemoData(const fs::path& root, std::string* error) {
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        return setDemoMessageLines(localize / MsgData::fileNameOfSlot(kTextsInterfaceSlot), interfaceLines(), error) &&
               setDemoMessageLines(localize / MsgData::fileNameOfSlot(kTextsMonsterSlot),
                                   {{kTextsMiteMonster, demobattle::kMiteName}}, error) &&
               setDemoMessageLines(localize / MsgData::fileNameOfSlot(kTextsBattleSlot), kBattleLines, error);
    });
}
