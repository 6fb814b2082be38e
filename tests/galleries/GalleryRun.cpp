#include "GalleryRun.h"

#include "ContentServer.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

uint32_t Key(const std::string& name)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size())));
}

} // namespace

bool Catalogue::packaged(const std::string& name) const
{
    return packKeys.count(Key(name)) != 0;
}

bool Catalogue::packagedPicture(int id) const
{
    return packaged("thumbnail/" + std::to_string(id) + ".png") &&
           packaged("data/" + std::to_string(id) + ".zb");
}

const CatalogueType* Catalogue::type(int typeId) const
{
    for (const CatalogueType& t : types)
        if (t.typeId == typeId) return &t;
    return nullptr;
}

Catalogue ReadCatalogue(const Sandbox& box, const std::string& writable)
{
    Catalogue c;
    std::vector<std::string> args{"catalogue", "dump", std::string(TINTABEL_OUT_DIR)};
    if (!writable.empty()) args.insert(args.end(), {"--writable", writable});
    RunResult dump = box.cli(args);
    EXPECT_EQ(dump.status, 0) << dump.err;
    rapidjson::Document doc;
    doc.Parse(dump.out.c_str());
    if (doc.HasParseError() || !doc.IsObject()) {
        ADD_FAILURE() << "catalogue dump: " << dump.out;
        return c;
    }
    for (const auto& t : doc["types"].GetArray()) {
        CatalogueType type;
        type.typeId = t["typeId"].GetInt();
        type.homeRows = std::clamp(t["homeRows"].GetInt(), 1, 4);
        const std::string key = std::to_string(type.typeId);
        if (doc["pictures"].HasMember(key.c_str()))
            for (const auto& p : doc["pictures"][key.c_str()].GetArray())
                type.pictures.push_back(p["imageId"].GetInt());
        c.types.push_back(type);
    }
    c.typeVer = doc["versions"]["typeVer"].GetInt();
    c.netTypeVer = doc["versions"]["netTypeVer"].GetInt();

    RunResult list = box.cli({"pack", "list", (fs::path(TINTABEL_OUT_DIR) / "res/game.data").string()});
    EXPECT_EQ(list.status, 0) << list.err;
    rapidjson::Document entries;
    entries.Parse(list.out.c_str());
    if (!entries.HasParseError() && entries.IsArray())
        for (const auto& e : entries.GetArray()) c.packKeys.insert(e["key"].GetUint());
    return c;
}

struct ServedTree::Impl
{
    content_server::ContentServer server;
    std::thread thread;
};

ServedTree::ServedTree(const fs::path& root) : impl_(std::make_unique<Impl>()), root_(root)
{
    content_server::ServerOptions options;
    options.root = root.string();
    options.port = 0;
    std::string error;
    EXPECT_TRUE(impl_->server.Bind(options, &error)) << error;
    impl_->thread = std::thread([this] { impl_->server.Run(); });
}

ServedTree::~ServedTree()
{
    impl_->server.Stop();
    impl_->thread.join();
}

std::string ServedTree::url() const
{
    return "http://127.0.0.1:" + std::to_string(impl_->server.port()) + "/";
}

fs::path BuiltTree()
{
    return fs::path(TINTABEL_OUT_DIR) / "content-server";
}

fs::path CopyTree(const fs::path& to)
{
    fs::copy(BuiltTree(), to, fs::copy_options::recursive);
    return to;
}

std::string SlowDrag(int x1, int y1, int dx, int dy)
{
    std::ostringstream s;
    const int steps = std::max(1, std::max(std::abs(dx), std::abs(dy)) / 40);
    s << "down 9 " << x1 << ' ' << y1 << '\n';
    for (int i = 1; i <= steps; ++i)
        s << "move 9 " << x1 + dx * i / steps << ' ' << y1 + dy * i / steps << '\n';
    s << "wait 0.3\nup 9 " << x1 + dx << ' ' << y1 + dy << "\nwait 0.1\n";
    return s.str();
}

double Match(const te::Image& shot, const te::Image& picture, float cx, float cy, float scale)
{
    const float left = cx - picture.width * scale * 0.5f, top = cy - picture.height * scale * 0.5f;
    int opaque = 0, same = 0;
    for (int v = 0; v < picture.height; ++v)
        for (int u = 0; u < picture.width; ++u) {
            const uint8_t* p = picture.pixel(u, v);
            if (p[3] < 255) continue;
            const int x = int(left + (u + 0.5f) * scale), y = int(top + (v + 0.5f) * scale);
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            ++opaque;
            same += Near(shot.pixel(x, y), p[0], p[1], p[2], 8);
        }
    return opaque ? double(same) / opaque : 0.0;
}

int WidestBlankRun(const te::Image& shot, const PixelBox& box, bool across)
{
    const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
    const int x1 = std::min(box.x1, shot.width), y1 = std::min(box.y1, shot.height);
    auto white = [&shot](int x, int y) {
        const uint8_t* p = shot.pixel(x, y);
        return p[0] >= 250 && p[1] >= 250 && p[2] >= 250;
    };
    int widest = 0, run = 0;
    const int lines = across ? x1 - x0 : y1 - y0;
    for (int k = 0; k < lines; ++k) {
        bool blank = true;
        for (int j = across ? y0 : x0; j < (across ? y1 : x1) && blank; ++j)
            blank = across ? white(x0 + k, j) : white(j, y0 + k);
        run = blank ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

te::Image LoadImageFile(const fs::path& path)
{
    te::Image image;
    EXPECT_TRUE(LoadShot(path, image)) << path;
    return image;
}

te::Image Thumbnail(const Sandbox& box, int id)
{
    const std::string name = "thumbnail/" + std::to_string(id) + ".png";
    RunResult cat = box.cli({"pack", "cat", (fs::path(TINTABEL_OUT_DIR) / "res/game.data").string(), name});
    if (cat.status != 0) cat.out = ReadFile(BuiltTree() / "images" / (std::to_string(id) + ".png"));
    te::Image image;
    EXPECT_TRUE(te::decodePng(reinterpret_cast<const uint8_t*>(cat.out.data()), cat.out.size(), image))
        << name;
    return image;
}

int Count(const std::vector<std::string>& lines, const std::string& needle)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
}

} // namespace e2e
