#include "backup/BackupManifest.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>
#include <set>

namespace backup {

namespace {

const char* const kTopFiles[] = {"game.dat", "photos.data", "setting.data", "preferences.json"};
const char* const kFolders[] = {"myworks/", "photo/"};

bool Refuse(std::string* why, const char* reason)
{
    if (why) *why = reason;
    return false;
}

bool ParseHex(const std::string& text, uint64_t& v)
{
    if (text.size() != 16) return false;
    v = 0;
    for (char c : text) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        v = v << 4 | uint64_t(d);
    }
    return true;
}

} // namespace

std::string HexOf(uint64_t v)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::string UtcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

bool BackupPathAllowed(const std::string& path, std::string* why)
{
    if (path.empty()) return Refuse(why, "an empty name");
    if (path.front() == '/') return Refuse(why, "an absolute path");
    if (path.find('\\') != std::string::npos) return Refuse(why, "a backslash in the name");
    if (path.find('\0') != std::string::npos) return Refuse(why, "a NUL in the name");
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return Refuse(why, "a \"..\" in the path");
        if (part.empty() || part == ".") return Refuse(why, "an empty or \".\" name in the path");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    for (const char* top : kTopFiles)
        if (path == top) return true;
    for (const char* folder : kFolders)
        if (path.rfind(folder, 0) == 0 && path.size() > std::string(folder).size()) return true;
    return Refuse(why, "a name outside the player's folders");
}

std::string EncodeManifest(const Manifest& manifest)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("format");
    json.String(kFormat);
    json.Key("version");
    json.Int(kVersion);
    json.Key("created");
    json.String(manifest.created.c_str());
    json.Key("files");
    json.StartArray();
    for (const ManifestFile& f : manifest.files) {
        json.StartObject();
        json.Key("path");
        json.String(f.path.c_str(), rapidjson::SizeType(f.path.size()));
        json.Key("size");
        json.Uint64(f.size);
        json.Key("xxh64");
        json.String(HexOf(f.xxh64).c_str());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool ParseManifest(const std::string& text, Manifest& out, std::string& why)
{
    out = {};
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return why = "not a JSON object", false;
    // Through a const view: C++20 finds RapidJSON's mixed iterator comparison ambiguous.
    const rapidjson::Document& view = doc;
    auto member = [&](const char* name) -> const rapidjson::Value* {
        auto it = view.FindMember(name);
        return it == view.MemberEnd() ? nullptr : &it->value;
    };
    const rapidjson::Value* format = member("format");
    if (!format || !format->IsString() || std::string(format->GetString()) != kFormat)
        return why = "not a Tintabel backup", false;
    const rapidjson::Value* version = member("version");
    if (!version || !version->IsInt() || version->GetInt() != kVersion)
        return why = "a backup version this game does not know", false;
    const rapidjson::Value* created = member("created");
    if (created && created->IsString()) out.created = created->GetString();
    const rapidjson::Value* files = member("files");
    if (!files || !files->IsArray()) return why = "no file list", false;
    if (files->Size() > kMaxEntries) return why = "more than 100000 files", false;
    std::set<std::string> seen;
    uint64_t total = 0;
    for (const rapidjson::Value& f : files->GetArray()) {
        if (!f.IsObject() || !f.HasMember("path") || !f["path"].IsString() || !f.HasMember("size") ||
            !f["size"].IsUint64() || !f.HasMember("xxh64") || !f["xxh64"].IsString())
            return why = "a file entry without its path, size and hash", false;
        ManifestFile file;
        file.path.assign(f["path"].GetString(), f["path"].GetStringLength());
        file.size = f["size"].GetUint64();
        std::string reason;
        if (!BackupPathAllowed(file.path, &reason)) return why = file.path + ": " + reason, false;
        if (!ParseHex(f["xxh64"].GetString(), file.xxh64))
            return why = file.path + ": a malformed hash", false;
        if (!seen.insert(file.path).second) return why = file.path + ": listed twice", false;
        if (file.size > kMaxTotalBytes || (total += file.size) > kMaxTotalBytes)
            return why = "more than 1 GiB in all", false;
        out.files.push_back(std::move(file));
    }
    return true;
}

} // namespace backup
