// The player database: bounded readers of the three files, their writers,
// and the list operations.
//
// Sections: instance and paths · header and settings blocks · "game.dat" ·
// "photos.data" · "setting.data" · works list · photo list · settings rules
#include "content/GameDB.h"

#include "content/ByteReader.h"
#include "content/PlayerFiles.h"
#include "content/zbUtil.h"
#include "engine/core/Check.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <xxhash.h>

GameDB* GameDB::instance_ = nullptr;

namespace {

const char* const kGameFile = "game.dat";
const char* const kPhotoFile = "photos.data";
const char* const kSettingFile = "setting.data";

// Header block offsets.
constexpr int kCompletedCountAt = 0;
constexpr int kTutorialShownAt = 10;
// Settings block offsets.
constexpr int kPraiseDoneAt = 20;
constexpr int kNewPlayerStampAt = 28;
constexpr int kLongPressShakeOffAt = 32;
constexpr int kLightFillingOffAt = 33;
constexpr int kCameraTipSeenAt = 54;
constexpr int kHalfLayerDayAt = 58;
constexpr int kHalfLayerTipShownAt = 62;

constexpr int kNewPlayerOver = 33;

int GetInt(const unsigned char* block, int at)
{
    return zbUtil::Read<int32_t>(block, at);
}

void PutInt(unsigned char* block, int at, int value)
{
    zbUtil::Write<int32_t>(block, at, value);
}

template <typename T, typename Pred> int IndexOf(const std::vector<T>& list, Pred pred)
{
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? -1 : int(it - list.begin());
}

template <typename T> void MoveToFront(std::vector<T>& list, int index)
{
    if (index <= 0) return;
    // The others keep their relative order.
    std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
}

} // namespace

// ---- instance and paths ---------------------------------------------------

GameDB* GameDB::GetInstance()
{
    if (!instance_) instance_ = new GameDB(te::FileUtils::instance().writablePath());
    return instance_;
}

void GameDB::DestroyInstance()
{
    delete instance_;
    instance_ = nullptr;
}

GameDB::GameDB(const std::string& directory, Access access) : access_(access)
{
    // An absolute directory keeps the reads on disk: a relative name would be
    // looked up in the resource pack and the search paths.
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(directory.empty() ? "." : directory, ec);
    directory_ = ec ? directory : dir.string();
    if (directory_.empty() || directory_.back() != '/') directory_ += '/';
    LoadGameData();
    LoadSetting();
}

std::string GameDB::PathOf(const char* name) const
{
    return directory_ + name;
}

void GameDB::SetRebuiltWorks(std::vector<Works_s> works, int rebuilt)
{
    works_ = std::move(works);
    for (Recovery& r : recoveries_)
        if (r.file == kGameFile) {
            r.rebuilt = rebuilt;
            r.records = int(works_.size());
        }
}

void GameDB::SetRebuiltPhotos(std::vector<Photo_s> photos, int rebuilt)
{
    photos_ = std::move(photos);
    photosLoaded_ = true;
    for (Recovery& r : recoveries_)
        if (r.file == kPhotoFile) {
            r.rebuilt = rebuilt;
            r.records = int(photos_.size());
        }
}

// ---- header and settings blocks --------------------------------------------

void GameDB::DecodeHeader()
{
    completedCount = GetInt(header_, kCompletedCountAt);
    tutorialShown = header_[kTutorialShownAt];
}

void GameDB::EncodeHeader()
{
    PutInt(header_, kCompletedCountAt, completedCount);
    header_[kTutorialShownAt] = tutorialShown;
}

void GameDB::DecodeSetting()
{
    praiseDone = GetInt(setting_, kPraiseDoneAt);
    newPlayerStamp = GetInt(setting_, kNewPlayerStampAt);
    longPressShakeOff = setting_[kLongPressShakeOffAt];
    lightFillingOff = setting_[kLightFillingOffAt];
    cameraTipSeen = GetInt(setting_, kCameraTipSeenAt);
    halfLayerDay = GetInt(setting_, kHalfLayerDayAt);
    halfLayerTipShown = GetInt(setting_, kHalfLayerTipShownAt);
}

