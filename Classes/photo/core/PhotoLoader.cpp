#include "photo/core/PhotoLoader.h"

#include "photo/core/PhotoDecoders.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace photo {

namespace {

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

bool IsPng(const uint8_t* data, size_t size)
{
    return size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
}

bool IsJpeg(const uint8_t* data, size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

} // namespace

bool DecodePhoto(const uint8_t* data, size_t size, PhotoImage& out, std::string* error)
{
    out = PhotoImage{};
    if (!data || size == 0) return Fail(error, "empty file");
    if (size > kMaxPhotoFileBytes) return Fail(error, "file larger than 256 MiB");
    int orientation = 1;
    std::string why;
    PhotoImage image;
    bool ok = false;
    if (IsPng(data, size))
        ok = detail::DecodePng(data, size, image, &orientation, why);
    else if (IsJpeg(data, size))
        ok = detail::DecodeJpeg(data, size, image, &orientation, why);
    else
        why = "not a PNG or JPEG image";
    if (!ok) return Fail(error, why);
    detail::ApplyOrientation(image, orientation);
    out = std::move(image);
    return true;
}

bool LoadPhotoFile(const std::string& path, PhotoImage& out, std::string* error)
{
    out = PhotoImage{};
    // A directory opens as a stream whose length reads as huge: tell it apart first.
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0) return Fail(error, path + ": cannot be read");
    if (!S_ISREG(st.st_mode)) return Fail(error, path + ": not a file");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, path + ": cannot be read");
    const std::streamoff length = in.tellg();
    if (length < 0) return Fail(error, path + ": cannot be read");
    if (size_t(length) > kMaxPhotoFileBytes) return Fail(error, path + ": file larger than 256 MiB");
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    in.seekg(0);
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return Fail(error, path + ": cannot be read");
    std::string why;
    if (!DecodePhoto(bytes.data(), bytes.size(), out, &why)) return Fail(error, path + ": " + why);
    return true;
}

} // namespace photo
