// Which language the store stand-in reports: the names the game compares
// against, chosen from the command line or the environment's locale.
#pragma once

#include <string_view>

namespace platform::store {

// True for one of the nine names the game knows ("english", "japanese",
// "german", "italian", "spanish", "french", "schinese", "tchinese",
// "koreana"); exact and case-sensitive.
bool isLanguageName(std::string_view name);

// The language name for a locale value such as "ja_JP.UTF-8"; "english"
// for anything not recognised.
const char* languageForLocale(std::string_view locale);

// The option when it is a known name; else the locale of the first of
// lcAll, lcMessages, lang that is set and not empty; else "english".
// The result is a string literal, valid for the whole run.
const char* selectLanguage(std::string_view option, const char* lcAll, const char* lcMessages,
                           const char* lang);

// selectLanguage with LC_ALL, LC_MESSAGES and LANG of this process.
const char* selectLanguageFromEnvironment(std::string_view option);

}  // namespace platform::store
