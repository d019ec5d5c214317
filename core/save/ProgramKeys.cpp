/*
 * Keeps one process-wide set of keys behind a mutex and can replace it from a text file.
 * loadProgramKeysFile takes a copy of the current set, lets parseProgramKeys change it and puts it
 * in force only if the whole text was accepted. Readers also get a copy, so the set they hold does
 * not change under them.
 */
#include "core/save/ProgramKeys.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace {

std::mutex& keysMutex() {
    static std::mutex mutex;
    return mutex;
}

ProgramKeys& currentKeys() {
    static ProgramKeys keys = ProgramKeys::defaults();
    return keys;
}

// Carriage return is trimmed too, because the keys file is opened in binary and lines ending in CR
// LF still carry it.
std::string trim(const std::string& s) {
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly `digits` hexadecimal digits, with an optional "0x", into value.
bool parseHex(std::string text, size_t digits, uint64_t& value) {
    // The prefix is dropped before the digits are counted, so 0x0000002A and 0000002A both pass as
    // eight digits, while 2A fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
    if (text.size() != digits) return false;
    value = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0) return false;
        value = (value << 4) | static_cast<uint64_t>(d);
    }
    return true;
}

// Most significant byte first: the digits 0102030405060708 give bytes[0] = 1 and bytes[7] = 8.
void toBytes(uint64_t value, std::array<uint8_t, 8>& bytes) {
    for (int i = 7; i >= 0; --i) {
        bytes[i] = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

}  // namespace

ProgramKeys ProgramKeys::defaults() {
    ProgramKeys keys;
    keys.sealKey = {0x6D, 0x3A, 0xC1, 0x58, 0x92, 0x0F, 0xE4, 0x27};
    keys.sealIvMask = {0xB5, 0x1E, 0x7C, 0x43, 0xD8, 0x66, 0x09, 0xAF};
    keys.archiveSeed = 0x2F6B1D93;
    keys.archiveMultiplier = 0x0019660D;
    keys.archiveIncrement = 0x3C6EF35F;
    return keys;
}

ProgramKeys programKeys() {
    std::lock_guard<std::mutex> lock(keysMutex());
    return currentKeys();
}

void setProgramKeys(const ProgramKeys& keys) {
    std::lock_guard<std::mutex> lock(keysMutex());
    currentKeys() = keys;
}

bool parseProgramKeys(const std::string& text, ProgramKeys& keys, std::string* error) {
    // Lines are applied to a copy, so good lines before a bad one have no effect. A name given
    // twice takes its last value.
    ProgramKeys result = keys;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file, starting from 1.
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        bool ok = eq != std::string::npos;
        if (ok) {
            const std::string name = trim(line.substr(0, eq));
            const std::string value = trim(line.substr(eq + 1));
            uint64_t v = 0;
            // The comma expression makes the store yield true, and && lets it run only after the
            // value has parsed.
            if (name == "seal_key") ok = parseHex(value, 16, v) && (toBytes(v, result.sealKey), true);
            else if (name == "seal_iv_mask") ok = parseHex(value, 16, v) && (toBytes(v, result.sealIvMask), true);
            else if (name == "archive_seed") ok = parseHex(value, 8, v) && ((result.archiveSeed = static_cast<uint32_t>(v)), true);
            else if (name == "archive_multiplier") ok = parseHex(value, 8, v) && ((result.archiveMultiplier = static_cast<uint32_t>(v)), true);
            else if (name == "archive_increment") ok = parseHex(value, 8, v) && ((result.archiveIncrement = static_cast<uint32_t>(v)), true);
            else ok = false;
        }
        if (!ok) {
            if (error) *error = "keys: line " + std::to_string(number) + " not understood";
            return false;
        }
    }
    keys = result;
    return true;
}

bool loadProgramKeysFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "keys: cannot read " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file yields empty text, which parses and keeps the current values.
    text << in.rdbuf();
    ProgramKeys keys = programKeys();
    if (!parseProgramKeys(text.str(), keys, error)) return false;
    setProgramKeys(keys);
    return true;
}
