#include "TableWriters.h"

#include "content/CatalogueTables.h"
#include "content/zbUtil.h"

#include <rapidjson/document.h>
#include <zlib.h>

#include <charconv>
#include <set>

namespace catbuild {
namespace {

bool ParseInt(const std::string& s, int& out)
{
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string ParseTypeLine(const std::string& line, TypeRow& row)
{
    std::vector<std::string> f;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        f.push_back(zbUtil::Trim(line.substr(start, comma - start)));
    f.push_back(zbUtil::Trim(line.substr(start)));
    if (f.size() != 3 && f.size() != 4)
        return "expected typeId,titleTextId,name[,homeRows], found " + std::to_string(f.size()) + " fields";
    if (!ParseInt(f[0], row.typeId) || row.typeId < 1 || row.typeId > 255)
        return "type id '" + f[0] + "' is not a number from 1 to 255";
    if (!ParseInt(f[1], row.titleTextId) || row.titleTextId <= 0)
        return "title text id '" + f[1] + "' is not a positive number";
    // The game's CSV reader turns '#' into a line break.
    if (f[2].empty() || f[2].find('#') != std::string::npos) return "the name is empty or holds '#'";
    row.name = f[2];
    row.homeRows = 1;
    if (f.size() == 4 && (!ParseInt(f[3], row.homeRows) || row.homeRows < 1 || row.homeRows > 4))
        return "home rows '" + f[3] + "' is not a number from 1 to 4";
    return "";
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

TypeTable ParseTypeTable(const std::string& text)
{
    TypeTable t;
    std::set<int> ids;
    size_t pos = 0;
    for (int lineNo = 1; pos < text.size(); ++lineNo) {
        size_t nl = text.find('\n', pos);
        std::string line =
            zbUtil::Trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        pos = nl == std::string::npos ? text.size() : nl + 1;
        if (line.empty() || line[0] == '#') continue;
        TypeRow row;
        std::string why = ParseTypeLine(line, row);
        if (why.empty() && !ids.insert(row.typeId).second)
            why = "type " + std::to_string(row.typeId) + " is listed twice";
        if (!why.empty())
            t.errors.push_back("line " + std::to_string(lineNo) + ": " + why);
        else
            t.rows.push_back(row);
    }
    return t;
}

std::string EncodeTypeTable(const std::vector<TypeRow>& rows)
{
    std::string s;
    for (const TypeRow& r : rows)
        s += std::to_string(r.typeId) + "," + std::to_string(r.titleTextId) + "," + r.name + "," +
             std::to_string(r.homeRows) + "\n";
    return s;
}

std::vector<uint8_t> EncodeImagesTable(const std::vector<ImageRecord>& records)
{
    std::vector<uint8_t> plain;
    PutLe32(plain, 6);
    for (const ImageRecord& r : records) {
        plain.push_back(uint8_t(r.typeId));
        PutLe32(plain, uint32_t(r.imageId));
        plain.push_back(uint8_t(r.subType));
    }
    uLongf packedSize = compressBound(uLong(plain.size()));
    std::vector<uint8_t> out(4 + packedSize);
    // Level 9 and a fixed input give the same bytes on every build.
    if (compress2(out.data() + 4, &packedSize, plain.data(), uLong(plain.size()), 9) != Z_OK) return {};
    out.resize(4 + packedSize);
    const uint32_t u = uint32_t(plain.size());
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(u >> (8 * i));
    return out;
}

bool ParseVersions(const std::string& json, Versions& out, std::string* why)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        if (why) *why = "not a JSON object";
        return false;
    }
    const std::pair<const char*, int*> members[] = {
        {"images_ver", &out.imagesVer}, {"images1_ver", &out.images1Ver}, {"type_ver", &out.typeVer}};
    // Through a const view: comparing non-const member iterators is ambiguous in C++20.
    const auto& members_of = doc;
    for (auto [name, field] : members) {
        auto it = members_of.FindMember(name);
        if (it == members_of.MemberEnd() || !it->value.IsInt() || it->value.GetInt() < 0) {
            if (why) *why = std::string("\"") + name + "\" is missing or not a non-negative integer";
            return false;
        }
        *field = it->value.GetInt();
    }
    return true;
}

std::string EncodeVersions(const Versions& v, const std::vector<uint8_t>& pictureTable,
                           const std::string& typeTable)
{
    catalogue::TableVersions announced{v.imagesVer, v.images1Ver, v.typeVer};
    if (!pictureTable.empty())
        announced.images = announced.images1 = catalogue::DigestOf(pictureTable.data(), pictureTable.size());
    if (!typeTable.empty())
        announced.type =
            catalogue::DigestOf(reinterpret_cast<const uint8_t*>(typeTable.data()), typeTable.size());
    return catalogue::EncodeVersionJson(announced);
}

} // namespace catbuild
