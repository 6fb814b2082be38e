#include "CldrNames.h"

#include "content/SearchText.h"

#include <expat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace catbuild {
namespace {

// CLDR writes some sequences with U+FE0F and some without; the key has none.
std::string WithoutSelector(const std::string& s)
{
    static const std::string kFE0F = "\xEF\xB8\x8F";
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, kFE0F.size(), kFE0F) == 0) {
            i += kFE0F.size();
            continue;
        }
        out += s[i++];
    }
    return out;
}

struct Reader
{
    CldrNames* names;
    bool inTts = false;
    std::string cp{}, text{};
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attrs)
{
    auto* r = static_cast<Reader*>(data);
    if (std::strcmp(name, "annotation") != 0) return;
    const char *cp = nullptr, *type = nullptr;
    for (int i = 0; attrs[i]; i += 2) {
        if (std::strcmp(attrs[i], "cp") == 0) cp = attrs[i + 1];
        if (std::strcmp(attrs[i], "type") == 0) type = attrs[i + 1];
    }
    r->inTts = cp && type && std::strcmp(type, "tts") == 0;
    if (r->inTts) {
        r->cp = WithoutSelector(cp);
        r->text.clear();
    }
}

void OnText(void* data, const XML_Char* s, int len)
{
    auto* r = static_cast<Reader*>(data);
    if (r->inTts) r->text.append(s, size_t(len));
}

void OnEnd(void* data, const XML_Char* name)
{
    auto* r = static_cast<Reader*>(data);
    if (!r->inTts || std::strcmp(name, "annotation") != 0) return;
    r->inTts = false;
    // "↑↑↑" marks a name inherited from the parent locale: the parent has it.
    if (!r->text.empty() && r->text != "\xE2\x86\x91\xE2\x86\x91\xE2\x86\x91") (*r->names)[r->cp] = r->text;
}

bool ReadFile(const std::filesystem::path& path, CldrNames& out, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path.string() + ": cannot be read (install unicode-cldr-core)";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    const std::string xml = s.str();
    Reader reader{&out};
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    const bool ok = XML_Parse(parser, xml.data(), int(xml.size()), 1) == XML_STATUS_OK;
    if (!ok && error)
        *error = path.string() + ": line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                 XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return ok;
}

} // namespace

bool ReadCldrNames(const std::string& commonDir, const std::string& locale, CldrNames& out,
                   std::string* error)
{
    const std::filesystem::path dir(commonDir);
    if (!ReadFile(dir / "annotations" / (locale + ".xml"), out, error)) return false;
    const std::filesystem::path derived = dir / "annotationsDerived" / (locale + ".xml");
    std::error_code ec;
    if (!std::filesystem::exists(derived, ec)) return true;
    // The derived names never override a name CLDR gives a glyph directly.
    CldrNames more;
    if (!ReadFile(derived, more, error)) return false;
    out.insert(more.begin(), more.end());
    return true;
}

std::string CldrKey(const std::vector<uint32_t>& glyph)
{
    std::string out;
    for (uint32_t cp : glyph)
        if (cp != 0xFE0F) searchtext::AppendUtf8(out, cp);
    return out;
}

std::string CldrLocale(const std::string& language)
{
    return language == "zh_Hans" ? "zh" : language;
}

std::string FindCldr()
{
    const char* const kDir = "/usr/share/unicode/cldr/common";
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(kDir) / "annotations" / "en.xml", ec) ? kDir : "";
}

} // namespace catbuild
