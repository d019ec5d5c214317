/*
 * Chooses the game's language name from an explicit option, then from the locale variables, and
 * otherwise english. The returned pointers refer to string literals, so they stay valid for the
 * whole run and need no freeing.
 */
#include "platform/store/Language.h"

#include <cstdlib>

namespace platform::store {

namespace {

constexpr const char* kEnglish = "english";

// Every name the game knows; a known option is returned as one of these.
constexpr const char* kLanguageNames[] = {
    "english", "japanese", "german", "italian", "spanish", "french", "schinese", "tchinese", "koreana",
};

struct LocalePrefix {
    std::string_view prefix;
    const char* language;
};

// Locale prefixes, first match wins (the traditional Chinese regions come
// before the other Chinese locales).
constexpr LocalePrefix kLocalePrefixes[] = {
    {"ja", "japanese"}, {"de", "german"},   {"it", "italian"},  {"es", "spanish"},
    {"fr", "french"},   {"zh_TW", "tchinese"}, {"zh_HK", "tchinese"}, {"zh", "schinese"},
    {"ko", "koreana"},
};

const char* knownName(std::string_view name) {
    for (const char* known : kLanguageNames) {
        if (name == known) {
            return known;
        }
    }
    return nullptr;
}

}  // namespace

bool isLanguageName(std::string_view name) { return knownName(name) != nullptr; }

const char* languageForLocale(std::string_view locale) {
    for (const LocalePrefix& entry : kLocalePrefixes) {
        // A locale shorter than the prefix yields a shorter substr and simply fails to match. For
        // example, zh_TW.UTF-8 gives tchinese, while zh_CN.UTF-8 falls through to the plain zh
        // entry, schinese.
        if (locale.substr(0, entry.prefix.size()) == entry.prefix) {
            return entry.language;
        }
    }
    return kEnglish;
}

const char* selectLanguage(std::string_view option, const char* lcAll, const char* lcMessages,
                           const char* lang) {
    if (const char* name = knownName(option)) {
        return name;
    }
    for (const char* value : {lcAll, lcMessages, lang}) {
        // The first variable that is set and not empty decides alone: LC_ALL=C gives english even
        // when LANG is de_DE.
        if (value != nullptr && value[0] != '\0') {
            return languageForLocale(value);
        }
    }
    return kEnglish;
}

const char* selectLanguageFromEnvironment(std::string_view option) {
    return selectLanguage(option, std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace platform::store
