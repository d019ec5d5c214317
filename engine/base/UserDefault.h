#pragma once

// The key-value store of small settings: "UserDefault.txt" in the writable
// folder, one key=value per line. Loaded on first use, and again whenever
// the writable folder has changed since (the store belongs to its folder);
// flush() writes it atomically to the file it was loaded from. A damaged
// file reads as empty and is replaced at the next flush.

#include <map>
#include <string>

namespace cocos2d {

class UserDefault {
public:
    static UserDefault* getInstance();

    int getIntegerForKey(const char* key, int defaultValue = 0);
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool defaultValue = false);
    void setBoolForKey(const char* key, bool value);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    void setFloatForKey(const char* key, float value);
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string());
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);

    void flush();

    static std::string getFilePath();
    // Reads "key=value" lines; false (values untouched) for a damaged store.
    static bool parseStore(const std::string& text, std::map<std::string, std::string>& values);

private:
    UserDefault() = default;
    void load(const std::string& path);
    bool set(const char* key, std::string value);
    const std::string* find(const char* key) const;

    std::string _path;  // the file the values were loaded from
    std::map<std::string, std::string> _values;
};

}  // namespace cocos2d
