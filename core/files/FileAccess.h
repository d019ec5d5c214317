#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// The game's file layer. Reads look in the resource archive first and then
// at the same relative path on disk (through the engine's search paths);
// writes go only to the engine's writable folder. Paths are UTF-8 with "/".

// The language of the run (0 Japanese, 1 English, 2 German, 3 Italian,
// 4 Spanish, 5 French, 6 simplified Chinese, 7 traditional Chinese,
// 8 Korean); 1 until the start-up sets it.
extern int languageIndex;

// Held around each raw stdio operation below.
extern std::mutex fileAccessMutex;

// The writable folder, ending in "/": home of the save slots, "common.bin"
// and "meta.bin".
std::string getWritablePath();
// "Localize/<language>/" for languageIndex (English for a value out of range).
std::string getLocalizeFolder();

// Raw access for the archive reader; each call takes fileAccessMutex.
FILE* fileOpen(const std::string& path);  // resolved through the search paths, "rb"
size_t fileRead(FILE* file, void* buffer, size_t length);
int fileSeek(FILE* file, int64_t offset, int origin);
void fileClose(FILE* file);
int64_t fileSize(FILE* file);  // leaves the position at the start; -1 on failure
// Reads length bytes at offset without moving the file's position, so that
// several threads may read one open file at once; the count read.
size_t fileReadAt(FILE* file, int64_t offset, void* buffer, size_t length);

// Whole-file reads: a malloc'ed buffer (free it with free) or null when the
// file is found nowhere; *size gets the length (0 on failure). A file that is
// found but empty gives a valid buffer of length 0.
uint8_t* readFileFromDisk(const std::string& path, size_t* size);
uint8_t* readFile(const std::string& path, size_t* size);
// The file as text; "" when found nowhere.
std::string readTextFile(const std::string& path);

// Writable folder. Names are plain file names (no folders).
bool existsInWritablePath(const std::string& name);

// The outcome of reading a file of the writable folder.
enum class WritableRead {
    Read,        // the whole file is in the buffer
    Missing,     // there is no file of that name
    Unreadable,  // something is there but cannot be read
};
// Reads the whole file into out. A file that exists but cannot be read (no
// permission, an I/O error, a folder in its place, too large) is logged once
// and kept: every write to its name fails for the rest of the run, so what
// the run makes without it never replaces it.
WritableRead readWritableFile(const std::string& name, std::vector<uint8_t>& out);
// True when a read of this run found the file unreadable.
bool isKeptUnreadable(const std::string& name);

// Atomic (temporary file, flush, rename); false on any failure, the old file
// then untouched. Also false for a file kept unreadable.
bool writeFileToWritablePath(const std::string& name, const uint8_t* bytes, size_t length);
// Moves a damaged file out of the way, to the first free name of
// "<name>.bad", "<name>.bad2" ... "<name>.bad9", and returns that name; the
// caller says what it means. "" (logged), with the file left where it is,
// when that fails or all names are taken.
std::string setAsideDamagedFile(const std::string& name);
// Reads and opens a sealed file; false when missing, unreadable or when it
// does not open.
bool readSealedFile(const std::string& name, std::vector<uint8_t>& out);
// Seals and writes; false, writing nothing, when sealing fails.
bool writeSealedFile(const std::string& name, const uint8_t* bytes, size_t length);
