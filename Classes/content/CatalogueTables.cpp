// Sections: the text table · the type table · the picture table · the version
// files.
#include "content/CatalogueTables.h"

#include "content/zbUtil.h"
#include "engine/platform/Log.h"
#include "pack/UnZip.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <rapidjson/document.h>
#include <xxhash.h>

namespace catalogue {
namespace {

// Counted in row cells, where cell 0 is the id, so English lands in columns[2] of a Text_s.
constexpr int kEnglishColumn = 3;
constexpr size_t kRecordBytes = sizeof(Image_s);

std::vector<std::vector<std::string>> SplitTable(const uint8_t* bytes, size_t size, char separator)
{
    std::vector<std::vector<std::string>> rows;
    if (bytes == nullptr || size == 0) return rows;
    // ParseCsv is given an int length, so a larger buffer is cut at INT_MAX instead of turning
    // negative in the cast.
    const int length = size > size_t(INT_MAX) ? INT_MAX : int(size);
    zbUtil::ParseCsv(rows, bytes, length, separator);
    return rows;
}

// Built byte by byte, so p needs no alignment and the host's byte order does not matter: 01 02 00
// 00 gives 513. The widening to uint32_t comes before the shift, so a top byte of 0x80 or more
// never shifts into an int's sign bit.
uint32_t Word(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Needs 6 readable bytes at p; the record loops ensure it by testing at + 6 against the inflated
// length.
Image_s RecordAt(const uint8_t* p)
{
    Image_s r;
    r.typeId = p[0];
    r.imageId = int32_t(Word(p + 1));
    r.subType = p[5];
    return r;
}

// A row of nothing but blanks: an empty line, or one of spaces and separators.
bool IsBlankRow(const std::vector<std::string>& row)
{
    for (const std::string& cell : row)
        if (cell.find_first_not_of(" \t") != std::string::npos) return false;
    return true;
}

bool IsShowcase(int id)
{
    return std::find(kShowcaseIds.begin(), kShowcaseIds.end(), id) != kShowcaseIds.end();
}

} // namespace

// The whole cell must be one number that fits an int32, with blanks allowed around it: " 42 "
// gives 42, while "42x", an empty cell and 3000000000 fail. On failure value keeps what it held,
// which callers use to keep their defaults.
bool ParseDecimal(const std::string& cell, int& value)
{
    const char* begin = cell.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (*begin == '\0') return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE would otherwise reject
    // a good number.
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    value = int(v);
    return true;
}

// ---- the text table

void ReadTextTable(const uint8_t* bytes, size_t size, TextTable& texts)
{
    size_t skipped = 0;
    std::vector<std::vector<std::string>> rows = SplitTable(bytes, size, '|');
    texts.reserve(texts.size() + rows.size());
    for (auto& row : rows) {
        int id = 0;
        if (row.empty() || !ParseDecimal(row[0], id)) {
            ++skipped;
            continue;
        }
        // The first row of an id wins, and that includes ids already in texts from an earlier
        // call, because this function adds to the map and never clears it.
        if (texts.count(id) != 0) continue;
        Text_s text;
        // A short row still shows something readable: its English text.
        const std::string english = row.size() > size_t(kEnglishColumn) ? row[kEnglishColumn] : std::string();
        // The English text was copied beforehand because this loop moves row[3] away. A row of id
        // plus four cells fills columns 1 to 4 with its own texts and 5 to 10 with English; a row
        // that stops before English leaves its missing columns empty.
        for (size_t c = 1; c <= text.columns.size(); ++c)
            text.columns[c - 1] = c < row.size() ? std::move(row[c]) : english;
        texts.emplace(id, std::move(text));
    }
    if (skipped != 0) te::logLine("text table: skipped %zu rows without a numeric id", skipped);
}

// ---- the type table

std::vector<ImagesType_s> ReadTypeTable(const uint8_t* bytes, size_t size)
{
    std::vector<ImagesType_s> types;
    // The result can be ignored: only the strict check returns false, so a lenient read ends with
    // a list, possibly an empty one.
    ReadTypeTable(bytes, size, TableCheck::Lenient, types);
    return types;
}

// Rows collect in a local list and out is replaced only at the end, so a refused table leaves the
// caller's list as it was. Strict stops at the first malformed row that is not blank; lenient
// skips such rows and logs how many.
bool ReadTypeTable(const uint8_t* bytes, size_t size, TableCheck check, std::vector<ImagesType_s>& out)
{
    const bool strict = check == TableCheck::Strict;
    std::vector<ImagesType_s> types;
    size_t skipped = 0;
    size_t line = 0;
    for (const auto& row : SplitTable(bytes, size, ',')) {
        ++line;
        ImagesType_s t;
        // Picture records hold their type in a single byte, so the strict check turns down ids
        // such as 256 or -1 that no record could name.
        if (row.size() < 3 || !ParseDecimal(row[0], t.typeId) || !ParseDecimal(row[1], t.titleTextId) ||
            (strict && (t.typeId < 0 || t.typeId > 255))) {
            if (strict && !IsBlankRow(row)) {
                te::logLine("type table: refused (row %zu is not typeId,titleTextId,name with a byte id)",
                            line);
                return false;
            }
            ++skipped;
            continue;
        }
        t.name = row[2];
        int rows = 1;
        // A missing, unreadable or below-1 fourth cell does not spoil the row; homeRows just stays
        // at its default of 1.
        if (row.size() >= 4 && ParseDecimal(row[3], rows) && rows >= 1) t.homeRows = rows;
        types.push_back(std::move(t));
    }
    if (strict && types.empty()) {
        te::logLine("type table: refused (no type)");
        return false;
    }
    if (skipped != 0 && !strict)
        te::logLine("type table: skipped %zu rows without id, title text id and name", skipped);
    out = std::move(types);
    return true;
}

// ---- the picture table

bool ReadPictureTable(const uint8_t* bytes, size_t size, bool newPlayer, PicturesByType& byType,
                      PicturesById& byId)
{
    return ReadPictureTable(
        bytes, size, [newPlayer] { return newPlayer; }, byType, byId);
}

bool ReadPictureTable(const uint8_t* bytes, size_t size, const std::function<bool()>& isNewPlayer,
                      PicturesByType& byType, PicturesById& byId)
{
    return ReadPictureTable(bytes, size, isNewPlayer, byType, byId, TableCheck::Lenient);
}

// The input is a 4-byte inflated length followed by compressed data, which inflates to a 4-byte
// record length and then the records. One pass groups them by type and a second indexes them by
// id. Both results are built in locals and moved out last, so each false return leaves byType and
// byId untouched.
bool ReadPictureTable(const uint8_t* bytes, size_t size, const std::function<bool()>& isNewPlayer,
                      PicturesByType& byType, PicturesById& byId, TableCheck check)
{
    // The order of the tests matters: size - 4 is unsigned and would wrap for a shorter buffer, so
    // size <= 4 has to be ruled out first. The upper bound keeps the int cast for UnZip in range.
    if (bytes == nullptr || size <= 4 || size - 4 > size_t(INT_MAX)) {
        te::logLine("picture table: not loaded (%zu bytes)", size);
        return false;
    }
    const uint32_t declared = Word(bytes);
    if (declared > uint32_t(INT_MAX)) {
        te::logLine("picture table: not loaded (declared length %u)", declared);
        return false;
    }
    const int length = int(declared);
    auto data = UnZip(bytes + 4, int(size - 4), length);
    if (!data) {
        te::logLine("picture table: not loaded (does not inflate to %d bytes)", length);
        return false;
    }
    // The record length itself takes 4 bytes, so this has to come before Word reads them from the
    // inflated data.
    if (length < 4) {
        te::logLine("picture table: not loaded (no record length)");
        return false;
    }
    // Read as signed, so a length of FF FF FF FF becomes -1 and fails the next test. The 64-bit
    // type keeps at += step from overflowing when the length is huge.
    const int64_t step = int32_t(Word(data.get()));
    // A record shorter than the 6 bytes read from it would make records overlap,
    // and a length of 0 would never advance.
    if (step < int64_t(kRecordBytes)) {
        te::logLine("picture table: not loaded (record length %lld)", static_cast<long long>(step));
        return false;
    }
    const bool strict = check == TableCheck::Strict;
    // Strict wants 6-byte records, at least one of them, and no leftover: 16 inflated bytes hold
    // two records, 17 are refused. Lenient accepts longer records, reading the first 6 bytes of
    // each, and ignores a partial one at the end.
    if (strict && (step != int64_t(kRecordBytes) || length - 4 < int(kRecordBytes) ||
                   (length - 4) % int(kRecordBytes) != 0)) {
        te::logLine("picture table: refused (record length %lld, %d bytes of records)",
                    static_cast<long long>(step), length - 4);
        return false;
    }

    // Asked once, and only after the table's header has passed, so both passes below work from the
    // same answer.
    const bool newPlayer = isNewPlayer();
    PicturesByType types;
    std::vector<Image_s> showcase(kShowcaseIds.size());
    std::vector<bool> setAside(kShowcaseIds.size(), false);
    for (int64_t at = 4; at + int64_t(kRecordBytes) <= length; at += step) {
        Image_s r = RecordAt(data.get() + at);
        // Indexing creates the type's list even if this record is about to move to type 99, so a
        // type made up only of showcase pictures stays present with an empty list.
        types[r.typeId];
        // Packed fields are copied out before anything takes them by reference.
        const int id = r.imageId;
        if (strict && id <= 0) {
            te::logLine("picture table: refused (picture id %d)", id);
            return false;
        }
        if (newPlayer && IsShowcase(id)) {
            const size_t slot =
                size_t(std::find(kShowcaseIds.begin(), kShowcaseIds.end(), id) - kShowcaseIds.begin());
            r.typeId = NEW_PLAYER_TYPE;
            // A showcase id that repeats overwrites its slot, so its last record is the one kept,
            // unlike other ids, where the first is kept in byId.
            showcase[slot] = r;
            setAside[slot] = true;
            continue;
        }
        types[r.typeId].push_back(r);
    }
    // Without this test, indexing types[NEW_PLAYER_TYPE] would add an empty type 99 for players
    // who have no showcase.
    if (std::find(setAside.begin(), setAside.end(), true) != setAside.end()) {
        std::vector<Image_s>& front = types[NEW_PLAYER_TYPE];
        // With all four set aside, type 99 starts 20001, 60004, 10021, 60001, followed by its own
        // pictures.
        for (size_t i = 0; i < kShowcaseIds.size(); ++i)
            if (setAside[i]) front.insert(front.begin(), showcase[i]);
    }

    PicturesById ids;
    // Table order decides which record of a repeated id is kept; showcase ids
    // never repeat among the other records, so their place does not matter.
    for (int64_t at = 4; at + int64_t(kRecordBytes) <= length; at += step) {
        const Image_s r = RecordAt(data.get() + at);
        // emplace does not overwrite, so the earliest record of a repeated id stays here, while
        // the type lists hold its later copies too.
        if (!(newPlayer && IsShowcase(r.imageId))) ids.emplace(int(r.imageId), r);
    }
    // These copies already carry type 99, so a lookup by id agrees with the list the picture was
    // put in.
    for (size_t i = 0; i < kShowcaseIds.size(); ++i)
        if (setAside[i]) ids.emplace(int(showcase[i].imageId), showcase[i]);

    byType = std::move(types);
    byId = std::move(ids);
    return true;
}

// ---- the version files

bool ReadVersionJson(const std::string& text, TableVersions& versions)
{
    // Reset before parsing, so a failed read leaves default versions rather than those of an
    // earlier file.
    versions = TableVersions{};
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    // A member that is absent or not an int counts as version 0 and does not fail the read.
    auto member = [&doc](const char* name) {
        if (!doc.HasMember(name)) return 0;
        const rapidjson::Value& value = doc[name];
        return value.IsInt() ? value.GetInt() : 0;
    };
    versions.imagesVer = member("images_ver");
    versions.images1Ver = member("images1_ver");
    versions.typeVer = member("type_ver");
    auto digest = [&doc](const std::string& table) {
        TableDigest d;
        const std::string bytes = table + "_bytes", hash = table + "_xxh32";
        const bool hasBytes = doc.HasMember(bytes.c_str()), hasHash = doc.HasMember(hash.c_str());
        if (!hasBytes && !hasHash) return d;
        // One of the two keys is enough to count as given. A file with images_bytes but no
        // images_xxh32 therefore matches no table, rather than passing as one without a digest.
        d.given = true;
        const rapidjson::Value* b = hasBytes ? &doc[bytes.c_str()] : nullptr;
        const rapidjson::Value* h = hasHash ? &doc[hash.c_str()] : nullptr;
        if (b && h && b->IsUint64() && h->IsUint()) {
            d.bytes = b->GetUint64();
            d.xxh32 = h->GetUint();
        } else {
            // Named but unreadable: nothing can match it.
            d.bytes = UINT64_MAX;
        }
        return d;
    };
    versions.images = digest("images");
    versions.images1 = digest("images1");
    versions.type = digest("type");
    return true;
}

// The hash seed of 0 must stay the same here and in MatchesDigest, or digests made by one would
// fail in the other.
TableDigest DigestOf(const uint8_t* bytes, size_t size)
{
    return TableDigest{true, uint64_t(size), XXH32(size ? bytes : nullptr, size, 0)};
}

// A digest that was not given matches any bytes, so version files without digests still work. The
// size is compared first, and the hash is computed only when it agrees.
bool MatchesDigest(const TableDigest& digest, const uint8_t* bytes, size_t size)
{
    if (!digest.given) return true;
    return digest.bytes == uint64_t(size) && digest.xxh32 == XXH32(size ? bytes : nullptr, size, 0);
}

std::string EncodeVersionJson(const TableVersions& v)
{
    std::string out = "{\"images_ver\": " + std::to_string(v.imagesVer) +
                      ", \"images1_ver\": " + std::to_string(v.images1Ver) +
                      ", \"type_ver\": " + std::to_string(v.typeVer);
    const std::pair<const char*, const TableDigest*> digests[] = {
        {"images", &v.images}, {"images1", &v.images1}, {"type", &v.type}};
    for (auto [name, d] : digests) {
        // Left out entirely, so ReadVersionJson finds neither key and reads the digest back as not
        // given.
        if (!d->given) continue;
        out += std::string(",\n \"") + name + "_bytes\": " + std::to_string(d->bytes) + ", \"" + name +
               "_xxh32\": " + std::to_string(d->xxh32);
    }
    return out + "}\n";
}

// Takes three little-endian words and ignores bytes after the twelfth. The digests in versions are
// not touched, and a short buffer changes nothing.
bool ReadNetVersions(const uint8_t* bytes, size_t size, TableVersions& versions)
{
    if (bytes == nullptr || size < 12) return false;
    versions.imagesVer = int32_t(Word(bytes));
    versions.images1Ver = int32_t(Word(bytes + 4));
    versions.typeVer = int32_t(Word(bytes + 8));
    return true;
}

std::vector<uint8_t> EncodeNetVersions(const TableVersions& versions)
{
    std::vector<uint8_t> out(12);
    int at = 0;
    // The order of these writes has to match the offsets 0, 4 and 8 that ReadNetVersions reads.
    zbUtil::Write<int32_t>(out.data(), at, versions.imagesVer);
    zbUtil::Write<int32_t>(out.data(), at, versions.images1Ver);
    zbUtil::Write<int32_t>(out.data(), at, versions.typeVer);
    return out;
}

} // namespace catalogue
