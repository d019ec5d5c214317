// The game-wide initialisation: builds every process-wide object of the game
// in a fixed order (each only while its global is still empty), fixes the
// language of the run and loads the settings record.
#pragma once

#include <string>
#include <string_view>

// Seed, memory image, language, resource archive, message texts, game-work
// object, common data tables, the check of the game data, interface
// pictures, achievement table, settings. "" when done; otherwise the message
// saying why the game data cannot be used (nothing after the check is built
// and no save or settings file is read or written).
std::string startupInit();

// The language index of a platform language name; exact and case-sensitive,
// 1 (English) for any name not in the table.
int languageIndexForName(std::string_view name);
// The index of the platform's current game language.
int getSteamLanguageIndex();

// The settings step: the clean-up of interrupted writes, the conversion of
// older save files, the save codec's
// mark cleared, "common.bin" read (replaced by the defaults and written
// again when of another version; set aside, with the defaults in memory,
// when damaged; kept and never written this run when unreadable), then the
// working copies taken.
void loadSettings();