void GameDB::EncodeSetting()
{
    PutInt(setting_, kPraiseDoneAt, praiseDone);
    PutInt(setting_, kNewPlayerStampAt, newPlayerStamp);
    setting_[kLongPressShakeOffAt] = longPressShakeOff;
    setting_[kLightFillingOffAt] = lightFillingOff;
    PutInt(setting_, kCameraTipSeenAt, cameraTipSeen);
    PutInt(setting_, kHalfLayerDayAt, halfLayerDay);
    PutInt(setting_, kHalfLayerTipShownAt, halfLayerTipShown);
}

// A file that was not taken whole (rejected, or with parts that could not be
// read) is moved aside as a numbered "<name>.N.damaged" by the first save that
// replaces it, so whatever the player had there can still be recovered. The
// bytes are not held: the file itself is what goes aside.
void GameDB::KeepDamaged(const char* name, const std::vector<uint8_t>&)
{
    damaged_.try_emplace(name);
}

// Before a save replaces a file: a damaged one goes aside, a sound one is
// kept as "<name>.prev" (game.dat and photos.data), so a damage found at the
// next start costs at most the last save.
void GameDB::WriteDamagedCopy(const char* name)
{
    const std::string path = PathOf(name);
    if (damaged_.erase(name) > 0) {
        zbFiles::SetAside(path);
        return;
    }
    if (name != std::string(kSettingFile)) zbFiles::KeepPrevious(path);
}

namespace {

bool ChecksumHolds(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 4) return false;
    int at = int(bytes.size() - 4);
    return XXH32(bytes.data(), bytes.size() - 4, 0) == zbUtil::Read<uint32_t>(bytes.data(), at);
}

const char* WhyDamaged(zbFiles::ReadResult r)
{
    switch (r) {
    case zbFiles::ReadResult::TooLarge:
        return "larger than any progress file";
    case zbFiles::ReadResult::NotAFile:
        return "not a file";
    case zbFiles::ReadResult::Failed:
        return "cannot be read";
    default:
        return "damaged";
    }
}

} // namespace

// ---- "game.dat" -------------------------------------------------------------

// The size is checked before anything is read. A file that fails its
// checksum (or is too large, or is not a file) is moved aside and the copy
// the save before kept is read instead; a missing file with such a copy is a
// recovery already made, or a save stopped between keeping and replacing.
void GameDB::LoadGameData()
{
    const std::string path = PathOf(kGameFile);
    const std::string prev = zbFiles::PreviousOf(path);
    std::vector<uint8_t> bytes, previous;
    const zbFiles::ReadResult r = zbFiles::ReadBounded(path, kMaxGameDataBytes, bytes);
    const bool prevSound =
        zbFiles::ReadBounded(prev, kMaxGameDataBytes, previous) == zbFiles::ReadResult::Read &&
        ChecksumHolds(previous);
    if (r == zbFiles::ReadResult::Missing) {
        ReadGameData(prevSound ? previous : std::vector<uint8_t>());
        return;
    }
    if (r == zbFiles::ReadResult::Read && ChecksumHolds(bytes)) {
        ReadGameData(bytes);
        return;
    }
    te::logLine("%s %s; reading %s", path.c_str(),
                r == zbFiles::ReadResult::Read ? "fails its checksum" : WhyDamaged(r),
                prevSound ? prev.c_str() : "nothing");
    Recovery recovery{kGameFile, path, prevSound, 0};
    if (Writable()) {
        recovery.copy = zbFiles::SetAside(path);
        // Not moved (a read-only folder): the next save replaces it in place.
        if (recovery.copy.empty()) damaged_.try_emplace(kGameFile);
    }
    ReadGameData(prevSound ? previous : std::vector<uint8_t>());
    recovery.records = int(works_.size());
    recoveries_.push_back(recovery);
}

