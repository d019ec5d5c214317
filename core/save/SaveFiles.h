#pragma once

#include <string>

class CommonData;
struct SaveData;

// The 21 save slots in the writable folder: 0-19 the player's slots, 20 the
// autosave slot. Slot 3 lives in the file numbered 20 and slot 20 in the
// file numbered 03; every other slot in its own number.
constexpr int kSaveSlotCount = 21;
constexpr int kAutoSaveSlot = 20;

// "save_%02d.bin" of the slot's file number; "" for a slot outside 0-20.
std::string getSaveFileName(int slot);
bool existsSaveFile(int slot);
// Removes the slot's file (not while the player's records are held, see
// PlayerRecords.h); always 0.
int deleteSaveFile(int slot);

// Serializes, seals and writes atomically: 0 written, 1 otherwise (the old
// file then untouched), as while the player's records are held.
int writeSaveSlot(int slot, const SaveData& record);
// 0 loaded into record; 1 when the file is missing, does not open, is of an
// unknown format or holds values out of range (record then untouched). The
// values are checked against the tables of the game-work object, when one
// exists. A file that is there but does not load is logged with the reason
// (each file and reason once per run).
int loadSaveSlot(int slot, SaveData& record);

// What a slot holds: no file, a file that does not load (damaged, cut short,
// of a format this game does not read, or with values out of range), or a
// save that loads.
enum class SaveSlotState { Missing, Damaged, Loadable };
SaveSlotState inspectSaveSlot(int slot);

// Saves the running game of common into slot: slots 0-19 become the menus'
// last-used slot (kept in the record), the slot file is written and, only
// when that succeeded, the settings record keeps the slot as the last saved
// one ("common.bin" written) and the slot is stamped in "meta.bin". 0 saved;
// 1 not (slot outside 0-20, the player's records held or the write failed),
// and then the menus' slot, the settings and the index are as they were. A
// damaged file in the slot is first set aside ("save_NN.bin.bad", logged);
// when that fails nothing is written and the result is 1, so a save is
// never lost to an overwrite.
int saveGameToSlot(CommonData& common, int slot);
// The same on the game-work object's common data (1 when there is none).
int saveGameToSlot(int slot);

// The field may autosave: saving is enabled, the menu lock is off and the
// map is no world map.
bool isAutoSaveAllowed(const CommonData& common);

// The start-up clean-up before the settings and saves are read: removes the
// temporary files that writes cut short by a killed process left in the
// writable folder ("save_NN.bin.tmpXXXXXX" and the like), logged once.
void removeInterruptedWrites();

// The start-up conversion of files of older versions, before the settings
// are loaded. With no "common.bin" and no slot file it writes nothing. Slot
// files that open as sealed saves are kept; plain bodies that parse are
// sealed (when the sealed copy cannot be written the file stays as it was,
// logged); a file that parses neither way is renamed "save_NN.bin.bad"
// (never deleted; logged), the other slots untouched by it. Settings of the
// sealed layout whose body does not open whole are set aside the same way
// ("common.bin.bad", logged) before the converted defaults are written.
// When "common.bin" or, for the oldest layout, a slot file exists but cannot
// be read, nothing is converted or written in this run.
void migrateSaveFiles();
