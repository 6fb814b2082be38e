// Reading and writing the picture payload and its two envelopes.
#include "picture/PictureFile.h"

#include "content/ByteReader.h"
#include "content/zbUtil.h"
#include "engine/core/Check.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <sys/stat.h>
#include <zlib.h>

namespace picfile {

namespace {

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

constexpr size_t kFixedHead = 20; // reserved word, cell step, H, W, N

} // namespace

bool ReadPayload(const uint8_t* data, size_t size, PictureData& out, std::string* error)
{
    out = PictureData{};
    if (!data || size == 0) return Fail(error, "empty payload");
    if (size > kMaxPayloadBytes) return Fail(error, "payload larger than 16 MiB");
    zbUtil::ByteReader in(data, size);
    if (!in.has(kFixedHead)) return Fail(error, "payload too short for its header");
    in.word(); // reserved word
    in.word(); // cell step
    const int32_t h = in.word();
    const int32_t w = in.word();
    const int32_t n = in.word();
    if (w < 1 || w > kMaxEdge || h < 1 || h > kMaxEdge)
        return Fail(error, "grid size " + std::to_string(w) + "x" + std::to_string(h) + " out of range");
    if (n < 0 || n > kMaxColors) return Fail(error, "palette size " + std::to_string(n) + " out of range");
    if (!in.has(size_t(n) * 4 + 4)) return Fail(error, "payload too short for its palette");
    PictureData pic;
    pic.width = w;
    pic.height = h;
    pic.palette.resize(size_t(n));
    for (auto& word : pic.palette) word = uint32_t(in.word());
    const int32_t l = in.word();
    if (int64_t(l) != int64_t(w) * h)
        return Fail(error, "cell count " + std::to_string(l) + " is not " + std::to_string(w * h));
    if (!in.has(size_t(l))) return Fail(error, "payload too short for its cells");
    const uint8_t* cells = in.take(size_t(l));
    pic.cells.assign(cells, cells + l);
    for (size_t i = 0; i < pic.cells.size(); ++i)
        if (pic.cells[i] > n)
            return Fail(error, "cell " + std::to_string(i) + " names colour " + std::to_string(pic.cells[i]) +
                                   " of " + std::to_string(n));
    TE_CHECK(pic.cells.size() == size_t(w) * size_t(h) && pic.palette.size() == size_t(n));
    out = std::move(pic);
    return true;
}

bool UnwrapCatalogue(const uint8_t* data, size_t size, std::vector<uint8_t>& payload, std::string* error)
{
    payload.clear();
    if (!data || size < 4) return Fail(error, "too short for a catalogue picture");
    int at = 0;
    const uint32_t declared = zbUtil::Read<uint32_t>(data, at);
    if (declared == 0) return Fail(error, "declared payload length is 0");
    if (declared > kMaxPayloadBytes) return Fail(error, "declared payload length above 16 MiB");
    std::vector<uint8_t> inflated(declared);
    uLongf length = declared;
    // One call; a declared length above the real one is fine (inflation ends
    // with the stream), one below it is a buffer error.
    const int rc = uncompress(inflated.data(), &length, data + 4, uLong(size - 4));
    if (rc != Z_OK) {
        const char* why = rc == Z_BUF_ERROR   ? "payload longer than declared or stream cut short"
                          : rc == Z_MEM_ERROR ? "out of memory while inflating"
                                              : "corrupt zlib stream";
        return Fail(error, why);
    }
    inflated.resize(length);
    payload = std::move(inflated);
    return true;
}

bool ReadCatalogue(const uint8_t* data, size_t size, PictureData& out, std::string* error)
{
    out = PictureData{};
    std::vector<uint8_t> payload;
    if (!UnwrapCatalogue(data, size, payload, error)) return false;
    return ReadPayload(payload.data(), payload.size(), out, error);
}

bool ReadPicture(const uint8_t* data, size_t size, Envelope envelope, PictureData& out, std::string* error)
{
    return envelope == Envelope::Catalogue ? ReadCatalogue(data, size, out, error)
                                           : ReadPayload(data, size, out, error);
}

uint64_t MaxPictureFileBytes(Envelope envelope)
{
    return envelope == Envelope::Photo ? kMaxPayloadBytes : 4 + uint64_t(compressBound(kMaxPayloadBytes));
}

bool LoadPictureFile(const std::string& name, Envelope envelope, PictureData& out, std::string* error)
{
    std::string why;
    te::FileUtils& files = te::FileUtils::instance();
    // A file on disk larger than the decoder takes is refused before it is read.
    const std::string full = files.fullPathForFilename(name);
    struct stat st = {};
    const bool tooLarge = files.isAbsolutePath(full) && ::stat(full.c_str(), &st) == 0 &&
                          uint64_t(st.st_size) > MaxPictureFileBytes(envelope);
    const std::vector<uint8_t> bytes = tooLarge ? std::vector<uint8_t>() : files.getDataFromFile(name);
    bool ok = false;
    if (tooLarge)
        why = "larger than any picture file";
    else if (bytes.empty())
        why = "missing or empty";
    else
        ok = ReadPicture(bytes.data(), bytes.size(), envelope, out, &why);
    if (!ok) {
        out = PictureData{};
        te::logLine("picture %s not loaded: %s", name.c_str(), why.c_str());
        if (error) *error = why;
    }
    return ok;
}

std::vector<uint8_t> EncodePayload(const PictureData& picture)
{
    const size_t n = picture.palette.size();
    std::vector<uint8_t> out(24 + 4 * n + picture.cells.size());
    int at = 0;
    zbUtil::Write<int32_t>(out.data(), at, 1); // reserved word
    zbUtil::Write<int32_t>(out.data(), at, 1); // one source pixel per cell
    zbUtil::Write<int32_t>(out.data(), at, picture.height);
    zbUtil::Write<int32_t>(out.data(), at, picture.width);
    zbUtil::Write<int32_t>(out.data(), at, int32_t(n));
    // Only the colour bits are ours to write; the top byte is always 0.
    for (uint32_t word : picture.palette) zbUtil::Write<uint32_t>(out.data(), at, word & 0x00FFFFFFu);
    zbUtil::Write<int32_t>(out.data(), at, int32_t(picture.cells.size()));
    TE_CHECK(size_t(at) + picture.cells.size() == out.size());
    std::copy(picture.cells.begin(), picture.cells.end(), out.begin() + at);
    return out;
}

std::vector<uint8_t> WrapCatalogue(const uint8_t* payload, size_t size)
{
    if ((!payload && size) || size > kMaxPayloadBytes) return {};
    uLongf bound = compressBound(uLong(size));
    std::vector<uint8_t> out(4 + bound);
    int at = 0;
    zbUtil::Write<uint32_t>(out.data(), at, uint32_t(size));
    if (compress2(out.data() + 4, &bound, payload, uLong(size), Z_BEST_COMPRESSION) != Z_OK) return {};
    out.resize(4 + bound);
    return out;
}

std::vector<uint8_t> EncodePicture(const PictureData& picture, Envelope envelope)
{
    std::vector<uint8_t> payload = EncodePayload(picture);
    if (envelope == Envelope::Photo) return payload;
    return WrapCatalogue(payload.data(), payload.size());
}

bool SavePictureFile(const std::string& path, const PictureData& picture, Envelope envelope)
{
    const std::vector<uint8_t> bytes = EncodePicture(picture, envelope);
    if (bytes.empty()) return false;
    return zbUtil::WriteFile(path.c_str(), bytes.data(), int(bytes.size()));
}

} // namespace picfile
