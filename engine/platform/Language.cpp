#include "engine/platform/Language.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace te {

namespace {

std::mutex& overrideMutex()
{
    static std::mutex m;
    return m;
}

std::string& overrideCode()
{
    static std::string code;
    return code;
}

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool allAlpha(const std::string& s)
{
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

LanguageType typeOf(const std::string& language, const std::string& country, const std::string& script)
{
    static const std::pair<const char*, LanguageType> kTable[] = {
        {"en", LanguageType::English},   {"fr", LanguageType::French},     {"it", LanguageType::Italian},
        {"de", LanguageType::German},    {"es", LanguageType::Spanish},    {"nl", LanguageType::Dutch},
        {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},     {"ja", LanguageType::Japanese},
        {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese}, {"ar", LanguageType::Arabic},
        {"nb", LanguageType::Norwegian}, {"nn", LanguageType::Norwegian},  {"no", LanguageType::Norwegian},
        {"pl", LanguageType::Polish},    {"tr", LanguageType::Turkish},    {"uk", LanguageType::Ukrainian},
        {"ro", LanguageType::Romanian},  {"bg", LanguageType::Bulgarian},
    };
    if (language == "zh") {
        if (script == "hant") return LanguageType::ChineseTraditional;
        if (script == "hans") return LanguageType::ChineseSimplified;
        bool traditional = country == "TW" || country == "HK" || country == "MO";
        return traditional ? LanguageType::ChineseTraditional : LanguageType::ChineseSimplified;
    }
    for (const auto& [code, type] : kTable)
        if (language == code) return type;
    return LanguageType::English;
}

std::string environmentCode()
{
    // An empty variable counts as unset, as the C library treats it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

} // namespace

Locale parseLocale(const std::string& code)
{
    Locale out;
    out.language = "en";
    std::string s = code.substr(0, code.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX") return out;

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find_first_of("_-", start);
        if (end == std::string::npos) end = s.size();
        parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    if (!allAlpha(parts[0]) || parts[0].size() < 2 || parts[0].size() > 3) return out;

    std::string script;
    out.language = lower(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p.size() == 4 && allAlpha(p) && script.empty() && out.country.empty())
            script = lower(p);
        else if ((p.size() == 2 && allAlpha(p)) ||
                 (p.size() == 3 && std::isdigit(static_cast<unsigned char>(p[0]))))
            out.country = upper(p);
    }
    out.type = typeOf(out.language, out.country, script);
    return out;
}

void setLanguageOverride(const std::string& code)
{
    std::lock_guard<std::mutex> lock(overrideMutex());
    overrideCode() = code;
}

Locale currentLocale()
{
    std::string code;
    {
        std::lock_guard<std::mutex> lock(overrideMutex());
        code = overrideCode();
    }
    return parseLocale(code.empty() ? environmentCode() : code);
}

LanguageType currentLanguage()
{
    return currentLocale().type;
}

std::string currentLanguageCode()
{
    return currentLocale().language;
}

std::string currentCountryCode()
{
    return currentLocale().country;
}

} // namespace te
