#include "content/GameConfig.h"

#include "content/GameDB.h"
#include "content/PlayerFiles.h"
#include "content/zbUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/Log.h"

#include <random>

namespace {
const char* const kTextTable = "res/text_cnf.csv";
const char* const kTypeTable = "type_cnf.csv";
const char* const kPictureTable = "images_1_cnf.csv";
const char* const kVersions = "res/ver1.json";
const char* const kNetVersions = "net_ver_info.data";
constexpr size_t kNetVersionsBytes = 12;

std::string WithSeparator(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// A stored copy is read from disk only, bounded: anything but a whole file
// within the limit is refused with a log line and the packaged table serves.
bool ReadStored(const std::string& path, size_t limit, std::vector<uint8_t>& bytes)
{
    switch (zbFiles::ReadBounded(path, limit, bytes)) {
    case zbFiles::ReadResult::Read:
        return true;
    case zbFiles::ReadResult::Missing:
        return false;
    case zbFiles::ReadResult::TooLarge:
        te::logLine("%s refused: larger than %zu bytes", path.c_str(), limit);
        break;
    case zbFiles::ReadResult::NotAFile:
        te::logLine("%s refused: not a file", path.c_str());
        break;
    case zbFiles::ReadResult::Failed:
        te::logLine("%s refused: cannot be read", path.c_str());
        break;
    }
    bytes.clear();
    return false;
}
} // namespace

GameConfig* GameConfig::instance_ = nullptr;

int TextColumnForLanguage(int language)
{
    switch (language) {
    case 1:
        return 1;
    case 19:
        return 2;
    case 2:
        return 4;
    case 4:
        return 5;
    case 5:
        return 6;
    case 11:
        return 7;
    case 7:
        return 8;
    case 9:
        return 9;
    case 8:
        return 10;
    default:
        return 3;
    }
}

GameConfig* GameConfig::GetInstance()
{
    if (instance_ == nullptr)
        instance_ =
            new GameConfig(te::FileUtils::instance().writablePath(), static_cast<int>(te::currentLanguage()));
    return instance_;
}

void GameConfig::DestroyInstance()
{
    delete instance_;
    instance_ = nullptr;
}

GameConfig::GameConfig(const std::string& writable, int lang)
    : language(lang), writable_(WithSeparator(writable)), column_(TextColumnForLanguage(lang))
{
    LoadTexts();
    LoadConfigVerInfo();
}

void GameConfig::LoadTexts()
{
    const std::vector<uint8_t> bytes = te::FileUtils::instance().getDataFromFile(kTextTable);
    catalogue::ReadTextTable(bytes.data(), bytes.size(), texts_);
}

const std::string& GameConfig::GetText(int textId) const
{
    static const std::string kNull = "null";
    auto it = texts_.find(textId);
    return it == texts_.end() ? kNull : it->second.columns[size_t(column_ - 1)];
}

std::vector<ImagesType_s>& GameConfig::LoadImagesTypeCnf()
{
    te::FileUtils& files = te::FileUtils::instance();
    types_.clear();
    const std::string stored = writable_ + kTypeTable;
    std::vector<uint8_t> storedBytes;
    if (!writable_.empty() && netTypeVer > typeVer &&
        ReadStored(stored, catalogue::kMaxTableBytes, storedBytes)) {
        const std::vector<uint8_t>& bytes = storedBytes;
        if (catalogue::ReadTypeTable(bytes.data(), bytes.size(), catalogue::TableCheck::Strict, types_))
            return types_;
        // A damaged copy never empties the galleries: the packaged table
        // serves until a good copy arrives.
        te::logLine("type table: stored %s refused, using the packaged table", stored.c_str());
    }
    const std::vector<uint8_t> bytes = files.getDataFromFile(std::string("res/") + kTypeTable);
    types_ = catalogue::ReadTypeTable(bytes.data(), bytes.size());
    return types_;
}

catalogue::PicturesByType& GameConfig::LoadImagesCnf()
{
    return LoadPictureTable([] { return GameDB::GetInstance()->IsNewPlayerTime(); });
}

catalogue::PicturesByType& GameConfig::LoadImagesCnf(bool newPlayer)
{
    return LoadPictureTable([newPlayer] { return newPlayer; });
}

catalogue::PicturesByType& GameConfig::LoadPictureTable(const std::function<bool()>& isNewPlayer)
{
    te::FileUtils& files = te::FileUtils::instance();
    const std::vector<uint8_t> packaged = files.getDataFromFile(std::string("res/") + kPictureTable);
    const std::string stored = writable_ + kPictureTable;
    bool storedRead = false;
    std::vector<uint8_t> bytes;
    if (!writable_.empty() && netImages1Ver > images1Ver &&
        ReadStored(stored, catalogue::kMaxTableBytes, bytes)) {
        storedRead = catalogue::ReadPictureTable(bytes.data(), bytes.size(), isNewPlayer, imagesByType_,
                                                 imagesById_, catalogue::TableCheck::Strict);
        if (!storedRead)
            te::logLine("picture table: stored %s refused, using the packaged table", stored.c_str());
    }
    packagedIds_.clear();
    if (storedRead) {
        // Only the ids matter here; the showcase does not move an id out of the table.
        catalogue::PicturesByType byType;
        catalogue::PicturesById byId;
        if (catalogue::ReadPictureTable(packaged.data(), packaged.size(), false, byType, byId))
            for (const auto& entry : byId) packagedIds_.insert(entry.first);
        return imagesByType_;
    }
    if (packaged.empty()) return imagesByType_;
    if (catalogue::ReadPictureTable(packaged.data(), packaged.size(), isNewPlayer, imagesByType_,
                                    imagesById_))
        for (const auto& entry : imagesById_) packagedIds_.insert(entry.first);
    return imagesByType_;
}

catalogue::PicturesById GameConfig::ReadTabledPictures() const
{
    catalogue::PicturesByType byType;
    catalogue::PicturesById byId;
    std::vector<uint8_t> bytes;
    const auto notNew = [] { return false; };
    if (!writable_.empty() && netImages1Ver > images1Ver &&
        ReadStored(writable_ + kPictureTable, catalogue::kMaxTableBytes, bytes) &&
        catalogue::ReadPictureTable(bytes.data(), bytes.size(), notNew, byType, byId,
                                    catalogue::TableCheck::Strict))
        return byId;
    byType.clear();
    byId.clear();
    bytes = te::FileUtils::instance().getDataFromFile(std::string("res/") + kPictureTable);
    catalogue::ReadPictureTable(bytes.data(), bytes.size(), false, byType, byId);
    return byId;
}

bool GameConfig::IsPackagedImage(int imageId) const
{
    return packagedIds_.count(imageId) != 0;
}

const std::vector<Image_s>& GameConfig::GetImagesOfType(int typeId) const
{
    static const std::vector<Image_s> kNone;
    auto it = imagesByType_.find(typeId);
    return it == imagesByType_.end() ? kNone : it->second;
}

const ImagesType_s* GameConfig::GetImagesTypeInfo(int typeId) const
{
    for (const ImagesType_s& t : types_)
        if (t.typeId == typeId) return &t;
    return nullptr;
}

int GameConfig::GetImageType(int imageId) const
{
    auto it = imagesById_.find(imageId);
    return it == imagesById_.end() ? -1 : it->second.typeId;
}

int GameConfig::getRandomID_by_SubType(int subType) const
{
    return getDayID_by_SubType(subType, zbUtil::GetYearMonthDay(), *GameDB::GetInstance());
}

int GameConfig::getDayID_by_SubType(int subType, int dayCode, const GameDB& db) const
{
    return getRandomID_by_SubType(subType, db, [dayCode](int count) { return DayPick(dayCode, count); });
}

int GameConfig::DayPick(int dayCode, int count)
{
    if (count <= 0) return 0;
    // The standard fixes mt19937's output for a seed, so every build agrees on the day's picture.
    std::mt19937 day(static_cast<uint32_t>(dayCode));
    return static_cast<int>(day() % static_cast<uint32_t>(count));
}

int GameConfig::getRandomID_by_SubType(int subType, const GameDB& db,
                                       const std::function<int(int)>& pick) const
{
    std::vector<int> taken;
    for (auto type = types_.rbegin(); type != types_.rend(); ++type) {
        if (type->typeId == NEW_PLAYER_TYPE) continue;
        const std::vector<Image_s>& pictures = GetImagesOfType(type->typeId);
        int fromThisType = 0;
        for (auto p = pictures.rbegin(); p != pictures.rend() && fromThisType < 2; ++p) {
            if (p->subType != subType || db.IsImageUnlock(p->imageId)) continue;
            taken.push_back(int(p->imageId));
            ++fromThisType;
        }
    }
    if (taken.empty()) return 0;
    const int at = pick(int(taken.size()));
    return taken[size_t(at >= 0 && at < int(taken.size()) ? at : 0)];
}

void GameConfig::LoadConfigVerInfo()
{
    te::FileUtils& files = te::FileUtils::instance();
    catalogue::TableVersions packaged;
    const std::string json = files.getStringFromFile(kVersions);
    if (!json.empty() && !catalogue::ReadVersionJson(json, packaged))
        te::logLine("%s: not loaded (not a JSON object)", kVersions);
    imagesVer = packaged.imagesVer;
    images1Ver = packaged.images1Ver;
    typeVer = packaged.typeVer;

    const std::string path = writable_ + kNetVersions;
    std::vector<uint8_t> bytes;
    // One byte past the record is enough to tell a longer file.
    if (writable_.empty() || !ReadStored(path, kNetVersionsBytes + 1, bytes)) return;
    catalogue::TableVersions net{netImagesVer, netImages1Ver, netTypeVer};
    if (!catalogue::ReadNetVersions(bytes.data(), bytes.size(), net)) {
        te::logLine("%s: not loaded (%zu bytes, 12 expected)", path.c_str(), bytes.size());
        return;
    }
    netImagesVer = net.imagesVer;
    netImages1Ver = net.images1Ver;
    netTypeVer = net.typeVer;
}

bool GameConfig::SaveNetConfigVerInfo() const
{
    const std::vector<uint8_t> bytes =
        catalogue::EncodeNetVersions({netImagesVer, netImages1Ver, netTypeVer});
    if (writable_.empty()) return false;
    const std::string path = writable_ + kNetVersions;
    return zbUtil::WriteFile(path.c_str(), bytes.data(), int(bytes.size()));
}
