// The battle foe group of the demo data: the bramble mite as a fighter. Its
// row of the monster table (hit points, level and the stat its tech's
// damage grows with), its AI script (it casts its tech at a party member on
// every turn), the default, berserk and confusion scripts beside it, and
// the tech's record in the monster tech tables: one damage
// line that always lands. The mite's hit points take the hero's weapon
// attack, Spark Ring and one more blow, or four blows. It is the slowest a
// monster can be and bites lightly, so that a newcomer who takes three
// seconds over each choice wins with more than half of his hit points,
// while a player who does nothing still falls to it in about a minute.
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

using FoeBytes = std::vector<uint8_t>;

// The monster table with rows up to the bramble mite's (monster 93, the
// field sprite it wears). A row is the hit points (u16) and 21 bytes: the
// level first, the battle's stat bytes 55-66 from byte 6 on. Every other
// monster's row stays 0.
constexpr size_t kFoeMiteMonster = 93;
constexpr size_t kFoeMonsterRowBytes = 23;
constexpr uint32_t kFoeMiteHp = 60;
constexpr uint8_t kFoeMiteLevel = 3;
constexpr size_t kFoeLevelByte = 2;
constexpr size_t kFoeWitsByte = 2 + 8;  // battle stat byte 57, which the tech's formula reads
constexpr uint8_t kFoeMiteWits = 2;
// Battle stat byte 56: how soon its turns come. At 1, the slowest, a bite
// comes about every 3.6 s at the default battle speed.
constexpr size_t kFoeSpeedByte = 2 + 7;
constexpr uint8_t kFoeMiteSpeed = 1;
FoeBytes foeMonsterTable() {
    FoeBytes mite(kFoeMonsterRowBytes, 0);
    mite[0] = static_cast<uint8_t>(kFoeMiteHp & 0xFF);
    mite[1] = static_cast<uint8_t>(kFoeMiteHp >> 8);
    mite[kFoeLevelByte] = kFoeMiteLevel;
    mite[kFoeWitsByte] = kFoeMiteWits;
    mite[kFoeSpeedByte] = kFoeMiteSpeed;
    return demoCountedRows(kFoeMiteMonster + 1, kFoeMonsterRowBytes, {{kFoeMiteMonster, mite}});
}

// AI scripts: one always-accepted block whose one action, tech 0 (the
// bite) at a target token, the monster takes on every turn; then empty
// reaction rules. The mite's own script bites a party member; the default
// script, which a monster without a script of its own reads, bites a party
// member drawn at random; the berserk script bites the nearest party
// member; the confusion script turns on another monster (with none left, a
// party member is drawn at random).
constexpr uint8_t kFoePartyMember = 0x01;     // target token: a party member
constexpr uint8_t kFoeRandomMember = 0x05;    // a random present party member
constexpr uint8_t kFoeNearestMember = 0x06;   // the nearest party member
constexpr uint8_t kFoeAnotherMonster = 0x38;  // a random present monster other than self
FoeBytes foeBiteScript(uint8_t target) {
    constexpr uint8_t kFoeAlways = 0x00;  // condition: always accepted
    constexpr uint8_t kFoeTech = 0x02;    // action: tech (number, target, partners, message)
    constexpr uint8_t kFoeEndList = 0xFE;
    constexpr uint8_t kFoeEndSection = 0xFF;
    return {kFoeAlways, 0, 0, 0, kFoeEndList, kFoeTech, 0, 0, target, 0, 0, 0, 0, kFoeEndList,
            kFoeEndSection, kFoeEndSection};
}

// Monster tech records: five bytes (byte 1 bit 6: no hit roll), six u16
// values (value 0: the effect record of the tech's line) and a last byte.
constexpr size_t kFoeTechRowBytes = 5 + 2 * 6 + 1;
constexpr uint8_t kFoeNoHitRoll = 0x40;
constexpr uint8_t kFoeBiteRecord = 1;
FoeBytes foeTechBase() {
    FoeBytes bite(kFoeTechRowBytes, 0);
    bite[1] = kFoeNoHitRoll;
    bite[5] = kFoeBiteRecord;
    return demoCountedRows(1, kFoeTechRowBytes, {{0, bite}});
}

// Effect record 1, the tech's damage: kind 3, formula 3 ((stat 57 + level)
// x power x 12 / 15: (2 + 3) x 1 x 12 / 15 = 4 against a defence of 0), a
// line that neither rolls to hit nor meets a guard.
constexpr size_t kFoeEffectBytes = 12;
constexpr uint8_t kFoeKindDamage = 3;
constexpr uint8_t kFoeFormulaWits = 3;
constexpr uint8_t kFoeAlwaysLands = 0x30;
constexpr uint8_t kFoeBitePower = 1;
FoeBytes foeTechEffects() {
    FoeBytes bite(kFoeEffectBytes, 0);
    bite[0] = kFoeKindDamage;
    bite[5] = kFoeFormulaWits;
    bite[7] = kFoeAlwaysLands;
    bite[9] = kFoeBitePower;
    return demoCountedRows(kFoeBiteRecord + 1, kFoeEffectBytes, {{kFoeBiteRecord, bite}});
}

}  // namespace

bool writeBattleFoeDemoData(const fs::path& root, std::string* error) {
    const fs::path tables = root / "Game/battle/tblb";
    const fs::path scripts = root / "Game/battle/monact";
    return writeDemoBytes(scripts / "MonAct_093.bin", foeBiteScript(kFoePartyMember), error) &&
           writeDemoBytes(scripts / "MonAct_255.bin", foeBiteScript(kFoeRandomMember), error) &&
           writeDemoBytes(scripts / "basaku.bin", foeBiteScript(kFoeNearestMember), error) &&
           writeDemoBytes(scripts / "konran.bin", foeBiteScript(kFoeAnotherMonster), error) &&
           writeDemoBytes(root / "Game/common/MonsterDataTable.dat", foeMonsterTable(), error) &&
           writeDemoBytes(tables / "MonsTeckBaseDataTable.dat", foeTechBase(), error) &&
           writeDemoBytes(tables / "MonsTeckData0Table.dat", foeTechEffects(), error);
}
