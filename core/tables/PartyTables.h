#pragma once

#include <cstdint>

#include "core/state/CommonData.h"

// Built-in tables of the party: the characters' start values, the level
// tables and the growth of each character.

// The start values of one character (the CharaData words it sets).
struct CharaStartValues {
    int32_t word1;
    int32_t elementFlags;
    int32_t word3;
    int32_t hp;  // maxHp, hp and baseMaxHp
    int32_t mp;  // maxMp and mp
    int32_t stats[7];
    int32_t level;
    int32_t experience;
    int32_t pointTotal;
    int32_t equipment[4];  // weapon, armour, helmet, accessory
    int32_t expToNext;
    int32_t pointsToNext;
    int32_t growthBase[6];
};

// A bracket of the HP gain per level-up: levels up to maxLevel gain hp.
struct HpGainBracket {
    int32_t maxLevel;
    int32_t gain;
};

constexpr int kMaxLevel = 99;
constexpr int kHpBracketsPerCharacter = 4;

// Indexed by character 0-6.
extern const CharaStartValues kCharaStartValues[CommonData::kCharacters];
// Indexed by level 0-99: experience needed from that level to the next.
extern const int32_t kExpToNextLevel[kMaxLevel + 1];
// Indexed by character: growth per 100 levels of statistics 1, 2, 5, 6, 4, 7.
extern const int32_t kStatGrowth[CommonData::kCharacters][6];
// The stats index (0-6) of each growing statistic, in growth order.
extern const int kGrowingStatIndex[6];
// Indexed by character: HP brackets, a bracket of level 0 ends the list.
extern const HpGainBracket kHpGain[CommonData::kCharacters][kHpBracketsPerCharacter];
// Indexed by character: the last level that gains 2 MP (1 MP above it).
extern const int32_t kMpDoubleGainLevel[CommonData::kCharacters];
// Indexed by level 0-99: attack bonus of character 5.
extern const int32_t kCharacter5AttackBonus[kMaxLevel + 1];