void GameDB::ReadGameData(const std::vector<uint8_t>& bytes)
{
    std::memset(header_, 0, sizeof header_);
    DecodeHeader();
    works_.clear();
    ids_.clear();
    const std::string path = PathOf(kGameFile);
    if (bytes.empty()) return;
    auto reject = [&](const char* why) {
        te::logLine("%s ignored: %s", path.c_str(), why);
        KeepDamaged(kGameFile, bytes);
    };
    if (bytes.size() < 4) return reject("too short for its checksum");
    const size_t body = bytes.size() - 4;
    int at = int(body);
    const uint32_t stored = zbUtil::Read<uint32_t>(bytes.data(), at);
    if (XXH32(bytes.data(), body, 0) != stored) return reject("checksum mismatch");

    // The checksum holds, so the writer meant these bytes; what does not fit
    // is cut at the last whole part and the rest kept.
    zbUtil::ByteReader in(bytes.data(), body);
    auto cut = [&](const char* why) {
        te::logLine("%s read in part: %s", path.c_str(), why);
        KeepDamaged(kGameFile, bytes);
    };
    if (!in.has(4)) return cut("no header length");
    const int h = in.word();
    if (h < 0) return cut("negative header length");
    if (!in.has(size_t(h))) {
        in.copy(header_, sizeof header_, in.left());
        DecodeHeader();
        return cut("header runs past the end");
    }
    in.copy(header_, sizeof header_, size_t(h));
    DecodeHeader();
    if (h > kHeaderSize) cut("header longer than 16 bytes");

    if (!in.has(8)) return cut("no works count");
    const int n = in.word();
    const int r = in.word();
    if (n < 0 || r < 0) return cut("negative works count or record size");
    if (r == 0 && n > 0) cut("works records of size 0");
    const size_t fit = r > 0 ? in.left() / size_t(r) : 0;
    const size_t count = std::min(size_t(n), fit);
    works_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // Each record starts from zero, so a short record never inherits
        // fields from the one before it.
        unsigned char record[kWorksRecordSize] = {};
        in.copy(record, sizeof record, size_t(r));
        Works_s w;
        w.imageId = GetInt(record, 0);
        w.totalGrids = GetInt(record, 4);
        w.filledGrids = GetInt(record, 8);
        w.completeTimes = GetInt(record, 12);
        works_.push_back(w);
    }
    if (r > kWorksRecordSize && count > 0) cut("works records longer than 16 bytes");
    if (count < size_t(n) && r > 0) return cut("works count runs past the end");

    if (!in.has(4)) return cut("no id count");
    const int m = in.word();
    if (m < 0) return cut("negative id count");
    const size_t ids = std::min(size_t(m), in.left() / 4);
    ids_.reserve(ids);
    for (size_t i = 0; i < ids; ++i) ids_.push_back(in.word());
    if (ids < size_t(m)) return cut("id count runs past the end");
    if (in.left() > 0) cut("bytes after the id list");
}

std::vector<uint8_t> GameDB::EncodeGameData()
{
    EncodeHeader();
    const size_t size = 36 + 16 * works_.size() + 4 * ids_.size();
    std::vector<uint8_t> out(size);
    int at = 0;
    zbUtil::Write<int32_t>(out.data(), at, kHeaderSize);
    std::memcpy(out.data() + at, header_, sizeof header_);
    at += kHeaderSize;
    zbUtil::Write<int32_t>(out.data(), at, int(works_.size()));
    zbUtil::Write<int32_t>(out.data(), at, kWorksRecordSize);
    for (const Works_s& w : works_) {
        zbUtil::Write<int32_t>(out.data(), at, w.imageId);
        zbUtil::Write<int32_t>(out.data(), at, w.totalGrids);
        zbUtil::Write<int32_t>(out.data(), at, w.filledGrids);
        zbUtil::Write<int32_t>(out.data(), at, w.completeTimes);
    }
    zbUtil::Write<int32_t>(out.data(), at, int(ids_.size()));
    for (int id : ids_) zbUtil::Write<int32_t>(out.data(), at, id);
    TE_CHECK(size_t(at) + 4 == size);
    zbUtil::Write<uint32_t>(out.data(), at, XXH32(out.data(), size_t(at), 0));
    return out;
}

bool GameDB::Save()
{
    if (!Writable()) return false;
    const std::vector<uint8_t> out = EncodeGameData();
    WriteDamagedCopy(kGameFile);
    return zbUtil::WriteFile(PathOf(kGameFile).c_str(), out.data(), int(out.size()));
}

// ---- "photos.data" ----------------------------------------------------------

void GameDB::EnsurePhotos()
{
    if (photosLoaded_) return;
    ReadPhotoFile();
}

