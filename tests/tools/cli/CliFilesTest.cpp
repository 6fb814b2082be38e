// Sections: picture files · the player database and preferences · the pack · the
// catalogue.
// The files of the game written here by a second writer that follows the
// stored layouts, then read through the tool: exact bytes and exact JSON.
#include "CliRunner.h"
#include "content/WritableLock.h"

#include <gtest/gtest.h>
#include <lodepng.h>
#include <xxhash.h>

using namespace clitest;

namespace {

// A 3 × 2 picture with two colours; the first palette word has a non-zero top
// byte, which readers ignore.
std::string Payload()
{
    // Eight little-endian words and six cell bytes, 38 bytes in all. The third to fifth words are
    // the rows, columns and colours that the JSON reports, then come the two palette words, and
    // the closing 6 is the cell count, 2 × 3.
    std::string p;
    for (uint32_t w : {1u, 1u, 2u, 3u, 2u, 0xFF112233u, 0x00A0B0C0u, 6u}) PutLE(p, w);
    // The explicit length keeps the zero cells: read as a C string, the literal would end at its
    // first byte. The cells run row by row, 0 1 2 above 1 2 0.
    p += std::string("\0\1\2\1\2\0", 6);
    return p;
}

std::string CatalogueFile(const std::string& payload)
{
    std::string f;
    // The prefix is the size before compression, 38 for Payload(), not the length of the zlib
    // stream behind it.
    PutLE(f, uint32_t(payload.size()));
    return f + Zlib(payload);
}

// Cell values count palette entries from 1, so 1 is #112233 and 2 is #a0b0c0, while 0 is
// background.
const char* const kPictureJson =
    R"({"rows":2,"cols":3,"colors":2,"palette":["#112233","#a0b0c0"],"cells":[0,1,2,1,2,0]})"
    "\n";

// "game.dat": 16-byte header, works, ids, XXH32 of everything before it.
std::string GameDat(uint8_t reservedByte, bool breakChecksum)
{
    // In the file the header follows a 4-byte size word, so header[4] lands at byte 8.
    std::string header(16, '\0');
    header[0] = 3; // completedCount
    header[4] = char(reservedByte);
    header[10] = 1; // tutorialShown
    std::string f;
    PutLE(f, 16);
    f += header;
    // One record of 16 bytes: the count, the record size, then the four words that a dump shows as
    // imageId, totalGrids, filledGrids and completeTimes.
    PutLE(f, 1);
    PutLE(f, 16);
    for (uint32_t w : {60001u, 120u, 44u, 0u}) PutLE(f, w);
    PutLE(f, 2);
    PutLE(f, 10021);
    PutLE(f, 7);
    // The hash is computed before PutLE appends to f, so it covers the 56 bytes written so far.
    // Flipping its lowest bit gives a certain mismatch while the layout stays intact.
    PutLE(f, XXH32(f.data(), f.size(), 0) ^ (breakChecksum ? 1u : 0u));
    return f;
}

// A fragment that sits between the photos and damaged keys of a dump. It ends in a comma, so
// whoever uses it must append the damaged key and close the object.
const char* const kDefaultSettings =
    R"("settings":{"praiseDone":0,"newPlayerStamp":0,"longPressShakeOff":0,)"
    R"("lightFillingOff":0,"cameraTipSeen":0,"halfLayerDay":0,"halfLayerTipShown":0},)"
    R"("preferences":{"clearNumbers":true,"sound":true},)";

} // namespace

