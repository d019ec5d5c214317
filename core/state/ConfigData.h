#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The settings record of the installation (not of a saved game), stored in
// "common.bin" in the writable folder: the 16-bit version, then the sealed
// 27-byte body. A flat record of fixed size.
struct ConfigData {
    static constexpr int32_t kVersion = 15;
    static constexpr size_t kBodySize = 27;

    int32_t version = kVersion;
    int32_t clearedFlag = 0;
    int32_t settingA = 2;
    int32_t settingB = 0;
    int32_t lastSavedSlot = 0;
    uint8_t settingC = 0;
    uint8_t noticeFlag = 0;
    int32_t padAssignments[4] = {};
    int32_t keyBindings[11] = {};   // decide, cancel, 0x01, 0x40, L, R, start, up, left, right, down
    int32_t mouseBindings[2] = {};  // the second acts as cancel
    uint32_t endingsReached = 0;    // bit n: row n of the ending table reached

    // The reset values, with the default mouse bindings.
    ConfigData();

    // The defaults: version 15, settingA 2, everything else 0 except
    // endingsReached, which is left alone.
    void reset();

    // The 27-byte body: low bytes of settingA, settingB, clearedFlag != 0,
    // lastSavedSlot, settingC, noticeFlag != 0, the 4 + 11 + 2 assignments,
    // then endingsReached big-endian.
    std::vector<uint8_t> serialize() const;
    // Reads a body of any length: under 5 bytes nothing; from 5 the first
    // five values (noticeFlag cleared); over 5 the notice flag; from 23 the
    // assignments; from 27 the endings. Values whose bytes are absent keep
    // their value. Returns 0.
    static int deserialize(const uint8_t* bytes, ConfigData& record, size_t length);

    // Writes "common.bin" atomically: 0 written, 1 sealing failed (nothing
    // written), 2 the write failed (the old file is left as it was),
    // kSaveHeld while the player's records are held (nothing written,
    // nothing logged; core/save/PlayerRecords.h).
    static constexpr int kSaveHeld = 3;
    int save() const;
    // What load found.
    static constexpr int kLoaded = 0;
    static constexpr int kMissing = 1;       // record untouched
    static constexpr int kOtherVersion = -1; // shorter than 2 bytes or not version 15: version set to it, nothing else
    static constexpr int kDamaged = 2;       // version 15, but the body does not open or is cut short: record untouched
    static constexpr int kUnreadable = 3;    // there but cannot be read: record untouched, the file kept this run

    // Reads "common.bin"; one of the results above.
    int load();

    // Copy the first 11 (or 2) values; fewer given leave the rest as they are.
    void setKeyboardBindings(std::vector<int> bindings);
    void setMouseBindings(std::vector<int> bindings);
    // Binds code to slot (0-10); the first other slot that held code takes the
    // slot's old code. Returns that other slot, or 11 when there is none (or
    // the slot is out of range, which changes nothing).
    int setKeyBinding(int slot, int code);
    // The default pad assignments, key bindings and mouse bindings.
    void setDefaultControls();
};

static_assert(sizeof(ConfigData) == 96, "ConfigData is a flat record of 96 bytes");

std::vector<int> makeDefaultPadAssignments();  // decide and cancel swapped for Japanese
std::vector<int> makeDefaultKeyBindings();
std::vector<int> makeDefaultMouseBindings();
std::string getCommonFileName();
// Moves a damaged "common.bin" out of the way ("common.bin.bad", ...) and
// logs it with what the game does instead; a file that cannot be moved
// stays where it is (also logged).
void setAsideDamagedSettings(const char* instead);
