// Where the game data is read from and whether it is there at all.
#pragma once

#include <string>
#include <vector>

// The --data folder, or the folder of the program when none was given;
// ends in "/".
std::string resolveGameDataFolder(const std::string& option, const char* argv0);

// "" when folder holds game data ("resources.bin" or a "Game" folder);
// otherwise one line naming the folder searched.
std::string describeMissingGameData(const std::string& folder);

// "" when the data the first scenes need can be used: the resource archive
// opens (when the folder holds one), none of the common tables every scene
// reads is missing (missingTables: what the common data's table load found
// nowhere or empty) and the message texts of the language are there.
// Otherwise one message naming the folder and what is wrong. Run after the
// archive, the message texts and the common tables are loaded: it reads no
// file itself; folder is only named.
std::string describeUnusableGameData(const std::string& folder, const std::vector<std::string>& missingTables);
