// The numbers behind the battle's status panel and gauges, kept apart from
// the drawing so they can be checked on a BattleWork record alone: the
// colour of a member's numbers, the HP and MP texts, the gauge ratios and
// fill widths, the character a member's icon shows, and the item name line
// of an item code.
#pragma once

#include <cstdint>
#include <string>

#include "battle/BattleUnitNumbers.h"

struct BattleWorkRecord;

namespace battlepanel {

// Offsets of the numbers in a party unit's 128-byte record (16-bit words).
using bunitnum::kUnitHp;
using bunitnum::kUnitMaxHp;
using bunitnum::kUnitMp;
using bunitnum::kUnitMaxMp;

// A gauge bar's fill is at most this many points of the texture wide.
constexpr float kGaugeFillWidth = 36.0f;
// The time gauge counts 32 steps when full.
constexpr float kTimeGaugeStep = 0.03125f;
constexpr int kTimeGaugeStepsPerEighth = 8;

enum class StatusColour { white, yellow, grey };

// The colour of member m's name and numbers: yellow for the member whose
// commands are being chosen, grey at 0 HP or (on the blink phase) at or below
// one eighth of the maximum, else white.
StatusColour statusColour(const BattleWorkRecord& work, int member);

// "HP/max" with the maximum right-aligned in three places, "MP/max" in two.
std::string hpText(int hp, int maxHp);
std::string mpText(int mp, int maxMp);
// Every character those texts use, and as long as the longest of them (two
// signed 16-bit words): the numbers' labels are made ready for it.
inline constexpr const char* kValueTextSample = "-0123456789/-0123456789";

// HP over max HP; a unit with no maximum shows an empty bar.
float hpRatio(int hp, int maxHp);
// The time gauge's fill from the gauge update's eighths and remainder.
float timeGaugeRatio(int eighths, int remainder);
// Fill width in texture points for a ratio: ratio x 36, at most 36.
float gaugeFillWidth(float ratio);

// The character whose icon stands for party unit u in the command window
// and the tech list: the character id its battle record carries (byte 0).
int memberCharacter(const BattleWorkRecord& work, int unit);

// The line of the item name file for an item code: the low twelve bits plus
// the base of the code's kind (bits 12-15). A code outside the kinds
// (negative, or 0x10000 and above) names no line: -1, logged once.
int itemNameLine(int32_t code);

}  // namespace battlepanel
