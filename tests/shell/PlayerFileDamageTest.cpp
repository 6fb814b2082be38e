// Every file the game keeps for the player, damaged in each of five ways, met
// by the real game and tool: the game starts and opens the work, nothing is
// lost beyond what the damaged file itself held, and the player is told
// exactly when progress had to be recovered.
#include "GameRun.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <iterator>

using namespace e2e;

namespace {

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

rapidjson::Document Json(const RunResult& r)
{
    EXPECT_EQ(r.status, 0) << r.err;
    rapidjson::Document d;
    d.Parse(r.out.c_str());
    EXPECT_FALSE(d.HasParseError()) << r.out;
    return d;
}

rapidjson::Document Dump(const Sandbox& box)
{
    return Json(box.cli({"db", "dump", box.writable().string()}));
}

enum class Damage { FlippedBit, Truncated, Zeroed, Directory, OneGigabyte };

const char* NameOf(Damage d)
{
    switch (d) {
    case Damage::FlippedBit:
        return "flipped bit";
    case Damage::Truncated:
        return "truncated";
    case Damage::Zeroed:
        return "zeroed";
    case Damage::Directory:
        return "directory";
    case Damage::OneGigabyte:
        return "1 GB";
    }
    return "";
}

void Apply(Damage d, const fs::path& p)
{
    std::string bytes = Slurp(p);
    switch (d) {
    case Damage::FlippedBit:
        bytes[bytes.size() / 2] ^= 0x04;
        Spit(p, bytes);
        break;
    case Damage::Truncated:
        bytes.resize(bytes.size() / 2);
        Spit(p, bytes);
        break;
    case Damage::Zeroed:
        Spit(p, std::string(bytes.size(), '\0'));
        break;
    case Damage::Directory:
        fs::remove(p);
        fs::create_directories(p / "inside");
        break;
    case Damage::OneGigabyte:
        // Sparse: a gigabyte to any reader, no space on the disk.
        fs::resize_file(p, uintmax_t(1) << 30);
        break;
    }
}

// One player's folder, made once: a painted catalogue work saved twice
// (so "game.dat.prev" is one save behind), a photo picture with its record,
// the options and the downloaded versions.
struct Seed
{
    fs::path dir;
    int total = 0, filled = 0; // of work 60001
    int photoTotal = 0;        // of photo picture 2000
};

const Seed& SeededPlayer()
{
    static Sandbox* box = nullptr;
    static Seed seed;
    if (box) return seed;
    box = new Sandbox();
    box->seedTutorialShown();
    // A third of the picture's cells filled right, recorded one save after the
    // tutorial's, so "game.dat.prev" is one save behind.
    const fs::path picture = GameBinary().parent_path() / "content-server/images/60001.zb";
    rapidjson::Document cells = Json(box->cli({"picture", "info", picture.string()}));
    std::string fills;
    if (cells.HasMember("cells"))
        for (const auto& c : cells["cells"].GetArray()) {
            const unsigned cell = c.GetUint();
            seed.total += cell != 0;
            const bool fill = cell != 0 && seed.total % 3 == 0;
            seed.filled += fill;
            fills.push_back(char(fill ? cell : 0));
        }
    fs::create_directories(box->writable() / "myworks/mydata");
    Spit(box->writable() / "myworks/mydata/60001.zb", fills);
    EXPECT_EQ(box->cli({"db", "seed", box->writable().string(), "--work",
                        "60001:" + std::to_string(seed.total) + ":" + std::to_string(seed.filled)})
                  .status,
              0);
    // One visit without a touch: leaving writes the works image and the time-lapse.
    EXPECT_EQ(box->game({"--headless", "--open-picture", "60001", "--seconds", "4"}).status, 0);
    EXPECT_TRUE(fs::exists(box->writable() / "myworks/myimage/60001.png"));
    EXPECT_TRUE(fs::exists(box->writable() / "myworks/mydata/60001.lapse"));

    const fs::path w = box->writable();
    const fs::path images = w / "photo/images";
    fs::create_directories(images);
    fs::create_directories(w / "photo/works");
    te::Image photo;
    photo.width = photo.height = 40;
    photo.rgba.resize(40 * 40 * 4);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* px = photo.pixel(x, y);
            px[0] = uint8_t(x * 6), px[1] = uint8_t(y * 6), px[2] = uint8_t((x + y) * 3), px[3] = 255;
        }
    EXPECT_TRUE(te::savePngFile((box->root() / "photo.png").string(), photo, false));
    EXPECT_EQ(box->cli({"photo", "convert", (box->root() / "photo.png").string(),
                        (images / "2000.zb").string(), "--size", "20"})
                  .status,
              0);
    rapidjson::Document info = Json(box->cli({"picture", "info", "--photo", (images / "2000.zb").string()}));
    if (info.HasMember("cells"))
        for (const auto& c : info["cells"].GetArray()) seed.photoTotal += c.GetUint() != 0;
    std::string photos(20, '\0');
    const int words[] = {1, 12, 2000, seed.photoTotal, 0};
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b) photos[size_t(i * 4 + b)] = char((words[i] >> (8 * b)) & 0xff);
    Spit(w / "photos.data", photos);
    Spit(w / "preferences.json", "{\"clearNumbers\":true}\n");
    Spit(w / "net_ver_info.data", std::string("\x01\0\0\0\x01\0\0\0\x01\0\0\0", 12));
    seed.dir = w;
    return seed;
}

