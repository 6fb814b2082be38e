// tintabel-cli catalogue sheet RES_DIR OUT.png: every catalogue picture in
// colour on one contact sheet, a section per type, each picture with its id,
// its grid and its colour count, so people can judge the catalogue at a glance.
//
// RES_DIR is any tree that holds the catalogue: the pack staging tree or an
// installed game ("res/images_1_cnf.csv" or "res/game.data", pictures in
// "data/"), or a content-server tree ("images_1_cnf.csv", pictures in "images/").
//
// Sections: the tiny bitmap font, the canvas, finding the tables and pictures,
// the command.
#include "CliIO.h"
#include "Command.h"
#include "content/CatalogueTables.h"
#include "pack/ResourcePack.h"
#include "pack/SaveDataToPNG.h"
#include "picture/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---- The tiny bitmap font: 5 x 7 cells, enough for ids, sizes and type names.

struct Glyph
{
    // Letters are held in upper case only, because FindGlyph() folds its argument before it
    // compares.
    char c;
    uint8_t rows[7]; // bit 4 is the left column
};

constexpr Glyph kFont[] = {
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {30, 1, 1, 14, 1, 1, 30}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},
    {'&', {12, 18, 20, 8, 21, 18, 13}},  {'(', {2, 4, 8, 8, 8, 4, 2}},
    {')', {8, 4, 2, 2, 2, 4, 8}},        {'?', {14, 17, 1, 2, 4, 0, 4}},
};

// Searches the table from front to back, which is quick enough for the short labels drawn here. A
// null result means "draw nothing but still advance", and only a space gives it.
const Glyph* FindGlyph(char c)
{
    // The cast to unsigned char matters: std::toupper is undefined for negative values other than
    // EOF, and a char above 127 can be negative. Type names from the table reach this line
    // unchecked.
    c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    // An unknown character is drawn as '?'. The recursion ends because '?' is itself in kFont;
    // without that entry it would never return.
    return c == ' ' ? nullptr : FindGlyph('?');
}

// ---- The canvas: packed RGB rows from the top, as the PNG writer takes them.

struct Canvas
{
    // Both must keep matching the size of rgb, as Fill() computes its offsets from them and the
    // PNG writer is given all three.
    int width, height;
    std::vector<uint8_t> rgb;

    // The sheet starts out white. Converting w to size_t first makes the whole product size_t, so
    // a large sheet does not overflow int.
    Canvas(int w, int h) : width(w), height(h), rgb(size_t(w) * h * 3, 255) {}

    // Paints a rectangle in a 0xRRGGBB colour and clips it to the canvas. All other drawing goes
    // through here, so callers may pass positions partly or wholly outside and nothing is written
    // out of bounds.
    void Fill(int x0, int y0, int w, int h, uint32_t colour)
    {
        for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
                // Three bytes per pixel and no padding between rows: on a canvas 100 wide, pixel
                // (5, 2) starts at byte (2 * 100 + 5) * 3 = 615.
                uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
                p[0] = uint8_t(colour >> 16), p[1] = uint8_t(colour >> 8), p[2] = uint8_t(colour);
            }
    }

    // Draws text with its top-left corner at (x, y); answers the width used.
    int Text(int x, int y, const std::string& text, int scale, uint32_t colour)
    {
        int cx = x;
        for (char c : text) {
            // A null glyph skips the drawing but not the advance below, which is how a space takes
            // up a full cell.
            if (const Glyph* g = FindGlyph(c))
                for (int r = 0; r < 7; ++r)
                    for (int col = 0; col < 5; ++col)
                        if (g->rows[r] & (16 >> col))
                            Fill(cx + col * scale, y + r * scale, scale, scale, colour);
            // Five columns and one blank one, so two characters at scale 3 take 36 pixels. The
            // blank after the last character is part of the returned width.
            cx += 6 * scale;
        }
        return cx - x;
    }
};

