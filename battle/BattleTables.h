// Loading of the battle data tables: the players' and the monsters' tables
// of BattleData, the host's effect tables and the battle colour files, and
// the classifier of battle directions.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

class CommonData;
struct BattleData;
struct BattleEffectTables;
struct MonsterBattleTables;
struct PlayerBattleTables;

// The players' tables, then the monsters'; every table is read afresh, so
// nothing of an earlier battle stays. Always true.
bool loadBattleTables(BattleData& data);
void loadPlayerBattleTables(PlayerBattleTables& tables);
void loadMonsterBattleTables(MonsterBattleTables& tables);
void loadBattleEffectTables(BattleEffectTables& tables);

// "Color4.bin", "Color8.bin" and "ChangeColor.bin" of "Game/battle/" into
// the common data's battle colour vectors, each replacing what an earlier
// battle left. Always true.
bool loadBattleColors(CommonData& common);
// The battle colour vectors among the common data's colour tables.
constexpr int kBattleColor4Table = 5;
constexpr int kBattleColor8Table = 6;
constexpr int kBattleChangeColorTable = 7;

// The facing code (0 up, 1 down, 2 left, 3 right) of the quarter turn
// around direction a (256 to a turn, 0 right, 64 down); 0 outside 0-255.
int battleIdKind(int a);