void CopyPlayer(const Seed& seed, const Sandbox& box)
{
    fs::remove_all(box.writable());
    fs::copy(seed.dir, box.writable(), fs::copy_options::recursive);
}

// Files damaged together in one start: each outcome is independent of the
// others'. The progress files and the works file each have a start of their own.
const std::vector<std::vector<std::string>> kPlayerFiles = {
    {"game.dat"},
    {"photos.data"},
    {"myworks/mydata/60001.zb"},
    {"game.dat.prev", "setting.data", "preferences.json", "net_ver_info.data", "myworks/myimage/60001.png",
     "myworks/mydata/60001.lapse", "photo/images/2000.zb", "photo/images/2000.png"},
};

bool IsProgressFile(const std::string& f)
{
    return f == "game.dat" || f == "photos.data";
}

struct Outcome
{
    int filled = -1;    // of work 60001; -1: no record
    bool photo = false; // photo 2000 listed
    bool told = false;
};

Outcome StartAndOpen(const Sandbox& box)
{
    Outcome o;
    RunResult r = box.game({"--headless", "--lang", "en", "--open-picture", "60001", "--seconds", "4"});
    EXPECT_EQ(r.status, 0) << r.err;
    o.told = r.err.find("was damaged") != std::string::npos;
    rapidjson::Document db = Dump(box);
    if (!db.IsObject() || !db.HasMember("works")) return o;
    for (const auto& w : db["works"].GetArray())
        if (w["imageId"].GetInt() == 60001) o.filled = w["filledGrids"].GetInt();
    for (const auto& p : db["photos"].GetArray()) o.photo |= p["photoId"].GetInt() == 2000;
    EXPECT_EQ(db["tutorialShown"].GetInt(), 1);
    return o;
}

void RunDamageTable(Damage damage)
{
    const Seed& seed = SeededPlayer();
    ASSERT_GT(seed.filled, 0);
    ASSERT_GT(seed.photoTotal, 0);
    for (const std::vector<std::string>& files : kPlayerFiles) {
        const std::string& file = files.front();
        SCOPED_TRACE(file + (files.size() > 1 ? " and the rest" : "") + ", " + NameOf(damage));
        Sandbox box;
        CopyPlayer(seed, box);
        for (const std::string& f : files) Apply(damage, box.writable() / f);
        const Outcome o = StartAndOpen(box);
        // A damaged works file costs at most what it held; everything else costs nothing.
        if (file == "myworks/mydata/60001.zb") {
            EXPECT_GE(o.filled, 0);
            EXPECT_LE(o.filled, seed.filled + 1);
        } else {
            EXPECT_EQ(o.filled, seed.filled);
        }
        // A photo record stands while its picture file is there, damaged or not.
        EXPECT_TRUE(o.photo);
        // Told exactly when progress was recovered; the copy of the save
        // before is read only when "game.dat" is damaged.
        EXPECT_EQ(o.told, IsProgressFile(file));
        if (!IsProgressFile(file)) continue;
        // A second start has nothing more to tell and loses nothing more.
        const Outcome again = StartAndOpen(box);
        EXPECT_FALSE(again.told);
        EXPECT_EQ(again.filled, o.filled);
        EXPECT_EQ(again.photo, o.photo);
    }
}

TEST(PlayerFileDamage, FlippedBit)
{
    RunDamageTable(Damage::FlippedBit);
}
TEST(PlayerFileDamage, Truncated)
{
    RunDamageTable(Damage::Truncated);
}
TEST(PlayerFileDamage, Zeroed)
{
    RunDamageTable(Damage::Zeroed);
}
TEST(PlayerFileDamage, Directory)
{
    RunDamageTable(Damage::Directory);
}
TEST(PlayerFileDamage, OneGigabyte)
{
    RunDamageTable(Damage::OneGigabyte);
}

TEST(PlayerFileDamage, BothProgressCopiesDamagedTwiceInARow)
{
    const Seed& seed = SeededPlayer();
    Sandbox box;
    CopyPlayer(seed, box);
    const fs::path w = box.writable();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Spit(w / "game.dat", "broken " + std::to_string(round));
        Spit(w / "game.dat.prev", "broken too");
        Spit(w / "photos.data", std::string(20, '\x7f'));
        fs::remove(w / "photos.data.prev");
        RunResult r = box.game({"--headless", "--lang", "en", "--seconds", "4"});
        EXPECT_EQ(r.status, 0) << r.err;
        // Every work the folders prove is back, the tutorial is not shown again,
        // and the message says how many were rebuilt.
        EXPECT_NE(r.err.find("Rebuilt from your saved works: 1."), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Pictures recovered: 0."), std::string::npos) << r.err;
        rapidjson::Document db = Dump(box);
        ASSERT_EQ(db["works"].Size(), 1u);
        EXPECT_EQ(db["works"][0]["imageId"].GetInt(), 60001);
        EXPECT_EQ(db["works"][0]["filledGrids"].GetInt(), seed.filled);
        EXPECT_EQ(db["works"][0]["totalGrids"].GetInt(), seed.total);
        EXPECT_EQ(db["tutorialShown"].GetInt(), 1);
        ASSERT_EQ(db["photos"].Size(), 1u);
        EXPECT_EQ(db["photos"][0]["photoId"].GetInt(), 2000);
        EXPECT_EQ(db["photos"][0]["totalGrids"].GetInt(), seed.photoTotal);
        EXPECT_EQ(Slurp(w / ("game.dat." + std::to_string(round) + ".damaged")),
                  "broken " + std::to_string(round));
    }
}

} // namespace
