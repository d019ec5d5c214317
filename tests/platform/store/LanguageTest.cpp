/*
 * Checks how a language name is chosen from an option string and three locale settings, and which
 * names count as known. The option is tried first, then the first locale setting with any text in
 * it, and English is the result when neither leads to a known language.
 */
#include "platform/store/Language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::store::selectLanguage;

TEST(LanguageTest, SelectsFromOptionThenLocaleThenEnglish) {
    // A null locale field means that the variable is not set. option is never null here, because
    // the failure message prints it without a check.
    struct Case {
        const char* option;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // Only the first setting with text is looked at: LC_ALL "C" gives english although LANG asks
    // for Japanese. The encoding after the dot is ignored, and so is the country, as fr_CA shows,
    // except for Chinese, where TW and HK give tchinese and CN and SG give schinese.
    const Case cases[] = {
        // The option wins when it is a known name.
        {"koreana", "ja_JP.UTF-8", nullptr, nullptr, "koreana"},
        {"english", nullptr, nullptr, "fr_FR.UTF-8", "english"},
        {"tchinese", nullptr, nullptr, nullptr, "tchinese"},
        // An unknown option, or one in another case, falls through to the locale.
        {"Japanese", nullptr, nullptr, "de_DE", "german"},
        {"brazilian", nullptr, nullptr, nullptr, "english"},
        // The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty.
        {"", "it_IT.UTF-8", "de_DE", "fr_FR", "italian"},
        {"", nullptr, "es_ES.UTF-8", "fr_FR", "spanish"},
        {"", "", "", "fr_CA.UTF-8", "french"},
        {"", "C", nullptr, "ja_JP.UTF-8", "english"},
        {"", nullptr, nullptr, "ja_JP.eucJP", "japanese"},
        {"", nullptr, nullptr, "ja", "japanese"},
        {"", nullptr, nullptr, "zh_TW.UTF-8", "tchinese"},
        {"", nullptr, nullptr, "zh_HK", "tchinese"},
        {"", nullptr, nullptr, "zh_CN.UTF-8", "schinese"},
        {"", nullptr, nullptr, "zh_SG", "schinese"},
        {"", nullptr, nullptr, "ko_KR.UTF-8", "koreana"},
        {"", nullptr, nullptr, "en_GB.UTF-8", "english"},
        {"", nullptr, nullptr, "POSIX", "english"},
        {"", nullptr, nullptr, "pt_BR.UTF-8", "english"},
        {"", nullptr, nullptr, nullptr, "english"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(selectLanguage(c.option, c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.option << " / " << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-")
            << " / " << (c.lang ? c.lang : "-");
    }
}

// A near match must fail: a trailing space, an empty string, or "korean" where the known name is
// "koreana".
TEST(LanguageTest, KnownNamesAreExact) {
    for (const char* name :
         {"english", "japanese", "german", "italian", "spanish", "french", "schinese", "tchinese", "koreana"}) {
        EXPECT_TRUE(platform::store::isLanguageName(name)) << name;
        EXPECT_FALSE(platform::store::isLanguageName(std::string(name) + " ")) << name;
    }
    EXPECT_FALSE(platform::store::isLanguageName(""));
    EXPECT_FALSE(platform::store::isLanguageName("korean"));
}

}  // namespace
