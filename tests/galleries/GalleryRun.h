// What the gallery runs share: the catalogue as the CLI reads it, which of its
// files the pack holds, the content server in this process over a tree, slow
// drags that leave no fling, and pictures compared with a shot where a
// gallery draws them.
#pragma once

#include "GameRun.h"
#include "engine/render/Image.h"
#include "support/Files.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace e2e {

struct CatalogueType
{
    int typeId = 0, homeRows = 1;
    std::vector<int> pictures; // catalogue order
};

struct Catalogue
{
    std::vector<CatalogueType> types; // as listed
    std::set<uint32_t> packKeys;      // the pack's directory
    int typeVer = 0;
    int netTypeVer = 0;
    bool packaged(const std::string& name) const;
    // Both files of the picture in the pack.
    bool packagedPicture(int id) const;
    const CatalogueType* type(int typeId) const;
};

// `catalogue dump` of the built game (with the writable directory's tables
// when one is given) and `pack list` of its pack.
Catalogue ReadCatalogue(const Sandbox& box, const std::string& writable = "");

// The content server on a free loopback port, serving until destroyed.
class ServedTree
{
public:
    explicit ServedTree(const fs::path& root);
    ~ServedTree();
    std::string url() const;
    fs::path root() const { return root_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    fs::path root_;
};

// The built content tree, copied so a test may change it.
fs::path BuiltTree();
fs::path CopyTree(const fs::path& to);

// Script lines of a finger moving from (x1, y1) by (dx, dy) in small steps,
// resting before it lifts so nothing flings.
std::string SlowDrag(int x1, int y1, int dx, int dy);

// The share of the picture's opaque texels that the shot shows at the centre
// of each texel's square, for a picture drawn centred at window point (cx, cy)
// at `scale` with nearest filtering.
double Match(const te::Image& shot, const te::Image& picture, float cx, float cy, float scale);
// The widest run of pure white lines in a box of the shot (x0, y0 to x1, y1,
// window pixels): columns side by side when across, else rows one under the
// other. A gallery cell with nothing drawn in it shows as a run its size.
struct PixelBox
{
    int x0, y0, x1, y1;
};
int WidestBlankRun(const te::Image& shot, const PixelBox& box, bool across);
// The catalogue thumbnail of a picture: the pack's, else the built tree's.
te::Image Thumbnail(const Sandbox& box, int id);
// Loads a PNG file from disk (any colour type).
te::Image LoadImageFile(const fs::path& path);
using testsupport::ReadFile;
int Count(const std::vector<std::string>& lines, const std::string& needle);

} // namespace e2e