// With no checksum, damage is what the reader cannot take whole: such a file
// goes aside and the copy of the save before is read; when that copy is not
// sound either, what fits of the damaged file stands.
void GameDB::ReadPhotoFile()
{
    const std::string path = PathOf(kPhotoFile);
    const std::string prev = zbFiles::PreviousOf(path);
    std::vector<uint8_t> bytes;
    const zbFiles::ReadResult r = zbFiles::ReadBounded(path, kMaxPhotoDataBytes, bytes);
    if (r == zbFiles::ReadResult::Missing) {
        std::vector<uint8_t> previous;
        if (zbFiles::ReadBounded(prev, kMaxPhotoDataBytes, previous) == zbFiles::ReadResult::Read) {
            ReadPhotoData(previous);
            damaged_.erase(kPhotoFile);
        } else {
            ReadPhotoData({});
        }
        return;
    }
    const char* why = WhyDamaged(r);
    if (r == zbFiles::ReadResult::Read) {
        ReadPhotoData(bytes);
        // Without a checksum a flipped bit can only show as a record that
        // cannot be one: an id outside the range, or no picture behind it.
        if (const char* bad = DropImpossiblePhotos()) {
            why = bad;
            damaged_.try_emplace(kPhotoFile);
        }
        if (damaged_.count(kPhotoFile) == 0) return;
    } else {
        bytes.clear();
    }
    damaged_.erase(kPhotoFile);
    const std::vector<Photo_s> fitting = r == zbFiles::ReadResult::Read ? photos_ : std::vector<Photo_s>();
    std::vector<uint8_t> previous;
    bool fromPrevious = false;
    if (zbFiles::ReadBounded(prev, kMaxPhotoDataBytes, previous) == zbFiles::ReadResult::Read) {
        ReadPhotoData(previous);
        fromPrevious = damaged_.erase(kPhotoFile) == 0;
        DropImpossiblePhotos();
    }
    if (!fromPrevious) photos_ = fitting;
    photosLoaded_ = true;
    te::logLine("%s %s; reading %s", path.c_str(), why, fromPrevious ? prev.c_str() : "what fits of it");
    Recovery recovery{kPhotoFile, path, fromPrevious, int(photos_.size())};
    if (Writable()) {
        recovery.copy = zbFiles::SetAside(path);
        if (recovery.copy.empty()) damaged_.try_emplace(kPhotoFile);
    }
    recoveries_.push_back(recovery);
}

const char* GameDB::DropImpossiblePhotos()
{
    const size_t before = photos_.size();
    photos_.erase(std::remove_if(
                      photos_.begin(), photos_.end(),
                      [](const Photo_s& p) { return p.photoId < kFirstPhotoId || p.photoId > kLastPhotoId; }),
                  photos_.end());
    return photos_.size() < before ? "holds an id outside the photo range" : nullptr;
}

void GameDB::ReportPhotoDamage(const std::string& why, std::vector<Photo_s> kept)
{
    const std::string path = PathOf(kPhotoFile);
    te::logLine("%s %s; keeping the records that stand", path.c_str(), why.c_str());
    photos_ = std::move(kept);
    photosLoaded_ = true;
    for (const Recovery& r : recoveries_)
        if (r.file == kPhotoFile) return;
    Recovery recovery{kPhotoFile, path, false, int(photos_.size())};
    if (Writable()) {
        recovery.copy = zbFiles::SetAside(path);
        if (recovery.copy.empty()) damaged_.try_emplace(kPhotoFile);
    }
    recoveries_.push_back(recovery);
}

void GameDB::ReadPhotoData(const std::vector<uint8_t>& bytes)
{
    photosLoaded_ = true;
    photos_.clear();
    const std::string path = PathOf(kPhotoFile);
    if (bytes.empty()) return;
    auto cut = [&](const char* why) {
        te::logLine("%s read in part: %s", path.c_str(), why);
        KeepDamaged(kPhotoFile, bytes);
    };
    zbUtil::ByteReader in(bytes.data(), bytes.size());
    if (!in.has(8)) return cut("too short for its counts");
    const int n = in.word();
    const int s = in.word();
    if (n < 0 || s < 0) return cut("negative count or record size");
    if (s == 0 && n > 0) return cut("records of size 0");
    const size_t count = s > 0 ? std::min(size_t(n), in.left() / size_t(s)) : 0;
    photos_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        unsigned char record[kPhotoRecordSize] = {};
        in.copy(record, sizeof record, size_t(s));
        Photo_s p;
        p.photoId = GetInt(record, 0);
        p.totalGrids = GetInt(record, 4);
        p.filledGrids = GetInt(record, 8);
        photos_.push_back(p);
    }
    if (s > kPhotoRecordSize && count > 0) cut("records longer than 12 bytes");
    if (count < size_t(n)) return cut("count runs past the end");
    if (in.left() > 0) cut("bytes after the last record");
}