constexpr int kPictureBox = 128; // the square each picture is scaled into
// With these values a tile is 144 by 172 pixels: the picture box with 8 pixels on either side, and
// 44 more in height for the spacing and two lines of text.
constexpr int kTileW = kPictureBox + 16;
constexpr int kTileH = kPictureBox + 44;
constexpr int kHeaderH = 34;
constexpr int kMargin = 12;
// Kept in 64 bits like the computed sheet height, so the two are compared before anything is
// narrowed to int.
constexpr int64_t kMaxSheetEdge = 16384; // the largest PNG edge the image writer takes
constexpr uint32_t kPaper = 0xF2F2F2, kInk = 0x303030, kSoftInk = 0x808080, kTitle = 0x582A06,
                   kMissing = 0xD0021B;

// Draws a picture centred in the box whose top-left corner is (x, y), one square per cell. The
// picture must have at least one non-zero side, or the scale would divide by zero.
void DrawPicture(Canvas& c, int x, int y, const picfile::PictureData& p)
{
    // Whole-number scaling keeps every cell the same size. A 50 by 40 picture gets 128 / 50 = 2,
    // so it covers 100 by 80 pixels and starts 14 pixels in and 24 down.
    const int scale = std::max(1, kPictureBox / std::max(p.width, p.height));
    const int ox = x + (kPictureBox - p.width * scale) / 2, oy = y + (kPictureBox - p.height * scale) / 2;
    c.Fill(ox, oy, p.width * scale, p.height * scale, 0xFFFFFF);
    for (int r = 0; r < p.height; ++r)
        for (int col = 0; col < p.width; ++col) {
            // Cells are stored row by row. Cell value 0 has no colour of its own and lets the
            // white laid down above show through.
            const int k = p.cells[size_t(r) * p.width + col];
            if (k == 0) continue;
            const picfile::Rgb rgb = p.color(k);
            c.Fill(ox + col * scale, oy + r * scale, scale, scale,
                   uint32_t(rgb.r) << 16 | rgb.g << 8 | rgb.b);
        }
}

// Fills the picture's place with a white box crossed by two diagonals, so a picture that did not
// load still holds its position in the grid.
void DrawMissing(Canvas& c, int x, int y)
{
    c.Fill(x, y, kPictureBox, kPictureBox, 0xFFFFFF);
    for (int i = 0; i < kPictureBox; ++i) {
        // Each step stamps a 2 by 2 dot, so the strokes can reach one pixel past the box; the
        // margin inside the tile takes that up.
        c.Fill(x + i, y + i, 2, 2, kMissing);
        c.Fill(x + kPictureBox - 2 - i, y + i, 2, 2, kMissing);
    }
}

// ---- Finding the tables and the pictures in any of the trees.

class CatalogueTree
{
public:
    // Must succeed before the other methods are of use. It remembers the root, loads the pack if
    // there is one, then fetches the two tables through Read(), which needs both root_ and pack_
    // to be set.
    bool Open(const fs::path& root, std::string& error)
    {
        root_ = root;
        std::vector<uint8_t> bytes;
        // A pack that cannot be read or loaded is not an error here, since loose files may still
        // supply everything. Only a picture table found nowhere makes Open() fail.
        if (fs::exists(root / "res" / "game.data")) {
            std::string ignored;
            if (cli::ReadFileBytes((root / "res" / "game.data").string(), bytes, ignored))
                pack_.loadFile(bytes.data(), bytes.size());
        }
        for (const char* name : {"res/images_1_cnf.csv", "images_1_cnf.csv"})
            if (Read(name, table_)) break;
        if (table_.empty()) {
            error = root.string() + ": holds no picture table (res/images_1_cnf.csv or images_1_cnf.csv)";
            return false;
        }
        // The type table is optional: without it types_ stays empty, and Sections() titles every
        // section by its number alone.
        for (const char* name : {"res/type_cnf.csv", "type_cnf.csv"})
            if (Read(name, types_)) break;
        return true;
    }

    const std::vector<uint8_t>& table() const { return table_; }
    const std::vector<uint8_t>& types() const { return types_; }

