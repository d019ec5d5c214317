// Where the game data is read from and whether it is there at all.
#pragma once

#include <string>

// The --data folder, or the folder of the program when none was given;
// ends in "/".
std::string resolveGameDataFolder(const std::string& option, const char* argv0);

// "" when folder holds game data ("resources.bin" or a "Game" folder);
// otherwise one line naming the folder searched.
std::string describeMissingGameData(const std::string& folder);