TEST(CliPicture, InfoPackUnpackAndWorksImage)
{
    Cli cli("picture");
    const fs::path payload = cli.dir() / "p.bin", zb = cli.dir() / "p.zb", truncated = cli.dir() / "t.zb";
    WriteFile(payload, Payload());
    WriteFile(zb, CatalogueFile(Payload()));
    // Ten bytes hold the 4-byte size and only the first six bytes of the zlib stream, so the size
    // can be read but the data cannot be inflated in full.
    WriteFile(truncated, CatalogueFile(Payload()).substr(0, 10));

    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {{"picture", "info", zb.string()}, 0, kPictureJson},
        {{"picture", "info", payload.string(), "--photo"}, 0, kPictureJson},
        {{"picture", "info", truncated.string()}, 1, ""},
        {{"picture", "info", payload.string()}, 1, ""}, // a plain payload is not a catalogue file
    };
    // A refusal must leave stdout empty and put exactly one line on stderr; a success must put no
    // line there.
    for (const Case& c : cases) {
        const Result r = cli.run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[2];
        EXPECT_EQ(r.out, c.out) << c.args[2];
        EXPECT_EQ(Lines(r.err), c.status == 0 ? 0 : 1) << r.err;
    }

    // pack, then unpack, gives the payload back byte for byte.
    const fs::path packed = cli.dir() / "packed.zb", unpacked = cli.dir() / "unpacked.bin";
    ASSERT_EQ(cli.run({"picture", "pack", payload.string(), packed.string()}).status, 0);
    // The packed file is judged by what info reads from it, so other compressed bytes for the same
    // payload would still pass.
    EXPECT_EQ(cli.run({"picture", "info", packed.string()}).out, kPictureJson);
    ASSERT_EQ(cli.run({"picture", "unpack", packed.string(), unpacked.string()}).status, 0);
    EXPECT_EQ(ReadFile(unpacked), Payload());
    // Bytes that do not parse as a payload must be refused without leaving an output file behind.
    EXPECT_EQ(cli.run({"picture", "pack", truncated.string(), (cli.dir() / "bad.zb").string()}).status, 1);
    EXPECT_FALSE(fs::exists(cli.dir() / "bad.zb"));

    // Works image: right fills in colour, wrong and missing fills in grey, background white.
    const uint8_t grey = uint8_t((19595u * 0xA0 + 38469u * 0xB0 + 7472u * 0xC0) >> 16);
    // The three weights sum to 65536, so the shift by 16 gives a weighted mean that fits in a
    // byte: 11340368 >> 16 = 173 for #a0b0c0, and 30 for #112233 below.
    const std::vector<uint8_t> white = {255, 255, 255}, dark = {0x11, 0x22, 0x33}, g = {grey, grey, grey};
    const uint8_t greyDark = uint8_t((19595u * 0x11 + 38469u * 0x22 + 7472u * 0x33) >> 16);
    const std::vector<uint8_t> gd = {greyDark, greyDark, greyDark};
    struct Works
    {
        const char* what;
        const char* fills; // null: no works file
        std::vector<std::vector<uint8_t>> pixels;
    };
    // A works file here is one plain byte per cell, set against the cells 0 1 2 1 2 0. The fills
    // of 1 at indexes 1 and 3 match and show dark. Index 2 wants 2 but holds 1, and index 4 holds
    // 0, so both are grey. Indexes 0 and 5 have no number and stay white despite their fills of 9
    // and 5.
    const Works works[] = {
        {"filled, one wrong", "\x09\x01\x01\x01\x00\x05", {white, dark, g, dark, g, white}},
        {"no works file", nullptr, {white, gd, g, gd, g, white}},
    };
    for (const Works& w : works) {
        const fs::path fills = cli.dir() / "w.zb", png = cli.dir() / "w.png";
        // Both cases share this path, so the first one's fills must go before the second runs. The
        // tool still gets the path of the absent file and must succeed.
        fs::remove(fills);
        if (w.fills) WriteFile(fills, std::string(w.fills, 6));
        const Result r = cli.run({"picture", "works-image", zb.string(), fills.string(), png.string()});
        ASSERT_EQ(r.status, 0) << w.what << ": " << r.err;
        std::vector<unsigned char> rgb;
        unsigned width = 0, height = 0;
        // Asking for 8-bit RGB gives three bytes per pixel whatever colour type the PNG was stored
        // in; the 3 * i offsets below rely on that.
        ASSERT_EQ(lodepng::decode(rgb, width, height, png.string(), LCT_RGB, 8), 0u) << w.what;
        ASSERT_EQ(width, 3u);
        ASSERT_EQ(height, 2u);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + long(3 * i), rgb.begin() + long(3 * i + 3)),
                      w.pixels[i])
                << w.what << " cell " << i;
    }
}