    // The first name that yields bytes decides the result. If those bytes do not decode, the
    // answer is false and the other folder is not tried.
    bool LoadPicture(int id, picfile::PictureData& out) const
    {
        const std::string zb = std::to_string(id) + ".zb";
        std::vector<uint8_t> bytes;
        for (const std::string& name : {"data/" + zb, "images/" + zb})
            if (Read(name, bytes)) return picfile::ReadCatalogue(bytes.data(), bytes.size(), out);
        return false;
    }

private:
    // A loose file wins over the pack, as the sheet is mostly run on build trees.
    bool Read(const std::string& name, std::vector<uint8_t>& out) const
    {
        std::string ignored;
        // A loose file that was read ends the search even when it is empty, and then counts as not
        // found; the pack is asked only when no loose file could be read.
        if (fs::is_regular_file(root_ / name) && cli::ReadFileBytes((root_ / name).string(), out, ignored))
            return !out.empty();
        out = pack_.read(name);
        return !out.empty();
    }

    fs::path root_;
    // Has no entries of its own making when the tree has no game.data; Read() still asks it after
    // the loose files.
    ResourcePack pack_;
    std::vector<uint8_t> table_, types_;
};

struct Section
{
    // Also the key into byType, from which Sections() fills ids once all sections are in place.
    int typeId = 0;
    std::string title;
    std::vector<int> ids;
};

// Sections in the order of the type table; types it does not list follow by id.
std::vector<Section> Sections(const CatalogueTree& tree, const catalogue::PicturesByType& byType)
{
    std::vector<Section> sections;
    // Type ids that already have a section. It keeps a type listed twice in the table from being
    // drawn twice, and tells the second pass which types are left over.
    std::vector<int> seen;
    for (const ImagesType_s& t : catalogue::ReadTypeTable(tree.types().data(), tree.types().size())) {
        auto it = byType.find(t.typeId);
        if (it == byType.end() || it->second.empty() ||
            std::find(seen.begin(), seen.end(), t.typeId) != seen.end())
            continue;
        seen.push_back(t.typeId);
        sections.push_back({t.typeId, "TYPE " + std::to_string(t.typeId) + "  " + t.name, {}});
    }
    // Only the keys matter. std::map sorts them, so the leftover types come out in ascending order
    // whatever order byType is walked in.
    std::map<int, bool> rest;
    for (const auto& [typeId, pictures] : byType)
        if (!pictures.empty() && std::find(seen.begin(), seen.end(), typeId) == seen.end())
            rest[typeId] = true;
    for (const auto& [typeId, unused] : rest)
        sections.push_back({typeId, "TYPE " + std::to_string(typeId), {}});
    // at() cannot throw here, because both passes above took only type ids that are present in
    // byType.
    for (Section& s : sections)
        for (const Image_s& image : byType.at(s.typeId))
            s.ids.push_back(int(image.imageId)); // a copy: the record is packed
    return sections;
}

// ---- The command.

