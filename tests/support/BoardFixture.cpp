#include "support/BoardFixture.h"

#include "support/Files.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/Preferences.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksFile.h"
#include "picture/WorksImage.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

void PutWord(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

BoardFixture::BoardFixture()
{
    root = dir_.path().substr(0, dir_.path().size() - 1);
    writable = root + "/writable/";
    assets = root + "/assets/";
    for (const char* sub : {"myworks/mydata", "myworks/myimage", "photo/images", "photo/works"})
        fs::create_directories(writable + sub);
    fs::create_directories(assets + "res");
    WriteTable();
}

BoardFixture::~BoardFixture() = default;

void BoardFixture::Add(const FixturePicture& p)
{
    picfile::PictureData data;
    data.width = p.cols;
    data.height = p.rows;
    data.palette = p.palette;
    data.cells = p.cells;
    if (p.photo) {
        testsupport::WriteBytes(picfile::PictureDataName(p.id, true, writable),
                                picfile::EncodePicture(data, picfile::Envelope::Photo));
    } else {
        testsupport::WriteBytes(assets + "data/" + std::to_string(p.id) + ".zb",
                                picfile::EncodePicture(data, picfile::Envelope::Catalogue));
        records_.push_back({p.half ? 98 : 1, p.id});
        WriteTable();
    }
    if (p.preview) {
        const std::string path = p.photo ? picfile::PreviewImageName(p.id, true, writable)
                                         : assets + "thumbnail/" + std::to_string(p.id) + ".png";
        fs::create_directories(fs::path(path).parent_path());
        picfile::SavePreviewImage(path, data);
    }
    if (!p.fills.empty()) testsupport::WriteBytes(picfile::WorksDataPath(p.id, p.photo, writable), p.fills);
}

void BoardFixture::WriteTable()
{
    std::vector<uint8_t> payload;
    PutWord(payload, 6);
    for (const Record& r : records_) {
        payload.push_back(uint8_t(r.type));
        PutWord(payload, uint32_t(r.id));
        payload.push_back(0);
    }
    uLongf size = compressBound(uLong(payload.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, payload.data(), uLong(payload.size()));
    packed.resize(size);
    std::vector<uint8_t> file;
    PutWord(file, uint32_t(payload.size()));
    file.insert(file.end(), packed.begin(), packed.end());
    testsupport::WriteBytes(assets + "res/images_1_cnf.csv", file);
}

void BoardFixture::Install()
{
    te::FileUtils& files = te::FileUtils::instance();
    files.setFileSource(nullptr);
    files.setWritablePath(writable);
    files.setSearchPaths(
        {assets, std::string(TINTABEL_TEST_DATA) + "/board/", writable + "download/", writable + "myworks/"});
    files.clearPathCache();
    te::TextureCache::instance().removeAllTextures();
    te::SpriteFrameCache::instance().removeAll();
    GameDB::DestroyInstance();
    Preferences::DestroyInstance();
    GameConfig::DestroyInstance();
    GameConfig::GetInstance()->LoadImagesCnf(false);
}

std::string BoardFixture::ReadFile(const std::string& rel) const
{
    return testsupport::ReadFile(writable + rel);
}

bool BoardFixture::Exists(const std::string& rel) const
{
    return fs::exists(writable + rel);
}

FixturePicture OneColourPicture(int id, int cols, int rows)
{
    FixturePicture p;
    p.id = id;
    p.cols = cols;
    p.rows = rows;
    p.cells.assign(size_t(cols) * rows, 1);
    p.palette = {0x3080c0};
    return p;
}

FixturePicture StripesPicture(int id, std::vector<uint8_t> fills)
{
    FixturePicture p;
    p.id = id;
    p.cols = 3;
    p.rows = 2;
    p.cells = {1, 2, 3, 1, 2, 3};
    p.palette = {0xd03030, 0x30a040, 0x3050d0};
    p.fills = std::move(fills);
    return p;
}
