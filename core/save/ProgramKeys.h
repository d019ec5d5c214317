#pragma once

#include <array>
#include <cstdint>
#include <string>

// The program's own constants for its file formats: the key and the
// initialisation-vector mask of sealed files, and the keystream constants of
// the resource archive. The built-in values are the defaults; a keys file
// can replace them (for data packed or sealed with other values). The values
// are never written to a log.
struct ProgramKeys {
    std::array<uint8_t, 8> sealKey;
    std::array<uint8_t, 8> sealIvMask;
    uint32_t archiveSeed;
    uint32_t archiveMultiplier;
    uint32_t archiveIncrement;

    static ProgramKeys defaults();
};

// The keys in force (the defaults until setProgramKeys). Safe on any thread.
ProgramKeys programKeys();
void setProgramKeys(const ProgramKeys& keys);

// Reads "name = value" lines ("#" starts a comment) into keys: seal_key and
// seal_iv_mask as 16 hexadecimal digits, archive_seed, archive_multiplier and
// archive_increment as 8 hexadecimal digits (an optional "0x" is allowed).
// Names not given keep their value. False on any line not understood, with
// keys unchanged; error gives the line number (never its text).
bool parseProgramKeys(const std::string& text, ProgramKeys& keys, std::string* error = nullptr);

// parseProgramKeys over a file starting from the keys in force; on success
// the result is put in force. False (nothing changes) when the file cannot be
// read or does not parse.
bool loadProgramKeysFile(const std::string& path, std::string* error = nullptr);