int RunSheet(const cli::Invocation& in)
{
    CatalogueTree tree;
    std::string error;
    if (!tree.Open(in.operands[0], error)) return cli::Fail(error);
    catalogue::PicturesByType byType;
    catalogue::PicturesById byId;
    if (!catalogue::ReadPictureTable(tree.table().data(), tree.table().size(), false, byType, byId))
        return cli::Fail(in.operands[0] + ": the picture table is damaged");

    // A type of -1 stands for "draw them all"; the filter below applies only to values of 0 and
    // up.
    int columns = 12, onlyType = -1;
    if (in.hasOption("--columns") && !catalogue::ParseDecimal(in.option("--columns"), columns))
        return cli::Fail("--columns takes a number");
    if (in.hasOption("--type") && !catalogue::ParseDecimal(in.option("--type"), onlyType))
        return cli::Fail("--type takes a type id");
    // At least one column keeps the divisions below valid. At most 64 gives a width of 24 + 64 *
    // 144 = 9240 pixels, so only the height has to be checked against the limit.
    columns = std::clamp(columns, 1, 64);

    std::vector<Section> sections = Sections(tree, byType);
    if (onlyType >= 0)
        sections.erase(std::remove_if(sections.begin(), sections.end(),
                                      [&](const Section& s) { return s.typeId != onlyType; }),
                       sections.end());
    // Catches both an empty catalogue and a --type that matches no section.
    if (sections.empty()) return cli::Fail("no pictures to draw");

    auto heightFor = [&](int cols) {
        int64_t h = 2 * kMargin;
        // Rounds up to whole rows: 25 pictures in 12 columns need (25 + 11) / 12 = 3 rows, so that
        // section is 34 + 3 * 172 = 550 pixels high. The drawing loop must advance y by the same
        // amounts, or sections would run off the canvas.
        for (const Section& s : sections) h += kHeaderH + int64_t((s.ids.size() + cols - 1) / cols) * kTileH;
        return h;
    };
    // A long catalogue gets more columns rather than a sheet taller than a
    // PNG the image writer accepts.
    if (!in.hasOption("--columns"))
        while (heightFor(columns) > kMaxSheetEdge && columns < 64) ++columns;
    if (heightFor(columns) > kMaxSheetEdge)
        return cli::Fail("too many pictures for one sheet (" + std::to_string(heightFor(columns)) +
                         " pixels tall); draw one type at a time with --type, or use more --columns");
    // The cast to int loses nothing, as the height has just been checked against kMaxSheetEdge.
    Canvas canvas(kMargin * 2 + columns * kTileW, int(heightFor(columns)));
    int y = kMargin, drawn = 0, missing = 0;
    for (const Section& s : sections) {
        const int used = canvas.Text(kMargin, y + 8, s.title, 3, kTitle);
        // The count starts 7 pixels lower than the title because its letters are 14 pixels high
        // and not 21, so both end on the same line.
        canvas.Text(kMargin + used + 12, y + 15, "(" + std::to_string(s.ids.size()) + ")", 2, kSoftInk);
        y += kHeaderH;
        for (size_t i = 0; i < s.ids.size(); ++i) {
            // Fills rows from left to right: with 12 columns, picture 13 lands in column 1 of row
            // 1, counting from 0.
            const int x = kMargin + int(i % columns) * kTileW, ty = y + int(i / columns) * kTileH;
            // The inset of 2 pixels on each side leaves a gap of 4 between neighbouring tiles.
            canvas.Fill(x + 2, ty + 2, kTileW - 4, kTileH - 4, kPaper);
            picfile::PictureData p;
            std::string size;
            // A picture that does not load is marked and counted, and the sheet goes on; the JSON
            // report gives the number as "missing".
            const bool loaded = tree.LoadPicture(s.ids[i], p);
            if (loaded) {
                DrawPicture(canvas, x + 8, ty + 6, p);
                size = std::to_string(p.width) + "X" + std::to_string(p.height) + " " +
                       std::to_string(p.colorCount()) + "C";
                ++drawn;
            } else {
                DrawMissing(canvas, x + 8, ty + 6);
                size = "NOT IN THIS TREE";
                ++missing;
            }
            canvas.Text(x + 8, ty + kPictureBox + 10, std::to_string(s.ids[i]), 2, kInk);
            canvas.Text(x + 8, ty + kPictureBox + 28, size, 1,
                        missing && size == "MISSING" ? kMissing : kSoftInk);
        }
        y += int((s.ids.size() + columns - 1) / columns) * kTileH;
    }
    // The PNG writer takes relative paths inside the writable directory; the
    // user means the working directory.
    const std::string out = fs::absolute(in.operands[1]).string();
    if (!saveDataToPNG(out, canvas.rgb.data(), canvas.width, canvas.height))
        return cli::Fail(in.operands[1] + ": cannot write the sheet");

    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("pictures");
    json.Int(drawn);
    json.Key("missing");
    json.Int(missing);
    json.Key("width");
    json.Int(canvas.width);
    json.Key("height");
    json.Int(canvas.height);
    json.EndObject();
    return cli::PrintJson(buffer);
}

// RunSheet() indexes two operands without a check, so minOperands must not drop below 2. The
// options it looks up are the ones listed here.
cli::Registrar sheet({.group = "catalogue",
                      .verb = "sheet",
                      .operands = "RES_DIR OUT.png",
                      .summary = "draws every catalogue picture in colour with its id on one contact sheet",
                      .minOperands = 2,
                      .maxOperands = 2,
                      .flags = {},
                      .options = {"--columns", "--type"},
                      .run = RunSheet});

} // namespace
