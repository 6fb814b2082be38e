// The current language as the platform reports it.
//
// On the desktop it comes from the environment (LC_ALL, then LC_MESSAGES, then
// LANG; "C", "POSIX" or nothing mean English) unless the host overrides it
// with a code such as "fr", "zh_TW" or "pt-BR".
#pragma once

#include <string>

namespace te {

// The numbering the game keys its text columns on. Chinese is split by
// country: Taiwan, Hong Kong and Macau (or the Hant script) are traditional.
enum class LanguageType : int {
    English = 0,
    ChineseSimplified = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Romanian = 17,
    Bulgarian = 18,
    ChineseTraditional = 19,
};

struct Locale
{
    std::string language; // ISO 639 code in lower case ("zh"); "en" when none was given
    std::string country;  // region in upper case ("TW"); may be empty
    LanguageType type = LanguageType::English;
};

// Parses "zh_TW.UTF-8", "zh-Hant-HK", "fr", "C", ... Unknown codes keep their
// raw language code and map to English.
Locale parseLocale(const std::string& code);

// An empty code removes the override.
void setLanguageOverride(const std::string& code);
Locale currentLocale();
LanguageType currentLanguage();
std::string currentLanguageCode();
std::string currentCountryCode();

} // namespace te
