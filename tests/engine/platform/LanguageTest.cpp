#include "engine/platform/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using te::LanguageType;

TEST(Language, ParsesLocaleCodes)
{
    struct Case
    {
        const char* code;
        const char* language;
        const char* country;
        LanguageType type;
    };
    const Case cases[] = {
        {"", "en", "", LanguageType::English},
        {"C", "en", "", LanguageType::English},
        {"POSIX", "en", "", LanguageType::English},
        {"C.UTF-8", "en", "", LanguageType::English},
        {"fr", "fr", "", LanguageType::French},
        {"de_DE.UTF-8", "de", "DE", LanguageType::German},
        {"zh_CN.UTF-8", "zh", "CN", LanguageType::ChineseSimplified},
        {"zh", "zh", "", LanguageType::ChineseSimplified},
        {"zh_TW", "zh", "TW", LanguageType::ChineseTraditional},
        {"zh-HK", "zh", "HK", LanguageType::ChineseTraditional},
        {"zh_Hant", "zh", "", LanguageType::ChineseTraditional},
        {"zh-Hans-HK", "zh", "HK", LanguageType::ChineseSimplified},
        {"pt_BR.utf8@euro", "pt", "BR", LanguageType::Portuguese},
        {"ja_JP", "ja", "JP", LanguageType::Japanese},
        {"ko_KR.UTF-8", "ko", "KR", LanguageType::Korean},
        {"ru_RU", "ru", "RU", LanguageType::Russian},
        {"es_419", "es", "419", LanguageType::Spanish},
        {"it_IT", "it", "IT", LanguageType::Italian},
        {"nb_NO", "nb", "NO", LanguageType::Norwegian},
        {"sv_SE", "sv", "SE", LanguageType::English}, // no column: English, raw code kept
        {"1234", "en", "", LanguageType::English},
    };
    for (const Case& c : cases) {
        te::Locale l = te::parseLocale(c.code);
        EXPECT_EQ(l.language, c.language) << c.code;
        EXPECT_EQ(l.country, c.country) << c.code;
        EXPECT_EQ(l.type, c.type) << c.code;
    }
    EXPECT_EQ(int(LanguageType::ChineseTraditional), 19);
    EXPECT_EQ(int(LanguageType::Portuguese), 11);
}

TEST(Language, EnvironmentOrderAndOverride)
{
    te::setLanguageOverride("");
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "", 1); // empty counts as unset
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(te::currentLanguage(), LanguageType::French);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    EXPECT_EQ(te::currentLanguage(), LanguageType::Japanese);
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(te::currentLanguage(), LanguageType::ChineseTraditional);
    EXPECT_EQ(te::currentLanguageCode(), "zh");
    EXPECT_EQ(te::currentCountryCode(), "TW");
    te::setLanguageOverride("ko");
    EXPECT_EQ(te::currentLanguage(), LanguageType::Korean);
    te::setLanguageOverride("");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(te::currentLanguage(), LanguageType::English);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(te::currentLanguageCode(), "en");
}

} // namespace
