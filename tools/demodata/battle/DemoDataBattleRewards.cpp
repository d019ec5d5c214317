// The battle rewards group of the demo data: what the bramble mite gives
// when it falls (its row of the monster gain table: enough experience to
// take a new hero from level 1 to level 2, and some money) and the battle
// texts the results show, in every language folder.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

// The gain table: a row count (32 bits), then one row per monster id of
// four u16 values (experience, money, an item, a rarer item), the tech
// points and a padding byte. Rows up to the mite's (monster 93).
constexpr size_t kRewardMiteMonster = 93;
constexpr size_t kRewardRowBytes = 10;
constexpr uint16_t kRewardMiteExperience = 24;  // a new hero needs 20 for level 2
constexpr uint16_t kRewardMiteMoney = 35;

std::vector<uint8_t> rewardGainTable() {
    const std::vector<uint8_t> mite = {kRewardMiteExperience & 0xFF, kRewardMiteExperience >> 8, kRewardMiteMoney & 0xFF,
                                       kRewardMiteMoney >> 8};
    return demoCountedRows(kRewardMiteMonster + 1, kRewardRowBytes, {{kRewardMiteMonster, mite}});
}

// The results' lines of the battle text file: the experience, the tech
// points, the money, a won item, a level gained and a tech learned.
constexpr int kRewardBattleSlot = 0;
const std::vector<std::pair<size_t, std::string>> kRewardLines = {
    {37, "Gained <NUMBER> experience."},
    {38, "Gained <NUMBER> tech points."},
    {39, "Found <NUMBER> coins."},
    {40, "Found a <NAME_ITM>."},
    {41, "<NAME_CNO> reached a new level!"},
    {42, "<NAME_CNO> learned <NAME_TEC>!"},
};

}  // namespace

bool writeBattleRewardsDemoData(const fs::path& root, std::string* error) {
    if (!writeDemoBytes(root / "Game/common/MonsterGainTable.dat", rewardGainTable(), error)) return false;
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        return setDemoMessageLines(localize / MsgData::fileNameOfSlot(kRewardBattleSlot), kRewardLines, error);
    });
}