TEST(CliDb, DumpAndSeedKeepEveryByte)
{
    Cli cli("db");
    struct Case
    {
        const char* what;
        std::string gameDat;
        std::string json;
    };
    const fs::path dir = cli.dir() / "w";
    // A missing file and an unreadable one give the same zero values; only the damaged list,
    // appended by each case, tells them apart.
    const std::string empty = R"({"completedCount":0,"tutorialShown":0,"works":[],"ids":[],"photos":[],)" +
                              std::string(kDefaultSettings);
    // A damaged file is reported where it lies: looking moves nothing.
    const std::string damaged = empty + R"("damaged":[{"file":"game.dat","copy":")" +
                                (dir / "game.dat").string() + R"(","fromPrevious":false,"records":0}]})" +
                                "\n";
    // The cut at 30 bytes keeps the header, the works count and the record size, but only two
    // bytes of the record itself. An empty gameDat means that no file is written at all.
    const Case cases[] = {
        {"reserved byte set", GameDat(0x5A, false),
         R"({"completedCount":3,"tutorialShown":1,"works":[{"imageId":60001,"totalGrids":120,"filledGrids":44,)"
         R"("completeTimes":0}],"ids":[10021,7],"photos":[],)" +
             std::string(kDefaultSettings) + R"("damaged":[]})" + "\n"},
        {"checksum broken", GameDat(0x5A, true), damaged},
        {"truncated", GameDat(0, false).substr(0, 30), damaged},
        {"no file", "", empty + R"("damaged":[]})" + "\n"},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so each starts from an empty one; otherwise "no file" would
        // find the file of the case before it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!c.gameDat.empty()) WriteFile(dir / "game.dat", c.gameDat);
        const Result r = cli.run({"db", "dump", dir.string()});
        // Damage is reported in the JSON and not through the exit status, which stays 0.
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, c.json) << c.what;
        EXPECT_EQ(ReadFile(dir / "game.dat"), c.gameDat) << c.what << ": a dump never writes";
    }

    // Seeding goes through the game's writer: the reserved byte survives.
    const fs::path seeded = cli.dir() / "seeded";
    WriteFile(seeded / "game.dat", GameDat(0x5A, false));
    const Result r = cli.run({"db", "seed", seeded.string(), "--completed-count", "4", "--unlock", "99"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string saved = ReadFile(seeded / "game.dat");
    // 36 bytes are fixed: the header size word, the 16-byte header, the works count and record
    // size, the ids count and the checksum. One work adds 16 and three ids add 12, so the unlocked
    // id makes the file 64 bytes, up from 60.
    ASSERT_EQ(saved.size(), 36u + 16u + 12u);
    // The first 4 skips the header size word, the second is the reserved byte's place in the
    // header.
    EXPECT_EQ(uint8_t(saved[4 + 4]), 0x5A);
    EXPECT_EQ(uint8_t(saved[4]), 4);
    EXPECT_NE(r.out.find(R"("ids":[10021,7,99])"), std::string::npos) << r.out;

    const fs::path fresh = cli.dir() / "fresh";
    // The parts of --work are image, total and filled grids. With 10 of 10 filled the work is
    // finished, so completedCount becomes 1 though no --completed-count is given.
    const Result t =
        cli.run({"db", "seed", fresh.string(), "--tutorial-shown", "1", "--work", "60001:10:10"});
    ASSERT_EQ(t.status, 0) << t.err;
    const Result d = cli.run({"db", "dump", fresh.string()});
    // A finished work counts as completed, as it does in the game.
    EXPECT_EQ(d.out.substr(0, 37), R"({"completedCount":1,"tutorialShown":1)");
    EXPECT_NE(d.out.find(R"("works":[{"imageId":60001,"totalGrids":10,"filledGrids":10,)"), std::string::npos)
        << d.out;
    // The flag was accepted as 1 above; a larger number, text and a negative number must each
    // fail.
    for (const char* bad : {"2", "x", "-1"})
        EXPECT_EQ(cli.run({"db", "seed", fresh.string(), "--tutorial-shown", bad}).status, 1) << bad;

    // A folder a running game holds is refused by name and left as it was;
    // looking at it is still allowed.
    WritableLock held;
    std::string error;
    ASSERT_EQ(held.acquire(fresh.string(), error), WritableLock::Result::Locked) << error;
    // Read after the lock is taken and before the seed is tried, so the comparison below shows
    // what the refused call alone did.
    const std::string before = ReadFile(fresh / "game.dat");
    const Result locked = cli.run({"db", "seed", fresh.string(), "--unlock", "5"});
    EXPECT_EQ(locked.status, 1);
    EXPECT_NE(locked.err.find(fresh.string()), std::string::npos) << locked.err;
    EXPECT_EQ(ReadFile(fresh / "game.dat"), before);
    EXPECT_EQ(cli.run({"db", "dump", fresh.string()}).status, 0);
}

TEST(CliDb, DumpShowsThePreferencesAndLeavesTheirFileAlone)
{
    Cli cli("prefs");
    // A key missing from the file shows as true, as each one-key case expects for the other key. A
    // file that does not parse falls back to true for both and does not fail the dump.
    const struct
    {
        const char* what;
        const char* file;
        const char* shown;
    } cases[] = {
        {"on", R"({"clearNumbers":true})", R"("preferences":{"clearNumbers":true,"sound":true},)"},
        {"off", R"({"clearNumbers":false})", R"("preferences":{"clearNumbers":false,"sound":true},)"},
        {"damaged", R"({"clearNumbers":tr)", R"("preferences":{"clearNumbers":true,"sound":true},)"},
        {"sound off", R"({"sound":false})", R"("preferences":{"clearNumbers":true,"sound":false},)"},
    };
    for (const auto& c : cases) {
        const fs::path dir = cli.dir() / c.what;
        fs::create_directories(dir);
        WriteFile(dir / "preferences.json", c.file);
        const Result r = cli.run({"db", "dump", dir.string()});
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.what << ": " << r.out;
        EXPECT_EQ(ReadFile(dir / "preferences.json"), c.file) << c.what;
        EXPECT_FALSE(fs::exists(dir / "setting.data")) << c.what << ": the settings block is not written";
    }
}

TEST(CliPack, BuildListCat)
{
    Cli cli("pack");
    // 16 bytes: the 8-byte PNG signature and 8 bytes after it, which are what the pack keeps.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDRdata";
    const fs::path tree = cli.dir() / "tree", out = cli.dir() / "game.data";
    WriteFile(tree / "res/a.png", png);
    WriteFile(tree / "b.txt", "hello");
    WriteFile(tree / "res/sub/c.csb", "{}");

    ASSERT_EQ(cli.run({"pack", "build", tree.string(), out.string()}).status, 0);
    const std::string first = ReadFile(out);
    ASSERT_EQ(cli.run({"pack", "build", tree.string(), out.string()}).status, 0);
    EXPECT_EQ(ReadFile(out), first) << "the same tree gives the same pack";

    // Names sorted, data after the 40-byte directory, the PNG stored without its signature.
    const std::string list = "[{\"key\":" + std::to_string(Crc("b.txt")) + ",\"offset\":40,\"size\":5}," +
                             "{\"key\":" + std::to_string(Crc("res/a.png")) + ",\"offset\":45,\"size\":8}," +
                             "{\"key\":" + std::to_string(Crc("res/sub/c.csb")) +
                             ",\"offset\":53,\"size\":2}]\n";
    // The directory is one 4-byte word and three 12-byte entries, 4 + 36 = 40. The offsets then
    // add up: 40 + 5 = 45 for the PNG, and 45 + 8 = 53 for the last file.
    EXPECT_EQ(cli.run({"pack", "list", out.string()}).out, list);

    // A pack from another writer, with arbitrary first bytes.
    std::string raw;
    // The same layout with two entries: 4 + 2 × 12 = 28, where the bytes of x.png start, and y
    // follows its 4 bytes at 32. An entry is key, offset and size, so the name itself is not
    // stored.
    PutLE(raw, 12);
    for (uint32_t w : {Crc("x.png"), 28u, 4u, Crc("y"), 32u, 1u}) PutLE(raw, w);
    raw += "IHDRY";
    std::string foreign = "\x01\x02\x03\x04";
    // After the four arbitrary bytes comes the unpacked size, then the zlib stream.
    PutLE(foreign, uint32_t(raw.size()));
    foreign += Zlib(raw);
    WriteFile(cli.dir() / "foreign.data", foreign);

    struct Case
    {
        fs::path pack;
        std::string name;
        int status;
        std::string bytes;
    };
    // Lookup is by exact name relative to the packed folder, so another letter case or a leading
    // "tree/" finds nothing. The PNG signature comes back for x.png too, though its writer never
    // had it, but not for y.
    const Case cases[] = {
        {out, "res/a.png", 0, png},
        {out, "b.txt", 0, "hello"},
        {out, "res/sub/c.csb", 0, "{}"},
        {out, "res/A.png", 1, ""},
        {out, "tree/b.txt", 1, ""},
        {cli.dir() / "foreign.data", "x.png", 0, std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR"},
        {cli.dir() / "foreign.data", "y", 0, "Y"},
        {tree / "b.txt", "b.txt", 1, ""}, // not a pack at all
    };
    for (const Case& c : cases) {
        const Result r = cli.run({"pack", "cat", c.pack.string(), c.name});
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.out, c.bytes) << c.name;
        EXPECT_EQ(Lines(r.err), c.status == 0 ? 0 : 1) << c.name << ": " << r.err;
    }

    // A pack written inside the tree it packs leaves its earlier self out.
    ASSERT_EQ(cli.run({"pack", "build", tree.string(), (tree / "res/game.data").string()}).status, 0);
    // Only this second build can meet an earlier pack in the tree; the first one found none there.
    ASSERT_EQ(cli.run({"pack", "build", tree.string(), (tree / "res/game.data").string()}).status, 0);
    EXPECT_EQ(cli.run({"pack", "cat", (tree / "res/game.data").string(), "res/game.data"}).status, 1);

    // Two names with one CRC-32 cannot both be served: the build refuses and names them.
    WriteFile(cli.dir() / "clash/plumless", "1");
    // The two names are a well-known CRC-32 collision, so changing either one would take away the
    // case being tested.
    WriteFile(cli.dir() / "clash/buckeroo", "2");
    const Result clash =
        cli.run({"pack", "build", (cli.dir() / "clash").string(), (cli.dir() / "c.data").string()});
    EXPECT_EQ(clash.status, 1);
    EXPECT_NE(clash.err.find("buckeroo"), std::string::npos);
    EXPECT_NE(clash.err.find("plumless"), std::string::npos);
    // The refusal must come without leaving a pack behind.
    EXPECT_FALSE(fs::exists(cli.dir() / "c.data"));
}

TEST(CliCatalogue, DumpFromLooseFilesAndFromThePack)
{
    Cli cli("catalogue");
    const fs::path loose = cli.dir() / "loose", packed = cli.dir() / "packed",
                   writable = cli.dir() / "writable";
    // Working on a copy lets the test add its own picture table without touching the shared test
    // data.
    fs::copy(fs::path(TINTABEL_TEST_DATA) / "config", loose, fs::copy_options::recursive);
    std::string raw;
    // 6 is the size of one record: a type byte, a 4-byte id and a sub-type byte.
    PutLE(raw, 6);
    const struct
    {
        uint8_t type;
        uint32_t id;
        uint8_t sub;
    } recs[] = {{1, 60001, 0}, {1, 11, 2}, {2, 20001, 1}, {2, 12, 0}};
    // Fields are appended one at a time because the struct in memory has padding between them,
    // which the stored records do not.
    for (const auto& r : recs) {
        raw += char(r.type);
        PutLE(raw, r.id);
        raw += char(r.sub);
    }
    std::string table;
    PutLE(table, uint32_t(raw.size()));
    // This must come before the pack is built, so that the loose files and the pack hold the same
    // picture table and can be held to the same JSON.
    WriteFile(loose / "res/images_1_cnf.csv", table + Zlib(raw));
    fs::create_directories(packed / "res");
    // The packed folder holds nothing but this file, so its dump can only come from the pack.
    ASSERT_EQ(cli.run({"pack", "build", loose.string(), (packed / "res/game.data").string()}).status, 0);
    WriteFile(writable / "type_cnf.csv", "5,500,Downloaded\n");
    std::string net;
    // In order these become netImagesVer, netImages1Ver and netTypeVer in the dump.
    for (uint32_t v : {7u, 8u, 9u}) PutLE(net, v);
    WriteFile(writable / "net_ver_info.data", net);

    const std::string types = R"({"types":[{"typeId":1,"titleTextId":200,"name":"Animals","homeRows":2},)"
                              R"({"typeId":2,"titleTextId":201,"name":"Food","homeRows":1},)"
                              R"({"typeId":99,"titleTextId":202,"name":"New","homeRows":1}],)";
    // Without --new-player the pictures stay under their own type, in the order of the table.
    const std::string returning =
        R"("pictures":{"1":[{"imageId":60001,"subType":0},{"imageId":11,"subType":2}],)"
        R"("2":[{"imageId":20001,"subType":1},{"imageId":12,"subType":0}]},)";
    // Without a writable folder the three net versions are 0.
    const std::string packaged = R"("versions":{"imagesVer":3,"images1Ver":4,"typeVer":5,"netImagesVer":0,)"
                                 R"("netImages1Ver":0,"netTypeVer":0},"texts":3})"
                                 "\n";
    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        std::string json;
    };
    // For a new player 60001 and 20001 move to type 99, keep their sub-types and are listed with
    // 20001 first. In the last case netTypeVer 9 beats typeVer 5, so the downloaded table replaces
    // all three types, while the pictures keep their types 1 and 2.
    const Case cases[] = {
        {"loose files", {"catalogue", "dump", loose.string()}, types + returning + packaged},
        {"from res/game.data", {"catalogue", "dump", packed.string()}, types + returning + packaged},
        {"new player",
         {"catalogue", "dump", loose.string(), "--new-player"},
         types + R"("pictures":{"1":[{"imageId":11,"subType":2}],"2":[{"imageId":12,"subType":0}],)" +
             R"("99":[{"imageId":20001,"subType":1},{"imageId":60001,"subType":0}]},)" + packaged},
        {"newer downloaded type table",
         {"catalogue", "dump", loose.string(), "--writable", writable.string()},
         R"({"types":[{"typeId":5,"titleTextId":500,"name":"Downloaded","homeRows":1}],)" + returning +
             R"("versions":{"imagesVer":3,"images1Ver":4,"typeVer":5,"netImagesVer":7,"netImages1Ver":8,)" +
             R"("netTypeVer":9},"texts":3})" + "\n"},
    };
    for (const Case& c : cases) {
        const Result r = cli.run(c.args);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.json) << c.what;
    }
}
