#include "content/Preferences.h"

#include "content/PlayerFiles.h"
#include "content/zbUtil.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>

Preferences* Preferences::instance_ = nullptr;

Preferences* Preferences::GetInstance()
{
    if (!instance_) instance_ = new Preferences(te::FileUtils::instance().writablePath());
    return instance_;
}

void Preferences::DestroyInstance()
{
    delete instance_;
    instance_ = nullptr;
}

Preferences::Preferences(const std::string& directory)
{
    // Read straight from disk: a relative name would be looked up in the
    // resource pack and the search paths.
    std::error_code ec;
    std::string dir = std::filesystem::absolute(directory.empty() ? "." : directory, ec).string();
    if (ec) dir = directory;
    if (dir.empty() || dir.back() != '/') dir += '/';
    path_ = dir + kFileName;
    Load();
}

void Preferences::Load()
{
    doc_.SetObject();
    std::vector<uint8_t> bytes;
    const zbFiles::ReadResult r = zbFiles::ReadBounded(path_, kMaxBytes, bytes);
    if (r == zbFiles::ReadResult::Read) {
        rapidjson::Document read;
        read.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!read.HasParseError() && read.IsObject())
            doc_.Swap(read);
        else
            damaged_ = !bytes.empty();
    } else if (r != zbFiles::ReadResult::Missing) {
        damaged_ = true;
    }
    if (damaged_) te::logLine("%s is damaged; the options start from their defaults", path_.c_str());
    // Through a const view: C++20 finds RapidJSON's mixed iterator comparison ambiguous.
    const rapidjson::Document& view = doc_;
    auto readBool = [&view](const char* key, bool fallback) {
        const auto it = view.FindMember(key);
        return it != view.MemberEnd() && it->value.IsBool() ? it->value.GetBool() : fallback;
    };
    // A player who never chose gets the defaults; a choice made is kept.
    clearNumbers_ = readBool(kClearNumbersKey, kClearNumbersDefault);
    sound_ = readBool(kSoundKey, kSoundDefault);
}

bool Preferences::SetClearNumbers(bool on)
{
    clearNumbers_ = on;
    return Save();
}

bool Preferences::SetSound(bool on)
{
    sound_ = on;
    return Save();
}

bool Preferences::Save()
{
    auto& alloc = doc_.GetAllocator();
    auto setBool = [&](const char* key, bool value) {
        if (doc_.HasMember(key))
            doc_[key].SetBool(value);
        else
            doc_.AddMember(rapidjson::StringRef(key), rapidjson::Value(value), alloc);
    };
    setBool(kClearNumbersKey, clearNumbers_);
    setBool(kSoundKey, sound_);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc_.Accept(writer);
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    // What could not be read goes aside rather than under the new file.
    if (damaged_ && !zbFiles::SetAside(path_).empty()) damaged_ = false;
    return zbUtil::WriteFile(path_.c_str(), reinterpret_cast<const unsigned char*>(text.data()),
                             int(text.size()));
}
