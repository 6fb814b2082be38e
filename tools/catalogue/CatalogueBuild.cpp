#include "CatalogueBuild.h"

#include "CatalogueCheck.h"
#include "CatalogueManifest.h"
#include "CldrNames.h"
#include "EmojiPicture.h"
#include "EmojiRenderer.h"
#include "PictureMaker.h"
#include "TableWriters.h"
#include "content/PictureNames.h"
#include "content/zbUtil.h"
#include "picture/PictureFile.h"
#include "picture/WorksImage.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace catbuild {
namespace {

bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool Write(const fs::path& path, const void* data, size_t size)
{
    return zbUtil::WriteFile(path.string().c_str(), static_cast<const unsigned char*>(data), int(size));
}
bool Write(const fs::path& path, const std::string& text)
{
    return Write(path, text.data(), text.size());
}
bool Write(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    return Write(path, bytes.data(), bytes.size());
}

// Removes picture files a previous build left behind for pictures that are
// gone from the manifest (or moved out of the pack).
void RemoveStale(const fs::path& dir, const std::set<std::string>& keep)
{
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(dir, ec)) {
        const std::string name = item.path().filename().string();
        const std::string ext = item.path().extension().string();
        if ((ext == ".zb" || ext == ".png") && item.is_regular_file() && !keep.count(name))
            fs::remove(item.path(), ec);
    }
}

// One name table per language, in manifest order: CLDR's name, else the
// English one, else the manifest's.
bool WriteNameTables(const std::string& cldr, const std::vector<const ManifestEntry*>& built,
                     const fs::path& pack, const fs::path& server, std::string* error)
{
    CldrNames english;
    if (!ReadCldrNames(cldr, "en", english, error)) return false;
    for (int column = 1; column <= catalogue::kNameLanguages; ++column) {
        const std::string language = catalogue::NameTableLanguage(column);
        CldrNames names;
        if (!ReadCldrNames(cldr, CldrLocale(language), names, error)) return false;
        std::vector<std::pair<int, std::string>> rows;
        for (const ManifestEntry* e : built) {
            const std::string key = CldrKey(e->glyph);
            auto own = names.find(key), fallback = english.find(key);
            rows.emplace_back(e->id, own != names.end()          ? own->second
                                     : fallback != english.end() ? fallback->second
                                                                 : e->name);
        }
        const std::string table = catalogue::EncodeNameTable(rows), file = catalogue::NameTableFile(column);
        if (!Write(pack / "res" / file, table) || !Write(server / file, table)) {
            if (error) *error = "cannot write the name table " + file;
            return false;
        }
    }
    return true;
}

} // namespace

bool BuildCatalogue(const BuildOptions& o, BuildReport& report, std::string* error)
{
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    std::string text;
    if (!ReadText(o.manifestPath, text)) return fail("cannot read the manifest " + o.manifestPath);
    Manifest manifest = ParseManifest(text);
    if (!manifest.ok()) return fail(o.manifestPath + ": " + manifest.errors.front());
    if (!ReadText(o.typesPath, text)) return fail("cannot read the type table " + o.typesPath);
    TypeTable types = ParseTypeTable(text);
    if (!types.ok()) return fail(o.typesPath + ": " + types.errors.front());
    if (!ReadText(o.versionsPath, text)) return fail("cannot read the versions " + o.versionsPath);
    Versions versions;
    std::string why;
    if (!ParseVersions(text, versions, &why)) return fail(o.versionsPath + ": " + why);
    std::vector<std::string> problems = CheckCatalogue(manifest.entries, types.rows);
    if (!problems.empty()) return fail(o.manifestPath + ": " + problems.front());

    const std::string font = o.fontPath.empty() ? EmojiRenderer::FindFont() : o.fontPath;
    if (font.empty()) return fail("no emoji font found (install fonts-noto-color-emoji)");
    EmojiRenderer renderer(font);
    if (!renderer.ok()) return fail(renderer.error());

    const std::string cldr = o.cldrDir.empty() ? FindCldr() : o.cldrDir;
    if (cldr.empty()) return fail("no CLDR annotations found (install unicode-cldr-core)");

    const fs::path pack(o.packDir), server(o.serverDir);
    for (const fs::path& dir : {pack / "res", pack / "data", pack / "thumbnail", server / "images"}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());
    }

    std::vector<ImageRecord> records;
    std::vector<const ManifestEntry*> built;
    std::set<std::string> packData, packThumbs, serverFiles;
    report = {};
    for (const ManifestEntry& e : manifest.entries) {
        picfile::PictureData picture;
        if (!GlyphToPicture(renderer, e, picture, &why)) {
            const std::string line = o.manifestPath + ": line " + std::to_string(e.line) + ": glyph " +
                                     GlyphToString(e.glyph) + " (" + e.name + "): " + why;
            if (!o.keepGoing) return fail(line);
            report.skipped.push_back(line);
            continue;
        }
        const std::vector<uint8_t> file = picfile::EncodePicture(picture, picfile::Envelope::Catalogue);
        const std::string zb = std::to_string(e.id) + ".zb", png = std::to_string(e.id) + ".png";
        const auto savePng = [&](const fs::path& path) {
            return picfile::SavePreviewImage(path.string(), picture);
        };
        if (!Write(server / "images" / zb, file) || !savePng(server / "images" / png))
            return fail("cannot write picture " + std::to_string(e.id) + " into " + server.string());
        serverFiles.insert(zb);
        serverFiles.insert(png);
        if (e.placement == Placement::Pack) {
            if (!Write(pack / "data" / zb, file) || !savePng(pack / "thumbnail" / png))
                return fail("cannot write picture " + std::to_string(e.id) + " into " + pack.string());
            packData.insert(zb);
            packThumbs.insert(png);
            ++report.packed;
        }
        records.push_back({e.type, e.id, e.subType});
        built.push_back(&e);
        ++report.pictures;
    }
    RemoveStale(pack / "data", packData);
    RemoveStale(pack / "thumbnail", packThumbs);
    RemoveStale(server / "images", serverFiles);

    // The packaged table lists every picture: a gallery shows the server-only
    // ones too and fetches their files when it needs them.
    const std::vector<uint8_t> table = EncodeImagesTable(records);
    const std::string typeTable = EncodeTypeTable(types.rows),
                      ver = EncodeVersions(versions, table, typeTable);
    if (table.empty()) return fail("cannot compress the picture table");
    if (!Write(pack / "res" / "images_1_cnf.csv", table) ||
        !Write(pack / "res" / "type_cnf.csv", typeTable) || !Write(pack / "res" / "ver1.json", ver))
        return fail("cannot write the tables into " + (pack / "res").string());
    if (!Write(server / "images_1_cnf.csv", table) || !Write(server / "images_cnf.csv", table) ||
        !Write(server / "type_cnf.csv", typeTable) || !Write(server / "ver1.json", ver))
        return fail("cannot write the tables into " + server.string());
    if (!WriteNameTables(cldr, built, pack, server, &why)) return fail(why);
    return true;
}

} // namespace catbuild