const std::vector<Photo_s>& GameDB::LoadPhotoDB()
{
    EnsurePhotos();
    return photos_;
}

std::vector<uint8_t> GameDB::EncodePhotoData()
{
    EnsurePhotos();
    std::vector<uint8_t> out(8 + 12 * photos_.size());
    int at = 0;
    zbUtil::Write<int32_t>(out.data(), at, int(photos_.size()));
    zbUtil::Write<int32_t>(out.data(), at, kPhotoRecordSize);
    for (const Photo_s& p : photos_) {
        zbUtil::Write<int32_t>(out.data(), at, p.photoId);
        zbUtil::Write<int32_t>(out.data(), at, p.totalGrids);
        zbUtil::Write<int32_t>(out.data(), at, p.filledGrids);
    }
    TE_CHECK(size_t(at) == out.size());
    return out;
}

bool GameDB::SavePhotoDB()
{
    if (!Writable()) return false;
    // Never write a list that was not read: it would replace the player's photos.
    const std::vector<uint8_t> out = EncodePhotoData();
    WriteDamagedCopy(kPhotoFile);
    return zbUtil::WriteFile(PathOf(kPhotoFile).c_str(), out.data(), int(out.size()));
}

// ---- "setting.data" ---------------------------------------------------------

void GameDB::LoadSetting()
{
    // Only the first bytes can count: a longer file is read in part and goes
    // aside at the next save.
    std::vector<uint8_t> bytes;
    const zbFiles::ReadResult r = zbFiles::ReadBounded(PathOf(kSettingFile), kMaxSettingReadBytes, bytes);
    if (r == zbFiles::ReadResult::NotAFile || r == zbFiles::ReadResult::Failed) {
        te::logLine("%s %s; settings start from defaults", PathOf(kSettingFile).c_str(), WhyDamaged(r));
        damaged_.try_emplace(kSettingFile);
        return;
    }
    ReadSettingData(bytes);
}

void GameDB::ReadSettingData(const std::vector<uint8_t>& bytes)
{
    const std::string path = PathOf(kSettingFile);
    if (bytes.empty()) return;
    // A shorter file leaves the rest of the block as it stands in memory.
    EncodeSetting();
    std::memcpy(setting_, bytes.data(), std::min(bytes.size(), sizeof setting_));
    DecodeSetting();
    if (bytes.size() > sizeof setting_) {
        te::logLine("%s read in part: longer than %d bytes", path.c_str(), kSettingSize);
        KeepDamaged(kSettingFile, bytes);
    }
}

std::vector<uint8_t> GameDB::EncodeSettingData()
{
    EncodeSetting();
    return std::vector<uint8_t>(setting_, setting_ + kSettingSize);
}

bool GameDB::SaveSetting()
{
    if (!Writable()) return false;
    const std::vector<uint8_t> out = EncodeSettingData();
    WriteDamagedCopy(kSettingFile);
    return zbUtil::WriteFile(PathOf(kSettingFile).c_str(), out.data(), int(out.size()));
}

// ---- works list -------------------------------------------------------------

Works_s GameDB::ChangeImage(int imageId, int totalGrids, int filledGrids)
{
    int index = IndexOf(works_, [&](const Works_s& w) { return w.imageId == imageId; });
    if (index < 0 && IsFullOfWorks()) {
        te::logLine("game.dat: the works list is full; picture %d is not listed", imageId);
        return Works_s{imageId, totalGrids, filledGrids, filledGrids >= totalGrids ? 1 : 0};
    }
    if (index < 0) {
        works_.insert(works_.begin(), Works_s{});
        index = 0;
    }
    Works_s& w = works_[size_t(index)];
    w.imageId = imageId;
    w.totalGrids = totalGrids;
    w.filledGrids = filledGrids;
    if (filledGrids >= totalGrids) {
        ++w.completeTimes;
        if (w.completeTimes == 1) ++completedCount;
    }
    MoveToFront(works_, index);
    return works_.front();
}

void GameDB::ResetWorks(int imageId)
{
    const int index = IndexOf(works_, [&](const Works_s& w) { return w.imageId == imageId; });
    if (index < 0) return;
    works_[size_t(index)].filledGrids = 0;
    MoveToFront(works_, index);
}

