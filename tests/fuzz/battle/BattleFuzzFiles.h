// The file lists of the battle's file-reading fuzz targets, shared with the
// seed generator (tests/battle/BattleFuzzSeedsTest.cpp): an input's file
// numbers are positions in these lists (tests/support/FuzzFileSet.h).
#pragma once

#include <string>
#include <vector>

namespace battlefuzz {

// The monster kinds the AI target's fight holds (93 is the demo data's).
constexpr int kAiMonsterKinds[] = {93, 0, 1, 2};

// Default, berserk and confusion scripts, then one per monster kind.
inline std::vector<std::string> monsterAiFiles() {
    return {"Game/battle/monact/MonAct_255.bin", "Game/battle/monact/basaku.bin",
            "Game/battle/monact/konran.bin",     "Game/battle/monact/MonAct_093.bin",
            "Game/battle/monact/MonAct_000.bin", "Game/battle/monact/MonAct_001.bin",
            "Game/battle/monact/MonAct_002.bin"};
}

// The special background's colour file, its four tile maps, then the tile
// pages modes 1-5 read.
inline std::vector<std::string> specialBackgroundFiles() {
    std::vector<std::string> names = {"Game/lass/LassScreenColor.bin"};
    for (int mode = 1; mode <= 4; ++mode) names.push_back("Game/lass/LassScreenVec_000" + std::to_string(mode) + ".dat");
    for (int page : {118, 119, 120, 121, 180, 34, 35, 36, 38, 126, 130, 131, 133, 74, 75, 76, 77}) {
        names.push_back("Game/field/map_bin/cg" + std::to_string(page) + ".bin");
    }
    return names;
}

// The files of the battle data a battle start reads besides its tables: the
// monster sequences and the effect colours.
inline std::vector<std::string> battleStartFiles() {
    return {"Game/battle/MonSeqDat.bin", "Game/battle/BgEffectColor.bin"};
}

// Every table of "Game/battle/tblb/", then the colour files and the effect
// colour file.
inline std::vector<std::string> battleTableFiles() {
    std::vector<std::string> names;
    for (const char* table :
         {"PlyAtkSeqTbl.dat", "PlyAtkAnimTbl.dat", "PlyAtkColTbl.dat", "PlyTecSeqTbl.dat", "PlyTecAnimTbl.dat",
          "PlyTecColTbl.dat", "ItemSeqTbl.dat", "ItemColTbl.dat", "TechConbiIndexTbl.dat", "TechConbiObtainTbl.dat",
          "TechTargetOftTbl.dat", "TechTargetSetTbl.dat", "WaitDataTbl.dat", "MonsTeckBaseDataTable.dat",
          "MonsTeckData0Table.dat", "MonsTeckData1Table.dat", "MonsAtkBaseDataTable.dat", "MonsAtkData0Table.dat",
          "MonsAtkData1Table.dat", "MonAtkSeqTbl.dat", "MonAtkAnimTbl.dat", "MonAtkColTbl.dat", "MonTecSeqTbl.dat",
          "WeaponEffectTable.dat", "MonsterAttackEffectTable.dat", "PlayerTechnicEffectTable.dat",
          "MonsterTechnicEffectTable.dat", "ItemEffectTable.dat", "WeaponSeTableA.dat", "WeaponSeTableB.dat",
          "BossDataTable.dat", "DeadSeqNumTable.dat", "DamageDispDataHpTable.dat", "DamageDispDataMpTable.dat",
          "MonsterNameData.dat", "LassScreenCol2.dat"}) {
        names.push_back(std::string("Game/battle/tblb/") + table);
    }
    for (const char* file : {"Color4.bin", "Color8.bin", "ChangeColor.bin", "BgEffectColor.bin"}) {
        names.push_back(std::string("Game/battle/") + file);
    }
    return names;
}

}  // namespace battlefuzz
