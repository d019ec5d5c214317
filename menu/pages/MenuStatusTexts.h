// What the top page and the save and load pages show of a game: play time,
// gold, era and chapter. Pure functions of the values given, so a saved game
// and the running one are shown by the same rules.
#pragma once

#include <cstdint>
#include <string>

struct MenuDataTables;

namespace nsMenu {

// Era indexes 0-8 (era codes 38-46).
inline constexpr int kEraCount = 9;
// Chapters of the story: one per story-progress threshold.
inline constexpr int kChapterCount = 26;

// Play variable 419: maps 65-70 and 73 change era with it (bits 0x08, 0x10).
inline constexpr int kEraOverrideVariable = 419;

// Texts of message file "small": the separator of hours and minutes, the
// gold unit and the play-time caption.
std::string timeSeparatorText();
std::string goldUnitText();
std::string playTimeCaptionText();

// "HH<separator>MM" of a play time in seconds (the low 32 bits of the
// counter, taken as unsigned); hours are shown capped at 99.
std::string formatPlayTime(uint32_t seconds, const std::string& separator);
// The running game's "TIME HH<separator>MM" line of the top page.
std::string formatTimeLine(uint32_t seconds, const std::string& separator);
// "<gold> <unit>".
std::string formatGold(int32_t gold, const std::string& unit);

// What the era of a place depends on.
struct EraInputs {
    int mapId = 0;
    int32_t eraFlags = 0;        // play variable 502 (bit 0 keeps era code 41)
    int32_t storyProgress = 0;   // play variable 0
    int32_t overrideFlags = 0;   // play variable 419 of the running game
};

// The era index 0-8 of a place from its map's era code in the map message
// table. A map id the table does not hold (a damaged save) gives era 0, as
// does a code that falls outside 38-46.
int eraIndexOf(const MenuDataTables& tables, const EraInputs& inputs);
// The era's name: lines 41-47 of "menu" for eras 0-6, line 92 and 27 of
// "map" for 7 and 8; "" outside 0-8 or without a message store.
std::string eraName(int era);
// The top page's era label: only eras 0-6 have one ("" for 7 and 8).
std::string topPageEraLabel(int era);

// The chapter 0-25 of a story progress: the last threshold it reaches (0
// below the first).
int chapterIndexOf(int32_t storyProgress);
// The chapter's title (line of "ev_title").
std::string chapterTitle(int chapter);

}  // namespace nsMenu