void GameDB::RemoveWorks(int imageId)
{
    const int index = IndexOf(works_, [&](const Works_s& w) { return w.imageId == imageId; });
    if (index >= 0) works_.erase(works_.begin() + index);
}

bool GameDB::IsImageCompleted(int imageId) const
{
    const int index = IndexOf(works_, [&](const Works_s& w) { return w.imageId == imageId; });
    return index >= 0 && works_[size_t(index)].filledGrids >= works_[size_t(index)].totalGrids;
}

bool GameDB::IsImageInMyWorks(int imageId) const
{
    return IndexOf(works_, [&](const Works_s& w) { return w.imageId == imageId; }) >= 0;
}

const Works_s* GameDB::FindWorks(int imageId) const
{
    const int index = IndexOf(works_, [&](const Works_s& w) { return w.imageId == imageId; });
    return index < 0 ? nullptr : &works_[size_t(index)];
}

int GameDB::GetImageFillGrids(int imageId) const
{
    const int index = IndexOf(works_, [&](const Works_s& w) { return w.imageId == imageId; });
    return index < 0 ? -1 : works_[size_t(index)].filledGrids;
}

int GameDB::GetWorksCount()
{
    EnsurePhotos();
    return int(works_.size() + photos_.size());
}

bool GameDB::IsImageUnlock(int id) const
{
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

void GameDB::UnlockImage(int id)
{
    if (ids_.size() >= size_t(kMaxUnlockedIds)) return;
    if (!IsImageUnlock(id)) ids_.push_back(id);
}

// ---- photo list -------------------------------------------------------------

void GameDB::AddPhoto(int photoId, int totalGrids)
{
    EnsurePhotos();
    if (photos_.size() >= size_t(kMaxPhotoRecords)) return;
    photos_.insert(photos_.begin(), Photo_s{photoId, totalGrids, 0});
}

void GameDB::ChangePhoto(int photoId, int filledGrids)
{
    EnsurePhotos();
    const int index = IndexOf(photos_, [&](const Photo_s& p) { return p.photoId == photoId; });
    if (index < 0) return;
    photos_[size_t(index)].filledGrids = filledGrids;
    MoveToFront(photos_, index);
}

void GameDB::ResetPhoto(int photoId)
{
    ChangePhoto(photoId, 0);
}

void GameDB::RemovePhoto(int photoId)
{
    EnsurePhotos();
    const int index = IndexOf(photos_, [&](const Photo_s& p) { return p.photoId == photoId; });
    if (index >= 0) photos_.erase(photos_.begin() + index);
}

int GameDB::NewPhotoUID()
{
    EnsurePhotos();
    std::bitset<kLastPhotoId - kFirstPhotoId + 1> used;
    for (const Photo_s& p : photos_)
        if (p.photoId >= kFirstPhotoId && p.photoId <= kLastPhotoId)
            used.set(size_t(p.photoId - kFirstPhotoId));
    for (size_t i = 0; i < used.size(); ++i)
        if (!used.test(i)) return kFirstPhotoId + int(i);
    return kFirstPhotoId;
}

bool GameDB::IsFullOfPhotos()
{
    EnsurePhotos();
    return photos_.size() >= size_t(kMaxPhotos);
}

// ---- settings rules ---------------------------------------------------------

void GameDB::EnableLongPressShake(bool enable)
{
    const unsigned char off = enable ? 0 : 1;
    if (longPressShakeOff == off) return;
    longPressShakeOff = off;
    SaveSetting();
}

void GameDB::EnableLightFillingGrid(bool enable)
{
    const unsigned char off = enable ? 0 : 1;
    if (lightFillingOff == off) return;
    lightFillingOff = off;
    SaveSetting();
}

bool GameDB::IsNewPlayerTime()
{
    if (newPlayerStamp == 0) {
        // A player from before the stamp existed has already seen the tutorial.
        newPlayerStamp = tutorialShown ? kNewPlayerOver : zbUtil::GetTimeHour();
        SaveSetting();
        return true;
    }
    if (newPlayerStamp == kNewPlayerOver) return false;
    // The distance counts both ways, so a clock set back cannot extend the period.
    const int64_t d = std::llabs(int64_t(zbUtil::GetTimeHour()) - int64_t(newPlayerStamp));
    if (d <= 23) return true;
    newPlayerStamp = kNewPlayerOver;
    SaveSetting();
    return false;
}
