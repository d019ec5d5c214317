// The battle's effect tables, loaded from "Game/battle/tblb/" when a battle
// is set up and kept until its host is destroyed.
#pragma once

#include <cstdint>
#include <vector>

struct BattleEffectTables {
    static constexpr int kTables = 13;
    std::vector<uint8_t> weaponEffect;          // "WeaponEffectTable.dat"
    std::vector<uint8_t> monsterAttackEffect;   // "MonsterAttackEffectTable.dat"
    std::vector<uint8_t> playerTechEffect;      // "PlayerTechnicEffectTable.dat"
    std::vector<uint8_t> monsterTechEffect;     // "MonsterTechnicEffectTable.dat"
    std::vector<uint8_t> itemEffect;            // "ItemEffectTable.dat"
    std::vector<uint8_t> weaponSoundA;          // "WeaponSeTableA.dat"
    std::vector<uint8_t> weaponSoundB;          // "WeaponSeTableB.dat"
    std::vector<int32_t> bossData;              // "BossDataTable.dat" (16-bit values)
    std::vector<uint8_t> deadSequence;          // "DeadSeqNumTable.dat"
    std::vector<uint8_t> damageDisplayHp;       // "DamageDispDataHpTable.dat"
    std::vector<uint8_t> damageDisplayMp;       // "DamageDispDataMpTable.dat"
    std::vector<uint8_t> monsterNames;          // "MonsterNameData.dat", the whole file
    std::vector<uint8_t> lassScreenColours;     // "LassScreenCol2.dat", the whole file
};
