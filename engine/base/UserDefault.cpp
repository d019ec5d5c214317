/*
 * Keeps settings in memory as strings: typed setters format a value and pass it through set, typed
 * getters parse it and fall back to the caller's default. getInstance compares the current store
 * path with the loaded one on each call and reloads when they differ. Only flush writes to disk,
 * so values set after the last flush are dropped by such a reload.
 */
#include "engine/base/UserDefault.h"

#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/LogOnce.h"
#include "engine/platform/FileUtils.h"

namespace cocos2d {

namespace {

constexpr const char* kStoreFile = "UserDefault.txt";

// Created on first use, so it does not depend on the order of static initialisation. The slot owns
// the store; callers of getInstance must not delete it.
std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// '=' in a key would move the point where parseStore splits the line, and a line break would start
// another entry. The empty key is refused because parseStore rejects a line that begins with '='.
bool validKey(const char* key) {
    if (key == nullptr || key[0] == '\0') return false;
    for (const char* p = key; *p != '\0'; ++p) {
        if (*p == '=' || *p == '\n' || *p == '\r') return false;
    }
    return true;
}

// '=' is allowed, since only the first one on a line separates. A NUL would make parseStore reject
// the whole file.
bool validValue(const std::string& value) {
    for (char c : value) {
        if (c == '\n' || c == '\r' || c == '\0') return false;
    }
    return true;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& slot = instanceSlot();
    // A new store has an empty _path, which differs from the real path, so the comparison below
    // also triggers the first load.
    if (!slot) slot.reset(new UserDefault());
    // Settings of one folder are never written into another's file.
    const std::string path = getFilePath();
    if (path != slot->_path) slot->load(path);
    return slot.get();
}

std::string UserDefault::getFilePath() { return FileUtils::getInstance()->getWritablePath() + kStoreFile; }

// "a=1\n\nb=x=y" gives a the value "1" and b the value "x=y": blank lines are skipped and the last
// line needs no line break. A repeated key keeps its last value. Entries gather in parsed, so one
// bad line discards them all and leaves values alone.
bool UserDefault::parseStore(const std::string& text, std::map<std::string, std::string>& values) {
    std::map<std::string, std::string> parsed;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || line.find('\0') != std::string::npos) return false;
        parsed[line.substr(0, eq)] = line.substr(eq + 1);
    }
    values = std::move(parsed);
    return true;
}

void UserDefault::load(const std::string& path) {
    // Set before reading, so that even with no readable file flush knows where to write and
    // getInstance does not load again on every call.
    _path = path;
    _values.clear();
    std::string text;
    if (FileUtils::getInstance()->getContents(path, &text) != FileUtils::Status::OK) return;
    if (!parseStore(text, _values)) {
        std::fprintf(stderr, "UserDefault: %s is damaged; using defaults\n", path.c_str());
    }
}

const std::string* UserDefault::find(const char* key) const {
    if (key == nullptr) return nullptr;
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

bool UserDefault::set(const char* key, std::string value) {
    if (!validKey(key) || !validValue(value)) {
        std::fprintf(stderr, "UserDefault: refused key or value for \"%s\"\n", key ? key : "");
        return false;
    }
    _values[key] = std::move(value);
    return true;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const std::string* v = find(key);
    if (v == nullptr || v->empty()) return defaultValue;
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(v->c_str(), &end, 10);
    // The whole text must be a number, so "12x" gives the default. errno reports overflow of long,
    // and the range test is needed where long is wider than int.
    if (errno != 0 || end == v->c_str() || *end != '\0' || n < INT32_MIN || n > INT32_MAX) return defaultValue;
    return static_cast<int>(n);
}

void UserDefault::setIntegerForKey(const char* key, int value) { set(key, std::to_string(value)); }

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const std::string* v = find(key);
    if (v == nullptr) return defaultValue;
    if (*v == "true") return true;
    if (*v == "false") return false;
    return defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, value ? "true" : "false"); }

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const std::string* v = find(key);
    if (v == nullptr || v->empty()) return defaultValue;
    char* end = nullptr;
    const float f = std::strtof(v->c_str(), &end);
    // Infinity and NaN parse, but count as unusable and give the default.
    if (end == v->c_str() || *end != '\0' || !std::isfinite(f)) return defaultValue;
    return f;
}

void UserDefault::setFloatForKey(const char* key, float value) {
    char text[64];
    // Nine significant digits are enough to read back the identical float; 0.1f is stored as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    set(key, text);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const std::string* v = find(key);
    return v == nullptr ? defaultValue : *v;
}

void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, value); }

void UserDefault::deleteValueForKey(const char* key) {
    if (key != nullptr) _values.erase(key);
}

// No escaping is needed, as set refuses line breaks and parseStore splits at them. The sorted map
// gives equal settings the same text.
void UserDefault::flush() {
    std::string text;
    for (const auto& [key, value] : _values) {
        text += key;
        text += '=';
        text += value;
        text += '\n';
    }
    if (!FileUtils::getInstance()->writeStringToFile(text, _path)) {
        // Every change of a setting saves again: one line per store file.
        logOnce("UserDefault: could not save " + _path);
    }
}

}  // namespace cocos2d
