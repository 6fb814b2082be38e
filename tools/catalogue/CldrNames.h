// Picture names from the Unicode CLDR annotations (Debian's unicode-cldr-core):
// the short name CLDR gives each emoji for text-to-speech, in each language.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace catbuild {

// Emoji sequence (UTF-8, without U+FE0F) to its name in one language.
using CldrNames = std::map<std::string, std::string>;

// Reads the "tts" annotations of one locale ("en", "zh_Hant") from
// DIR/annotations/LOCALE.xml and DIR/annotationsDerived/LOCALE.xml (flags,
// ZWJ sequences), DIR being CLDR's "common" folder. False, with the file and
// the reason in *error, when the first cannot be read or either is not XML.
bool ReadCldrNames(const std::string& commonDir, const std::string& locale, CldrNames& out,
                   std::string* error);

// The key of a glyph's code points in CldrNames.
std::string CldrKey(const std::vector<uint32_t>& glyph);

// The CLDR locale of a name-table language ("zh_Hans" reads "zh").
std::string CldrLocale(const std::string& language);

// Where Debian installs the annotations; "" when they are not there.
std::string FindCldr();

} // namespace catbuild
