#include "CatalogueManifest.h"

#include "content/zbUtil.h"

#include <charconv>
#include <cstdio>
#include <set>

namespace catbuild {
namespace {

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        fields.push_back(
            zbUtil::Trim(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

bool ParseInt(const std::string& s, int& out)
{
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseGlyph(const std::string& s, std::vector<uint32_t>& out)
{
    out.clear();
    size_t start = 0;
    while (start <= s.size()) {
        size_t dash = s.find('-', start);
        std::string part = s.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        uint32_t cp = 0;
        if (part.empty() || part.size() > 6) return false;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), cp, 16);
        if (ec != std::errc() || end != part.data() + part.size()) return false;
        // Surrogates are not characters; nothing lies above U+10FFFF.
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return !out.empty() && out.size() <= size_t(kMaxGlyphCodePoints);
}

// The reason a line is bad, or "" when entry holds it.
std::string ParseLine(const std::string& line, ManifestEntry& entry)
{
    std::vector<std::string> f = SplitFields(line);
    if (f.size() != 7)
        return "expected 7 fields (id,glyph,type,subtype,grid,where,name), found " + std::to_string(f.size());
    if (!ParseInt(f[0], entry.id) || entry.id <= 0) return "id '" + f[0] + "' is not a positive number";
    if (!ParseGlyph(f[1], entry.glyph)) return "glyph '" + f[1] + "' is not a sequence of hex code points";
    if (!ParseInt(f[2], entry.type) || entry.type < 1 || entry.type > 255)
        return "type '" + f[2] + "' is not a number from 1 to 255";
    if (entry.type == kNewPlayerType)
        return "type 99 is the new-player showcase and holds no picture of its own";
    // The id says its type, so a table row can be checked by eye.
    if (entry.id / 10000 != entry.type || entry.id % 10000 == 0)
        return "id " + f[0] + " does not belong to type " + f[2] +
               " (ids of type t are t*10000+1 ... t*10000+9999)";
    if (!ParseInt(f[3], entry.subType) || entry.subType < 0 || entry.subType > 255)
        return "subtype '" + f[3] + "' is not a number from 0 to 255";
    if (!ParseInt(f[4], entry.grid) || entry.grid < kMinGrid || entry.grid > kMaxGrid)
        return "grid '" + f[4] + "' is not a number from " + std::to_string(kMinGrid) + " to " +
               std::to_string(kMaxGrid);
    if (f[5] == "pack")
        entry.placement = Placement::Pack;
    else if (f[5] == "server")
        entry.placement = Placement::Server;
    else
        return "where '" + f[5] + "' is neither 'pack' nor 'server'";
    if (f[6].empty()) return "the name is empty";
    entry.name = f[6];
    return "";
}

} // namespace

Manifest ParseManifest(const std::string& text)
{
    Manifest m;
    std::set<int> ids;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        ++lineNo;
        std::string t = zbUtil::Trim(line);
        if (t.empty() || t[0] == '#') continue;
        ManifestEntry e;
        e.line = lineNo;
        std::string why = ParseLine(t, e);
        if (why.empty() && !ids.insert(e.id).second) why = "id " + std::to_string(e.id) + " is listed twice";
        if (!why.empty()) {
            m.errors.push_back("line " + std::to_string(lineNo) + ": " + why);
            continue;
        }
        m.entries.push_back(std::move(e));
    }
    return m;
}

std::string GlyphToString(const std::vector<uint32_t>& glyph)
{
    std::string s;
    for (uint32_t cp : glyph) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%X", s.empty() ? "" : "-", unsigned(cp));
        s += buf;
    }
    return s;
}

} // namespace catbuild
